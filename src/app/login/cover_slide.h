#pragma once

#include <memory>

#include "anim/tween.h"

namespace korvane::ui {
class ControlRef;
}

namespace korvane::app {

// The tween callback of the cover's slides (see SlideLeft).
int SlideLoginCover(const std::shared_ptr<ui::ControlRef>& cover, double value, double progress,
                    anim::TweenRecord* tween, int code);

// The cover to the right (showing the registration panel) or back to the left (showing the
// sign-in panel), each from its fixed start.
void StartCoverToRegistration(std::shared_ptr<ui::ControlRef> cover);
void StartCoverToSignIn(std::shared_ptr<ui::ControlRef> cover);

}  // namespace korvane::app
