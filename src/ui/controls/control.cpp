/*
 * Lets any thread set a control's geometry. Each setter hands the value to the control's shared
 * ControlRef, which queues Apply to run on the GUI thread. Each queued task holds the ref, and the
 * destructor clears the ref's pointer under its mutex, so writes that arrive after the control is
 * gone do nothing. Applying a change tells screen readers that picture coverage among the siblings
 * may have changed. InsertInto moves the control onto a surface but keeps it tied to its first
 * window: the control hides when that window hides and deletes itself when the window is
 * destroyed.
 */
#include "ui/controls/control.h"

#include <QEvent>
#include <algorithm>

#include "ui/controls/accessible_control.h"
#include "ui/wait/gui_handoff.h"

namespace korvane::ui {

void ControlRef::Write(Field field, int value) {
    // shared_from_this keeps the ref alive until the task runs. It works because each Control
    // creates its ref with make_shared.
    RunOnGuiThread([self = shared_from_this(), field, value] { self->Apply(field, value); });
}

void ControlRef::Apply(Field field, int value) {
    Control* control = nullptr;
    {
        // The pointer is read under the same lock the destructor takes to clear it.
        const std::lock_guard lock(mutex_);
        control = control_;
    }
    // Only the GUI thread destroys controls, so one found here lives through the write.
    if (control == nullptr) {
        return;
    }
    switch (field) {
        case Field::kLeft:
            control->ApplyLeft(value);
            break;
        case Field::kTop:
            control->ApplyTop(value);
            break;
        case Field::kWidth:
            control->ApplyWidth(value);
            break;
        case Field::kHeight:
            control->ApplyHeight(value);
            break;
    }
}

Control::Control(QWidget* parent) : QWidget(parent), ref_(std::make_shared<ControlRef>()) {
    ref_->control_ = this;
}

Control::~Control() {
    // Writes still pending for this control find it gone.
    const std::lock_guard lock(ref_->mutex_);
    ref_->control_ = nullptr;
}

void Control::SetLeft(int left) {
    ref_->Write(ControlRef::Field::kLeft, left);
}

void Control::SetTop(int top) {
    ref_->Write(ControlRef::Field::kTop, top);
}

void Control::SetWidth(int width) {
    ref_->Write(ControlRef::Field::kWidth, width);
}

void Control::SetHeight(int height) {
    ref_->Write(ControlRef::Field::kHeight, height);
}

void Control::SetRect(int left, int top, int width, int height) {
    // These are four separate writes, so moved is emitted once for the left and once for the top.
    SetLeft(left);
    SetTop(top);
    SetWidth(width);
    SetHeight(height);
}

void Control::ApplyLeft(int left) {
    move(left, y());
    SpokenCoverageMayHaveChanged(parentWidget());
    emit moved(x(), y());
}

void Control::ApplyTop(int top) {
    move(x(), top);
    SpokenCoverageMayHaveChanged(parentWidget());
    emit moved(x(), y());
}

void Control::ApplyWidth(int width) {
    // A negative width is clamped: -5 becomes 0.
    resize(std::max(width, 0), height());
    SpokenCoverageMayHaveChanged(parentWidget());
}

void Control::ApplyHeight(int height) {
    resize(width(), std::max(height, 0));
    SpokenCoverageMayHaveChanged(parentWidget());
}

void Control::SetSpokenName(const QString& name) {
    spokenName_ = name;
    UpdateSpokenName();
}

void Control::CaptionChanged(const QString& caption) {
    caption_ = caption;
    UpdateSpokenName();
}

void Control::UpdateSpokenName() {
    // A caption that is not empty wins over the spoken name; an empty caption falls back to it.
    const QString& name = caption_.isEmpty() ? spokenName_ : caption_;
    // Only a real change updates Qt and calls the SpokenNameChanged hook, which does nothing here.
    if (name != accessibleName()) {
        setAccessibleName(name);
        SpokenNameChanged(name);
    }
}

void Control::SpokenNameChanged(const QString&) {}

void Control::InsertInto(QWidget* surface) {
    // Inserting into the current parent does nothing, not even a raise.
    if (surface == nullptr || surface == parentWidget()) {
        return;
    }
    // The home window is recorded only on the first insertion, and later moves keep it.
    if (home_ == nullptr) {
        home_ = window();
        // A control with no parent is its own window, so it gets no home.
        if (home_ != nullptr && home_ != this) {
            home_->installEventFilter(this);
            // Using this as the context drops the connection if the control dies first.
            connect(home_, &QObject::destroyed, this, [this] {
                home_ = nullptr;
                hide();
                deleteLater();
            });
        } else {
            home_ = nullptr;
        }
    }
    setParent(surface);  // leaves the control hidden until shown
    move(0, 0);
    // Raising puts it above its siblings, which also decides which pictures cover what for screen
    // readers.
    raise();
}

bool Control::eventFilter(QObject* watched, QEvent* event) {
    // Only hiding passes on from the home window; showing it again does not show the control.
    if (watched == home_ && event->type() == QEvent::Hide) {
        hide();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace korvane::ui
