#include "ui/wait/busy_pointer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <thread>

#include "support/window_input.h"
#include "ui/controls/button_ex.h"
#include "ui/controls/editbox_ex.h"
#include "ui/window/form_window.h"

namespace korvane::ui {
namespace {

// The pointer the person sees now: the top of the override stack, or none.
std::optional<Qt::CursorShape> Override() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (cursor == nullptr) {
        return std::nullopt;
    }
    return cursor->shape();
}

TEST(BusyPointerTest, BusyForTheCallNormalInsideABoxAndGoneAfterwards) {
    {
        const NormalPointer outside;  // no call running: the controls keep their pointers
        EXPECT_EQ(Override(), std::nullopt);
    }
    {
        const BusyPointer call;
        EXPECT_EQ(Override(), Qt::WaitCursor);
        {
            const BusyPointer nested;
            EXPECT_EQ(Override(), Qt::WaitCursor);
        }
        EXPECT_EQ(Override(), Qt::WaitCursor);
        {
            const NormalPointer box;
            EXPECT_EQ(Override(), Qt::ArrowCursor);
        }
        EXPECT_EQ(Override(), Qt::WaitCursor);
    }
    EXPECT_EQ(Override(), std::nullopt);
}

// A window with a button and an edit box, and input that reaches the window through its event
// queue, as the window system's input does, to be hit-tested there.
class QueuedInputTest : public testing::Test {
  protected:
    void SetUp() override {
        button_.setGeometry(20, 20, 80, 30);
        box_.setGeometry(20, 70, 160, 35);
        QObject::connect(&button_, &ButtonEx::clicked, [this] { ++clicks_; });
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        test_support::Click(box_);
        ASSERT_TRUE(box_.Editor()->hasFocus());
    }

    // A key for the focused box, then a click on the button (which takes the focus away).
    void QueueKeyAndClick() {
        QCoreApplication::postEvent(
            window_.windowHandle(),
            std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a")
                .release());
        test_support::QueueClick(button_);
    }

    FormWindow window_{240, 140};
    ButtonEx button_{window_.Surface()};
    EditboxEx box_{window_.Surface()};
    int clicks_ = 0;
};

TEST_F(QueuedInputTest, InputQueuedDuringTheCallNeverActsButEverythingElseIsHandled) {
    bool otherWorkDone = false;
    bool timerTickedInsideTheCall = false;
    bool callOver = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] { timerTickedInsideTheCall = !callOver; });
    {
        const BusyPointer call;
        QueueKeyAndClick();
        QMetaObject::invokeMethod(
            &window_, [&] { otherWorkDone = true; }, Qt::QueuedConnection);
        timer.start(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the call blocks
    }
    callOver = true;
    EXPECT_TRUE(otherWorkDone);
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(box_.TextQ(), QString());
    EXPECT_FALSE(timerTickedInsideTheCall);

    // Input after the call acts as usual.
    QueueKeyAndClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(box_.TextQ(), QStringLiteral("a"));
}

}  // namespace
}  // namespace korvane::ui
