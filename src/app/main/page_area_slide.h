#pragma once

#include <memory>

#include "anim/tween.h"

namespace korvane::ui {
class ControlRef;
}

namespace korvane::app {

// The tween callback of the page area's slide (see SlideLeft).
int SlidePageArea(const std::shared_ptr<ui::ControlRef>& pageArea, double value, double progress,
                  anim::TweenRecord* tween, int code);

// The main window's page area in from the left, from its fixed start.
void StartPageAreaIn(std::shared_ptr<ui::ControlRef> pageArea);

}  // namespace korvane::app
