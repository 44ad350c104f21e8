/*
 * Drives the login window as a person would, by showing it active, clicking boxes, typing,
 * pressing Tab and moving the pointer, then checks each box's hint, input mode, text colour and
 * focus. The cover picture 图片框EX1 hides one of two panels at a time, so the fixture's Focus first
 * slides it off the panel of the box it clicks, and Blur clicks an empty spot of the background.
 * kFields lists the six hinted boxes with their hints and whether they mask typing, and most tests
 * loop over that table. SetUp builds a fresh window for every test.
 */
#include "app/login/login_window.h"

#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "app_test_support.h"
#include "form_control.h"
#include "ui/controls/editbox_ex.h"
#include "ui/controls/label_ex.h"
#include "ui/controls/picture_box_ex.h"

namespace korvane::app {
namespace {

using test_support::Click;
using test_support::ClickAt;
using test_support::Local;
using test_support::PressKey;
using test_support::ShowActive;
using test_support::TypeText;

// Every hinted box of the login window: the hint it shows and whether it masks what is typed.
struct ExpectedField {
    const char* box;
    const char* hint;
    bool masked;
};
// The first four rows are the registration panel's boxes and the last two the sign-in panel's, in
// the same order that Tab walks them below; each hint is compared only after passing through
// Local.
constexpr ExpectedField kFields[] = {
    {"编辑框EX3", "请输入手机号/邮箱", false}, {"编辑框EX4", "请输入密码", true},
    {"编辑框EX6", "请再次输入密码", true},     {"编辑框EX5", "验证码", false},
    {"编辑框EX1", "请输入账号", false},        {"编辑框EX2", "请输入密码", true},
};

class LoginWindowTest : public test_support::ClientTest {
  protected:
    // An ASSERT failing inside SetUp ends the test before its body runs, so no test works on a
    // window that did not become shown and active.
    void SetUp() override {
        ClientTest::SetUp();
        window_ = new LoginWindow();
        // The window deletes itself when closed, and window_ is a QPointer, so it turns null
        // rather than dangling.
        window_->setAttribute(Qt::WA_DeleteOnClose);
        ASSERT_TRUE(ShowActive(*window_));
    }

    // Control stops the whole test program with qFatal when the name is missing, so a renamed box
    // fails loudly instead of handing back a null reference.
    ui::EditboxEx& Box(const char* name) { return Control<ui::EditboxEx>(*window_, name); }
    ui::PictureBoxEx& Cover() { return Control<ui::PictureBoxEx>(*window_, "图片框EX1"); }

    // Clicks into the box, moving the cover off its panel first.
    void Focus(ui::EditboxEx& box) {
        // The cover at 60 hides the left panel and at 350 the right one, so a box whose Left is
        // under 350 gets the cover moved to 350 and any other box gets it moved to 60. Example:
        // the account box lies right of 350, so the cover goes to 60.
        Cover().SetLeft(box.Left() < 350 ? 350 : 60);
        // Clicking gives the box focus by the mouse, the way a person enters it, so its focus
        // handling runs exactly as it would on screen.
        Click(box);
    }

    // Takes the focus away from every box with a click on the window's background.
    void Blur() { ClickAt(*window_, window_->Surface()->mapTo(window_.data(), QPoint(720, 440))); }

    // TypeText sends the text to the window, so it lands in whichever box holds the focus at that
    // moment.
    void Type(const char* text) { TypeText(*window_, QString::fromUtf8(text)); }

    QPointer<LoginWindow> window_;
};

TEST_F(LoginWindowTest, BoxesStartInPlainModeShowingTheirHints) {
    for (const ExpectedField& field : kFields) {
        // At the start even the masked boxes are in plain mode, so their hint reads as words
        // instead of stars, and no box has the focus.
        EXPECT_EQ(Box(field.box).Text(), Local(field.hint)) << field.box;
        EXPECT_EQ(Box(field.box).InputMode(), ui::EditboxEx::kPlain) << field.box;
        EXPECT_FALSE(Box(field.box).hasFocus()) << field.box;
    }
}

TEST_F(LoginWindowTest, FocusClearsTheHintAndLeavingEmptyBringsItBack) {
    for (const ExpectedField& field : kFields) {
        auto& box = Box(field.box);
        Focus(box);
        EXPECT_EQ(box.Text(), "") << field.box;
        // Only entering a box switches a masked one to password mode, and leaving it empty turns
        // it back to plain so that the hint shows again.
        EXPECT_EQ(box.InputMode(), field.masked ? ui::EditboxEx::kPassword : ui::EditboxEx::kPlain)
            << field.box;
        Blur();
        EXPECT_EQ(box.Text(), Local(field.hint)) << field.box;
        EXPECT_EQ(box.InputMode(), ui::EditboxEx::kPlain) << field.box;
    }
}

TEST_F(LoginWindowTest, HintsAreDrawnMutedAndTypedTextIsNot) {
    // Both colours are ARGB values; the ASSERT_NE makes sure the test can tell a hint apart from
    // typed text at all.
    const QColor muted = QColor::fromRgba(0xFF8C93A1);
    const QColor typed = QColor::fromRgba(0xFF333333);
    ASSERT_NE(muted, typed);
    for (const ExpectedField& field : kFields) {
        auto& box = Box(field.box);
        EXPECT_EQ(box.ShownTextColour(), muted) << field.box;
        Focus(box);
        Type("a1");
        EXPECT_EQ(box.ShownTextColour(), typed) << field.box;
        // Two Backspaces undo the two typed characters, leaving the box empty, so leaving it must
        // bring back the hint in the muted colour.
        PressKey(*window_, Qt::Key_Backspace);
        PressKey(*window_, Qt::Key_Backspace);
        Blur();
        EXPECT_EQ(box.Text(), Local(field.hint)) << field.box;
        EXPECT_EQ(box.ShownTextColour(), muted) << field.box;
    }
}

TEST_F(LoginWindowTest, TypedTextIsNeverTouched) {
    for (const ExpectedField& field : kFields) {
        auto& box = Box(field.box);
        Focus(box);
        Type("abc 1");
        Blur();
        EXPECT_EQ(box.Text(), "abc 1") << field.box;
        // Entering the box again keeps the typed text, yet masked boxes still switch to password
        // mode although their text is no hint.
        Focus(box);
        EXPECT_EQ(box.Text(), "abc 1") << field.box;
        EXPECT_EQ(box.InputMode(), field.masked ? ui::EditboxEx::kPassword : ui::EditboxEx::kPlain)
            << field.box;
        Blur();
    }
}

TEST_F(LoginWindowTest, DeletedTextShowsTheHintOnlyAfterLeaving) {
    auto& box = Box("编辑框EX1");
    Focus(box);
    Type("ab");
    PressKey(*window_, Qt::Key_Backspace);
    PressKey(*window_, Qt::Key_Backspace);
    // The hint does not come back while the box still has the focus; it only returns on Blur.
    EXPECT_EQ(box.Text(), "");
    Blur();
    EXPECT_EQ(box.Text(), Local("请输入账号"));
}

TEST_F(LoginWindowTest, TypedHintIsClearedOnTheNextFocus) {
    auto& box = Box("编辑框EX5");
    Focus(box);
    // Text equal to the hint cannot be told apart from the hint itself, so the next focus clears
    // it like a hint.
    Type("验证码");
    Blur();
    EXPECT_EQ(box.Text(), Local("验证码"));
    Focus(box);
    EXPECT_EQ(box.Text(), "");
}

TEST_F(LoginWindowTest, PasswordBoxShowsStarsWhileEdited) {
    auto& box = Box("编辑框EX2");
    Focus(box);
    Type("secret");
    // The editor shows one star per typed character, six for "secret", while Text still returns
    // the real characters.
    EXPECT_EQ(box.Editor()->displayText(), QStringLiteral("******"));
    EXPECT_EQ(box.Text(), "secret");
}

TEST_F(LoginWindowTest, LinksChangeColourUnderThePointer) {
    struct HoverCase {
        const char* label;
        int coverLeft;  // where the cover leaves the label open
        std::uint32_t inside;
        std::uint32_t outside;
    };
    // 标签EX2 has the same colour inside and outside, so it is expected never to change under the
    // pointer.
    const HoverCase cases[] = {
        {"标签EX1", 60, 0xFF026CFA, 0xFF1D9BFB},
        {"标签EX3", 350, 0xFF026CFA, 0xFF1D9BFB},
        {"标签EX2", 60, 0xFF8A8787, 0xFF8A8787},
    };
    for (const HoverCase& c : cases) {
        Cover().SetLeft(c.coverLeft);
        auto& label = Control<ui::LabelEx>(*window_, c.label);
        // Starting from a point 30 px above and left of the label means the next move truly enters
        // it and triggers the hover change.
        QTest::mouseMove(window_->windowHandle(), label.mapTo(window_, QPoint(-30, -30)));
        QTest::mouseMove(window_->windowHandle(), label.mapTo(window_, label.rect().center()));
        EXPECT_EQ(label.Colour(), c.inside) << c.label;
        QTest::mouseMove(window_->windowHandle(), label.mapTo(window_, QPoint(-30, -30)));
        EXPECT_EQ(label.Colour(), c.outside) << c.label;
    }
}

TEST_F(LoginWindowTest, TabWalksTheOpenPanelsBoxes) {
    auto focused = [this] {
        for (const ExpectedField& field : kFields) {
            if (Box(field.box).hasFocus()) {
                return std::string(field.box);
            }
        }
        return std::string();
    };
    // Nothing has the focus at the start: Tab goes to 编辑框EX1, then 编辑框EX2, then wraps back to
    // 编辑框EX1, and Backtab steps back to 编辑框EX2.
    const std::vector<std::string> signIn = {"编辑框EX1", "编辑框EX2", "编辑框EX1"};
    for (const std::string& expected : signIn) {
        PressKey(*window_, Qt::Key_Tab);
        EXPECT_EQ(focused(), expected);
    }
    PressKey(*window_, Qt::Key_Backtab);
    EXPECT_EQ(focused(), "编辑框EX2");

    // Blur clears the focus before the cover moves, so Tab starts again at the first box of the
    // newly opened registration panel.
    Blur();
    Cover().SetLeft(350);
    // The walk wraps from 编辑框EX5 back to 编辑框EX3 and never reaches the covered sign-in boxes.
    const std::vector<std::string> registration = {"编辑框EX3", "编辑框EX4", "编辑框EX6",
                                                   "编辑框EX5", "编辑框EX3"};
    for (const std::string& expected : registration) {
        PressKey(*window_, Qt::Key_Tab);
        EXPECT_EQ(focused(), expected);
    }
}

}  // namespace
}  // namespace korvane::app
