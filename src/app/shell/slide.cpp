/*
 * Drives a horizontal slide. StartSlide hands anim::StartTween a lambda that owns the target
 * through a shared pointer and forwards each tick to the chosen callback. SlideLeft is such a
 * callback body.
 */
#include "app/shell/slide.h"

#include <utility>

#include "ui/controls/control.h"
#include "ui/controls/control_update_cache.h"

namespace korvane::app {

namespace {

constexpr int kSlidePeriod = 12;

}  // namespace

int SlideLeft(ui::ControlRef& target, double value, int code) {
    switch (code) {
        case anim::Value:
            // Truncation toward zero: 37.9 sets the left edge to 37, and -2.5 sets it to -2.
            target.SetLeft(static_cast<int>(value));
            break;
        case anim::AfterValue:
            ui::ControlUpdateCache();
            break;
        default:
            break;
    }
    return 0;
}

void StartSlide(int from, int to, anim::EasingType easing, SlideCallback slide,
                std::shared_ptr<ui::ControlRef> target) {
    anim::StartTween(
        from, to, static_cast<int>(easing),
        [slide, target = std::move(target)](double value, double progress, anim::TweenRecord* tween,
                                            int code) {
            return slide(target, value, progress, tween, code);
        },
        kSlidePeriod);
}

}  // namespace korvane::app
