/*
 * Implements the code button and its countdown against an abstract view. RequestCode reads the
 * account box, makes a new code and sends it by mail or SMS through the view's blocking runner. On
 * delivery it starts the view's one-second timer. Each tick then calls CountdownTick, which counts
 * in the caller's counter until the sixtieth tick re-enables the button and stops the timer.
 */
#include "verify/code_request.h"

#include "text/char_walk.h"
#include "text/code_page.h"
#include "verify/digit_code.h"
#include "verify/email_sender.h"
#include "verify/sms_sender.h"

namespace korvane::verify {

namespace {

constexpr std::int32_t kCodeLength = 6;
constexpr std::int32_t kCountdownPeriodMs = 1000;
constexpr std::int32_t kCountdownSeconds = 60;

// Walks characters, not bytes: the second byte of a double-byte character may be 0x40 and is
// not an "@".
bool HoldsAt(std::string_view text) {
    // CharWidthAt steps over a whole double-byte character, so only lead bytes are compared with
    // '@'.
    for (std::size_t i = 0; i < text.size(); i += text::CharWidthAt(text, i)) {
        if (text[i] == '@') {
            return true;
        }
    }
    return false;
}

void Warn(CodeRequestView& view, const char* textUtf8) {
    view.ShowWarning(text::Utf8ToLocal("警告"), text::Utf8ToLocal(textUtf8));
}

// The countdown only starts for a code that left the client.
void AfterSending(CodeRequestView& view, bool delivered) {
    if (delivered) {
        view.SetCountdownTimerPeriod(kCountdownPeriodMs);
    } else {
        Warn(view, "验证码发送失败，请稍后重试！");
    }
}

}  // namespace

void RequestCode(CodeRequestView& view, std::string& verificationCode,
                 const DeliveryEndpoints& endpoints) {
    if (view.AccountText().empty()) {
        Warn(view, "请输入手机号/邮箱");
        return;
    }
    // The code is stored before the address is checked, so a malformed address still replaces the
    // previous code.
    verificationCode = GenerateDigitCode(kCodeLength);

    const std::string address = view.AccountText();
    if (HoldsAt(address)) {
        const ShowSystemMessage systemMessage = [&view](const std::string& text) {
            view.ShowSystemMessage(text);
        };
        AfterSending(view, SendCodeByEmail(endpoints, address, verificationCode, systemMessage,
                                           view.BlockingRunner()));
        return;
    }
    const std::string phone = view.AccountText();
    if (IsDigitsOnly(phone)) {
        bool delivered = false;
        // The SMS step goes through the same runner as mail, so a window runner can keep the
        // window painted while it blocks.
        RunBlockingCall(view.BlockingRunner(),
                        [&] { delivered = SendCodeBySms(endpoints, phone, verificationCode); });
        AfterSending(view, delivered);
        return;
    }
    Warn(view, "手机号格式错误！");
}

void CountdownTick(CodeRequestView& view, std::int32_t& countdownTicks) {
    countdownTicks += 1;
    // With 60 seconds, tick 1 shows "59s", tick 59 shows "1s", and tick 60 resets.
    if (countdownTicks == kCountdownSeconds) {
        view.SetCodeButtonEnabled(true);
        view.SetCodeButtonCaption(text::Utf8ToLocal("获取验证码"));
        countdownTicks = 0;
        view.SetCountdownTimerPeriod(0);
        return;
    }
    view.SetCodeButtonEnabled(false);
    view.SetCodeButtonCaption(std::to_string(kCountdownSeconds - countdownTicks) + "s");
}

}  // namespace korvane::verify
