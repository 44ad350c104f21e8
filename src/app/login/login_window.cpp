/*
 * Builds the login window from login_form::kForm and wires its handlers: box hints, sign-in by
 * button or Enter, the two panel links, and the close picture. OnCreated initialises the service
 * client, fetches the service info and shows its notice. SignIn logs in; on success it stores the
 * user, password and token, opens the main window and closes itself. Tab and Shift+Tab cycle only
 * through the boxes of the panel the cover leaves open.
 */
#include "app/login/login_window.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "app/login/cover_slide.h"
#include "app/login/field_hints.h"
#include "app/login/login_form.h"
#include "app/main/main_window.h"
#include "app/shell/app_constants.h"
#include "app/shell/client_seams.h"
#include "app/shell/form_lookup.h"
#include "app/shell/globals.h"
#include "app/shell/open_window.h"
#include "app/shell/service_exchange.h"
#include "service/reply_codes.h"
#include "text/code_page.h"
#include "ui/controls/button_ex.h"
#include "ui/controls/editbox_ex.h"
#include "ui/controls/label_ex.h"
#include "ui/controls/picture_box_ex.h"
#include "ui/paint/skin.h"
#include "ui/window/window_timer.h"

namespace korvane::app {

namespace form = login_form;

LoginWindow::LoginWindow()
    : ui::FormWindow(form::kForm.width, form::kForm.height),
      controls_(BuildAndBind(*this, form::kForm, form::Bind)),
      registration_(*this) {
    setWindowTitle(QStringLiteral("Korvane"));

    for (const FieldHint& field : kFieldHints) {
        auto& box = Find(*this, field.box);
        // The hint is converted to the local code page once. SetHintOnBlur compares it with the
        // box text, so it must be in the same encoding.
        const std::string hint = text::Utf8ToLocal(field.hint);
        const bool masked = field.masked;
        connect(&box, &ui::EditboxEx::focusChanged, this,
                [&box, hint, masked](bool gained) { SetHintOnBlur(box, hint, masked, gained); });
    }

    auto& signIn = Find(*this, form::kSignInButton);
    connect(&signIn, &ui::ButtonEx::clicked, this, &LoginWindow::SignIn);
    // Enter in either sign-in box is the same as pressing "登录".
    for (ui::EditboxEx* box : controls_.signInBoxes) {
        // Enter goes through Click, so it takes the same path as a mouse click.
        connect(box, &ui::EditboxEx::returnPressed, &signIn, &ui::ButtonEx::Click);
    }

    auto& toRegistration = Find(*this, form::kRegistrationLink);
    auto& toSignIn = Find(*this, form::kSignInLink);
    for (ui::LabelEx* link : {&toRegistration, &toSignIn}) {
        connect(link, &ui::LabelEx::hovered, this, [link](bool entered) {
            // Each link's hover handler captures only its own label.
            link->SetColour(entered ? ui::colour::kLinkHover : ui::colour::kLink);
        });
    }
    connect(&toRegistration, &ui::LabelEx::clicked, this, &LoginWindow::ShowRegistrationPanel);
    connect(&toSignIn, &ui::LabelEx::clicked, this, &LoginWindow::ShowSignInPanel);

    connect(&Find(*this, form::kClosePicture), &ui::PictureBoxEx::clicked, this, &QWidget::close);

    // The window itself holds the focus at first, so every box shows its hint; a click on
    // the background takes the focus back from a box.
    setFocusPolicy(Qt::ClickFocus);
    setFocus(Qt::OtherFocusReason);
}

LoginWindow::~LoginWindow() = default;

void LoginWindow::OnCreated() {
    // The client must be initialised before the GetInfo exchange. The notice is read from
    // ServiceResponse, which that exchange filled.
    TheServiceClient->Init(kApplicationId, Seams().serviceUrl, kApplicationKey);
    const ServiceExchange info([](service::ServiceClient& client) { return client.GetInfo(); });
    const std::string notice = ServiceResponse->GetText("data.notice");
    Seams().showSystemMessage(text::Utf8ToLocal("以下为公告内容\r\n") + notice);
    CountdownTicks = 0;
}

void LoginWindow::SignIn() {
    namespace code = service::reply_code;
    static constexpr std::array<ReplyMessage, 3> kFailures = {{
        {code::kNoSuchAccount, "用户名不存在！"},
        {code::kWrongPassword, "密码错误！"},
        {code::kAccountFrozen, "账号已被冻结！"},
    }};

    const std::string user = controls_.signInAccountBox.Text();
    const std::string password = controls_.signInPasswordBox.Text();
    const ServiceExchange exchange(
        [&](service::ServiceClient& client) { return client.Login(user, password); });

    // Deliberately in this order: the document is cleared on both sides of opening
    // the main window, and the failure rows below still read the (now empty) code.
    if (exchange.CodeIs(code::kSignedIn)) {
        // The credentials are read from the boxes again, not taken from user and password.
        AssignText(CurrentUser, controls_.signInAccountBox.Text());
        AssignText(CurrentPassword, controls_.signInPasswordBox.Text());
        AssignText(CurrentToken, ServiceResponse->GetText("data.token"));
        ServiceResponse->Clear();
        OpenMainWindow();
        ServiceResponse->Clear();
        close();
    }
    ShowReplyMessages(exchange, kFailures);
}

void LoginWindow::ShowRegistrationPanel() {
    StartCoverToRegistration(controls_.cover.Ref());
}

void LoginWindow::ShowSignInPanel() {
    StartCoverToSignIn(controls_.cover.Ref());
}

bool LoginWindow::focusNextPrevChild(bool next) {
    // kCoverMiddle is (60 + 350) / 2 = 205. A cover at 350 means the registration panel is open;
    // one at 60 means the sign-in panel is open.
    const bool registrationOpen = controls_.cover.Left() >= form::kCoverMiddle;
    const std::span<ui::EditboxEx* const> boxes =
        registrationOpen ? std::span<ui::EditboxEx* const>(controls_.registrationBoxes)
                         : std::span<ui::EditboxEx* const>(controls_.signInBoxes);
    const int count = static_cast<int>(boxes.size());
    int current = -1;
    for (int i = 0; i < count; ++i) {
        if (boxes[static_cast<std::size_t>(i)]->hasFocus()) {
            current = i;
        }
    }
    // With the 4 registration boxes, Tab from box 3 gives (3 + 1) % 4 = 0, and Shift+Tab from box
    // 0 gives (0 + 3) % 4 = 3. With no box focused, Tab picks the first box and Shift+Tab the
    // last.
    int target = 0;
    if (current < 0) {
        target = next ? 0 : count - 1;
    } else {
        target = (current + (next ? 1 : count - 1)) % count;
    }
    boxes[static_cast<std::size_t>(target)]->setFocus(next ? Qt::TabFocusReason
                                                           : Qt::BacktabFocusReason);
    // Returning true marks the move as handled, so focus never leaves the open panel's boxes.
    return true;
}

LoginWindow* OpenLoginWindow(const std::function<void()>& afterFirstFrame) {
    return OpenWindow<LoginWindow>(afterFirstFrame);
}

}  // namespace korvane::app
