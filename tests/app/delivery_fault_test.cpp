/*
 * Drives a login window's verification-code request against loopback peers that misbehave, and
 * checks what the person is shown and how long the click handler blocks. Each case points the
 * delivery endpoints at a loopback HTTPS SMS gateway or a fault-injecting SMTP server, opens a
 * fresh window with OpenLogin and presses the code button. When the peer provably never got the
 * request, the warning must appear and the window stay usable. When the peer took the request, the
 * countdown must start instead, since the code may still arrive. After each failure the same
 * window is pressed again against a working peer to show it recovers.
 */
#include <QApplication>
#include <QPointer>
#include <chrono>
#include <string>
#include <vector>

#include "app/login/login_window.h"
#include "app/message/message_window.h"
#include "app/shell/client_seams.h"
#include "app/shell/globals.h"
#include "app_test_support.h"
#include "form_control.h"
#include "net/wait_budgets.h"
#include "support/loopback_listener.h"
#include "support/loopback_server.h"
#include "support/smtp_fault_server.h"
#include "support/test_certificates.h"
#include "text/code_page.h"
#include "ui/controls/button_ex.h"
#include "ui/controls/editbox_ex.h"
#include "ui/controls/label_ex.h"
#include "ui/controls/picture_box_ex.h"
#include "ui/window/window_timer.h"
#include "verify/delivery_endpoints.h"

namespace korvane::app {
namespace {

using korvane::test_support::ClosedLoopbackPort;
using korvane::test_support::LoopbackBaseUrl;
using korvane::test_support::LoopbackListener;
using korvane::test_support::LoopbackServer;
using korvane::test_support::MakeTestPki;
using korvane::test_support::Reply;
using korvane::test_support::SmtpFault;
using korvane::test_support::SmtpFaultServer;
using korvane::test_support::TestPki;
using korvane::test_support::WritePemFile;

constexpr const char* kPhone = "13800138000";
constexpr const char* kAddress = "someone@example.test";
// 50 << 20 bytes is 50 MiB, a reply far larger than any answer the client needs, so the handler
// must stop reading within its budget.
constexpr std::size_t kHugeReply = std::size_t{50} << 20;
// The gateway's whole-call budget, and room for a slow machine; the waits with budgets of
// their own are held to those. The room is twice the shortest such budget (3 s), as a loaded
// machine under ThreadSanitizer needs, and still short of the whole-call budget, so a wait that
// ran on to it fails.
constexpr auto kMargin = std::chrono::seconds(6);
// A press may block for at most the gateway's whole-call budget plus kMargin before a case fails.
constexpr auto kBound = net::budget::kSmsTotal + kMargin;

// The code request of a login window against a loopback SMS gateway (https) and a loopback
// mail server that can be made to misbehave and recover. Message windows are recorded in
// UTF-8 and closed with OK.
class DeliveryFaultTest : public test_support::ClientTest {
  protected:
    // The three PKIs are made once per suite. trusted_ is issued for localhost, and misnamed_ for
    // another host name. stranger_ is also for localhost, but its CA file is paired with the
    // trusted gateway, so that gateway's chain is unknown to the client.
    static void SetUpTestSuite() {
        trusted_ = MakeTestPki("localhost");
        misnamed_ = MakeTestPki("gateway.other.test");
        stranger_ = MakeTestPki("localhost");
        trustedCa_ = WritePemFile("korvane-fault-trusted-ca.pem", trusted_.caPem);
        misnamedCa_ = WritePemFile("korvane-fault-misnamed-ca.pem", misnamed_.caPem);
        strangerCa_ = WritePemFile("korvane-fault-stranger-ca.pem", stranger_.caPem);
    }

    void SetUp() override {
        ClientTest::SetUp();
        // An empty CA PEM means the PKI could not be made, which would fail every TLS case for the
        // wrong reason.
        ASSERT_FALSE(trusted_.caPem.empty());
        ASSERT_FALSE(misnamed_.caPem.empty());
        ASSERT_FALSE(stranger_.caPem.empty());
        gateway_ = std::make_unique<LoopbackServer>(&trusted_.server);
        ASSERT_TRUE(gateway_->Listening());
        ASSERT_TRUE(mail_.Listening());
        // The service URL points at a closed port, so any service call fails to connect instead of
        // reaching a real service.
        Seams().serviceUrl = LoopbackBaseUrl(ClosedLoopbackPort());
        Seams().deliveryEndpoints = Endpoints(*gateway_, trustedCa_);
        // Every message window is recorded and dismissed with OK instead of being run by the
        // default seam.
        Seams().runMessageWindow = [this](MessageWindow& message) { Record(message); };
    }

    verify::DeliveryEndpoints Endpoints(const LoopbackServer& gateway, const std::string& ca) {
        // Starts from the compiled-in endpoints and overrides only the gateway URL, CA bundle and
        // mail host and port; all other fields keep their built-in values.
        verify::DeliveryEndpoints endpoints = verify::CompiledInEndpoints();
        endpoints.smsGatewayUrl = "https://localhost:" + std::to_string(gateway.Port());
        endpoints.caBundle = ca;
        endpoints.smtpHost = "127.0.0.1";
        endpoints.smtpPort = mail_.Port();
        return endpoints;
    }

    void Record(MessageWindow& message) {
        auto label = [&message](const char* name) {
            return text::LocalToUtf8(
                message.findChild<ui::LabelEx*>(QString::fromUtf8(name))->Text());
        };
        // Title and text are stored as "title|text" in UTF-8, so expectations can be written as
        // UTF-8 literals.
        shown_.push_back(label("标签EX1") + "|" + label("标签EX2"));
        message.show();
        // Pressing OK closes the message as a person would, so the handler continues past it.
        test_support::Click(*message.findChild<ui::ButtonEx*>(QStringLiteral("按钮EX1")));
    }

    // A fresh login window with the registration panel uncovered and `account` typed.
    void OpenLogin(const char* account) {
        // Deleting a null QPointer does nothing, so the first call is harmless; later calls drop
        // the previous window before making a new one.
        delete login_.data();
        login_ = new LoginWindow();
        login_->setAttribute(Qt::WA_DeleteOnClose);
        login_->show();
        login_->OnCreated();
        Control<ui::PictureBoxEx>(*login_, "图片框EX1").SetLeft(350);
        test_support::ReplaceText(Control<ui::EditboxEx>(*login_, "编辑框EX3"),
                                  QString::fromUtf8(account));
        // Messages from opening and startup are cleared, so only those from the code request
        // remain.
        systemMessages_.clear();
        shown_.clear();
    }

    ui::ButtonEx& CodeButton() { return Control<ui::ButtonEx>(*login_, "按钮EX4"); }
    // The countdown timer's period is 0 while it is stopped and 1000 once the countdown runs; the
    // expectations below tell the two outcomes apart by it.
    int CountdownPeriod() { return Control<ui::WindowTimer>(*login_, "时钟1").Period(); }

    // Presses "获取验证码"; how long the handler took.
    std::chrono::steady_clock::duration RequestCode() {
        const auto start = std::chrono::steady_clock::now();
        test_support::Click(CodeButton());
        // The elapsed time covers the whole click handler, including its network waits, and is
        // compared against the per-case bound.
        return std::chrono::steady_clock::now() - start;
    }

    std::vector<std::string> SystemMessagesUtf8() const {
        std::vector<std::string> texts;
        for (const std::string& text : systemMessages_) {
            texts.push_back(text::LocalToUtf8(text));
        }
        return texts;
    }

    // The failure warning and nothing that looks like success; the window takes input.
    void ExpectFailureShown() {
        EXPECT_EQ(shown_, std::vector<std::string>{"警告|验证码发送失败，请稍后重试！"});
        EXPECT_EQ(CountdownPeriod(), 0);
        EXPECT_TRUE(CodeButton().isEnabled());
        EXPECT_EQ(CodeButton().Caption(), test_support::Local("获取验证码"));
        // A six-character code is still held after a failed delivery.
        EXPECT_EQ(VerificationCode.size(), 6u);
        ASSERT_FALSE(login_.isNull());
        EXPECT_TRUE(login_->isVisible());
        // No modal box is left open and no override pointer is left set, so the window takes input
        // again.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    // No warning: the code may be on its way, so the countdown runs.
    void ExpectCountdownStarted() {
        EXPECT_TRUE(shown_.empty());
        EXPECT_EQ(CountdownPeriod(), 1000);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    // The same window, pressed again once the peer works, sends and starts the countdown.
    void ExpectRequestWorks(const std::vector<std::string>& systemMessages) {
        // Only the records are cleared; the window and its state are reused, so recovery is shown
        // on the same window that failed.
        systemMessages_.clear();
        shown_.clear();
        RequestCode();
        EXPECT_EQ(SystemMessagesUtf8(), systemMessages);
        EXPECT_TRUE(shown_.empty());
        EXPECT_EQ(CountdownPeriod(), 1000);
    }

    static inline TestPki trusted_;
    static inline TestPki misnamed_;
    static inline TestPki stranger_;
    static inline std::string trustedCa_;
    static inline std::string misnamedCa_;
    static inline std::string strangerCa_;

    std::unique_ptr<LoopbackServer> gateway_;
    SmtpFaultServer mail_;
    QPointer<LoginWindow> login_;
    std::vector<std::string> shown_;  // "title|text"
};

// Each case fails before a request reaches any gateway: a closed port, a listener that never
// completes TLS, a certificate naming another host, and a chain from a CA that is not in the
// bundle.
TEST_F(DeliveryFaultTest, GatewayThatNeverGotTheRequestWarnsAndTheWindowSendsAfterwards) {
    LoopbackServer misnamedGateway(&misnamed_.server);
    ASSERT_TRUE(misnamedGateway.Listening());
    const LoopbackListener mute(1);  // takes the connection, never answers the handshake
    ASSERT_GE(mute.Fd(), 0);
    struct Case {
        const char* name;
        std::string gatewayUrl;
        std::string caBundle;
        // The default bound. The TLS-stall case uses the connect budget plus margin instead, since
        // the handshake wait must end at the connect timeout and not at the whole-call one.
        std::chrono::milliseconds bound = kBound;
    };
    const Case cases[] = {
        {"refused connection", "https://localhost:" + std::to_string(ClosedLoopbackPort()),
         trustedCa_},
        {"no TLS handshake", "https://localhost:" + std::to_string(mute.Port()), trustedCa_,
         net::budget::kSmsConnect + kMargin},
        {"certificate for another host",
         "https://localhost:" + std::to_string(misnamedGateway.Port()), misnamedCa_},
        {"certificate from an unknown CA", "https://localhost:" + std::to_string(gateway_->Port()),
         strangerCa_},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seams().deliveryEndpoints.smsGatewayUrl = c.gatewayUrl;
        Seams().deliveryEndpoints.caBundle = c.caBundle;
        // Requests on both serving gateways are counted before the press, so any request that got
        // through would show as an increase.
        const std::size_t before = gateway_->Received().size() + misnamedGateway.Received().size();
        OpenLogin(kPhone);

        EXPECT_LT(test_support::RecordWait(c.name, RequestCode()), c.bound);
        EXPECT_TRUE(systemMessages_.empty());
        ExpectFailureShown();
        // A gateway the client cannot trust never sees the request.
        EXPECT_EQ(gateway_->Received().size() + misnamedGateway.Received().size(), before);

        // The trusted gateway and bundle are restored, then the same window must send. Its last
        // request line must carry the phone number as typed, between &m= and &c=.
        Seams().deliveryEndpoints = Endpoints(*gateway_, trustedCa_);
        ExpectRequestWorks({});
        const auto received = gateway_->Received();
        ASSERT_FALSE(received.empty());
        EXPECT_NE(received.back().requestLine.find(std::string("&m=") + kPhone + "&c="),
                  std::string::npos);
    }
}

TEST_F(DeliveryFaultTest, GatewayThatTookTheRequestStartsTheCountdownHoweverItAnswers) {
    // The four replies: cut promises 1000 bytes, sends 2 and closes; huge streams 50 MiB; silent
    // never answers; trickle promises 100000 bytes and sends them paced at 200 ms, far past the
    // budget.
    Reply cut;
    cut.contentLength = false;
    cut.headers = {"Content-Length: 1000"};
    cut.body = "OK";
    cut.closeAfter = true;
    Reply huge;
    huge.contentLength = false;
    huge.body = "";
    huge.extraBytes = kHugeReply;
    Reply silent;
    silent.silent = true;
    Reply trickle;
    trickle.contentLength = false;
    trickle.headers = {"Content-Length: 100000"};
    trickle.body = "";
    trickle.extraBytes = 100000;
    trickle.extraPace = std::chrono::milliseconds(200);
    const std::pair<const char*, Reply> cases[] = {
        {"closes in the middle of the reply", cut},
        {"50 MiB reply", huge},
        {"silent after the request", silent},
        {"answers 200 OK and trickles the body", trickle},
    };
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        // The gateway answers this case's request with that reply; the request still lands, so
        // Received grows by exactly one.
        gateway_->AnswerOthers(reply);
        const std::size_t before = gateway_->Received().size();
        OpenLogin(kPhone);

        // The handler must return within the bound even though none of these replies ends
        // normally, because SendCodeBySms returns only whether the request went out.
        EXPECT_LT(test_support::RecordWait(name, RequestCode()), kBound);
        EXPECT_TRUE(systemMessages_.empty());
        ExpectCountdownStarted();
        EXPECT_EQ(gateway_->Received().size(), before + 1);
    }
}

TEST_F(DeliveryFaultTest, MailThatProvablyNeverLeftWarnsAndTheWindowSendsAfterwards) {
    struct Case {
        const char* name;
        SmtpFault fault;
        const char* connectResult;  // what the system message box says
        std::chrono::milliseconds bound = kBound;
    };
    // connectResult is the mail check's text in the system box. It is 假 when connecting, greeting
    // or AUTH already failed, and 真 when the check passed and the mail failed later. The
    // never-greets case is held to the SMTP reply budget plus margin, since its wait must end at
    // that budget.
    const Case cases[] = {
        {"never greets", SmtpFault::kNeverGreets, "假", net::budget::kSmtpReplyWait + kMargin},
        {"50 MiB greeting", SmtpFault::kHugeGreeting, "假"},
        {"refuses AUTH", SmtpFault::kRefusesAuth, "假"},
        {"drops the connection after MAIL FROM", SmtpFault::kDropsAfterMailFrom, "真"},
        {"refuses the recipient", SmtpFault::kRefusesRecipient, "真"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mail_.SetFault(c.fault);
        OpenLogin(kAddress);
        const std::size_t mails = mail_.Mails().size();

        EXPECT_LT(test_support::RecordWait(c.name, RequestCode()), c.bound);
        EXPECT_EQ(SystemMessagesUtf8(), std::vector<std::string>{c.connectResult});
        ExpectFailureShown();
        // The faulty server stored no mail in any of these cases.
        EXPECT_EQ(mail_.Mails().size(), mails);

        mail_.SetFault(SmtpFault::kNone);
        // Once the fault is cleared, the same window's check passes (真), and exactly one new mail
        // is stored, addressed To the typed address.
        ExpectRequestWorks({"真"});
        const std::vector<std::string> taken = mail_.Mails();
        ASSERT_EQ(taken.size(), mails + 1);
        EXPECT_NE(taken.back().find(std::string("\r\nTo: ") + kAddress + "\r\n"),
                  std::string::npos);
    }
}

// Here the server has the whole mail, so late or missing replies still count as delivered: the
// check passes, the countdown runs, and one mail is stored per press.
TEST_F(DeliveryFaultTest, MailHandedOverStartsTheCountdownEvenWhenTheAnswerIsLateOrMissing) {
    const std::pair<const char*, SmtpFault> cases[] = {
        {"every reply 0.8 s late", SmtpFault::kSlowReplies},
        {"silent once it has the whole mail", SmtpFault::kSilentAfterData},
    };
    for (const auto& [name, fault] : cases) {
        SCOPED_TRACE(name);
        mail_.SetFault(fault);
        OpenLogin(kAddress);
        const std::size_t mails = mail_.Mails().size();

        EXPECT_LT(test_support::RecordWait(name, RequestCode()), kBound);
        EXPECT_EQ(SystemMessagesUtf8(), std::vector<std::string>{"真"});
        ExpectCountdownStarted();
        EXPECT_EQ(mail_.Mails().size(), mails + 1);
    }
}

}  // namespace
}  // namespace korvane::app
