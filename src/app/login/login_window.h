#pragma once

#include <functional>

#include "app/login/login_form.h"
#include "app/login/registration_panel.h"
#include "app/shell/open_window.h"
#include "ui/window/form_window.h"

namespace korvane::app {

// The start window: sign-in on the right, registration on the left, and the cover that
// slides between them.
class LoginWindow : public ui::FormWindow {
    Q_OBJECT
  public:
    LoginWindow();
    ~LoginWindow() override;

    // Creation: configures the service client, then shows the service notice and returns
    // once the person has closed it. It fetches the notice after the first frame.
    static constexpr CreationHandler kCreationHandler = CreationHandler::AfterFirstFrame;
    void OnCreated();

    // "登录": signs in with the two boxes' texts; on success opens the main window and
    // closes this one, otherwise tells why in the system message box.
    void SignIn();

    // The links: the cover slides right to open the registration panel, or back left.
    void ShowRegistrationPanel();
    void ShowSignInPanel();

    RegistrationPanel& Registration() { return registration_; }

  protected:
    // Tab walks the edit boxes of the panel the cover leaves open, top to bottom.
    bool focusNextPrevChild(bool next) override;

  private:
    const login_form::Controls controls_;
    RegistrationPanel registration_;
};

// Opens the start window: shows it, runs `afterFirstFrame` once it is drawn, then its creation
// handler. The window deletes itself when closed.
LoginWindow* OpenLoginWindow(const std::function<void()>& afterFirstFrame = {});

}  // namespace korvane::app
