/*
 * Requests a repaint of every visible top-level window, running the walk through RunOnGuiThread so
 * that ControlUpdateCache may be called from any thread.
 */
#include "ui/controls/control_update_cache.h"

#include <QApplication>
#include <QWidget>

#include "ui/wait/gui_handoff.h"

namespace korvane::ui {
namespace {

void RepaintWindows() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            window->update();
        }
    }
}

}  // namespace

void ControlUpdateCache() {
    RunOnGuiThread(&RepaintWindows);
}

}  // namespace korvane::ui
