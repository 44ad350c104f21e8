#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <functional>

#include "support/window_input.h"
#include "text/code_page.h"
#include "ui/controls/editbox_ex.h"
#include "ui/controls/picture_box_ex.h"
#include "ui/window/form_window.h"

namespace korvane::ui {
namespace {

class EditboxTest : public testing::Test {
  protected:
    void SetUp() override {
        first_.setGeometry(10, 10, 200, 35);
        second_.setGeometry(10, 60, 200, 35);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    FormWindow window_{300, 200};
    EditboxEx first_{window_.Surface()};
    EditboxEx second_{window_.Surface()};
};

TEST_F(EditboxTest, OpeningTheWindowFocusesNoBox) {
    EXPECT_FALSE(first_.Editor()->hasFocus());
    EXPECT_FALSE(second_.Editor()->hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), window_.Surface());
}

TEST_F(EditboxTest, FocusChangesCarryTheirFlag) {
    first_.setFocus();
    ASSERT_TRUE(first_.Editor()->hasFocus());
    QSignalSpy firstSpy(&first_, &EditboxEx::focusChanged);
    QSignalSpy secondSpy(&second_, &EditboxEx::focusChanged);

    test_support::Click(second_);
    test_support::PressKey(window_, Qt::Key_Tab);  // wraps round to the first box

    ASSERT_EQ(firstSpy.count(), 2);
    EXPECT_FALSE(firstSpy[0][0].toBool());
    EXPECT_TRUE(firstSpy[1][0].toBool());
    ASSERT_EQ(secondSpy.count(), 2);
    EXPECT_TRUE(secondSpy[0][0].toBool());
    EXPECT_FALSE(secondSpy[1][0].toBool());
    EXPECT_TRUE(first_.Editor()->hasFocus());
}

TEST_F(EditboxTest, ClickOnTheIconOverABoxFocusesTheBox) {
    PictureBoxEx icon(window_.Surface());
    icon.setGeometry(22, 17, 20, 20);
    icon.setAttribute(Qt::WA_TransparentForMouseEvents);  // as a form makes an icon over a box
    icon.show();
    // Through the window, so that the press is delivered to whatever lies at the point.
    const QPoint atIcon = window_.Surface()->mapTo(&window_, QPoint(32, 27));
    QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, {}, atIcon);
    EXPECT_TRUE(first_.Editor()->hasFocus());

    // A picture that is not see-through covers the box, and keeps its clicks.
    icon.setAttribute(Qt::WA_TransparentForMouseEvents, false);
    int clicks = 0;
    QObject::connect(&icon, &PictureBoxEx::clicked, [&clicks] { ++clicks; });
    QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, {}, atIcon);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EditboxTest, PasswordModeShowsStarsAndKeepsTheText) {
    first_.SetText(text::Utf8ToLocal("密码ab"));
    first_.SetInputMode(EditboxEx::kPassword);
    EXPECT_EQ(first_.Editor()->displayText(), QStringLiteral("****"));
    EXPECT_EQ(first_.Text(), text::Utf8ToLocal("密码ab"));
    // A style sheet on the editor does not take the character away.
    first_.Editor()->setStyleSheet(QStringLiteral("QLineEdit { color: black; }"));
    EXPECT_EQ(first_.Editor()->displayText(), QStringLiteral("****"));

    first_.SetInputMode(EditboxEx::kPlain);
    EXPECT_EQ(first_.InputMode(), 0);
    EXPECT_EQ(first_.Editor()->displayText(), QStringLiteral("密码ab"));
}

TEST_F(EditboxTest, TypedKeysAreStarredAtOnce) {
    first_.SetInputMode(EditboxEx::kPassword);
    test_support::Click(first_);
    test_support::TypeText(window_, QStringLiteral("xyz"));
    EXPECT_EQ(first_.Editor()->displayText(), QStringLiteral("***"));
    EXPECT_EQ(first_.Text(), "xyz");
}

TEST_F(EditboxTest, EnterIsReportedByTheBoxOnly) {
    QSignalSpy boxSpy(&first_, &EditboxEx::returnPressed);
    QSignalSpy windowSpy(&window_, &FormWindow::returnPressed);
    test_support::Click(first_);
    test_support::PressKey(window_, Qt::Key_Return);
    test_support::PressKey(window_, Qt::Key_Enter);
    EXPECT_EQ(boxSpy.count(), 2);
    EXPECT_EQ(windowSpy.count(), 0);
}

// The box's context menu takes the focus for a moment: that is no blur, and no new focus when
// it gives the focus back.
TEST_F(EditboxTest, ItsContextMenuIsNoFocusChange) {
    test_support::Click(first_);
    ASSERT_TRUE(first_.Editor()->hasFocus());
    QSignalSpy spy(&first_, &EditboxEx::focusChanged);
    const QPoint at = first_.mapTo(&window_, first_.rect().center());
    QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, at, window_.mapToGlobal(at));
    QCoreApplication::sendEvent(window_.windowHandle(), &menuAsked);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    EXPECT_EQ(spy.count(), 0);
    QApplication::activePopupWidget()->close();
    QTRY_VERIFY(first_.Editor()->hasFocus());
    EXPECT_EQ(spy.count(), 0);
}

// Characters code page 936 cannot hold never go in, however they come; the box says why.
TEST_F(EditboxTest, RefusesCharactersTheCodePageCannotHold) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8("粘贴비"));
    struct Case {
        const char* name;
        std::function<void()> input;
        const char* shown;  // UTF-8
        bool refused;
    };
    const Case cases[] = {
        {"typed", [&] { test_support::TypeText(window_, QString::fromUtf8("a비밀b😀c中")); },
         "abc中", true},
        {"pasted", [&] { test_support::PressKey(window_, Qt::Key_V, Qt::ControlModifier); }, "",
         true},
        {"pasted NUL",
         [&] {
             QGuiApplication::clipboard()->setText(QStringLiteral("a") + QChar(0) + "b");
             test_support::PressKey(window_, Qt::Key_V, Qt::ControlModifier);
         },
         "", true},
        {"committed by an input method",
         [&] {
             for (const char* commit : {"번", "输入"}) {
                 QInputMethodEvent event;
                 event.setCommitString(QString::fromUtf8(commit));
                 QCoreApplication::sendEvent(QGuiApplication::focusObject(), &event);
             }
         },
         "输入", true},
        {"all of it fits", [&] { test_support::TypeText(window_, QString::fromUtf8("密码 ?é")); },
         "密码 ?é", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        first_.SetText("");
        test_support::Click(first_);
        c.input();
        EXPECT_EQ(first_.TextQ(), QString::fromUtf8(c.shown));
        EXPECT_EQ(text::LocalToUtf8(first_.Text()), c.shown);
        // Still there once the last key is up and the platform's tooltip would have gone.
        QTest::qWait(400);
        EXPECT_EQ(first_.RefusalShown(), c.refused);
        test_support::Click(second_);  // leaving the box takes the tip away
        EXPECT_FALSE(first_.RefusalShown());
    }
    // A password box refuses the same way.
    second_.SetInputMode(EditboxEx::kPassword);
    test_support::Click(second_);
    test_support::TypeText(window_, QString::fromUtf8("pw😀1"));
    EXPECT_EQ(second_.TextQ(), QStringLiteral("pw1"));
    EXPECT_TRUE(second_.RefusalShown());
    // Text the program sets, and focus going in and out, are no edits of the person's.
    first_.SetTextQ(QString::fromUtf8("비"));
    test_support::Click(first_);
    test_support::Click(second_);
    EXPECT_FALSE(first_.RefusalShown());
}

}  // namespace
}  // namespace korvane::ui
