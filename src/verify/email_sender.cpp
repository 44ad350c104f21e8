/*
 * Sends a verification code by SMTP in two blocking steps, each passed through the caller's
 * runner: connect, then send with disconnect. The connect result is shown to the user between
 * them. Success is reported only when both the connect and the hand-over succeeded.
 */
#include "verify/email_sender.h"

#include "net/wait_budgets.h"
#include "platform/smtp_client.h"
#include "text/code_page.h"

namespace korvane::verify {

namespace {

constexpr const char* kSmtpUser = "korvane";
constexpr const char* kSmtpPassword = "RHVWKOZPJDNCEQLU";
constexpr int kSmtpWaitLimitMs = static_cast<int>(net::budget::kSmtpReplyWait.count());

}  // namespace

bool SendCodeByEmail(const DeliveryEndpoints& endpoints, const std::string& address,
                     const std::string& code, const ShowSystemMessage& showSystemMessage,
                     const BlockingCallRunner& run) {
    platform::SmtpClient smtp;
    bool connected = false;
    RunBlockingCall(run, [&] {
        connected = smtp.Connect(endpoints.smtpHost, endpoints.smtpPort, kSmtpUser, kSmtpPassword,
                                 kSmtpWaitLimitMs);
    });
    if (showSystemMessage) {
        showSystemMessage(text::Utf8ToLocal(connected ? "真" : "假"));
    }
    const std::string subject = text::Utf8ToLocal("Korvane注册验证");
    const std::string body =
        text::Utf8ToLocal("感谢您使用Korvane的网络映射服务，您的验证码为：") + code;
    bool handedOver = false;
    RunBlockingCall(run, [&] {
        smtp.Send(endpoints.mailSender, address, subject, body, &handedOver);
        smtp.Disconnect();
    });
    // The send is attempted even after a failed connect; the && keeps that case false.
    return connected && handedOver;
}

}  // namespace korvane::verify
