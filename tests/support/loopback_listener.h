#pragma once

#include <string>

namespace korvane::test_support {

// A listening TCP socket on 127.0.0.1 at a port the system picked, closed with the object.
// A listener nobody accepts on is also a server that takes connections and never speaks.
class LoopbackListener {
  public:
    explicit LoopbackListener(int backlog);
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int Fd() const { return fd_; }  // -1 when the socket could not be set up
    int Port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

// A port on 127.0.0.1 where nothing listens: a connection there is refused.
int ClosedLoopbackPort();

// "http://127.0.0.1:<port>/"
std::string LoopbackBaseUrl(int port);

}  // namespace korvane::test_support
