/*
 * Slides the main window's page area in from the left. StartPageAreaIn starts a quad-out tween
 * from kPageAreaSlideStart to kPageAreaAtRest. Each step calls SlidePageArea, which ignores the
 * progress and tween arguments and passes only the value and code to SlideLeft.
 */
#include "app/main/page_area_slide.h"

#include <utility>

#include "app/shell/slide.h"

namespace korvane::app {

int SlidePageArea(const std::shared_ptr<ui::ControlRef>& pageArea, double value, double,
                  anim::TweenRecord*, int code) {
    return SlideLeft(*pageArea, value, code);
}

void StartPageAreaIn(std::shared_ptr<ui::ControlRef> pageArea) {
    StartSlide(kPageAreaSlideStart, kPageAreaAtRest, anim::EasingType::QuadOut, SlidePageArea,
               std::move(pageArea));
}

}  // namespace korvane::app
