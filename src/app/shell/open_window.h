#pragma once

#include <Qt>
#include <chrono>
#include <functional>

#include "ui/wait/first_frame.h"

namespace korvane::app {

// How long a new window may take to be drawn before its creation handler runs anyway.
inline constexpr std::chrono::milliseconds kFirstFrameWait{500};

// When a window's creation handler runs: after the first frame when it goes to the network, so
// the person sees the window while it waits; before it when it does not, so the first frame
// already shows what the handler sets.
enum class CreationHandler { AfterFirstFrame, BeforeFirstFrame };

// Opens a window that destroys itself when closed (the program ends with the last window),
// runs its creation handler where Window::kCreationHandler says, lets it draw itself and runs
// `afterFirstFrame` if given.
template <typename Window>
Window* OpenWindow(const std::function<void()>& afterFirstFrame = {}) {
    constexpr bool kBefore = Window::kCreationHandler == CreationHandler::BeforeFirstFrame;
    auto* window = new Window();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->CentreOnScreen();
    if constexpr (kBefore) {
        window->OnCreated();
    }
    window->show();
    ui::AwaitFirstFrame(*window, kFirstFrameWait);
    if (afterFirstFrame) {
        afterFirstFrame();
    }
    if constexpr (!kBefore) {
        window->OnCreated();
    }
    return window;
}

}  // namespace korvane::app
