/*
 * Drives the login and main windows against one devservice shared by the whole suite, and checks
 * what each notice fetch, sign-in and exit sends and what the person is shown. The shared service
 * is made once with two accounts, one of them frozen. Before each test, SetUp resets its request
 * log and config through admin endpoints and points the client seams at it. Tests press controls
 * through test_support helpers, then read back the service's log through Requests, the session
 * globals and the captured systemMessages_. Some tests swap in a canned server or a closed
 * loopback port to get replies the devservice would not give.
 */
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/login/login_window.h"
#include "app/main/main_window.h"
#include "app/shell/app_constants.h"
#include "app/shell/client_seams.h"
#include "app/shell/globals.h"
#include "app/start/startup.h"
#include "app_test_support.h"
#include "form_control.h"
#include "support/canned_http_server.h"
#include "support/dev_service.h"
#include "support/loopback_listener.h"
#include "ui/controls/button_ex.h"
#include "ui/controls/editbox_ex.h"
#include "ui/controls/imagebutton_ex.h"
#include "ui/controls/label_ex.h"
#include "ui/controls/picture_box_ex.h"

namespace korvane::app {
namespace {

using korvane::test_support::CannedService;
using korvane::test_support::ClosedLoopbackPort;
using korvane::test_support::DevService;
using korvane::test_support::JsonQuote;
using korvane::test_support::JsonValue;
using korvane::test_support::LoopbackBaseUrl;
using test_support::Local;

// One devservice for the whole suite, with an account, a frozen account and a fresh request
// log for every test.
class ServiceTest : public test_support::ClientTest {
  protected:
    // Runs once before the suite's first test. Accounts are only made if the service started; if
    // it did not, the ASSERT in SetUp fails each test on its own.
    static void SetUpTestSuite() {
        service_ = std::make_unique<DevService>();
        if (service_->Ok()) {
            service_->CreateAccount("alice", "pw-1");
            service_->CreateAccount("冻结用户", "pw-2");
            // Freezing after creation gives the failure case that expects 604 an account it can
            // sign in to.
            service_->Freeze("冻结用户");
        }
    }
    // Releases the shared service after the suite's last test rather than at static destruction.
    static void TearDownTestSuite() { service_.reset(); }

    void SetUp() override {
        ClientTest::SetUp();
        ASSERT_TRUE(service_->Ok());
        // Clearing the log makes the Requests counts cover this test alone. The config post
        // restores the notice "n" with raw_utf8 off, which NoticeShowsTheServiceText changes.
        service_->Post("admin/reset", "{}");
        service_->Post("admin/config", "{\"notice\":\"n\",\"raw_utf8\":false}");
        // Set after the reset, and tests that need a dead or canned endpoint overwrite it later.
        Seams().serviceUrl = service_->BaseUrl();
    }

    // Requests devservice received for `endpoint`, oldest first.
    static std::vector<JsonValue> Requests(std::string_view endpoint) {
        std::vector<JsonValue> found;
        // Fetches the whole log on every call and keeps only exact endpoint matches, so
        // "User/login" never picks up "User/logout".
        const JsonValue log = service_->GetJson("admin/requests");
        for (const JsonValue& request : log["requests"].Items()) {
            if (request["endpoint"].String() == endpoint) {
                found.push_back(request);
            }
        }
        return found;
    }

    // A login window that has shown its notice, as at start-up.
    LoginWindow& OpenLogin() {
        login_ = new LoginWindow();
        // With WA_DeleteOnClose the window deletes itself once closed. Because login_ is a
        // QPointer, tests can check isNull to see that it is gone.
        login_->setAttribute(Qt::WA_DeleteOnClose);
        login_->show();
        login_->OnCreated();
        // Cleared after OnCreated so the notice shown at creation does not count toward a test's
        // expected messages.
        systemMessages_.clear();
        return *login_;
    }

    void Type(const char* box, const char* utf8) {
        // Replaces the box's whole text with the UTF-8 literal converted to a QString.
        test_support::ReplaceText(Control<ui::EditboxEx>(*login_, box), QString::fromUtf8(utf8));
    }

    static std::unique_ptr<DevService> service_;
    QPointer<LoginWindow> login_;
};

std::unique_ptr<DevService> ServiceTest::service_;

TEST_F(ServiceTest, NoticeShowsTheServiceText) {
    struct NoticeCase {
        const char* notice;
        bool rawUtf8;
    };
    // A plain notice, one whose quote, backslash and newline the service sends as raw UTF-8, and
    // an empty one, which leaves the heading alone.
    const NoticeCase cases[] = {
        {"今日22点至23点维护", false},
        {"引号\"、反斜杠\\和换行\n都原样显示", true},
        {"", false},
    };
    for (const NoticeCase& c : cases) {
        // JsonQuote escapes the notice so its quote, backslash and newline reach the service as
        // text, not as JSON syntax.
        service_->Post("admin/config", "{\"notice\":" + JsonQuote(c.notice) +
                                           ",\"raw_utf8\":" + (c.rawUtf8 ? "true" : "false") + "}");
        systemMessages_.clear();
        // Starting from 5 shows that OnCreated brings the countdown to 0, whatever the notice
        // holds.
        CountdownTicks = 5;
        // A stack window that is never shown, since only OnCreated's fetch and message are under
        // test.
        LoginWindow window;
        window.OnCreated();
        // One message per window: the heading followed by the notice, so the empty case yields the
        // heading alone.
        EXPECT_EQ(systemMessages_,
                  std::vector<std::string>{Local("以下为公告内容\r\n") + Local(c.notice)});
        EXPECT_EQ(CountdownTicks, 0);
        EXPECT_EQ(ServiceResponse->GetText("code"), "");
    }
    // One getInfo request per case, three in all.
    EXPECT_EQ(Requests("Software/getInfo").size(), std::size(cases));
}

TEST_F(ServiceTest, NoticeWithoutReplyShowsTheHeadingAlone) {
    // Nothing listens on this port, so the fetch fails. The heading still shows and the countdown
    // still reaches 0.
    Seams().serviceUrl = LoopbackBaseUrl(ClosedLoopbackPort());
    CountdownTicks = 5;
    LoginWindow window;
    window.OnCreated();
    EXPECT_EQ(systemMessages_, std::vector<std::string>{Local("以下为公告内容\r\n")});
    EXPECT_EQ(CountdownTicks, 0);
}

TEST_F(ServiceTest, SignInOpensTheMainWindowBeforeClosingTheLoginWindow) {
    LoginWindow& login = OpenLogin();
    Type("编辑框EX1", "alice");
    Type("编辑框EX2", "pw-1");

    // Read inside destroyed, while the login window is going away, so it records whether a main
    // window already existed at that moment.
    bool mainWindowAtDestruction = false;
    QObject::connect(&login, &QObject::destroyed, [&] {
        mainWindowAtDestruction = !test_support::OpenWindows<MainWindow>().empty();
    });
    test_support::Click(Control<ui::ButtonEx>(login, "按钮EX3"));
    // Delivers pending deferred deletes, so a login window closed under WA_DeleteOnClose is really
    // gone before login_ is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(systemMessages_.empty());
    EXPECT_TRUE(login_.isNull());
    EXPECT_TRUE(mainWindowAtDestruction);
    EXPECT_EQ(CurrentUser, "alice");
    EXPECT_EQ(CurrentPassword, "pw-1");
    const std::vector<JsonValue> logins = Requests("User/login");
    ASSERT_EQ(logins.size(), 1u);
    // 608 is the code the service logged for an accepted sign-in.
    EXPECT_EQ(logins[0]["code"].Number(), 608);
    // The token the devservice issued has 32 characters, so a non-empty value alone would not
    // pass.
    EXPECT_EQ(CurrentToken.size(), 32u);
    EXPECT_EQ(ServiceResponse->GetText("code"), "");

    const std::vector<MainWindow*> windows = test_support::OpenWindows<MainWindow>();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(Control<ui::LabelEx>(*windows[0], "标签EX2").Text(), "alice");
    EXPECT_TRUE(windows[0]->isVisible());
}

TEST_F(ServiceTest, FailedSignInsTellWhyAndChangeNothing) {
    struct FailureCase {
        const char* user;
        const char* password;
        int code;
        const char* message;
    };
    const FailureCase cases[] = {
        {"nobody", "pw-1", 601, "用户名不存在！"},
        {"alice", "wrong", 603, "密码错误！"},
        {"冻结用户", "pw-2", 604, "账号已被冻结！"},
    };
    // One window serves all three cases, so each failure must leave it usable for the next.
    LoginWindow& login = OpenLogin();
    for (const FailureCase& c : cases) {
        systemMessages_.clear();
        // Resetting per case makes the log hold exactly this attempt.
        service_->Post("admin/reset", "{}");
        Type("编辑框EX1", c.user);
        Type("编辑框EX2", c.password);
        test_support::Click(Control<ui::ButtonEx>(login, "按钮EX3"));

        EXPECT_EQ(systemMessages_, std::vector<std::string>{Local(c.message)}) << c.code;
        const std::vector<JsonValue> logins = Requests("User/login");
        ASSERT_EQ(logins.size(), 1u);
        EXPECT_EQ(logins[0]["code"].Number(), c.code);
        EXPECT_EQ(logins[0]["payload"]["username"].String(), c.user);
        EXPECT_EQ(logins[0]["payload"]["password"].String(), "***");  // the service keeps none
        EXPECT_EQ(CurrentUser, "");
        EXPECT_EQ(CurrentPassword, "");
        EXPECT_EQ(CurrentToken, "");
        EXPECT_FALSE(login_.isNull());
        EXPECT_TRUE(test_support::OpenWindows<MainWindow>().empty());
        // The account box keeps what was typed; Local converts the expected UTF-8 the same way the
        // box's text is compared.
        EXPECT_EQ(Control<ui::EditboxEx>(login, "编辑框EX1").Text(), Local(c.user));
    }
}

TEST_F(ServiceTest, UntouchedFieldsSendTheirHints) {
    LoginWindow& login = OpenLogin();
    // Nothing was typed, so the boxes' hint texts go out as the credentials.
    test_support::Click(Control<ui::ButtonEx>(login, "按钮EX3"));
    const std::vector<JsonValue> logins = Requests("User/login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]["payload"]["username"].String(), "请输入账号");
    EXPECT_EQ(logins[0]["payload"]["password"].String(), "***");
    EXPECT_EQ(systemMessages_, std::vector<std::string>{Local("用户名不存在！")});
}

TEST_F(ServiceTest, EnterInEitherSignInBoxPressesSignIn) {
    LoginWindow& login = OpenLogin();
    for (const char* name : {"编辑框EX1", "编辑框EX2"}) {
        auto& box = Control<ui::EditboxEx>(login, name);
        // Clicks the box first so the Return press lands in it. Each box gives one request, two in
        // all.
        test_support::Click(box);
        test_support::PressKey(login, Qt::Key_Return);
    }
    EXPECT_EQ(Requests("User/login").size(), 2u);
}

// What the boxes show is what is sent: characters code page 936 cannot hold never go in,
// typed or pasted, so they cannot be sent as "?".
TEST_F(ServiceTest, CharactersOutsideTheCodePageAreNeitherShownNorSent) {
    LoginWindow& login = OpenLogin();
    auto& account = Control<ui::EditboxEx>(login, "编辑框EX1");
    auto& password = Control<ui::EditboxEx>(login, "编辑框EX2");
    // The Korean letters are dropped as they are typed, leaving "alice".
    Type("编辑框EX1", "al비밀번호ice");
    QGuiApplication::clipboard()->setText(QString::fromUtf8("😀"));
    test_support::Click(account);
    // End puts the cursor after the text, so the pasted emoji would be appended there if it were
    // let in.
    test_support::PressKey(login, Qt::Key_End);
    test_support::PressKey(login, Qt::Key_V, Qt::ControlModifier);
    Type("编辑框EX2", "pw-😀1");
    EXPECT_EQ(account.TextQ(), QStringLiteral("alice"));
    EXPECT_EQ(password.TextQ(), QStringLiteral("pw-1"));

    test_support::Click(Control<ui::ButtonEx>(login, "按钮EX3"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const std::vector<JsonValue> logins = Requests("User/login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]["payload"]["username"].String(), "alice");
    EXPECT_EQ(logins[0]["code"].Number(), 608);  // the password went as "pw-1"
    EXPECT_EQ(CurrentPassword, "pw-1");
}

TEST_F(ServiceTest, RepliesOutsideTheTableShowNothing) {
    struct ReplyCase {
        const char* json;
        std::vector<std::string> messages;
        bool signedIn;
        const char* token;
    };
    // A code outside the table shows nothing, a numeric 603 still maps to its message, 608 signs
    // in with or without a token, and a non-JSON reply shows nothing.
    const ReplyCase cases[] = {
        {R"({"code":"777","data":{}})", {}, false, ""},
        {R"({"code":603,"data":{}})", {Local("密码错误！")}, false, ""},
        {R"({"code":"608","data":{}})", {}, true, ""},
        {R"({"code":"608","data":{"token":"t-1"}})", {}, true, "t-1"},
        {"not json", {}, false, ""},
    };
    for (const ReplyCase& c : cases) {
        // Serves the case's JSON under the application key in place of the devservice.
        CannedService canned(c.json, kApplicationKey);
        Seams().serviceUrl = canned.BaseUrl();
        // Fresh globals per case, so a previous case's user, token or response cannot carry over.
        ExitCleanup();
        CreateGlobals();
        LoginWindow& login = OpenLogin();
        Type("编辑框EX1", "alice");
        test_support::Click(Control<ui::ButtonEx>(login, "按钮EX3"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_EQ(systemMessages_, c.messages) << c.json;
        EXPECT_EQ(login_.isNull(), c.signedIn) << c.json;
        EXPECT_EQ(CurrentUser, c.signedIn ? "alice" : "") << c.json;
        EXPECT_EQ(CurrentToken, c.token) << c.json;
        // Removes the windows a signed-in case leaves, so the next case starts with none; deleting
        // a null login_ does nothing.
        for (MainWindow* window : test_support::OpenWindows<MainWindow>()) {
            delete window;
        }
        delete login_.data();
    }
}

TEST_F(ServiceTest, UnreachableServiceSaysSoOnceAndChangesNothing) {
    LoginWindow& login = OpenLogin();
    Seams().serviceUrl = LoopbackBaseUrl(ClosedLoopbackPort());
    // Also points the already-created client at the closed port, not only the seam.
    TheServiceClient->Init("1", Seams().serviceUrl, "Tq3Hc8WmZr5Bx1NvKe7Lp2YdFs9Gu4JoAi6RwEb0");
    Type("编辑框EX1", "alice");
    Type("编辑框EX2", "pw-1");
    test_support::Click(Control<ui::ButtonEx>(login, "按钮EX3"));
    // Exactly one message, however the failure is reached.
    EXPECT_EQ(systemMessages_, std::vector{Local("无法连接服务器，请检查网络后重试！")});
    EXPECT_FALSE(login_.isNull());
    EXPECT_EQ(CurrentUser, "");
    EXPECT_TRUE(test_support::OpenWindows<MainWindow>().empty());
}

TEST_F(ServiceTest, ClosePictureEndsTheRunWithoutSigningOut) {
    LoginWindow& login = OpenLogin();
    // A zero-delay timer makes the click happen inside the event loop that exec starts.
    QTimer::singleShot(0, &login, [&login] {
        test_support::Click(Control<ui::PictureBoxEx>(login, "图片框EX8"));
    });
    QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });  // a bound, not a timing
    // 0 comes from the window ending the run; 99 would mean the bound fired.
    EXPECT_EQ(QApplication::exec(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(login_.isNull());
    // Ending from the login window sends no logout.
    EXPECT_TRUE(Requests("User/logout").empty());
    EXPECT_TRUE(systemMessages_.empty());
}

TEST_F(ServiceTest, ExitSignsOutOnceWithTheSessionValuesAndEndsWithZero) {
    LoginWindow& login = OpenLogin();
    Type("编辑框EX1", "alice");
    Type("编辑框EX2", "pw-1");
    test_support::Click(Control<ui::ButtonEx>(login, "按钮EX3"));
    const std::vector<MainWindow*> windows = test_support::OpenWindows<MainWindow>();
    ASSERT_EQ(windows.size(), 1u);
    MainWindow& main = *windows[0];
    // Kept before the run ends, so it can be compared with the logout payload.
    const std::string token = CurrentToken;

    QTimer::singleShot(0, &main, [&main] {
        test_support::Click(Control<ui::ImagebuttonEx>(main, "图片按钮EX7"));
    });
    QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });  // a bound, not a timing
    EXPECT_EQ(QApplication::exec(), 0);

    const std::vector<JsonValue> logouts = Requests("User/logout");
    ASSERT_EQ(logouts.size(), 1u);
    EXPECT_EQ(logouts[0]["payload"]["username"].String(), "alice");
    EXPECT_EQ(logouts[0]["payload"]["password"].String(), "***");  // 610: it was "pw-1"
    EXPECT_EQ(logouts[0]["payload"]["token"].String(), token);
    EXPECT_EQ(logouts[0]["code"].Number(), 610);
    // The session values survive the exit, which only sends the logout.
    EXPECT_EQ(CurrentUser, "alice");
    EXPECT_EQ(CurrentToken, token);
}

}  // namespace
}  // namespace korvane::app
