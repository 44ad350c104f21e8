// While a handler waits for the service or for a code delivery, the pointer shows busy and
// what the person does meanwhile never acts afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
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
#include "ui/controls/picture_box_ex.h"
#include "ui/window/system_message_box.h"

namespace korvane::app {
namespace {

using korvane::test_support::CannedService;
using korvane::test_support::ClosedLoopbackPort;
using test_support::Click;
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
    // The real system box, closed once it is open, with the pointer it waits with.
    Seams().showSystemMessage = [&](const std::string& text) {
        QTimer::singleShot(0, [&] {
            pointers.push_back(Pointer());
            if (QWidget* box = QApplication::activeModalWidget()) {
                box->close();
            }
        });
        ui::ShowSystemMessageBox(text);
    };
    Seams().runMessageWindow = [&](MessageWindow&) { pointers.push_back(Pointer()); };

    LoginWindow window;
    ASSERT_TRUE(test_support::ShowActive(window));
    // The cover moved off the registration panel, as its link slides it.
    Control<ui::PictureBoxEx>(window, "图片框EX1").SetLeft(350);
    Click(Control<ui::EditboxEx>(window, "编辑框EX3"));
    test_support::TypeText(window, QStringLiteral("someone@example.test"));
    Click(Control<ui::ButtonEx>(window, "按钮EX4"));

    // The mail server check ("假"), then the warning that the code did not go out: both wait
    // for the person with the normal pointer.
    const std::vector<std::optional<Qt::CursorShape>> expected = {Qt::ArrowCursor, Qt::ArrowCursor};
    EXPECT_EQ(pointers, expected);
    EXPECT_EQ(Pointer(), std::nullopt);
}

}  // namespace
}  // namespace korvane::app
