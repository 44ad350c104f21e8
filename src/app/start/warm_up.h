#pragma once

#include <thread>

namespace korvane::app {

// Work the first frame would otherwise wait for, done on a second thread while the
// application connects to the display: compiling what every JSON document's engine starts
// with (the first is made with the globals), then reading the font configuration (needed
// when the login window is built). Neither touches Qt. Joins when it goes.
class WarmUp {
  public:
    WarmUp();
    ~WarmUp();
    WarmUp(const WarmUp&) = delete;
    WarmUp& operator=(const WarmUp&) = delete;

  private:
    std::thread worker_;
};

}  // namespace korvane::app
