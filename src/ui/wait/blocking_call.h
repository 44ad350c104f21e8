#pragma once

#include <functional>

namespace korvane::ui {

// Runs a blocking network call (a service request, a step of a code delivery) to its end
// without freezing the windows. The call runs on a thread of its own while the GUI thread
// waits in a local event loop: windows repaint, slides move, the window manager gets its
// answers, but the person's input and close requests are dropped and the busy pointer shows,
// as with BusyPointer. The handler that asked stays synchronous: this returns when the call
// has ended, and everything the call wrote is visible then.
//
// The call must not touch Qt or anything the GUI thread uses meanwhile. One call at a time:
// nothing that can run during the wait (timers, painting, hand-offs) starts another. Called off
// the GUI thread, or without a GUI application, the call runs inline.
void RunBlockingCall(const std::function<void()>& call);

}  // namespace korvane::ui
