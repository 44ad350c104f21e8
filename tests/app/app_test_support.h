#pragma once

#include <gtest/gtest.h>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::app::test_support {

// Client text of a UTF-8 literal.
std::string Local(std::string_view utf8);

// Fresh globals and seams for every test: the system box records instead of showing, and
// every window left open by a test is closed afterwards.
class ClientTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::vector<std::string> systemMessages_;
};

// Shows `window` and waits (bounded) until it is the active window, so focus events flow.
bool ShowActive(QWidget& window);

// Input as a person gives it: through the window's own hit-testing, at a point in window
// coordinates, so a control covered by another cannot be reached. The window must be shown.

// A left click where the middle of `widget` (or `at` inside it) lies on the screen: whatever
// the window shows there takes it.
void Click(QWidget& widget);
void Click(QWidget& widget, QPoint at);
// A left click at `at` in the coordinates of the top-level `window`.
void ClickAt(QWidget& window, QPoint at);
// Keys as typed on the keyboard: they go to whatever has the focus in `window`.
void TypeText(QWidget& window, const QString& text);
void PressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Clicks into `box`, selects what it holds and types `text` over it.
void ReplaceText(QWidget& box, const QString& text);
// The widget that a left press at `at` (coordinates of the top-level `window`) reaches first;
// null when none does. The press is released off the window, so it clicks nothing.
QPointer<QWidget> PressReceiver(QWidget& window, QPoint at);

// Every top-level widget of class T that is still alive.
template <class T>
std::vector<T*> OpenWindows();

}  // namespace korvane::app::test_support

#include <QApplication>

template <class T>
std::vector<T*> korvane::app::test_support::OpenWindows() {
    std::vector<T*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<T*>(widget)) {
            found.push_back(window);
        }
    }
    return found;
}
