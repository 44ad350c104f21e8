/*
 * Tests RequestCode, which reads the account box through a view, sends a new six-digit code by SMS
 * for digits-only text or by mail for an address, stores the code and reports to the view. The
 * DeliveryTest fixture points delivery at a local development service, whose recorded sms and mail
 * requests are read back to see what was sent.
 */
#include "verify/code_request.h"

#include <gtest/gtest.h>

#include "text/code_page.h"
#include "verify/digit_code.h"
#include "verify_fixture.h"

namespace korvane::verify {
namespace {

using text::Utf8ToLocal;

// Which delivery record, if any, a case expects.
enum class Channel { kNone, kSms, kMail };

using RequestCodeTest = DeliveryTest;

TEST_F(RequestCodeTest, TheBoxTextChoosesTheChannel) {
    const struct {
        std::string box;  // client text
        bool digitsOnly;
        Channel channel;
        const char* warning;  // nullptr: none
        bool newCode;
    } cases[] = {
        {"", false, Channel::kNone, "请输入手机号/邮箱", false},
        {Utf8ToLocal("请输入手机号/邮箱"), false, Channel::kNone, "手机号格式错误！", true},
        {"1", true, Channel::kSms, nullptr, true},
        {"13800138000", true, Channel::kSms, nullptr, true},
        {"12@x", false, Channel::kMail, nullptr, true},
        {"a@b", false, Channel::kMail, nullptr, true},
        {Utf8ToLocal("１３８００１３８０００"), false, Channel::kNone, "手机号格式错误！", true},
        {" 13800138000 ", false, Channel::kNone, "手机号格式错误！", true},
        // 0x40 here is the second byte of a double-byte character, not an "@".
        {"\x81\x40", false, Channel::kNone, "手机号格式错误！", true},
    };
    // The service is reset for each case, so Records shows only this case's deliveries.
    for (const auto& c : cases) {
        SCOPED_TRACE(text::LocalToUtf8(c.box));
        Service().Post("/admin/reset", "{}");
        EXPECT_EQ(IsDigitsOnly(c.box), c.digitsOnly);

        RecordingView view;
        view.accountText = c.box;
        // code starts as "kept", so an unchanged value shows that no code was drawn. The empty box
        // warns without drawing one, while the malformed cases still draw a new code before
        // warning.
        std::string code = "kept";
        RequestCode(view, code, Endpoints());

        if (c.newCode) {
            EXPECT_EQ(code.size(), 6u);
            EXPECT_TRUE(IsDigitsOnly(code)) << code;
        } else {
            EXPECT_EQ(code, "kept");
        }
        if (c.warning != nullptr) {
            ASSERT_EQ(view.warnings.size(), 1u);
            EXPECT_EQ(view.warnings[0].title, "警告");
            EXPECT_EQ(view.warnings[0].text, c.warning);
            EXPECT_TRUE(view.timerPeriods.empty());
        } else {
            EXPECT_TRUE(view.warnings.empty());
            // A send that goes through starts the countdown with a 1000 ms period; a case that
            // warns starts none.
            EXPECT_EQ(view.timerPeriods, std::vector<std::int32_t>{1000});
        }
        // The button waits for the first tick.
        EXPECT_TRUE(view.buttonEnabled.empty());
        EXPECT_TRUE(view.captions.empty());

        const auto sms = Records("sms");
        const auto mail = Records("mail");
        ASSERT_EQ(sms.size(), c.channel == Channel::kSms ? 1u : 0u);
        ASSERT_EQ(mail.size(), c.channel == Channel::kMail ? 1u : 0u);
        if (c.channel == Channel::kSms) {
            EXPECT_EQ(sms[0]["m"].String(), c.box);
            EXPECT_EQ(sms[0]["code"].String(), code);
        }
        if (c.channel == Channel::kMail) {
            // Mail also shows a system message with the result, 真 here and 假 when sending fails
            // below; SMS shows none.
            EXPECT_EQ(view.systemMessages, std::vector<std::string>{"真"});
            ASSERT_EQ(mail[0]["to"].size(), 1u);
            EXPECT_EQ(mail[0]["to"][0].String(), c.box);
            EXPECT_EQ(mail[0]["code"].String(), code);
        } else {
            EXPECT_TRUE(view.systemMessages.empty());
        }
    }
}

TEST_F(RequestCodeTest, OnlyTheSecondOfTwoClicksCodesIsKept) {
    RecordingView view;
    view.accountText = "13800138000";
    std::string code;
    RequestCode(view, code, Endpoints());
    // Each request sends its own SMS and overwrites code, so after two requests the kept code
    // matches the second record, and the countdown is started twice.
    RequestCode(view, code, Endpoints());

    const auto sms = Records("sms");
    ASSERT_EQ(sms.size(), 2u);
    EXPECT_EQ(sms[1]["code"].String(), code);
    EXPECT_EQ(view.timerPeriods, (std::vector<std::int32_t>{1000, 1000}));
}

TEST_F(RequestCodeTest, FailedDeliveryWarnsAndStartsNoCountdown) {
    DeliveryEndpoints unreachable = Endpoints();
    // SMS and SMTP both point at a loopback port with nothing listening, so delivery fails for
    // both channels. A code is still drawn, but the countdown never starts.
    unreachable.smsGatewayUrl = "https://127.0.0.1:" + std::to_string(ClosedLoopbackPort());
    unreachable.smtpPort = ClosedLoopbackPort();
    const struct {
        const char* box;
        std::vector<std::string> systemMessages;
    } cases[] = {
        {"13800138000", {}},
        {"user@example.test", {"假"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        RecordingView view;
        view.accountText = c.box;
        std::string code;
        RequestCode(view, code, unreachable);

        EXPECT_EQ(code.size(), 6u);
        EXPECT_EQ(view.systemMessages, c.systemMessages);
        ASSERT_EQ(view.warnings.size(), 1u);
        EXPECT_EQ(view.warnings[0].title, "警告");
        EXPECT_EQ(view.warnings[0].text, "验证码发送失败，请稍后重试！");
        EXPECT_TRUE(view.timerPeriods.empty());
    }
}

}  // namespace
}  // namespace korvane::verify
