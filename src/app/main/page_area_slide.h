#pragma once

#include <memory>

#include "anim/tween.h"

namespace korvane::ui {
class ControlRef;
}

namespace korvane::app {

// The page area's left edge where its slide starts (off to the left, under the navigation)
// and where it comes to rest.
inline constexpr int kPageAreaSlideStart = 0;
inline constexpr int kPageAreaAtRest = 264;

// The tween callback of the page area's slide (see SlideLeft).
int SlidePageArea(const std::shared_ptr<ui::ControlRef>& pageArea, double value, double progress,
                  anim::TweenRecord* tween, int code);

// The main window's page area in from the left, from its fixed start.
void StartPageAreaIn(std::shared_ptr<ui::ControlRef> pageArea);

}  // namespace korvane::app
