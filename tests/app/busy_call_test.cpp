// While a handler waits for the service or for a code delivery, the pointer shows busy and
// what the person does meanwhile never acts afterwards.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/login/login_window.h"
#include "app/login/registration_panel.h"
#include "app/main/main_window.h"
#include "app/message/message_window.h"
#include "app/shell/app_constants.h"
#include "app/shell/client_seams.h"
#include "app/shell/globals.h"
#include "app_test_support.h"
#include "form_control.h"
#include "support/canned_http_server.h"
#include "support/loopback_listener.h"
#include "ui/controls/button_ex.h"
#include "ui/controls/editbox_ex.h"

namespace korvane::app {
namespace {

using korvane::test_support::CannedService;
using korvane::test_support::ClosedLoopbackPort;
using test_support::Local;

std::optional<Qt::CursorShape> Pointer() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr ? std::optional(cursor->shape()) : std::nullopt;
}

// `box` must have the focus: keys go to whatever has it.
void QueueKey(ui::EditboxEx& box) {
    QCoreApplication::postEvent(
        box.window()->windowHandle(),
        std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x").release());
}

class BusyCallTest : public test_support::ClientTest {
  protected:
    void SetUp() override {
        ClientTest::SetUp();
        Seams().runMessageWindow = [this](MessageWindow&) { ++messageWindows_; };
    }

    int messageWindows_ = 0;
};

TEST_F(BusyCallTest, InputQueuedBehindALoginWindowCallDoesNothingAfterwards) {
    struct Case {
        const char* what;
        const char* reply;
        std::function<void(LoginWindow&)> act;
        const char* message;  // UTF-8; the one system message the handler shows itself
    };
    const Case cases[] = {
        {"notice", R"({"code":"200","data":{"notice":"n"}})",
         [](LoginWindow& window) { window.OnCreated(); }, "以下为公告内容\r\nn"},
        {"sign-in", R"({"code":"603"})", [](LoginWindow& window) { window.SignIn(); },
         "密码错误！"},
        {"registration", R"({"code":"201"})",
         [](LoginWindow& window) {
             AssignText(VerificationCode, Control<ui::EditboxEx>(window, "编辑框EX5").Text());
             Control<ui::EditboxEx>(window, "编辑框EX6")
                 .SetText(Control<ui::EditboxEx>(window, "编辑框EX4").Text());
             window.Registration().RegisterAccount();
         },
         "用户已经存在！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CannedService service(c.reply, kApplicationKey);
        TheServiceClient->Init(kApplicationId, service.BaseUrl(), kApplicationKey);
        Seams().serviceUrl = service.BaseUrl();
        QPointer<LoginWindow> window = new LoginWindow();
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        auto& account = Control<ui::EditboxEx>(*window, "编辑框EX1");
        test_support::Click(account);  // keys typed now go into it
        const std::string accountBefore = account.Text();
        systemMessages_.clear();

        // A second press of "登录", and a key for the account box, made during the call.
        test_support::QueueClick(Control<ui::ButtonEx>(*window, "按钮EX3"));
        QueueKey(account);
        c.act(*window);
        QCoreApplication::processEvents();

        EXPECT_EQ(service.Requests().size(), 1u);
        EXPECT_EQ(systemMessages_, std::vector<std::string>{Local(c.message)});
        EXPECT_EQ(account.Text(), accountBefore);
        EXPECT_EQ(Pointer(), std::nullopt);
        delete window.data();
    }
}

TEST_F(BusyCallTest, ClickQueuedBehindTheSignOutOpensNoMessage) {
    const CannedService service(R"({"code":"200"})", kApplicationKey);
    TheServiceClient->Init(kApplicationId, service.BaseUrl(), kApplicationKey);
    QPointer<MainWindow> window = new MainWindow();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();

    test_support::QueueClick(Control<ui::ButtonEx>(*window, "按钮EX1"));  // the search button
    window->SignOutAndExit();
    QCoreApplication::processEvents();

    EXPECT_EQ(service.Requests().size(), 1u);
    EXPECT_EQ(messageWindows_, 0);
    EXPECT_EQ(Pointer(), std::nullopt);
}

TEST_F(BusyCallTest, MailExchangeIsBusyAndItsBoxesWaitWithTheNormalPointer) {
    verify::DeliveryEndpoints endpoints = Seams().deliveryEndpoints;
    endpoints.smtpHost = "127.0.0.1";
    endpoints.smtpPort = ClosedLoopbackPort();
    Seams().deliveryEndpoints = endpoints;
    std::vector<std::optional<Qt::CursorShape>> pointers;
    // The stand-in for the system box sees the call's pointer: the real box brings the
    // normal one itself.
    Seams().showSystemMessage = [&](const std::string&) { pointers.push_back(Pointer()); };
    Seams().runMessageWindow = [&](MessageWindow&) { pointers.push_back(Pointer()); };

    LoginWindow window;
    window.show();
    Control<ui::EditboxEx>(window, "编辑框EX3").SetText("someone@example.test");
    window.Registration().RequestCode();

    // The mail server check ("假"), then the warning that the code did not go out.
    const std::vector<std::optional<Qt::CursorShape>> expected = {Qt::WaitCursor, Qt::ArrowCursor};
    EXPECT_EQ(pointers, expected);
    EXPECT_EQ(Pointer(), std::nullopt);
}

}  // namespace
}  // namespace korvane::app
