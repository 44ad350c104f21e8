#pragma once

#include <functional>

namespace korvane::verify {

// Runs one blocking network step of a delivery to its end and returns after it. The window
// layer runs the step off the GUI thread so that the windows stay painted; an empty runner
// runs it inline.
using CallRunner = std::function<void(const std::function<void()>& call)>;

inline void RunCall(const CallRunner& runner, const std::function<void()>& call) {
    if (runner) {
        runner(call);
    } else {
        call();
    }
}

}  // namespace korvane::verify
