/*
 * Starts the cover's slide tweens between its two fixed resting lefts. The slide to registration
 * eases QuadOut and the slide back eases QuadIn. Each tween step calls SlideLoginCover, which
 * hands the value and code to SlideLeft on the cover control.
 */
#include "app/login/cover_slide.h"

#include <utility>

#include "app/login/login_form.h"
#include "app/shell/slide.h"

namespace korvane::app {

using login_form::kCoverAtRegistration;
using login_form::kCoverAtSignIn;

// The progress and tween arguments are ignored; only value and code reach SlideLeft.
int SlideLoginCover(const std::shared_ptr<ui::ControlRef>& cover, double value, double,
                    anim::TweenRecord*, int code) {
    return SlideLeft(*cover, value, code);
}

void StartCoverToRegistration(std::shared_ptr<ui::ControlRef> cover) {
    StartSlide(kCoverAtSignIn, kCoverAtRegistration, anim::EasingType::QuadOut, SlideLoginCover,
               std::move(cover));
}

void StartCoverToSignIn(std::shared_ptr<ui::ControlRef> cover) {
    StartSlide(kCoverAtRegistration, kCoverAtSignIn, anim::EasingType::QuadIn, SlideLoginCover,
               std::move(cover));
}

}  // namespace korvane::app
