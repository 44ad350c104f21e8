#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <string>

#include "app/login/login_window.h"
#include "app/main/main_window.h"
#include "app/shell/app_constants.h"
#include "app/shell/client_seams.h"
#include "app/shell/globals.h"
#include "app/start/startup.h"
#include "app_test_support.h"
#include "form_control.h"
#include "script/json_doc.h"
#include "service/authcode.h"
#include "support/hostile_replies.h"
#include "support/loopback_server.h"
#include "ui/controls/button_ex.h"
#include "ui/controls/editbox_ex.h"
#include "ui/controls/picture_box_ex.h"
#include "ui/window/system_message_box.h"

namespace korvane::app {
namespace {

using korvane::test_support::HostileReplies;
using korvane::test_support::HostileReply;
using korvane::test_support::LoopbackServer;
using korvane::test_support::Reply;
using namespace std::chrono_literals;

// The longest time the GUI thread went without handling its events while it was watched: a
// timer that asks to run every millisecond notes how long each turn was in coming.
class GuiHeartbeat {
  public:
    GuiHeartbeat() {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Beat(); });
        last_ = std::chrono::steady_clock::now();
        timer_.start();
    }
    std::chrono::steady_clock::duration LongestGap() {
        Beat();
        return longest_;
    }

  private:
    void Beat() {
        const auto now = std::chrono::steady_clock::now();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }
    QTimer timer_;
    std::chrono::steady_clock::time_point last_;
    std::chrono::steady_clock::duration longest_{};
};

// The real handlers of the start-up notice, the sign-in and the registration against a service
// whose every reply is built to be slow to read.
class HostileReplyTest : public test_support::ClientTest {
  protected:
    void SetUp() override {
        ClientTest::SetUp();
        ASSERT_TRUE(service_.Listening());
        Seams().serviceUrl = service_.Url("/");
    }

    void Serve(const HostileReply& hostile) {
        Reply reply;
        reply.body = service::AuthcodeEncode(hostile.json, kApplicationKey);
        ASSERT_LT(reply.body->size(), std::size_t{1} << 20);
        service_.AnswerOthers(reply);
    }

    // Runs `step` with the heartbeat on and records its longest gap in milliseconds as the
    // test property "gui_gap_ms <what>".
    template <class Step>
    void Watched(const std::string& what, Step step) {
        GuiHeartbeat heartbeat;
        step();
        const auto gap = heartbeat.LongestGap();
        RecordProperty(
            "gui_gap_ms " + what,
            std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(gap).count()));
    }

    void Fill(LoginWindow& login, const char* box, const char* text) {
        test_support::ReplaceText(Control<ui::EditboxEx>(login, box), QString::fromUtf8(text));
    }

    LoopbackServer service_;
};

// The replies are built to take a good part of the engine's 5 s limit in a release build; a
// sanitizer multiplies that past the limit, so that what a handler sees would turn on the
// machine's load, and the run takes minutes. Reading the same replies under the sanitizers is
// the script tests' and the fuzzers' part.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

TEST_F(HostileReplyTest, HandlersReadEveryReplyWithoutFreezingTheWindow) {
    if (kSanitized) {
        GTEST_SKIP() << "timed by the engine's limit: release builds only";
    }
    for (const HostileReply& hostile : HostileReplies()) {
        SCOPED_TRACE(hostile.name);
        // A slow machine may run out of the engine's time reading a reply: then it is no reply,
        // and nothing may happen.
        const bool readable = script::JsonDoc().Load(hostile.json);
        Serve(hostile);
        ExitCleanup();
        CreateGlobals();
        QPointer<LoginWindow> login = new LoginWindow();
        login->setAttribute(Qt::WA_DeleteOnClose);
        login->show();
        // The notice goes to the real system box, which is closed as soon as it shows: laying
        // out a long text is part of what the person waits for.
        Seams().showSystemMessage = [this](const std::string& text) {
            systemMessages_.push_back(text);
            QTimer::singleShot(0, [] {
                if (QWidget* box = QApplication::activeModalWidget()) {
                    box->close();
                }
            });
            ui::ShowSystemMessageBox(text);
        };
        Watched(hostile.name + ", notice", [&] { login->OnCreated(); });
        ASSERT_EQ(systemMessages_.size(), 1u);
        systemMessages_.clear();
        Seams().showSystemMessage = [this](const std::string& text) {
            systemMessages_.push_back(text);
        };

        Control<ui::PictureBoxEx>(*login, "图片框EX1").SetLeft(350);
        Fill(*login, "编辑框EX3", "someone@example.test");
        Fill(*login, "编辑框EX4", "pw-1");
        Fill(*login, "编辑框EX6", "pw-1");
        Fill(*login, "编辑框EX5", "012345");
        AssignText(VerificationCode, "012345");
        Watched(hostile.name + ", registration",
                [&] { test_support::Click(Control<ui::ButtonEx>(*login, "按钮EX1")); });
        EXPECT_TRUE(systemMessages_.empty());
        EXPECT_EQ(ServiceResponse->ToJson(), "{}");

        Control<ui::PictureBoxEx>(*login, "图片框EX1").SetLeft(0);
        Fill(*login, "编辑框EX1", "alice");
        Fill(*login, "编辑框EX2", "pw-1");
        Watched(hostile.name + ", sign-in",
                [&] { test_support::Click(Control<ui::ButtonEx>(*login, "按钮EX3")); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(ServiceResponse->ToJson(), "{}");
        // Only the reply that says "608" in escapes signs in; the one whose code is a long run
        // of digits is no code the window knows.
        const bool signedIn =
            readable && (hostile.name == "escapes" || hostile.name == "long notice and token");
        EXPECT_EQ(login.isNull(), signedIn);
        EXPECT_EQ(CurrentUser, signedIn ? "alice" : "");
        if (readable && hostile.name == "many keys") {
            EXPECT_EQ(systemMessages_, std::vector{test_support::Local("用户名不存在！")});
        } else {
            EXPECT_TRUE(systemMessages_.empty()) << systemMessages_.size();
        }
        systemMessages_.clear();
        for (MainWindow* window : test_support::OpenWindows<MainWindow>()) {
            delete window;
        }
        delete login.data();
    }
}

}  // namespace
}  // namespace korvane::app
