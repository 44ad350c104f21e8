/*
 * Tracks press and hover for the picture and text controls. A left press taken while TakesPress()
 * holds sets the pressed state, and a release inside the control then calls OnClick. Entering and
 * leaving repaint the control and are reported through OnHover.
 */
#include "ui/controls/pressable_control.h"

#include <QMouseEvent>

namespace korvane::ui {

PressableControl::PressableControl(QWidget* parent) : Control(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void PressableControl::OnHover(bool) {}

void PressableControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !TakesPress()) {
        // An ignored press passes on to the parent widget.
        event->ignore();
        return;
    }
    pressed_ = true;
    update();
    event->accept();
}

void PressableControl::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_) {
        event->ignore();
        return;
    }
    pressed_ = false;
    update();
    event->accept();
    // A release outside the rectangle clears the pressed look but gives no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        OnClick();
    }
}

void PressableControl::enterEvent(QEnterEvent* event) {
    hover_ = true;
    update();
    OnHover(true);
    Control::enterEvent(event);
}

void PressableControl::leaveEvent(QEvent* event) {
    hover_ = false;
    update();
    OnHover(false);
    Control::leaveEvent(event);
}

}  // namespace korvane::ui
