/*
 * Checks SmtpClient against a development mail service started once for the suite: a logged-in
 * session that sends one mail, connections that must fail, and addresses that must be refused.
 * SetUp clears the service's recorded mail before each test, and Mails reads what it recorded, so
 * each test sees only its own mail. Calls run in the order Connect, Send, Disconnect. Send returns
 * an empty string on success and error text otherwise.
 */
#include "platform/smtp_client.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/dev_service.h"
#include "support/loopback_listener.h"
#include "text/code_page.h"

namespace korvane::platform {
namespace {

using korvane::test_support::ClosedLoopbackPort;
using korvane::test_support::DevService;
using korvane::test_support::JsonValue;
using korvane::test_support::LoopbackListener;
using text::Utf8ToLocal;

constexpr const char* kUser = "korvane";
constexpr const char* kPassword = "RHVWKOZPJDNCEQLU";
constexpr int kWaitLimitMs = 3000;

class SmtpClientTest : public ::testing::Test {
  protected:
    // The service lives for the whole suite; each test resets its mail instead of restarting it.
    static void SetUpTestSuite() { service_ = std::make_unique<DevService>(); }
    static void TearDownTestSuite() { service_.reset(); }
    void SetUp() override {
        ASSERT_TRUE(service_->Ok());
        service_->Post("/admin/reset", "{}");
    }
    static JsonValue Mails() { return service_->GetJson("/admin/mail")["mail"]; }

    static std::unique_ptr<DevService> service_;
};

std::unique_ptr<DevService> SmtpClientTest::service_;

TEST_F(SmtpClientTest, SendsOnePlainTextMailOverTheLoggedInSession) {
    // 1 + 30 three-byte characters: the encoded words must not split a character.
    std::string subjectUtf8 = "A";
    // Ten rounds of three characters give 30, so the subject is 1 + 30 × 3 = 91 bytes in UTF-8.
    for (int i = 0; i < 10; ++i) {
        subjectUtf8 += "注册验";
    }
    // Mixed LF and CRLF line ends; the service must report all three lines joined by LF.
    const std::string bodyUtf8 = "第一行\n第二行\r\n第三行";

    SmtpClient client;
    ASSERT_TRUE(client.Connect("127.0.0.1", service_->SmtpPort(), kUser, kPassword, kWaitLimitMs));
    EXPECT_TRUE(client.Connected());
    // Subject and body go in the local code page, and the service reports them decoded from UTF-8,
    // so the round trip must give back the original text.
    EXPECT_EQ(client.Send("service@korvane.test", "someone@example.test", Utf8ToLocal(subjectUtf8),
                          Utf8ToLocal(bodyUtf8)),
              "");
    client.Disconnect();
    EXPECT_FALSE(client.Connected());

    const JsonValue mails = Mails();
    ASSERT_EQ(mails.size(), 1u);
    const JsonValue& mail = mails[0];
    EXPECT_EQ(mail["auth_user"].String(), kUser);
    EXPECT_EQ(mail["from"].String(), "service@korvane.test");
    ASSERT_EQ(mail["to"].size(), 1u);
    EXPECT_EQ(mail["to"][0].String(), "someone@example.test");
    EXPECT_EQ(mail["subject"].String(), subjectUtf8);
    EXPECT_EQ(mail["body"].String(), "第一行\n第二行\n第三行");
    EXPECT_EQ(mail["charset"].String(), "utf-8");

    const std::string& raw = mail["raw"].String();
    for (const char* header :
         {"\r\nFrom: service@korvane.test\r\n", "\r\nTo: someone@example.test\r\n",
          "\r\nMessage-ID: <", "\r\nContent-Type: text/plain; charset=UTF-8\r\n"}) {
        EXPECT_NE(raw.find(header), std::string::npos) << header;
    }
    // rfind at position 0 checks that the raw message begins with the Date header.
    EXPECT_EQ(raw.rfind("Date: ", 0), 0u);
    EXPECT_EQ(raw.find("\r\nCc:"), std::string::npos);
    EXPECT_EQ(raw.find("\r\nBcc:"), std::string::npos);
}

TEST_F(SmtpClientTest, ConnectFailsWhenTheServerCannotBeUsed) {
    // Nobody accepts on `silent`: the connection is made and no greeting ever comes.
    const LoopbackListener silent(4);
    const struct {
        const char* what;
        int port;
        const char* password;
        int waitLimitMs;
    } cases[] = {
        {"wrong password", service_->SmtpPort(), "WRONGPASSWORDXXX", kWaitLimitMs},
        {"refused connection", ClosedLoopbackPort(), kPassword, kWaitLimitMs},
        {"server that never greets", silent.Port(), kPassword, 1000},
    };
    // Each case uses a new client; Send must fail without a session, and Disconnect is still
    // called after a failed Connect.
    for (const auto& c : cases) {
        SmtpClient client;
        // The silent case uses a shorter wait limit, so the test does not wait the full 3000 ms.
        EXPECT_FALSE(client.Connect("127.0.0.1", c.port, kUser, c.password, c.waitLimitMs))
            << c.what;
        EXPECT_FALSE(client.Connected()) << c.what;
        EXPECT_NE(client.Send("service@korvane.test", "a@b", "s", "b"), "") << c.what;
        client.Disconnect();
    }
    // No failing case may leave a mail behind.
    EXPECT_EQ(Mails().size(), 0u);
}

TEST_F(SmtpClientTest, AddressesThatWouldInjectCommandsAreRefused) {
    SmtpClient client;
    ASSERT_TRUE(client.Connect("127.0.0.1", service_->SmtpPort(), kUser, kPassword, kWaitLimitMs));
    // A CR LF in the recipient, an LF in the sender, an empty recipient and trailing parameters
    // are each refused, and none of them is recorded.
    EXPECT_NE(client.Send("service@korvane.test", "a@b\r\nRCPT TO:<c@d>", "s", "b"), "");
    EXPECT_NE(client.Send("service@korvane.test\nBcc: c@d", "a@b", "s", "b"), "");
    EXPECT_NE(client.Send("service@korvane.test", "", "s", "b"), "");
    // Extra parameters after the address, for the server's RCPT TO and the To: header.
    EXPECT_NE(client.Send("service@korvane.test", "x@y> NOTIFY=SUCCESS ORCPT=rfc822;z@w", "s", "b"),
              "");
    // The session survives a refused mail.
    EXPECT_EQ(client.Send("service@korvane.test", "a@b", "s", "b"), "");
    const JsonValue mails = Mails();
    // Only the last, plain mail arrives, with its single recipient.
    ASSERT_EQ(mails.size(), 1u);
    ASSERT_EQ(mails[0]["to"].size(), 1u);
    EXPECT_EQ(mails[0]["to"][0].String(), "a@b");
}

}  // namespace
}  // namespace korvane::platform
