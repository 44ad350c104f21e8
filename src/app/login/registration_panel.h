#pragma once

#include "app/login/code_request_view.h"
#include "app/login/login_form.h"

namespace korvane::ui {
class FormWindow;
}  // namespace korvane::ui

namespace korvane::app {

// The registration panel of the login window: "注册" checks the boxes and creates the
// account, "获取验证码" sends a code, and its timer counts down to the next one.
class RegistrationPanel {
  public:
    // Binds the panel's part of the login window's form and connects its buttons and timer.
    explicit RegistrationPanel(ui::FormWindow& window);

    void RegisterAccount();
    void RequestCode();
    void CountdownTick();

  private:
    ui::FormWindow& window_;
    const login_form::RegistrationControls controls_;
    LoginCodeRequestView codeView_;
};

}  // namespace korvane::app
