#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

// Input as a person gives it: through the window's own hit-testing, at a point in window
// coordinates, so a control covered by another cannot be reached. The window must be shown.
namespace korvane::test_support {

// A left click where the middle of `widget` (or `at` inside it) lies on the screen: whatever
// the window shows there takes it.
void Click(QWidget& widget);
void Click(QWidget& widget, QPoint at);
// A left click at `at` in the coordinates of the top-level `window`.
void ClickAt(QWidget& window, QPoint at);
// A click on the middle of `widget`, left in the event queue of its window, as the window
// system leaves input the person gives while the GUI thread is busy.
void QueueClick(QWidget& widget);
// The window manager asks the top-level `window` to close (its close button), queued.
void QueueCloseRequest(QWidget& window);
// Keys as typed on the keyboard: they go to whatever has the focus in `window`.
void TypeText(QWidget& window, const QString& text);
void PressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Clicks into `box`, selects what it holds and types `text` over it.
void ReplaceText(QWidget& box, const QString& text);
// The widget that a left press at `at` (coordinates of the top-level `window`) reaches first;
// null when none does. The press is released off the window, so it clicks nothing.
QPointer<QWidget> PressReceiver(QWidget& window, QPoint at);

}  // namespace korvane::test_support
