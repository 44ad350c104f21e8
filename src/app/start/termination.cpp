/*
 * Turns termination signals into a normal event-loop exit. The signal handler writes one byte to
 * one end of a socket pair. A QSocketNotifier on the other end fires on the GUI thread, reads the
 * byte, sets the requested flag and exits the loop. The destructor restores default handling
 * before closing both ends.
 */
#include "app/start/termination.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QCoreApplication>
#include <array>
#include <csignal>

namespace korvane::app {

namespace {

constexpr std::array kSignals = {SIGTERM, SIGINT, SIGHUP};

// The end a signal handler writes to; a handler can reach nothing else.
volatile std::sig_atomic_t signalWriteEnd = -1;

void OnSignal(int) {
    const char byte = 1;
    // Only write(), which is async-signal-safe, is called here; a failed write, including one to
    // the -1 end before setup, is ignored.
    [[maybe_unused]] const ssize_t written = ::write(signalWriteEnd, &byte, 1);
}

}  // namespace

TerminationSignals::TerminationSignals() {
    // If the pair cannot be made, no handler is installed and Requested stays false; the
    // destructor then sees the -1 end and does nothing.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends_) != 0) {
        return;
    }
    signalWriteEnd = ends_[0];
    notifier_ = std::make_unique<QSocketNotifier>(ends_[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(ends_[1], &byte, 1);
        requested_ = true;
        QCoreApplication::exit(0);
    });

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals) {
        ::sigaction(signal, &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals() {
    if (ends_[0] < 0) {
        return;
    }
    for (int signal : kSignals) {
        // Default handling returns before the ends close, so a late signal cannot write to a
        // closed or reused descriptor.
        std::signal(signal, SIG_DFL);
    }
    notifier_.reset();
    signalWriteEnd = -1;
    ::close(ends_[0]);
    ::close(ends_[1]);
}

}  // namespace korvane::app
