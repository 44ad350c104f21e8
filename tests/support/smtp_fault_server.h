#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "support/loopback_acceptor.h"

namespace korvane::test_support {

// Where a session with SmtpFaultServer goes wrong.
enum class SmtpFault {
    kNone,                 // a whole session: greeting, EHLO, AUTH PLAIN, mail taken, QUIT
    kNeverGreets,          // accepts the connection and says nothing
    kGarbageGreeting,      // greets with bytes that are no SMTP reply, then says nothing
    kHugeGreeting,         // a greeting of 50 MiB of continuation lines, then closes
    kCloseInEhloReply,     // closes halfway through the reply to EHLO
    kRefusesAuth,          // answers AUTH with 535
    kDropsAfterMailFrom,   // closes the connection when MAIL FROM arrives
    kSilentAfterMailFrom,  // never answers MAIL FROM
    kRefusesRecipient,     // answers RCPT TO with 550
    kSilentAfterData,      // takes the whole mail, then never answers it
    kSlowReplies,          // a whole session, but every reply comes 0.8 s late
};

// An SMTP server on 127.0.0.1 and a free port that misbehaves as told, serving each
// connection on its own thread. It records the commands it receives and the mails it takes.
class SmtpFaultServer {
  public:
    explicit SmtpFaultServer(SmtpFault fault = SmtpFault::kNone);
    SmtpFaultServer(const SmtpFaultServer&) = delete;
    SmtpFaultServer& operator=(const SmtpFaultServer&) = delete;

    bool Listening() const { return acceptor_.Listening(); }
    int Port() const { return acceptor_.Port(); }

    // Applies to connections accepted from now on.
    void SetFault(SmtpFault fault) { fault_ = fault; }

    // Command lines as received (AUTH credentials included), oldest first.
    std::vector<std::string> Commands() const;
    // The DATA text of every mail taken, without the final dot.
    std::vector<std::string> Mails() const;
    int Connections() const;

  private:
    class Peer;

    void Serve(int fd, SmtpFault fault, const std::atomic<bool>& stopping);

    std::atomic<SmtpFault> fault_;

    mutable std::mutex mutex_;
    std::vector<std::string> commands_;
    std::vector<std::string> mails_;
    int connections_ = 0;
    LoopbackAcceptor acceptor_;  // last: its threads use everything above
};

}  // namespace korvane::test_support
