#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <chrono>
#include <string>
#include <vector>

#include "app/login/login_window.h"
#include "app/main/main_window.h"
#include "app/shell/app_constants.h"
#include "app/shell/client_seams.h"
#include "app/shell/globals.h"
#include "app/start/startup.h"
#include "app_test_support.h"
#include "form_control.h"
#include "net/wait_budgets.h"
#include "service/authcode.h"
#include "support/loopback_server.h"
#include "ui/controls/button_ex.h"
#include "ui/controls/editbox_ex.h"

namespace korvane::app {
namespace {

using korvane::test_support::LoopbackServer;
using korvane::test_support::Reply;
using test_support::Local;
using namespace std::chrono_literals;

constexpr const char* kNoticeTarget = "/index.php/api/Software/getInfo";
constexpr const char* kLoginTarget = "/index.php/api/User/login";
constexpr const char* kOtherKey = "0123456789abcdefghij0123456789ABCDEFGHIJ";
constexpr std::size_t kHugeReply = std::size_t{50} << 20;
// The service's whole-call budget, and room for a slow machine.
constexpr auto kBound = net::budget::kServiceTotal + 5s;
constexpr const char* kNoConnection = "无法连接服务器，请检查网络后重试！";

constexpr const char* kSignedIn = R"({"code":"608","data":{"token":"t-ok","notice":"forged"}})";
constexpr const char* kNotice = R"({"code":"200","data":{"notice":"n"}})";

Reply Encrypted(std::string_view json, std::string_view key = kApplicationKey) {
    Reply reply;
    reply.body = service::AuthcodeEncode(json, key);
    return reply;
}

// A sign-in window against a loopback account service that can be made to misbehave and
// recover, as a real one would between two clicks.
class ServiceFaultTest : public test_support::ClientTest {
  protected:
    void SetUp() override {
        ClientTest::SetUp();
        ASSERT_TRUE(service_.Listening());
        Seams().serviceUrl = service_.Url("/");
    }

    // A fresh login window that has shown its notice; the session values start empty.
    LoginWindow& OpenLogin() {
        for (MainWindow* window : test_support::OpenWindows<MainWindow>()) {
            delete window;
        }
        delete login_.data();
        ExitCleanup();
        CreateGlobals();
        systemMessages_.clear();
        login_ = new LoginWindow();
        login_->setAttribute(Qt::WA_DeleteOnClose);
        login_->show();
        login_->OnCreated();
        Type("编辑框EX1", "alice");
        Type("编辑框EX2", "pw-1");
        return *login_;
    }

    void Type(const char* box, const char* utf8) {
        test_support::ReplaceText(Control<ui::EditboxEx>(*login_, box), QString::fromUtf8(utf8));
    }

    // Presses "登录"; how long the handler took.
    std::chrono::steady_clock::duration SignIn() {
        const auto start = std::chrono::steady_clock::now();
        test_support::Click(Control<ui::ButtonEx>(*login_, "按钮EX3"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return std::chrono::steady_clock::now() - start;
    }

    // Nobody is signed in, and the window still takes input.
    void ExpectNothingChanged() {
        EXPECT_EQ(CurrentUser, "");
        EXPECT_EQ(CurrentPassword, "");
        EXPECT_EQ(CurrentToken, "");
        EXPECT_EQ(ServiceResponse->GetText("code"), "");
        EXPECT_TRUE(test_support::OpenWindows<MainWindow>().empty());
        ASSERT_FALSE(login_.isNull());
        EXPECT_TRUE(login_->isVisible());
        EXPECT_TRUE(Control<ui::ButtonEx>(*login_, "按钮EX3").isEnabled());
        EXPECT_EQ(Control<ui::EditboxEx>(*login_, "编辑框EX1").Text(), "alice");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    // The service has recovered: the same window signs in.
    void ExpectSignInWorks() {
        service_.Answer(kLoginTarget, Encrypted(kSignedIn));
        SignIn();
        EXPECT_TRUE(login_.isNull());
        EXPECT_EQ(CurrentUser, "alice");
        EXPECT_EQ(CurrentToken, "t-ok");
        EXPECT_EQ(test_support::OpenWindows<MainWindow>().size(), 1u);
        EXPECT_TRUE(systemMessages_.empty());
    }

    LoopbackServer service_;
    QPointer<LoginWindow> login_;
};

TEST_F(ServiceFaultTest, BrokenRepliesShowNoCodeMessageAndTheWindowSignsInAfterwards) {
    const std::string good = service::AuthcodeEncode(kSignedIn, kApplicationKey);
    struct Case {
        const char* name;
        Reply reply;
        std::vector<std::string> messages = {};  // UTF-8, after the sign-in
    };
    std::vector<Case> cases;
    {
        // Half of a reply that would have signed in.
        Reply r;
        r.contentLength = false;
        r.headers = {"Content-Length: " + std::to_string(good.size())};
        r.body = good.substr(0, good.size() / 2);
        r.closeAfter = true;
        // No reply came whole: the person is told to check the network.
        cases.push_back({"closes in the middle of the reply", r, {kNoConnection}});
    }
    {
        Reply r;
        r.contentLength = false;
        r.body = "";
        r.extraBytes = kHugeReply;
        cases.push_back({"50 MiB reply", r});
    }
    {
        Reply r;
        r.contentLength = false;
        r.headers = {"Content-Length: " + std::to_string(kHugeReply)};
        r.body = "";
        r.extraBytes = kHugeReply;
        cases.push_back({"50 MiB reply announced", r});
    }
    {
        Reply r;
        static constexpr char kGarbage[] = "\x8f\x00\xff garbage +/== \r\n\x01";
        r.body = std::string(kGarbage, sizeof kGarbage - 1);
        cases.push_back({"garbage", r});
    }
    {
        // Just under the service's reply cap: the decoder has to give up on it by itself.
        Reply r;
        r.body = std::string(net::budget::kServiceReplyCap - 1, 'A');
        cases.push_back({"1 MiB of cipher-like text", r});
    }
    {
        Reply r;
        r.body = std::string(net::budget::kServiceReplyCap + 1, 'A');
        cases.push_back({"cipher-like text past the cap", r});
    }
    {
        Reply r = Encrypted(kSignedIn);
        std::string& cipher = *r.body;
        char& middle = cipher[cipher.size() / 2];
        middle = middle == 'A' ? 'B' : 'A';
        cases.push_back({"tampered reply", r});
    }
    {
        Reply r;
        r.statusLine = "HTTP/1.1 500 Internal Server Error";
        r.headers = {"Content-Type: text/html"};
        r.body =
            "<html><head><title>500</title></head><body><h1>Internal Server Error</h1>"
            "<p>{\"code\":\"608\"}</p></body></html>";
        cases.push_back({"HTML error page", r});
    }
    cases.push_back({"reply made with another key", Encrypted(kSignedIn, kOtherKey)});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service_.Answer(kNoticeTarget, c.reply);
        service_.Answer(kLoginTarget, c.reply);
        OpenLogin();
        // The notice box still opens, with the heading alone.
        EXPECT_EQ(systemMessages_, std::vector<std::string>{Local("以下为公告内容\r\n")});
        systemMessages_.clear();

        EXPECT_LT(test_support::RecordWait(c.name, SignIn()), kBound);
        std::vector<std::string> expected;
        for (const std::string& message : c.messages) {
            expected.push_back(Local(message));
        }
        EXPECT_EQ(systemMessages_, expected);
        systemMessages_.clear();
        ExpectNothingChanged();
        ExpectSignInWorks();
    }
}

// Counts the paint events of one window's widgets.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget& window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;

    int paints = 0;
    std::chrono::steady_clock::time_point firstPaint;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_) {
            if (paints++ == 0) {
                firstPaint = std::chrono::steady_clock::now();
            }
        }
        return false;
    }

  private:
    QWidget& window_;
};

// What the screen shows of `window`: what was last painted there.
QImage OnScreen(QWidget& window) {
    return window.screen()->grabWindow(window.winId()).toImage();
}

TEST_F(ServiceFaultTest, LoginWindowIsPaintedBeforeItsNoticeArrives) {
    // Long enough that half of it is ample room for a first paint on a loaded machine.
    constexpr auto kNoticeDelay = 4s;
    Reply slow = Encrypted(kNotice);
    slow.delay = kNoticeDelay;
    service_.Answer(kNoticeTarget, slow);
    login_ = new LoginWindow();
    login_->setAttribute(Qt::WA_DeleteOnClose);
    const PaintCounter counter(*login_);
    int paintsBeforeTheBox = 0;
    Seams().showSystemMessage = [&](const std::string&) { paintsBeforeTheBox = counter.paints; };
    const auto shown = std::chrono::steady_clock::now();
    login_->show();
    login_->OnCreated();
    EXPECT_GT(paintsBeforeTheBox, 0);
    // Painted while the notice was still on its way, not after it came.
    EXPECT_LT(counter.firstPaint - shown, kNoticeDelay / 2);
}

TEST_F(ServiceFaultTest, SilentServiceKeepsTheWindowAliveThenSaysSoWithinTheBudget) {
    service_.Answer(kNoticeTarget, Encrypted(kNotice));
    Reply silent;
    silent.silent = true;
    service_.Answer(kLoginTarget, silent);
    OpenLogin();
    EXPECT_EQ(systemMessages_, std::vector<std::string>{Local("以下为公告内容\r\nn")});
    systemMessages_.clear();

    // During the wait: a repaint is asked for, the screen is captured, and the person clicks
    // "登录" again and asks the window manager to close the window.
    const PaintCounter counter(*login_);
    const auto& accountBox = Control<ui::EditboxEx>(*login_, "编辑框EX1");
    const auto& signInButton = Control<ui::ButtonEx>(*login_, "按钮EX3");
    const QRect signInArea =
        QRect(accountBox.mapTo(login_, QPoint()), accountBox.size())
            .united(QRect(signInButton.mapTo(login_, QPoint()), signInButton.size()));
    int paintsDuringWait = 0;
    std::chrono::steady_clock::duration captureAfter{};
    QImage during;
    QImage drawn;
    QTimer::singleShot(300ms, login_, [this] { login_->update(); });
    const auto start = std::chrono::steady_clock::now();
    QTimer::singleShot(1s, login_, [&] {
        captureAfter = std::chrono::steady_clock::now() - start;
        paintsDuringWait = counter.paints;
        during = OnScreen(*login_);
        drawn = login_->grab().toImage().convertToFormat(during.format());
        test_support::QueueClick(Control<ui::ButtonEx>(*login_, "按钮EX3"));
        test_support::QueueCloseRequest(*login_);
    });
    EXPECT_LT(test_support::RecordWait("silent service, sign-in", SignIn()), kBound);

    // The capture came on time, in the middle of the wait, not once it had ended.
    EXPECT_LT(captureAfter, net::budget::kServiceTotal / 2);
    EXPECT_GT(paintsDuringWait, 0);
    EXPECT_FALSE(during.isNull());
    // The screen had caught up with the window's state (the typed password shows masked, the
    // button pressed); the translucent shadow around the card is left out of the comparison.
    EXPECT_EQ(during.copy(signInArea), drawn.copy(signInArea));
    EXPECT_EQ(service_.Received().size(), 2u);  // the notice and one sign-in
    EXPECT_EQ(systemMessages_, std::vector{Local(kNoConnection)});
    systemMessages_.clear();
    ExpectNothingChanged();
    ExpectSignInWorks();
}

}  // namespace
}  // namespace korvane::app
