#include "ui/window/form_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <array>

#include "support/window_input.h"
#include "ui/controls/button_ex.h"
#include "ui/controls/editbox_ex.h"
#include "ui/controls/label_ex.h"
#include "ui/controls/picture_box_ex.h"
#include "ui/controls/selectthefolder_ex.h"

namespace korvane::ui {
namespace {

class FormWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        label_.setGeometry(20, 20, 100, 24);  // no click handler: part of the background
        button_.setGeometry(20, 60, 80, 30);
        box_.setGeometry(20, 110, 160, 35);
        picture_.setGeometry(200, 60, 60, 60);  // no click handler either
        hiddenButton_.setGeometry(120, 160, 60, 30);
        cover_.setGeometry(110, 150, 80, 45);  // made later, so it lies over hiddenButton_
        tabs_.setGeometry(200, 130, 90, 60);
        tabs_.AddPageQ(QStringLiteral("page"));
        window_.move(200, 150);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    FormWindow window_{300, 200};
    LabelEx label_{window_.Surface()};
    ButtonEx button_{window_.Surface()};
    EditboxEx box_{window_.Surface()};
    PictureBoxEx picture_{window_.Surface()};
    ButtonEx hiddenButton_{window_.Surface()};
    PictureBoxEx cover_{window_.Surface()};
    SelectthefolderEx tabs_{window_.Surface()};
};

TEST_F(FormWindowTest, DraggedByItsBackgroundButNotByAControlThatTakesTheMouse) {
    struct Case {
        const char* what;
        QPoint start;  // in surface coordinates
        bool moves;
    };
    const std::array cases = {
        Case{"background", QPoint(250, 30), true},
        Case{"label without a click handler", QPoint(30, 30), true},
        Case{"picture without a click handler", QPoint(230, 90), true},
        Case{"button", QPoint(30, 70), false},
        Case{"tab control, whose pages may be sliding", QPoint(240, 170), false},
    };
    QWidget* surface = window_.Surface();
    for (const Case& c : cases) {
        const QPoint before = window_.pos();
        // Through the window, which finds what lies at the point as it does for the person.
        const QPoint start = surface->mapTo(&window_, c.start);
        QTest::mousePress(window_.windowHandle(), Qt::LeftButton, {}, start);
        QTest::mouseMove(window_.windowHandle(), start + QPoint(30, 20));
        QTest::mouseRelease(window_.windowHandle(), Qt::LeftButton, {}, start + QPoint(30, 20));
        EXPECT_EQ(window_.pos() != before, c.moves) << c.what;
        window_.move(before);
    }
}

// A drag begins only past the drag distance with the button held: a tap, or a press that
// barely moves, leaves the window where it is, and nothing follows the pointer afterwards.
TEST_F(FormWindowTest, ATapOrATremorIsNoDrag) {
    QWindow* handle = window_.windowHandle();
    const QPoint start = window_.Surface()->mapTo(&window_, QPoint(250, 30));
    const QPoint tremor(1, 1);
    ASSERT_LT(tremor.manhattanLength(), QApplication::startDragDistance());
    const QPoint before = window_.pos();

    QTest::mouseClick(handle, Qt::LeftButton, {}, start);  // press and release at once
    QTest::mouseMove(handle, start + QPoint(40, 30));
    EXPECT_EQ(window_.pos(), before);

    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    QTest::mouseMove(handle, start + tremor);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start + tremor);
    EXPECT_EQ(window_.pos(), before);

    const QPoint far(QApplication::startDragDistance() + 10, 0);
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    QTest::mouseMove(handle, start + far);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start + far);
    EXPECT_NE(window_.pos(), before);
}

TEST_F(FormWindowTest, APictureCoversTheControlsUnderIt) {
    int clicks = 0;
    QObject::connect(&hiddenButton_, &ButtonEx::clicked, [&clicks] { ++clicks; });
    const QPoint onTheCover = window_.Surface()->mapTo(&window_, QPoint(150, 175));
    QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, {}, onTheCover);
    EXPECT_EQ(clicks, 0);

    cover_.setAttribute(Qt::WA_TransparentForMouseEvents);  // as a form's icon over a box is
    QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, {}, onTheCover);
    EXPECT_EQ(clicks, 1);
}

TEST_F(FormWindowTest, OffersMinimiseWithoutAFrameAndMinimisesOnCtrlM) {
    EXPECT_TRUE(window_.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window_.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // Also while an edit box has the keyboard.
    test_support::Click(box_);
    ASSERT_TRUE(box_.Editor()->hasFocus());
    test_support::PressKey(window_, Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(window_.isMinimized());
    EXPECT_EQ(box_.TextQ(), QString());
}

}  // namespace
}  // namespace korvane::ui
