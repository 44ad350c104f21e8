/*
 * Drives the login window's registration panel. The constructor binds the panel's part of the form
 * and wires the register button, the code button and the countdown timer to the three handlers.
 * RegisterAccount checks the boxes locally, then sends the registration through a ServiceExchange
 * and reports the outcome in the client's message window. RequestCode and CountdownTick hand the
 * code view to the verify functions, together with the VerificationCode and CountdownTicks
 * globals.
 */
#include "app/login/registration_panel.h"

#include <QObject>
#include <array>
#include <string>

#include "app/message/message_window.h"
#include "app/shell/client_seams.h"
#include "app/shell/globals.h"
#include "app/shell/service_exchange.h"
#include "service/reply_codes.h"
#include "text/code_page.h"
#include "ui/controls/button_ex.h"
#include "ui/controls/editbox_ex.h"
#include "ui/wait/busy_pointer.h"
#include "ui/window/form_window.h"
#include "ui/window/window_timer.h"
#include "verify/code_request.h"

namespace korvane::app {

// Members are built in declaration order, so controls_ exists before codeView_ takes references to
// its account box, code button and timer.
RegistrationPanel::RegistrationPanel(ui::FormWindow& window)
    : window_(window),
      controls_(login_form::BindRegistration(window)),
      codeView_(window, controls_.accountBox, controls_.codeButton, controls_.countdownTimer) {
    QObject::connect(&controls_.registerButton, &ui::ButtonEx::clicked, &window_,
                     [this] { RegisterAccount(); });
    QObject::connect(&controls_.codeButton, &ui::ButtonEx::clicked, &window_,
                     [this] { RequestCode(); });
    QObject::connect(&controls_.countdownTimer, &ui::WindowTimer::tick, &window_,
                     [this] { CountdownTick(); });
}

void RegistrationPanel::RegisterAccount() {
    const std::string title = text::Utf8ToLocal("提示");
    auto tell = [&](MessageIcon icon, const char* textUtf8) {
        ShowMessageOver(window_, title, icon, text::Utf8ToLocal(textUtf8));
    };

    // The local checks come first, so a mismatched password or wrong code never reaches the
    // service; each shows one message and stops.
    if (controls_.passwordBox.Text() != controls_.passwordAgainBox.Text()) {
        tell(MessageIcon::Information, "两次密码输入不一致！");
        return;
    }
    // The box is compared with the VerificationCode global, the same string RequestCode passes to
    // verify::RequestCode.
    if (VerificationCode != controls_.codeBox.Text()) {
        tell(MessageIcon::Information, "验证码错误，请检查！");
        return;
    }

    namespace code = service::reply_code;
    static constexpr std::array<ReplyMessage, 2> kRefusals = {{
        {code::kAccountExists, "用户已经存在！"},
        {code::kIncomplete, "请填写完整！"},
    }};

    // The code that proved the address becomes the account's super password.
    const std::string account = controls_.accountBox.Text();
    const std::string password = controls_.passwordBox.Text();
    const std::string verification = controls_.codeBox.Text();
    const ServiceExchange exchange([&](service::ServiceClient& client) {
        return client.Register(account, password, verification, "Normal User");
    });

    // After the success message the reply still goes to ShowReplyMessages, which knows only the
    // two refusal codes.
    if (exchange.CodeIs(code::kRegistered)) {
        tell(MessageIcon::Success,
             "注册成功！\r\n验证码位超级密码，有助于找回您的密码，请妥善保管");
        // The window that shows the panel is already open: bring it back to the front.
        if (!window_.isActiveWindow()) {
            window_.raise();
            window_.activateWindow();
        }
    }
    ShowReplyMessages(exchange, kRefusals);
}

void RegistrationPanel::RequestCode() {
    // The sending blocks; the boxes it may open on the way bring the normal pointer back.
    const ui::BusyPointer busy;
    // The busy pointer lasts for the whole call, including the delivery to the endpoints taken
    // from the current seams.
    verify::RequestCode(codeView_, VerificationCode, Seams().deliveryEndpoints);
}

void RegistrationPanel::CountdownTick() {
    verify::CountdownTick(codeView_, CountdownTicks);
}

}  // namespace korvane::app
