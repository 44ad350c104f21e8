/*
 * Binds the login window's controls, found by their names in the form table, into the two structs
 * the window and the registration panel use.
 */
#include "app/login/login_form.h"

#include "app/shell/form_lookup.h"
#include "ui/controls/button_ex.h"
#include "ui/controls/editbox_ex.h"
#include "ui/controls/picture_box_ex.h"
#include "ui/window/window_timer.h"

namespace korvane::app::login_form {

Controls Bind(const QObject& window) {
    // FindAll keeps the order of kSignInBoxes and kRegistrationBoxes. That order is what
    // focusNextPrevChild uses for Tab.
    return Controls{.signInAccountBox = Find(window, kSignInAccountBox),
                    .signInPasswordBox = Find(window, kSignInPasswordBox),
                    .cover = Find(window, kCover),
                    .signInBoxes = FindAll(window, kSignInBoxes),
                    .registrationBoxes = FindAll(window, kRegistrationBoxes)};
}

// Find is called once per control; the structs hold references into the window.
RegistrationControls BindRegistration(const QObject& window) {
    return RegistrationControls{.accountBox = Find(window, kAccountBox),
                                .passwordBox = Find(window, kPasswordBox),
                                .passwordAgainBox = Find(window, kPasswordAgainBox),
                                .codeBox = Find(window, kCodeBox),
                                .registerButton = Find(window, kRegisterButton),
                                .codeButton = Find(window, kCodeButton),
                                .countdownTimer = Find(window, kCountdownTimer)};
}

}  // namespace korvane::app::login_form
