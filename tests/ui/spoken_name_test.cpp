// What screen readers call the controls of a form.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <array>

#include "text/code_page.h"
#include "ui/controls/button_ex.h"
#include "ui/controls/editbox_ex.h"
#include "ui/controls/label_ex.h"
#include "ui/controls/picture_box_ex.h"
#include "ui/form/form_builder.h"
#include "ui/window/form_window.h"

namespace korvane::ui {
namespace {

using K = ControlKind;
using E = FormEntry;

// Rows for BuildForm: labels with text only, a spoken name only, or both; edit boxes whose entry
// text the tests expect as the name; a button; and a picture with only a spoken name.
constexpr std::array kRows = {
    E{.kind = K::Label, .name = "caption", .text = "注册账号"},
    E{.kind = K::Label, .name = "empty", .spokenName = "标题"},
    E{.kind = K::Label, .name = "both", .text = "立即登录", .spokenName = "链接"},
    E{.kind = K::Editbox, .name = "box", .text = "请输入账号"},
    E{.kind = K::Editbox, .name = "named box", .text = "Search", .spokenName = "搜索"},
    E{.kind = K::Button, .name = "button", .text = "获取验证码"},
    E{.kind = K::PictureBox, .name = "picture", .spokenName = "关闭"},
};

class SpokenNameTest : public testing::Test {
  protected:
    // Each test builds a fresh form from kRows on its own window, so renaming a control in one
    // test does not carry over to the next.
    void SetUp() override { BuildForm(window_, kRows); }

    template <class T>
    T& Get(const char* name) {
        // Looks the control up by its row name and type, so the names passed to Get must match
        // kRows.
        T* control = FindControl<T>(window_, name);
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }

    FormWindow window_{300, 200};
};

TEST_F(SpokenNameTest, CaptionFirstThenTheGivenName) {
    EXPECT_EQ(Get<LabelEx>("caption").accessibleName(), QStringLiteral("注册账号"));
    EXPECT_EQ(Get<LabelEx>("empty").accessibleName(), QStringLiteral("标题"));
    // When a row gives both, the caption wins over the spoken name.
    EXPECT_EQ(Get<LabelEx>("both").accessibleName(), QStringLiteral("立即登录"));
    EXPECT_EQ(Get<ButtonEx>("button").accessibleName(), QStringLiteral("获取验证码"));
    EXPECT_EQ(Get<PictureBoxEx>("picture").accessibleName(), QStringLiteral("关闭"));
}

TEST_F(SpokenNameTest, NameFollowsTheCaptionAndFallsBackWhenItEmpties) {
    auto& label = Get<LabelEx>("both");
    label.SetText(text::Utf8ToLocal("已登录"));
    EXPECT_EQ(label.accessibleName(), QStringLiteral("已登录"));
    // Emptying the caption brings back the row's spoken name, so the name is worked out again on
    // each SetText.
    label.SetText("");
    EXPECT_EQ(label.accessibleName(), QStringLiteral("链接"));

    auto& button = Get<ButtonEx>("button");
    button.SetCaption("59s");
    EXPECT_EQ(button.accessibleName(), QStringLiteral("59s"));
}

TEST_F(SpokenNameTest, EditBoxIsCalledByItsHintWhateverItHolds) {
    for (const auto& [name, spoken] : {std::pair{"box", "请输入账号"}, {"named box", "搜索"}}) {
        auto& box = Get<EditboxEx>(name);
        // Typed text must not change the name. Both the box and its inner editor keep the row's
        // text, or the row's spoken name where one is given.
        box.SetText("typed");
        // The focus, and with it the screen reader, goes to the inner editor.
        EXPECT_EQ(box.accessibleName(), QString::fromUtf8(spoken)) << name;
        EXPECT_EQ(box.Editor()->accessibleName(), QString::fromUtf8(spoken)) << name;
    }
}

}  // namespace
}  // namespace korvane::ui
