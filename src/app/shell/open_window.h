#pragma once

#include <Qt>
#include <chrono>
#include <functional>

#include "ui/first_frame.h"

namespace korvane::app {

// How long a new window may take to be drawn before its creation handler runs anyway.
inline constexpr std::chrono::milliseconds kFirstFrameWait{500};

// Opens a window that destroys itself when closed (the program ends with the last window),
// lets it draw itself, runs `afterFirstFrame` if given, then its creation handler: the person
// sees the window while the handler waits for the service.
template <typename Window>
Window* OpenWindow(const std::function<void()>& afterFirstFrame = {}) {
    auto* window = new Window();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->CentreOnScreen();
    window->show();
    ui::AwaitFirstFrame(*window, kFirstFrameWait);
    if (afterFirstFrame) {
        afterFirstFrame();
    }
    window->OnCreated();
    return window;
}

}  // namespace korvane::app
