#pragma once

#include <QWidget>
#include <chrono>

namespace korvane::ui {

// Lets a window that has just been shown draw itself before the caller goes on, so that what
// can wait (a request to the service, and loading the network library for it) comes after the
// person sees the window. Waits at most `limit`: a window that is not exposed (minimised, on
// another desktop) is not waited for beyond it. The person's input and close requests are
// dropped meanwhile, as during a blocking call. GUI thread only.
void AwaitFirstFrame(const QWidget& window, std::chrono::milliseconds limit);

}  // namespace korvane::ui
