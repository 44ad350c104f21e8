#pragma once

#include <functional>

namespace korvane::verify {

// Runs one blocking network step of a delivery to its end and returns after it. The window
// layer hands in its RunBlockingCall, which runs the step off the GUI thread so that the windows
// stay painted; an empty runner runs it inline.
using BlockingCallRunner = std::function<void(const std::function<void()>& call)>;

inline void RunBlockingCall(const BlockingCallRunner& runner, const std::function<void()>& call) {
    if (runner) {
        runner(call);
    } else {
        call();
    }
}

}  // namespace korvane::verify
