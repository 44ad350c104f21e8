/*
 * An application-wide event filter that, while the object lives, drops the person's input events
 * and the close requests aimed at native windows, letting everything else pass. The constructor
 * installs it on the application and the destructor removes it; with no application alive both do
 * nothing.
 */
#include "ui/wait/input_hold.h"

#include <QCoreApplication>
#include <QEvent>

namespace korvane::ui {
namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
    }
}

}  // namespace

InputHold::InputHold() {
    if (auto* application = QCoreApplication::instance()) {
        application->installEventFilter(this);
    }
}

InputHold::~InputHold() {
    if (auto* application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
    }
}

bool InputHold::eventFilter(QObject* watched, QEvent* event) {
    // The window manager's close request reaches the window's QWindow, before the widget.
    if (event->type() == QEvent::Close && watched->isWindowType()) {
        event->ignore();
        return true;
    }
    // Returning true discards the listed input types; every other event, painting and timers
    // included, goes on as usual because the filter returns false.
    return IsUserInput(event->type());
}

}  // namespace korvane::ui
