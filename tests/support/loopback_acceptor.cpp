#include "support/loopback_acceptor.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace korvane::test_support {

LoopbackAcceptor::LoopbackAcceptor(int backlog, Handler accept)
    : accept_(std::move(accept)), listener_(backlog) {
    if (Listening()) {
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }
}

LoopbackAcceptor::~LoopbackAcceptor() {
    stopping_ = true;
    if (Listening()) {
        // Wakes the blocked accept.
        shutdown(listener_.Fd(), SHUT_RDWR);
    }
    if (acceptor_.joinable()) {
        acceptor_.join();
    }
    // No thread is added from here on; the conversations still running see their reads end.
    {
        std::lock_guard lock(mutex_);
        for (int fd : openFds_) {
            shutdown(fd, SHUT_RDWR);
        }
    }
    for (std::thread& connection : connections_) {
        connection.join();
    }
}

void LoopbackAcceptor::AcceptLoop() {
    while (!stopping_) {
        const int fd = accept4(listener_.Fd(), nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        Conversation conversation = accept_(fd);
        std::lock_guard lock(mutex_);
        openFds_.push_back(fd);
        connections_.emplace_back(
            [this, fd, conversation = std::move(conversation)] { Serve(fd, conversation); });
    }
}

void LoopbackAcceptor::Serve(int fd, const Conversation& conversation) {
    conversation(stopping_);
    // Closed under the lock, so the destructor never shuts down a number the system reused.
    std::lock_guard lock(mutex_);
    openFds_.erase(std::find(openFds_.begin(), openFds_.end(), fd));
    close(fd);
}

}  // namespace korvane::test_support
