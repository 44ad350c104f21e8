#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "support/loopback_listener.h"

namespace korvane::test_support {

// What every loopback test server shares: a listener on 127.0.0.1, an accept loop on its own
// thread and a thread for each connection. `accept` runs on the accept thread as a connection
// arrives, so what it reads (the fault to play) or counts belongs to that moment; the
// conversation it returns runs on the connection's thread, which closes the socket after it.
// `stopping` turns true once destruction has begun, for conversations that write without reading.
// Destruction stops accepting, shuts the open connections down so their conversations end, and
// joins every thread. A server declares its acceptor last, so the threads are gone before
// anything they use.
class LoopbackAcceptor {
  public:
    using Conversation = std::function<void(const std::atomic<bool>& stopping)>;
    using Handler = std::function<Conversation(int fd)>;

    LoopbackAcceptor(int backlog, Handler accept);
    ~LoopbackAcceptor();
    LoopbackAcceptor(const LoopbackAcceptor&) = delete;
    LoopbackAcceptor& operator=(const LoopbackAcceptor&) = delete;

    bool Listening() const { return listener_.Fd() >= 0; }
    int Port() const { return listener_.Port(); }

  private:
    void AcceptLoop();
    void Serve(int fd, const Conversation& conversation);

    Handler accept_;
    LoopbackListener listener_;
    std::atomic<bool> stopping_{false};

    std::mutex mutex_;
    std::vector<int> openFds_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace korvane::test_support
