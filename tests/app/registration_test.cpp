/*
 * Tests the registration panel of the login window against a DevService started once for the whole
 * suite. Before each test, SetUp clears the service's records, points the client seams at the
 * service, and opens a fresh login window with the panel uncovered. Each message window is handed
 * to Record, which captures its title, icon and text and whether it sat masked over the login
 * window, then closes it with OK. Tests fill the boxes and press buttons, then check several
 * things together: the recorded messages, systemMessages_, globals such as VerificationCode and
 * the countdown timer, and the service's logs of requests and delivered mail and SMS.
 */
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/login/login_window.h"
#include "app/main/main_window.h"
#include "app/message/message_window.h"
#include "app/shell/app_constants.h"
#include "app/shell/client_seams.h"
#include "app/shell/globals.h"
#include "app_test_support.h"
#include "form_control.h"
#include "script/json_doc.h"
#include "service/service_client.h"
#include "support/canned_http_server.h"
#include "support/dev_service.h"
#include "support/loopback_listener.h"
#include "text/code_page.h"
#include "ui/controls/button_ex.h"
#include "ui/controls/editbox_ex.h"
#include "ui/controls/label_ex.h"
#include "ui/controls/picture_box_ex.h"
#include "ui/controls/window_ex.h"
#include "ui/window/window_timer.h"
#include "verify/delivery_endpoints.h"
#include "verify/digit_code.h"

namespace korvane::app {
namespace {

using korvane::test_support::CannedService;
using korvane::test_support::ClosedLoopbackPort;
using korvane::test_support::DevService;
using korvane::test_support::JsonValue;
using korvane::test_support::LoopbackBaseUrl;
using test_support::Click;
using test_support::Local;

// Created once per suite. The answer test expects this account to still exist after each
// /admin/reset.
constexpr const char* kTakenAccount = "taken@example.test";

// The registration panel of a login window that has shown its notice, against one devservice
// for the whole suite. Message windows are recorded and closed with OK.
class RegistrationTest : public test_support::ClientTest {
  protected:
    struct Shown {
        std::string title;  // UTF-8, as the labels show it
        // Read from the global MessageIconKind when the window is recorded, not from the window
        // itself.
        std::optional<MessageIcon> iconKind;
        std::string text;
        bool overTheLoginWindow = false;
    };

    static void SetUpTestSuite() {
        service_ = std::make_unique<DevService>();
        // If the service failed to start, no account is created, and the assertion in SetUp then
        // fails every test.
        if (service_->Ok()) {
            service_->CreateAccount(kTakenAccount, "pw-1");
        }
    }
    static void TearDownTestSuite() { service_.reset(); }

    void SetUp() override {
        ClientTest::SetUp();
        ASSERT_TRUE(service_->Ok());
        // Clearing the service first lets tests assert exact counts of requests and deliveries,
        // such as one register request.
        service_->Post("/admin/reset", "{}");
        Seams().serviceUrl = service_->BaseUrl();
        Seams().deliveryEndpoints = Delivery();
        // Every message window is closed through Record, so handlers that show a message return
        // without waiting for a person.
        Seams().runMessageWindow = [this](MessageWindow& message) { Record(message); };
        OpenLogin();
    }

    static verify::DeliveryEndpoints Delivery() {
        // Starts from the compiled-in endpoints and sends SMS, the CA bundle and SMTP to the dev
        // service on loopback instead.
        verify::DeliveryEndpoints endpoints = verify::CompiledInEndpoints();
        endpoints.smsGatewayUrl = service_->SmsGatewayUrl();
        endpoints.caBundle = service_->CaBundle();
        endpoints.smtpHost = "127.0.0.1";
        endpoints.smtpPort = service_->SmtpPort();
        return endpoints;
    }

    // A fresh login window with the registration panel uncovered.
    void OpenLogin() {
        // login_ is a QPointer and the window deletes itself on close, so a window already closed
        // leaves a null pointer and the delete does nothing.
        delete login_.data();
        login_ = new LoginWindow();
        login_->setAttribute(Qt::WA_DeleteOnClose);
        ASSERT_TRUE(test_support::ShowActive(*login_));
        login_->OnCreated();
        // Moving this picture box to left 350 uncovers the registration panel; the mailed-code
        // test checks that it stays there.
        Control<ui::PictureBoxEx>(*login_, "图片框EX1").SetLeft(350);
        // Clearing the records here, rather than only in SetUp, lets a test that opens several
        // windows check each case on its own.
        systemMessages_.clear();
        shown_.clear();
    }

    void Record(MessageWindow& message) {
        Shown shown;
        shown.title =
            text::LocalToUtf8(message.findChild<ui::LabelEx*>(QStringLiteral("标签EX1"))->Text());
        shown.iconKind = MessageIconKind;
        shown.text =
            text::LocalToUtf8(message.findChild<ui::LabelEx*>(QStringLiteral("标签EX2"))->Text());
        // True only when the owner is the login window's 窗口EX1 and the mask is exactly 0,0,760,470
        // in Filter mode with value 0; any mismatch gives false.
        shown.overTheLoginWindow =
            MessageOwner.control.data() == &Control<ui::WindowEx>(*login_, "窗口EX1") && MaskRect &&
            MaskRect->left == 0 && MaskRect->top == 0 && MaskRect->width == 760 &&
            MaskRect->height == 470 && MaskMode == MaskKind::Filter && MaskFilterValue == 0;
        shown_.push_back(shown);
        message.show();
        // Clicking 按钮EX1 closes the message as OK, so the handler that showed it carries on.
        Click(*message.findChild<ui::ButtonEx*>(QStringLiteral("按钮EX1")));
    }

    ui::EditboxEx& Box(const char* name) { return Control<ui::EditboxEx>(*login_, name); }
    ui::ButtonEx& Button(const char* name) { return Control<ui::ButtonEx>(*login_, name); }
    ui::WindowTimer& Timer() { return Control<ui::WindowTimer>(*login_, "时钟1"); }

    // Clicks into the box (its hint goes) and types; nullptr leaves it untouched.
    void Type(const char* box, const char* text) {
        if (text == nullptr) {
            return;
        }
        Click(Box(box));
        test_support::TypeText(*login_, QString::fromUtf8(text));
    }

    // Presses the button with a click, as a person does. A click takes the focus to the
    // window, and a box left empty shows its hint again, so a box focused and empty is kept so
    // only by running the button's handler directly: `keepEmptyBox` does that.
    void Press(const char* button, bool keepEmptyBox) {
        // With keepEmptyBox set, 按钮EX1 calls RegisterAccount directly and any other name calls
        // RequestCode directly, bypassing the click.
        if (!keepEmptyBox) {
            Click(Button(button));
        } else if (std::string_view(button) == "按钮EX1") {
            login_->Registration().RegisterAccount();
        } else {
            login_->Registration().RequestCode();
        }
    }

    // Box order: account 编辑框EX3, password EX4, repeated password EX6, code EX5; a nullptr argument
    // leaves that box showing its hint.
    void Fill(const char* account, const char* password, const char* repeated, const char* code) {
        Type("编辑框EX3", account);
        Type("编辑框EX4", password);
        Type("编辑框EX6", repeated);
        Type("编辑框EX5", code);
    }

    // Fetches the whole request log on every call and keeps the entries for one endpoint, in log
    // order.
    static std::vector<JsonValue> Requests(std::string_view endpoint) {
        std::vector<JsonValue> found;
        const JsonValue log = service_->GetJson("/admin/requests");
        for (const JsonValue& request : log["requests"].Items()) {
            if (request["endpoint"].String() == endpoint) {
                found.push_back(request);
            }
        }
        return found;
    }

    static std::vector<JsonValue> Delivered(const std::string& kind) {
        // `kind` names both the admin path and the member holding the records, so "mail" reads
        // member "mail" of /admin/mail.
        const JsonValue records = service_->GetJson("/admin/" + kind);
        return records[kind].Items();
    }

    static std::unique_ptr<DevService> service_;
    QPointer<LoginWindow> login_;
    std::vector<Shown> shown_;
};

std::unique_ptr<DevService> RegistrationTest::service_;

TEST_F(RegistrationTest, ChecksStopTheHandlerBeforeAnyRequest) {
    struct CheckCase {
        const char* password;  // nullptr: the box keeps its hint
        const char* repeated;
        const char* storedCode;
        const char* typedCode;
        const char* message;
    };
    // A typed code of " 012345" or "12345" fails against "012345", so the check compares the whole
    // text exactly, with no trimming and no number comparison.
    const CheckCase cases[] = {
        // "请输入密码" against "请再次输入密码".
        {nullptr, nullptr, "", nullptr, "两次密码输入不一致！"},
        {"pw-1", "pw-2", "012345", "012345", "两次密码输入不一致！"},
        {"pw-1", "pw-1", "012345", "012346", "验证码错误，请检查！"},
        {"pw-1", "pw-1", "012345", " 012345", "验证码错误，请检查！"},
        {"pw-1", "pw-1", "012345", "12345", "验证码错误，请检查！"},
        // The hint "验证码" is the box's text.
        {"pw-1", "pw-1", "012345", nullptr, "验证码错误，请检查！"},
        {"pw-1", "pw-1", "", nullptr, "验证码错误，请检查！"},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(std::string(c.message) + " " + (c.typedCode ? c.typedCode : "(hint)"));
        OpenLogin();
        // Presets the stored code, so the check runs without any code having been requested.
        AssignText(VerificationCode, c.storedCode);
        Fill("someone@example.test", c.password, c.repeated, c.typedCode);
        Click(Button("按钮EX1"));

        ASSERT_EQ(shown_.size(), 1u);
        EXPECT_EQ(shown_[0].title, "提示");
        EXPECT_EQ(shown_[0].iconKind, MessageIcon::Information);
        EXPECT_EQ(shown_[0].text, c.message);
        EXPECT_TRUE(shown_[0].overTheLoginWindow);
        EXPECT_TRUE(systemMessages_.empty());
        // A failed check leaves the stored code unchanged. Across all cases, no register request
        // reaches the service.
        EXPECT_EQ(VerificationCode, c.storedCode);
    }
    EXPECT_TRUE(Requests("User/register").empty());
}

TEST_F(RegistrationTest, ServiceAnswersAreShownInTheirBoxes) {
    struct AnswerCase {
        const char* account;
        const char* code;  // stored and typed; "" leaves the focused box empty
        int replyCode;
        std::vector<std::string> systemMessages;  // UTF-8
        std::vector<std::string> messages;
    };
    // 203 is shown as a success message. 201 and 202 are shown only as system messages, with no
    // message window.
    const AnswerCase cases[] = {
        {"fresh@example.test",
         "204816",
         203,
         {},
         {"注册成功！\r\n验证码位超级密码，有助于找回您的密码，请妥善保管"}},
        {kTakenAccount, "204816", 201, {"用户已经存在！"}, {}},
        // Before any request the stored code is empty: an empty box passes the check, and
        // the service wants a super password.
        {"other@example.test", "", 202, {"请填写完整！"}, {}},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.replyCode);
        OpenLogin();
        service_->Post("/admin/reset", "{}");
        AssignText(VerificationCode, c.code);
        Fill(c.account, "pw-9", "pw-9", c.code);
        // An empty code must stay in the focused box, because a click would refill it with the
        // hint text.
        Press("按钮EX1", *c.code == '\0');

        std::vector<std::string> systemMessages;
        for (const std::string& text : systemMessages_) {
            systemMessages.push_back(text::LocalToUtf8(text));
        }
        EXPECT_EQ(systemMessages, c.systemMessages);
        std::vector<std::string> messages;
        for (const Shown& shown : shown_) {
            messages.push_back(shown.text);
            EXPECT_EQ(shown.title, "提示");
            EXPECT_EQ(shown.iconKind, MessageIcon::Success);
            EXPECT_TRUE(shown.overTheLoginWindow);
        }
        EXPECT_EQ(messages, c.messages);

        const std::vector<JsonValue> requests = Requests("User/register");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0]["code"].Number(), c.replyCode);
        // The service log masks a non-empty super password as "***" and records an empty one as
        // "".
        EXPECT_EQ(requests[0]["payload"]["super_password"].String(), *c.code ? "***" : "");
        // After the handler finishes, ServiceResponse carries no "code".
        EXPECT_EQ(ServiceResponse->GetText("code"), "");
        EXPECT_EQ(VerificationCode, c.code);
        EXPECT_FALSE(login_.isNull());
    }
}

TEST_F(RegistrationTest, MailedCodeRegistersTheAccountWithoutSigningIn) {
    // The account box must hold an address, so the code goes out by mail and the mail record
    // carries it.
    Type("编辑框EX3", "new.user@example.test");
    Click(Button("按钮EX4"));
    const std::vector<JsonValue> mail = Delivered("mail");
    ASSERT_EQ(mail.size(), 1u);
    const std::string code = mail[0]["code"].String();
    EXPECT_EQ(code, VerificationCode);
    // A successful mail delivery posts "真" as a system message.
    EXPECT_EQ(systemMessages_, std::vector<std::string>{Local("真")});

    Fill(nullptr, "Secret-7", "Secret-7", code.c_str());
    Click(Button("按钮EX1"));

    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].iconKind, MessageIcon::Success);
    const std::vector<JsonValue> requests = Requests("User/register");
    ASSERT_EQ(requests.size(), 1u);
    const JsonValue& payload = requests[0]["payload"];
    std::vector<std::string> members = payload.Names();
    std::sort(members.begin(), members.end());
    EXPECT_EQ(members, (std::vector<std::string>{"comment", "password", "super_password",
                                                 "user_data", "username"}));
    EXPECT_EQ(payload["username"].String(), "new.user@example.test");
    // The service keeps neither; the code as super password changes the password below.
    EXPECT_EQ(payload["password"].String(), "***");
    EXPECT_EQ(payload["super_password"].String(), "***");
    EXPECT_EQ(payload["comment"].String(), "Normal User");
    EXPECT_EQ(payload["user_data"].String(), "");
    EXPECT_EQ(requests[0]["code"].Number(), 203);

    // Signing in is a separate step; the fields and the code stay for another attempt.
    EXPECT_EQ(CurrentUser, "");
    EXPECT_EQ(CurrentToken, "");
    EXPECT_TRUE(test_support::OpenWindows<MainWindow>().empty());
    EXPECT_TRUE(Requests("User/login").empty());
    EXPECT_TRUE(login_->isVisible());
    EXPECT_EQ(VerificationCode, code);
    EXPECT_EQ(Box("编辑框EX3").Text(), "new.user@example.test");
    EXPECT_EQ(Box("编辑框EX5").Text(), code);
    EXPECT_EQ(Control<ui::PictureBoxEx>(*login_, "图片框EX1").Left(), 350);

    service::ServiceClient client;
    client.Init(kApplicationId, service_->BaseUrl(), kApplicationKey);
    script::JsonDoc reply;
    reply.Load(client.PasswordChange("new.user@example.test", "Secret-8", code).text);
    EXPECT_EQ(reply.GetText("code"), "620") << "the code is the account's super password";
}

// "2030" starts with the success code 203 yet shows nothing, so replies are matched on the whole
// code. Unparsable text also shows nothing. Only a closed port gives the connection message.
TEST_F(RegistrationTest, RepliesOutsideTheTableShowNothingAndNoReplySaysSo) {
    const char* replies[] = {R"({"code":"777","data":{}})", R"({"code":"2030","data":{}})",
                             "not json", nullptr};
    for (const char* reply : replies) {
        SCOPED_TRACE(reply ? reply : "(no reply)");
        std::unique_ptr<CannedService> canned;
        if (reply != nullptr) {
            canned = std::make_unique<CannedService>(reply, kApplicationKey);
            Seams().serviceUrl = canned->BaseUrl();
        } else {
            Seams().serviceUrl = LoopbackBaseUrl(ClosedLoopbackPort());
        }
        OpenLogin();
        AssignText(VerificationCode, "111111");
        Fill("someone@example.test", "pw", "pw", "111111");
        Click(Button("按钮EX1"));
        const std::vector<std::string> noConnection = {Local("无法连接服务器，请检查网络后重试！")};
        EXPECT_EQ(systemMessages_, reply != nullptr ? std::vector<std::string>{} : noConnection);
        EXPECT_TRUE(shown_.empty());
        EXPECT_EQ(ServiceResponse->GetText("code"), "");
    }
}

TEST_F(RegistrationTest, CodeButtonSendsThroughTheBoxesChannel) {
    enum class Channel { kNone, kSms, kMail };
    struct RequestCase {
        const char* account;  // nullptr: the box keeps its hint; "": focused and empty
        Channel channel;
        const char* warning;  // nullptr: none
    };
    // An empty focused box warns before any code is made. With the hint left in place, a six-digit
    // code is still stored even though the format warning stops delivery.
    const RequestCase cases[] = {
        {"", Channel::kNone, "请输入手机号/邮箱"},
        {nullptr, Channel::kNone, "手机号格式错误！"},
        {"someone@example.test", Channel::kMail, nullptr},
        {"13800138000", Channel::kSms, nullptr},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.account ? c.account : "(hint)");
        OpenLogin();
        service_->Post("/admin/reset", "{}");
        AssignText(VerificationCode, "kept");
        Type("编辑框EX3", c.account);
        // Press keeps the box empty only in the "" case, where a click would bring the hint back.
        Press("按钮EX4", c.account != nullptr && *c.account == '\0');

        const bool empty = c.account != nullptr && *c.account == '\0';
        if (empty) {
            EXPECT_EQ(VerificationCode, "kept");
        } else {
            EXPECT_EQ(VerificationCode.size(), 6u);
            EXPECT_TRUE(verify::IsDigitsOnly(VerificationCode)) << VerificationCode;
        }
        if (c.warning != nullptr) {
            ASSERT_EQ(shown_.size(), 1u);
            EXPECT_EQ(shown_[0].title, "警告");
            EXPECT_EQ(shown_[0].iconKind, MessageIcon::Warning);
            EXPECT_EQ(shown_[0].text, c.warning);
            EXPECT_TRUE(shown_[0].overTheLoginWindow);
            // A warning leaves the timer stopped with period 0; a successful send starts it at
            // 1000.
            EXPECT_EQ(Timer().Period(), 0);
        } else {
            EXPECT_TRUE(shown_.empty());
            EXPECT_EQ(Timer().Period(), 1000);
        }
        // The button changes with the first tick, not before.
        EXPECT_TRUE(Button("按钮EX4").isEnabled());
        EXPECT_EQ(Button("按钮EX4").Caption(), Local("获取验证码"));

        const std::vector<JsonValue> mail = Delivered("mail");
        const std::vector<JsonValue> sms = Delivered("sms");
        ASSERT_EQ(mail.size(), c.channel == Channel::kMail ? 1u : 0u);
        ASSERT_EQ(sms.size(), c.channel == Channel::kSms ? 1u : 0u);
        if (c.channel == Channel::kMail) {
            // Mail delivery posts "真" as a system message; SMS delivery and the warning cases post
            // none.
            EXPECT_EQ(systemMessages_, std::vector<std::string>{Local("真")});
            ASSERT_EQ(mail[0]["to"].Items().size(), 1u);
            EXPECT_EQ(mail[0]["to"][0].String(), c.account);
            EXPECT_EQ(mail[0]["code"].String(), VerificationCode);
        } else {
            EXPECT_TRUE(systemMessages_.empty());
        }
        if (c.channel == Channel::kSms) {
            EXPECT_EQ(sms[0]["m"].String(), c.account);
            EXPECT_EQ(sms[0]["code"].String(), VerificationCode);
        }
    }
}

TEST_F(RegistrationTest, FailedDeliveryWarnsAndStartsNoCountdown) {
    // Both the SMS gateway and SMTP point at a closed loopback port, so each channel's send fails.
    verify::DeliveryEndpoints unreachable = Delivery();
    unreachable.smsGatewayUrl = "https://127.0.0.1:" + std::to_string(ClosedLoopbackPort());
    unreachable.smtpPort = ClosedLoopbackPort();
    Seams().deliveryEndpoints = unreachable;
    struct FailureCase {
        const char* account;
        std::vector<std::string> systemMessages;  // UTF-8
    };
    const FailureCase cases[] = {
        {"someone@example.test", {"假"}},
        {"13800138000", {}},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.account);
        OpenLogin();
        Type("编辑框EX3", c.account);
        Click(Button("按钮EX4"));

        std::vector<std::string> systemMessages;
        for (const std::string& text : systemMessages_) {
            systemMessages.push_back(text::LocalToUtf8(text));
        }
        EXPECT_EQ(systemMessages, c.systemMessages);
        ASSERT_EQ(shown_.size(), 1u);
        EXPECT_EQ(shown_[0].title, "警告");
        EXPECT_EQ(shown_[0].iconKind, MessageIcon::Warning);
        EXPECT_EQ(shown_[0].text, "验证码发送失败，请稍后重试！");
        EXPECT_EQ(Timer().Period(), 0);
        EXPECT_TRUE(Button("按钮EX4").isEnabled());
        EXPECT_EQ(VerificationCode.size(), 6u);
    }
}

TEST_F(RegistrationTest, CountdownCaptionsFollowTheTimersTicks) {
    Type("编辑框EX3", "13800138000");
    Click(Button("按钮EX4"));
    ASSERT_EQ(Timer().Period(), 1000);

    struct TickCase {
        int tick;
        const char* caption;
        bool enabled;
        int period;
    };
    // The caption counts down as 60 minus the ticks so far. For example, tick 30 shows "30s" with
    // CountdownTicks at 30. At tick 60 the caption and button come back, the timer stops and
    // CountdownTicks wraps to 0.
    const TickCase cases[] = {
        {1, "59s", false, 1000},
        {30, "30s", false, 1000},
        {59, "1s", false, 1000},
        {60, "获取验证码", true, 0},
    };
    int ticks = 0;
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.tick);
        // The timer's own signal, as its period would deliver it.
        while (ticks < c.tick) {
            // Emitting the signal directly runs each tick without waiting a real second.
            emit Timer().tick();
            ++ticks;
        }
        EXPECT_EQ(Button("按钮EX4").Caption(), Local(c.caption));
        EXPECT_EQ(Button("按钮EX4").isEnabled(), c.enabled);
        EXPECT_EQ(Timer().Period(), c.period);
        EXPECT_EQ(CountdownTicks, c.tick % 60);
    }
}

}  // namespace
}  // namespace korvane::app
