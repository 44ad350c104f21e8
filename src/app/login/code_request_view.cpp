/*
 * Adapts the registration panel's controls to verify::CodeRequestView, so the code request can run
 * against them. Each override forwards to one control: the account box, the code button, the
 * countdown timer, a warning box over the login window or the client seams' system message.
 */
#include "app/login/code_request_view.h"

#include "app/message/message_window.h"
#include "app/shell/client_seams.h"
#include "ui/controls/button_ex.h"
#include "ui/controls/editbox_ex.h"
#include "ui/wait/blocking_call.h"
#include "ui/window/window_timer.h"

namespace korvane::app {

std::string LoginCodeRequestView::AccountText() {
    return accountBox_.Text();
}

void LoginCodeRequestView::ShowWarning(const std::string& title, const std::string& text) {
    ShowMessageOver(window_, title, MessageIcon::Warning, text);
}

void LoginCodeRequestView::ShowSystemMessage(const std::string& text) {
    Seams().showSystemMessage(text);
}

void LoginCodeRequestView::SetCountdownTimerPeriod(std::int32_t periodMs) {
    countdownTimer_.SetPeriod(periodMs);
}

void LoginCodeRequestView::SetCodeButtonEnabled(bool enabled) {
    codeButton_.setEnabled(enabled);
}

void LoginCodeRequestView::SetCodeButtonCaption(const std::string& caption) {
    codeButton_.SetCaption(caption);
}

// The code request makes its blocking calls through the UI's RunBlockingCall.
verify::BlockingCallRunner LoginCodeRequestView::BlockingRunner() {
    return ui::RunBlockingCall;
}

}  // namespace korvane::app
