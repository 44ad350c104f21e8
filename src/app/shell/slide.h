#pragma once

#include <memory>

#include "anim/easing.h"
#include "anim/tween.h"

namespace korvane::ui {
class ControlRef;
}

namespace korvane::app {

// The tween callback of a horizontal slide. It runs on timer threads: `Value` moves the
// control's left edge to the value truncated toward zero, `AfterValue` refreshes the drawing,
// and the answer is always 0 so a slide runs to its end. A control that is gone takes no
// writes.
int SlideLeft(ui::ControlRef& target, double value, int code);

using SlideCallback = int (*)(const std::shared_ptr<ui::ControlRef>&, double, double,
                              anim::TweenRecord*, int);

// Slides `target`'s left edge from `from` to `to` along `easing`, calling `slide` each tick.
void StartSlide(int from, int to, anim::EasingType easing, SlideCallback slide,
                std::shared_ptr<ui::ControlRef> target);

}  // namespace korvane::app
