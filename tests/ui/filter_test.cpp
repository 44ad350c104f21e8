/*
 * Tests FilterEx, the veil a message window brings over its owner. The fixture shows an owner with
 * a frame and a button, then builds a message window that adopts the filter. Cover inserts it
 * through the frame and shows it. The tests expect it to land on the owner's surface at full size,
 * above the button, on layer 2, dimming the pixels below, and to hide and be destroyed with the
 * message window.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <memory>

#include "ui/controls/button_ex.h"
#include "ui/controls/filter_ex.h"
#include "ui/controls/window_ex.h"
#include "ui/window/form_window.h"

namespace korvane::ui {
namespace {

// The owner window with a button the veil must cover, and a message window that brings the
// filter and inserts it into the owner.
class FilterTest : public testing::Test {
  protected:
    // The frame is only 24 by 24, yet the veil is expected to cover the owner's whole surface.
    void SetUp() override {
        frame_.setGeometry(8, 8, 24, 24);
        button_.setGeometry(100, 100, 80, 30);
        owner_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner_));
        message_ = std::make_unique<FormWindow>(200, 120);
        // Adopt hands back a raw pointer while the message window keeps ownership; destroying it
        // is expected to destroy the filter.
        filter_ = message_->Adopt(std::make_unique<FilterEx>(message_->Surface()));
        filter_->hide();
    }

    // Effect, parent and size are set before showing; the layer is set once it is shown.
    void Cover() {
        filter_->SetEffect(0);
        filter_->InsertInto(frame_.Surface());
        filter_->SetRect(0, 0, frame_.FormWidth(), frame_.FormHeight());
        filter_->show();
        filter_->SetLayer(2);
        message_->show();
    }

    FormWindow owner_{400, 300};
    WindowEx frame_{owner_.Surface()};
    ButtonEx button_{owner_.Surface()};
    std::unique_ptr<FormWindow> message_;
    FilterEx* filter_ = nullptr;
};

TEST_F(FilterTest, CoversTheWholeOwnerAboveItsControls) {
    Cover();
    EXPECT_EQ(filter_->parentWidget(), owner_.Surface());
    EXPECT_EQ(filter_->geometry(), owner_.Surface()->rect());
    EXPECT_TRUE(filter_->isVisible());
    // (140, 115) lies inside the button (100 to 180 across, 100 to 130 down), so the veil is on
    // top.
    EXPECT_EQ(owner_.Surface()->childAt(QPoint(140, 115)), filter_);
    EXPECT_EQ(filter_->Layer(), 2);
}

TEST_F(FilterTest, GoesAwayWithTheMessageWindow) {
    Cover();
    message_->hide();
    EXPECT_FALSE(filter_->isVisible());
    const QPointer<FilterEx> watch(filter_);
    message_.reset();
    EXPECT_TRUE(watch.isNull());
    // With the veil destroyed, the same point reaches the button again.
    EXPECT_EQ(owner_.Surface()->childAt(QPoint(140, 115)), &button_);
}

TEST_F(FilterTest, VeilDimsWhatLiesBelow) {
    const QRgb before = owner_.Surface()->grab().toImage().pixel(50, 50);
    Cover();
    const QRgb after = owner_.Surface()->grab().toImage().pixel(50, 50);
    // (50, 50) is clear of both the frame and the button; its grey level must drop by more than
    // 40.
    EXPECT_LT(qGray(after), qGray(before) - 40);
}

}  // namespace
}  // namespace korvane::ui
