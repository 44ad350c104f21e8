/*
 * Drives shown Qt windows with synthetic mouse and keyboard input sent to the top-level window's
 * QWindow, so Qt's own hit-testing and focus routing pick the receiving widget. Points given
 * relative to a widget are first mapped into its top-level window's coordinates. HandleOf records
 * a test failure when the window is hidden or has no native window; an entry point does nothing
 * only when the handle is null. Clicks and key presses go through QTest and run at once;
 * QueueClick and QueueCloseRequest post events that run on a later event-loop pass; TypeText sends
 * key events directly. PressReceiver watches all application events briefly to learn which widget
 * a press reaches.
 */
#include "support/window_input.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include <memory>

namespace korvane::test_support {

// Uses the centre of the widget's own rectangle; e.g. a widget 80 by 30 is clicked at (40, 15) in
// its coordinates.
void Click(QWidget& widget) {
    Click(widget, widget.rect().center());
}

namespace {

QWindow* HandleOf(QWidget& window) {
    QWindow* handle = window.window()->windowHandle();
    // ADD_FAILURE is non-fatal, so the test goes on; the handle is still returned when the window
    // is merely hidden, and callers skip only a null one.
    if (handle == nullptr || !window.window()->isVisible()) {
        ADD_FAILURE() << "input for a window that is not shown: "
                      << window.window()->objectName().toStdString();
    }
    return handle;
}

// Records the first widget a mouse press is delivered to.
class PressWatcher : public QObject {
  public:
    // Filtering on the application sees events for every object; the destructor removes the
    // filter, and copying is deleted so one filter is never installed or removed twice.
    PressWatcher() { qApp->installEventFilter(this); }
    ~PressWatcher() override { qApp->removeEventFilter(this); }
    PressWatcher(const PressWatcher&) = delete;
    PressWatcher& operator=(const PressWatcher&) = delete;

    // Becomes null if that widget is destroyed before it is read.
    QPointer<QWidget> first;

  protected:
    // A press a widget leaves unaccepted goes on to its parent and passes the filter again, so
    // only the first one, the deepest widget, is kept. Returning false lets every event proceed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && first.isNull() &&
            watched->isWidgetType()) {
            first = static_cast<QWidget*>(watched);
        }
        return false;
    }
};

}  // namespace

void Click(QWidget& widget, QPoint at) {
    // Hit-testing happens in the top-level window, so the point is mapped there first.
    ClickAt(*widget.window(), widget.mapTo(widget.window(), at));
}

void ClickAt(QWidget& window, QPoint at) {
    if (QWindow* handle = HandleOf(window)) {
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, at);
    }
}

void QueueClick(QWidget& widget) {
    QWidget* window = widget.window();
    QWindow* handle = HandleOf(*window);
    if (handle == nullptr) {
        return;
    }
    // Floating-point centre keeps half pixels; the global position is derived from the window.
    const QPointF at = widget.mapTo(window, QPointF(widget.width() / 2.0, widget.height() / 2.0));
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The press reports the left button held and the release reports none, as a real click
        // does.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        // postEvent takes ownership of the event, hence release().
        QCoreApplication::postEvent(
            handle, std::make_unique<QMouseEvent>(type, at, window->mapToGlobal(at), Qt::LeftButton,
                                                  held, Qt::NoModifier)
                        .release());
    }
}

void QueueCloseRequest(QWidget& window) {
    if (QWindow* handle = HandleOf(window)) {
        // The posted close event runs the window's usual close handling on a later event-loop
        // pass.
        QCoreApplication::postEvent(handle, std::make_unique<QCloseEvent>().release());
    }
}

void TypeText(QWidget& window, const QString& text) {
    QWindow* handle = HandleOf(window);
    if (handle == nullptr) {
        return;
    }
    // One key a character: a character outside the BMP is one key with both its halves.
    for (qsizetype at = 0; at < text.size();) {
        // A high surrogate with a following unit is sent as one two-unit character; a lone one at
        // the end goes alone, e.g. "a😀" gives two key pairs.
        const qsizetype units = (text.at(at).isHighSurrogate() && at + 1 < text.size()) ? 2 : 1;
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            // Key_unknown with text makes the receiver act on the text, not a key code; the event
            // lives on the stack because sendEvent delivers it at once.
            QKeyEvent key(type, Qt::Key_unknown, Qt::NoModifier, text.mid(at, units));
            QCoreApplication::sendEvent(handle, &key);
        }
        at += units;
    }
}

void PressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (QWindow* handle = HandleOf(window)) {
        QTest::keyClick(handle, key, modifiers);
    }
}

void ReplaceText(QWidget& box, const QString& text) {
    Click(box);
    // Ctrl+A selects all in the focused box, so the typed text replaces it.
    PressKey(*box.window(), Qt::Key_A, Qt::ControlModifier);
    TypeText(*box.window(), text);
}

QPointer<QWidget> PressReceiver(QWidget& window, QPoint at) {
    QWindow* handle = HandleOf(window);
    if (handle == nullptr) {
        return nullptr;
    }
    // The watcher exists only around this press, so no other input is recorded.
    PressWatcher watcher;
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at);
    // Released off the window, so that the press clicks nothing.
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(-40, -40));
    return watcher.first;
}

}  // namespace korvane::test_support
