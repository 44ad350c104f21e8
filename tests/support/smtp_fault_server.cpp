/*
 * Runs a scripted SMTP server for tests on top of LoopbackAcceptor. The accept handler counts the
 * connection and takes a snapshot of the current fault, so SetFault changes only later
 * connections. Serve then plays that fault on the connection's thread through a Peer, which
 * buffers incoming bytes into CR LF lines and writes whole replies. Outside the greeting faults,
 * Serve answers command by command and records each line and each mail under mutex_. It leaves on
 * QUIT, a failed write, a client that has gone, or a fault that ends or silences the session.
 */
#include "support/smtp_fault_server.h"

#include <sys/socket.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>
#include <thread>

namespace korvane::test_support {

namespace {

// A line still without CR LF after 1 MiB is treated like a client that has gone.
constexpr std::size_t kMaxLine = 1 << 20;
constexpr std::size_t kHugeGreetingBytes = std::size_t{50} << 20;
// sizeof counts the terminating NUL, so the write that sends it subtracts one.
constexpr char kGarbage[] = "\x16\x03\x01\x00 no mail here \xff\xfe\r\n";
constexpr auto kSlowReplyDelay = std::chrono::milliseconds(800);

// Upper-cases the text before the first space, ASCII letters only, so "ehlo client" gives "EHLO";
// a line with no space is taken whole.
std::string Verb(std::string_view line) {
    std::string verb(line.substr(0, line.find(' ')));
    for (char& c : verb) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return verb;
}

}  // namespace

// One connection: line reads and whole writes.
class SmtpFaultServer::Peer {
  public:
    Peer(int fd, bool slow) : fd_(fd), slow_(slow) {}

    // The next line without its CR LF; nothing once the client has gone.
    std::optional<std::string> ReadLine() {
        std::size_t end;
        // Leftover bytes stay in pending_ across calls, since one read can bring several lines.
        while ((end = pending_.find("\r\n")) == std::string::npos) {
            char buffer[4096];
            const ssize_t n =
                pending_.size() < kMaxLine ? recv(fd_, buffer, sizeof buffer, 0) : ssize_t{0};
            if (n <= 0) {
                return std::nullopt;
            }
            pending_.append(buffer, static_cast<std::size_t>(n));
        }
        std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 2);
        return line;
    }

    bool Write(std::string_view data) {
        // Under kSlowReplies each Write, and so each reply, waits 0.8 s before sending.
        if (slow_) {
            std::this_thread::sleep_for(kSlowReplyDelay);
        }
        while (!data.empty()) {
            const ssize_t n = send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            data.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    // Says nothing more; returns once the client has closed (or the server shuts down).
    void Hold() {
        char buffer[4096];
        while (recv(fd_, buffer, sizeof buffer, 0) > 0) {
        }
    }

  private:
    int fd_;
    bool slow_;
    std::string pending_;
};

SmtpFaultServer::SmtpFaultServer(SmtpFault fault)
    : fault_(fault), acceptor_(8, [this](int fd) -> LoopbackAcceptor::Conversation {
          {
              std::lock_guard lock(mutex_);
              ++connections_;
          }
          // fault_ is read once, when the connection is accepted, and copied into the
          // conversation.
          return [this, fd, fault = fault_.load()](const std::atomic<bool>& stopping) {
              Serve(fd, fault, stopping);
          };
      }) {}

std::vector<std::string> SmtpFaultServer::Commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
}

std::vector<std::string> SmtpFaultServer::Mails() const {
    std::lock_guard lock(mutex_);
    return mails_;
}

int SmtpFaultServer::Connections() const {
    std::lock_guard lock(mutex_);
    return connections_;
}

void SmtpFaultServer::Serve(int fd, SmtpFault fault, const std::atomic<bool>& stopping) {
    Peer peer(fd, fault == SmtpFault::kSlowReplies);
    auto record = [this](std::string line) {
        std::lock_guard lock(mutex_);
        commands_.push_back(std::move(line));
    };
    // The lambda lets every exit be a plain return; the acceptor closes the socket once Serve
    // returns.
    [&] {
        switch (fault) {
            case SmtpFault::kNeverGreets:
                peer.Hold();
                return;
            case SmtpFault::kGarbageGreeting:
                peer.Write(std::string_view(kGarbage, sizeof kGarbage - 1));
                peer.Hold();
                return;
            case SmtpFault::kHugeGreeting: {
                // Each line is 1026 bytes (4 + 1020 + 2), so the loop sends 51101 lines, a little
                // over 50 MiB, with no final "220 " line. It stops early when shutdown begins or a
                // write fails.
                const std::string line = "220-" + std::string(1020, 'x') + "\r\n";
                for (std::size_t sent = 0; sent < kHugeGreetingBytes && !stopping;
                     sent += line.size()) {
                    if (!peer.Write(line)) {
                        return;
                    }
                }
                return;
            }
            default:
                break;
        }
        // kNone, kSlowReplies and every fault that strikes at a later command come here and greet
        // normally.
        if (!peer.Write("220 fault.test ESMTP\r\n")) {
            return;
        }
        while (std::optional<std::string> line = peer.ReadLine()) {
            record(*line);
            const std::string verb = Verb(*line);
            bool ok = true;
            if (verb == "EHLO") {
                if (fault == SmtpFault::kCloseInEhloReply) {
                    // Sends a reply that breaks off inside a line, then returns so the connection
                    // closes.
                    peer.Write("250-fault.test\r\n250-AU");
                    return;
                }
                ok = peer.Write("250-fault.test\r\n250-AUTH PLAIN\r\n250 8BITMIME\r\n");
            } else if (verb == "HELO") {
                ok = peer.Write("250 fault.test\r\n");
            } else if (verb == "AUTH") {
                // "AUTH PLAIN" alone asks for the credentials on a line of their own.
                if (line->find(' ', 5) == std::string::npos) {
                    if (!peer.Write("334 \r\n")) {
                        return;
                    }
                    const std::optional<std::string> credentials = peer.ReadLine();
                    if (!credentials) {
                        return;
                    }
                    record(*credentials);
                }
                // Any AUTH, with or without credentials, gets 535 under kRefusesAuth and 235
                // otherwise; the credentials are never checked.
                ok = peer.Write(fault == SmtpFault::kRefusesAuth
                                    ? "535 5.7.8 Authentication credentials invalid\r\n"
                                    : "235 2.7.0 Authentication successful\r\n");
            } else if (verb == "NOOP" || verb == "RSET") {
                ok = peer.Write("250 2.0.0 OK\r\n");
            } else if (verb == "MAIL") {
                // Returns without replying, so the connection closes right after MAIL FROM is
                // recorded.
                if (fault == SmtpFault::kDropsAfterMailFrom) {
                    return;
                }
                if (fault == SmtpFault::kSilentAfterMailFrom) {
                    peer.Hold();
                    return;
                }
                ok = peer.Write("250 2.1.0 OK\r\n");
            } else if (verb == "RCPT") {
                ok = peer.Write(fault == SmtpFault::kRefusesRecipient
                                    ? "550 5.1.1 No such mailbox\r\n"
                                    : "250 2.1.5 OK\r\n");
            } else if (verb == "DATA") {
                if (!peer.Write("354 End data with <CR><LF>.<CR><LF>\r\n")) {
                    return;
                }
                std::string mail;
                for (;;) {
                    const std::optional<std::string> text = peer.ReadLine();
                    if (!text) {
                        return;
                    }
                    if (*text == ".") {
                        break;
                    }
                    // Dot-unstuffing: one leading dot is removed, so "..x" is stored as ".x", and
                    // each line gets its CR LF back.
                    mail += (text->starts_with('.') ? text->substr(1) : *text) + "\r\n";
                }
                {
                    std::lock_guard lock(mutex_);
                    mails_.push_back(std::move(mail));
                }
                // The mail is stored before the silence, so Mails() has it although the client
                // never sees 250.
                if (fault == SmtpFault::kSilentAfterData) {
                    peer.Hold();
                    return;
                }
                ok = peer.Write("250 2.0.0 Queued\r\n");
            } else if (verb == "QUIT") {
                // The write result does not matter here: the session ends either way.
                peer.Write("221 2.0.0 Bye\r\n");
                return;
            } else {
                // Any other verb, such as STARTTLS, gets 502, and the session goes on.
                ok = peer.Write("502 5.5.2 Command not recognised\r\n");
            }
            if (!ok) {
                return;
            }
        }
    }();
}

}  // namespace korvane::test_support
