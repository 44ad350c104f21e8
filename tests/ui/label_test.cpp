/*
 * Tests LabelEx on a FormWindow surface: hover signals from pointer moves, a click signal, and
 * painting text in a set colour. Each test gets a fresh window with the label at (40,40), sized
 * 120x40, and waits until the window is exposed before sending input.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "support/window_input.h"
#include "text/code_page.h"
#include "ui/controls/label_ex.h"
#include "ui/window/form_window.h"

namespace korvane::ui {
namespace {

class LabelTest : public testing::Test {
  protected:
    void SetUp() override {
        label_.setGeometry(40, 40, 120, 40);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    FormWindow window_{240, 160};
    LabelEx label_{window_.Surface()};
};

TEST_F(LabelTest, PointerEnterAndLeaveCarryTheirFlag) {
    QSignalSpy spy(&label_, &LabelEx::hovered);
    // Only (60,60) and (80,55) lie inside the label's rectangle, x 40 to 160 and y 40 to 80, so
    // the pointer enters once and leaves once, giving exactly two signals.
    for (const QPoint at : {QPoint(10, 10), QPoint(60, 60), QPoint(80, 55), QPoint(200, 130)}) {
        QTest::mouseMove(window_.windowHandle(), window_.Surface()->mapTo(&window_, at));
    }
    ASSERT_EQ(spy.count(), 2);
    EXPECT_TRUE(spy[0][0].toBool());
    EXPECT_FALSE(spy[1][0].toBool());
}

TEST_F(LabelTest, ClickIsReportedOnRelease) {
    QSignalSpy spy(&label_, &LabelEx::clicked);
    test_support::Click(label_, QPoint(10, 10));
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(LabelTest, TextIsPaintedInItsColour) {
    label_.SetText(text::Utf8ToLocal("注册账号"));
    label_.SetFontPixelSize(30);
    label_.SetColour(0xFF026CFA);
    EXPECT_EQ(label_.Colour(), 0xFF026CFAu);
    EXPECT_EQ(label_.Text(), text::Utf8ToLocal("注册账号"));

    // The cores of the strokes are the colour itself; antialiased edges blend with white.
    const QImage picture = label_.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    int exact = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // The colour 0xFF026CFA splits into red 0x02, green 0x6C and blue 0xFA. A pixel counts
            // when each channel is within 8 of these, so small rendering differences still match.
            exact +=
                qRed(pixel) < 8 && qAbs(qGreen(pixel) - 0x6C) < 8 && qAbs(qBlue(pixel) - 0xFA) < 8;
        }
    }
    EXPECT_GT(exact, 0);
}

}  // namespace
}  // namespace korvane::ui
