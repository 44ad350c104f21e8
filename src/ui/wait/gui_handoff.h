#pragma once

#include <functional>

namespace korvane::ui {

// The one way work made on another thread reaches the GUI thread. Called on the GUI thread,
// runs `work` at once, after everything handed off before it. Called on any other thread,
// queues it to run there in order: the queue is guarded by a std::mutex, so ThreadSanitizer
// sees the hand-off (Qt's own event queue is not instrumented), and a posted event only wakes
// the GUI thread to drain it. With no application alive, `work` is dropped.
void RunOnGuiThread(std::function<void()> work);

}  // namespace korvane::ui
