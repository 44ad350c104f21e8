#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <optional>
#include <utility>

#include "ui/controls/button_ex.h"
#include "ui/window/form_window.h"

namespace korvane::ui {
namespace {

// A button of each look in each state a person puts it in, as drawn: its fill left of the
// caption and its top edge.
class ButtonLookTest : public testing::TestWithParam<ButtonEx::Look> {
  protected:
    void SetUp() override {
        button_.setGeometry(40, 40, 120, 36);
        button_.SetCaptionQ(QStringLiteral("确定"));
        button_.SetLook(GetParam());
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    QPoint InWindow(QPoint at) { return button_.mapTo(&window_, at); }

    // The fill and the top edge's colour, RGB.
    std::pair<QRgb, QRgb> Drawn() {
        const QImage image = button_.grab().toImage();
        return {image.pixel(6, image.height() / 2) & 0xFFFFFFu,
                image.pixel(image.width() / 2, 0) & 0xFFFFFFu};
    }

    FormWindow window_{240, 160};
    ButtonEx button_{window_.Surface()};
};

TEST_P(ButtonLookTest, EachStateHasItsColours) {
    struct Expected {
        QRgb fill;
        std::optional<QRgb> border;  // none for a primary button
    };
    const bool primary = GetParam() == ButtonEx::Look::Primary;
    // Primary: a blue fill that darkens as it is pressed. Secondary: white, the border turning
    // blue under the pointer.
    const Expected normal = primary ? Expected{0x1D9BFB, {}} : Expected{0xFFFFFF, 0xDCDFE6};
    const Expected hover = primary ? Expected{0x43ACFC, {}} : Expected{0xF2F8FF, 0x1D9BFB};
    const Expected pressed = primary ? Expected{0x0F86E0, {}} : Expected{0xE8F4FF, 0x1D9BFB};
    const Expected disabled = primary ? Expected{0xB9C3D1, {}} : Expected{0xFFFFFF, 0xDCDFE6};

    auto expect = [this](const Expected& want, const char* state) {
        const auto [fill, edge] = Drawn();
        EXPECT_EQ(fill, want.fill) << state;
        if (want.border) {
            EXPECT_EQ(edge, *want.border) << state;
        }
    };
    expect(normal, "normal");
    // The pointer comes from beside the button.
    QTest::mouseMove(window_.windowHandle(), QPoint(2, 2));
    QTest::mouseMove(window_.windowHandle(), InWindow(button_.rect().center()));
    expect(hover, "under the pointer");
    QTest::mousePress(window_.windowHandle(), Qt::LeftButton, {},
                      InWindow(button_.rect().center()));
    expect(pressed, "pressed");
    QTest::mouseRelease(window_.windowHandle(), Qt::LeftButton, {}, InWindow(QPoint(-20, -20)));
    button_.setEnabled(false);
    expect(disabled, "disabled");
}

INSTANTIATE_TEST_SUITE_P(Looks, ButtonLookTest,
                         testing::Values(ButtonEx::Look::Primary, ButtonEx::Look::Secondary),
                         [](const testing::TestParamInfo<ButtonEx::Look>& look) {
                             return look.param == ButtonEx::Look::Primary ? "Primary" : "Secondary";
                         });

}  // namespace
}  // namespace korvane::ui
