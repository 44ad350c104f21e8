#pragma once

#include "app/login/code_request_view.h"

namespace korvane::ui {
class ButtonEx;
class EditboxEx;
class FormWindow;
class WindowTimer;
}  // namespace korvane::ui

namespace korvane::app {

// The registration panel of the login window: "注册" checks the boxes and creates the
// account, "获取验证码" sends a code, and its timer counts down to the next one.
class RegistrationPanel {
  public:
    struct Controls {
        ui::EditboxEx& accountBox;
        ui::EditboxEx& passwordBox;
        ui::EditboxEx& passwordAgainBox;
        ui::EditboxEx& codeBox;
        ui::ButtonEx& registerButton;
        ui::ButtonEx& codeButton;
        ui::WindowTimer& countdownTimer;
    };

    // Connects the panel's button and timer; `window` is the login window that holds them.
    RegistrationPanel(ui::FormWindow& window, const Controls& controls);

    void RegisterAccount();
    void RequestCode();
    void CountdownTick();

  private:
    ui::FormWindow& window_;
    const Controls controls_;
    LoginCodeRequestView codeView_;
};

}  // namespace korvane::app
