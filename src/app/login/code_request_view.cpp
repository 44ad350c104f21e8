#include "app/login/code_request_view.h"

#include "app/message/message_window.h"
#include "app/shell/client_seams.h"
#include "ui/blocking_call.h"
#include "ui/button_ex.h"
#include "ui/editbox_ex.h"
#include "ui/window_timer.h"

namespace korvane::app {

std::string LoginCodeRequestView::AccountText() {
    return accountBox_.Text();
}

void LoginCodeRequestView::ShowWarning(const std::string& title, const std::string& text) {
    ShowMessageOver(window_, title, MessageIcon::Warning, text);
}

void LoginCodeRequestView::ShowSystemMessage(const std::string& text) {
    Seams().systemBox.show(text);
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

void LoginCodeRequestView::RunBlocking(const std::function<void()>& call) {
    ui::RunBlockingCall(call);
}

}  // namespace korvane::app
