/*
 * Tests the message window by showing it over a prepared owner form and recording what it
 * displayed before closing it. The fixture builds the owner with one frame control and makes it
 * the active window. Show installs the runMessageWindow seam, calls ShowMessage, and returns its
 * result together with what the seam captured. The seam reads the labels, icon and mask while the
 * message is open, shows the window, checks that it is a dialog of the owner, and only then runs
 * the caller's `act` to close it.
 */
#include "app/message/message_window.h"

#include <QPointer>
#include <QTest>
#include <QWindow>
#include <functional>

#include "app/shell/client_seams.h"
#include "app/shell/globals.h"
#include "app_test_support.h"
#include "ui/controls/button_ex.h"
#include "ui/controls/filter_ex.h"
#include "ui/controls/imagebutton_ex.h"
#include "ui/controls/label_ex.h"
#include "ui/controls/picture_box_ex.h"
#include "ui/form/form_builder.h"
#include "ui/paint/picture.h"

namespace korvane::app {
namespace {

using test_support::Click;
using test_support::Local;

// A caller's window: a surface with its frame control "窗口EX1".
class MessageWindowTest : public test_support::ClientTest {
  protected:
    void SetUp() override {
        ClientTest::SetUp();
        // The owner built below is 500x300, so the mask test expects a mask of exactly that size;
        // the frame control sits inside it at 4,4.
        static constexpr ui::FormEntry kRows[] = {
            {.kind = ui::ControlKind::Window,
             .name = "窗口EX1",
             .left = 4,
             .top = 4,
             .width = 24,
             .height = 24},
        };
        owner_ = std::make_unique<ui::FormWindow>(500, 300);
        ui::BuildForm(*owner_, kRows);
        // ASSERT_TRUE in SetUp skips the test body when the owner could not be shown and
        // activated, so no test runs against a hidden owner.
        ASSERT_TRUE(test_support::ShowActive(*owner_));
    }

    void TearDown() override {
        // The owner and any mask left on it are destroyed before the base fixture tears down.
        owner_.reset();
        ClientTest::TearDown();
    }

    // Shows a message and lets `act` close it; the result and what the window showed.
    struct Shown {
        // Starts at -2, which matches none of the results the tests expect (1, 0 and -1).
        int result = -2;
        QString title;
        QString text;
        QImage icon;
        bool maskVisible = false;
        QRect maskRect;
        // A dialog of the owner's window for the window manager.
        bool dialogOfOwner = false;
    };
    // iconKind is taken as int and cast, so tests can also pass kinds outside the enum, such as 5
    // and -1.
    Shown Show(const char* title, int iconKind, const char* text,
               const std::function<void(MessageWindow&)>& act) {
        Shown shown;
        Seams().runMessageWindow = [&](MessageWindow& window) {
            shown.title = window.findChild<ui::LabelEx*>(QStringLiteral("标签EX1"))->TextQ();
            shown.text = window.findChild<ui::LabelEx*>(QStringLiteral("标签EX2"))->TextQ();
            shown.icon =
                window.findChild<ui::PictureBoxEx*>(QStringLiteral("图片框EX1"))->Picture();
            // The mask is looked up on the owner, not on the message; if there is none,
            // maskVisible stays false and maskRect stays empty.
            if (auto* mask = owner_->findChild<ui::FilterEx*>(QStringLiteral("滤镜_遮罩"))) {
                shown.maskVisible = mask->isVisible();
                shown.maskRect = mask->geometry();
            }
            // The window is shown before the dialog check because windowHandle() can be null until
            // a native window exists.
            window.show();
            shown.dialogOfOwner =
                window.windowType() == Qt::Dialog && window.windowHandle() != nullptr &&
                window.windowHandle()->transientParent() == owner_->windowHandle();
            // Runs last, so everything above is recorded before `act` closes the window.
            act(window);
        };
        shown.result =
            ShowMessage(FrameOf(*owner_), Local(title), static_cast<MessageIcon>(iconKind),
                        Local(text), WholeWindow(*owner_), MaskKind::Filter, 0);
        return shown;
    }

    template <class T>
    static T& Child(MessageWindow& window, const char* name) {
        // The UTF-8 conversion lets the tests' Chinese object names match the controls.
        return *window.findChild<T*>(QString::fromUtf8(name));
    }

    std::unique_ptr<ui::FormWindow> owner_;
};

TEST_F(MessageWindowTest, IsADialogOfItsOwnerWindow) {
    // So clicking the dimmed owner cannot raise it above the message, and the message has no
    // taskbar entry of its own.
    EXPECT_TRUE(Show("提示", 1, "x", [](MessageWindow& w) {
                    test_support::PressKey(w, Qt::Key_Return);
                }).dialogOfOwner);
}

// OK and Enter give 1. Cancel, the close image button and Esc give 0. Closing the window any other
// way gives -1.
TEST_F(MessageWindowTest, ResultTellsHowItWasClosed) {
    struct CloseCase {
        const char* how;
        std::function<void(MessageWindow&)> act;
        int result;
    };
    const CloseCase cases[] = {
        {"OK", [](MessageWindow& w) { Click(Child<ui::ButtonEx>(w, "按钮EX1")); }, 1},
        {"Cancel", [](MessageWindow& w) { Click(Child<ui::ButtonEx>(w, "按钮EX2")); }, 0},
        {"close", [](MessageWindow& w) { Click(Child<ui::ImagebuttonEx>(w, "图片按钮EX1")); }, 0},
        {"Enter", [](MessageWindow& w) { test_support::PressKey(w, Qt::Key_Return); }, 1},
        {"Esc", [](MessageWindow& w) { test_support::PressKey(w, Qt::Key_Escape); }, 0},
        {"other", [](MessageWindow& w) { w.close(); }, -1},
    };
    for (const CloseCase& c : cases) {
        EXPECT_EQ(Show("提示", 1, "正文", c.act).result, c.result) << c.how;
        // The global MessageResult must agree with the returned value for every way of closing.
        EXPECT_EQ(MessageResult, c.result) << c.how;
    }
}

TEST_F(MessageWindowTest, ShowsTitleTextAndTheIconOfItsKind) {
    const char* pictures[] = {"message_question", "message_information", "message_success",
                              "message_warning", "message_error"};
    // Kinds 0 to 4 map in order to the pictures above, so kind 3 must match
    // ":/assets/message_warning.png" pixel for pixel.
    for (int kind = 0; kind < 5; ++kind) {
        const Shown shown = Show("警告", kind, "第二行\r\n文字", [](MessageWindow& w) {
            Click(Child<ui::ButtonEx>(w, "按钮EX1"));
        });
        EXPECT_EQ(shown.title, QStringLiteral("警告"));
        EXPECT_EQ(shown.text, QStringLiteral("第二行\r\n文字"));
        EXPECT_FALSE(shown.icon.isNull()) << kind;
        EXPECT_EQ(shown.icon,
                  ui::LoadPicture(
                      QStringLiteral(":/assets/%1.png").arg(QString::fromLatin1(pictures[kind]))))
            << kind;
    }
    // Kinds beyond either end of the table show no picture at all.
    for (int kind : {5, -1}) {
        const Shown shown = Show(
            "提示", kind, "x", [](MessageWindow& w) { Click(Child<ui::ButtonEx>(w, "按钮EX1")); });
        EXPECT_TRUE(shown.icon.isNull()) << kind;
    }
}

TEST_F(MessageWindowTest, EmptyTitleAndTextShowEmptyLabels) {
    const Shown shown =
        Show("", 2, "", [](MessageWindow& w) { Click(Child<ui::ButtonEx>(w, "按钮EX2")); });
    EXPECT_EQ(shown.title, QString());
    EXPECT_EQ(shown.text, QString());
}

// The first message's capture must survive the second. The globals must then hold the second
// message's title, text and kind, and kind 4 is Error.
TEST_F(MessageWindowTest, TwoMessagesInARowShowTheirOwnTexts) {
    auto ok = [](MessageWindow& w) { Click(Child<ui::ButtonEx>(w, "按钮EX1")); };
    const Shown first = Show("第一个标题", 3, "第一条消息", ok);
    const Shown second = Show("第二个", 4, "第二条", ok);
    EXPECT_EQ(first.title, QStringLiteral("第一个标题"));
    EXPECT_EQ(second.title, QStringLiteral("第二个"));
    EXPECT_EQ(second.text, QStringLiteral("第二条"));
    EXPECT_EQ(MessageTitle, Local("第二个"));
    EXPECT_EQ(MessageText, Local("第二条"));
    EXPECT_EQ(MessageIconKind, MessageIcon::Error);
}

TEST_F(MessageWindowTest, MaskCoversTheOwnerWhileOpenAndGoesWithTheWindow) {
    const Shown shown =
        Show("提示", 1, "x", [](MessageWindow& w) { Click(Child<ui::ButtonEx>(w, "按钮EX1")); });
    EXPECT_TRUE(shown.maskVisible);
    EXPECT_EQ(shown.maskRect, QRect(0, 0, 500, 300));
    // The mask is gone only after deferred deletions run, so closing the message schedules its
    // removal rather than deleting it at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(owner_->findChild<ui::FilterEx*>(QStringLiteral("滤镜_遮罩")), nullptr);
}

}  // namespace
}  // namespace korvane::app
