#pragma once

#include <cstdint>
#include <string>

#include "verify/code_request.h"

namespace korvane::ui {
class ButtonEx;
class EditboxEx;
class FormWindow;
class WindowTimer;
}  // namespace korvane::ui

namespace korvane::app {

// The registration panel as the code request and the countdown see it: the account box, the
// code button and its countdown timer, and the two message boxes over the login window.
class LoginCodeRequestView : public verify::CodeRequestView {
  public:
    LoginCodeRequestView(ui::FormWindow& window, ui::EditboxEx& accountBox,
                         ui::ButtonEx& codeButton, ui::WindowTimer& countdownTimer)
        : window_(window),
          accountBox_(accountBox),
          codeButton_(codeButton),
          countdownTimer_(countdownTimer) {}

    std::string AccountText() override;
    void ShowWarning(const std::string& title, const std::string& text) override;
    void ShowSystemMessage(const std::string& text) override;
    void SetCountdownTimerPeriod(std::int32_t periodMs) override;
    void SetCodeButtonEnabled(bool enabled) override;
    void SetCodeButtonCaption(const std::string& caption) override;
    verify::BlockingCallRunner BlockingRunner() override;

  private:
    ui::FormWindow& window_;
    ui::EditboxEx& accountBox_;
    ui::ButtonEx& codeButton_;
    ui::WindowTimer& countdownTimer_;
};

}  // namespace korvane::app
