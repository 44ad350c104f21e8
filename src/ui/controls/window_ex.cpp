/*
 * Stands in for its form window: it ignores the mouse, so clicks reach the controls beneath, and
 * reports its parent surface's size, or 0 without a parent.
 */
#include "ui/controls/window_ex.h"

#include "ui/window/form_window.h"

namespace korvane::ui {

WindowEx::WindowEx(QWidget* parent) : Control(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

FormWindow* WindowEx::Form() const {
    // qobject_cast yields nullptr when the top-level window is not a FormWindow.
    return qobject_cast<FormWindow*>(window());
}

int WindowEx::FormWidth() const {
    return Surface() != nullptr ? Surface()->width() : 0;
}

int WindowEx::FormHeight() const {
    return Surface() != nullptr ? Surface()->height() : 0;
}

}  // namespace korvane::ui
