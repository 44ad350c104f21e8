#include "app/login/login_form.h"

#include <cstddef>

#include "app/shell/form_lookup.h"
#include "ui/controls/button_ex.h"
#include "ui/controls/editbox_ex.h"
#include "ui/controls/picture_box_ex.h"
#include "ui/window/window_timer.h"

namespace korvane::app::login_form {

namespace {

template <std::size_t N>
std::array<ui::EditboxEx*, N> BindAll(const QObject& window,
                                      const std::array<ui::ControlName<ui::EditboxEx>, N>& names) {
    std::array<ui::EditboxEx*, N> boxes{};
    for (std::size_t i = 0; i < N; ++i) {
        boxes[i] = &Find(window, names[i]);
    }
    return boxes;
}

}  // namespace

Controls Bind(const QObject& window) {
    return Controls{.signInAccountBox = Find(window, kSignInAccountBox),
                    .signInPasswordBox = Find(window, kSignInPasswordBox),
                    .cover = Find(window, kCover),
                    .signInBoxes = BindAll(window, kSignInBoxes),
                    .registrationBoxes = BindAll(window, kRegistrationBoxes)};
}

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
