#pragma once

#include <array>
#include <cstdint>

#include "app/shell/form_table.h"
#include "ui/paint/skin.h"

class QObject;

namespace korvane::ui {
class ButtonEx;
class EditboxEx;
class PictureBoxEx;
class WindowTimer;
}  // namespace korvane::ui

namespace korvane::app::login_form {

using K = ui::ControlKind;
using E = ui::FormEntry;

inline constexpr int kBoxFont = 13;
// Room for the icon drawn over a box's left end.
inline constexpr int kIconIndent = 40;
inline constexpr int kBoxWidth = 216;
inline constexpr int kBoxHeight = 35;
inline constexpr int kCodeBoxWidth = 128;

// The left edges of the two panels' boxes, and the top edge of each row. A row's top follows
// from the one above it, so a new row moves the rows below by itself.
inline constexpr int kRegistrationLeft = 100;
inline constexpr int kAccountTop = 156;
inline constexpr int kPasswordTop = kAccountTop + 44;
inline constexpr int kPasswordAgainTop = kPasswordTop + 44;
inline constexpr int kCodeTop = kPasswordAgainTop + 45;
inline constexpr int kRegisterButtonTop = kCodeTop + 51;

inline constexpr int kSignInLeft = 453;
inline constexpr int kSignInAccountTop = 185;
inline constexpr int kSignInPasswordTop = kSignInAccountTop + 56;
inline constexpr int kSignInButtonTop = kSignInPasswordTop + 56;

// The resting places of the cover's left edge: over the registration panel (the sign-in
// panel open) and moved right (the registration panel open).
inline constexpr int kCoverAtSignIn = 60;
inline constexpr int kCoverAtRegistration = 350;
// Halfway between them: the cover's left edge at or past it leaves the registration panel open.
inline constexpr int kCoverMiddle = (kCoverAtSignIn + kCoverAtRegistration) / 2;

inline constexpr const char* kPersonIcon = ":/assets/icon_person.png";
inline constexpr const char* kLockIcon = ":/assets/icon_lock.png";
inline constexpr const char* kShieldIcon = ":/assets/icon_shield.png";

enum class Masked : bool { No, Yes };

// A hinted edit box of a panel, its top edge at `top`; its icon is the FieldIcon row with the
// same edges.
inline constexpr E FieldBox(const char* name, int left, int top, const char* hint,
                            Masked masked = Masked::No, int width = kBoxWidth) {
    return E{.kind = K::Editbox,
             .name = name,
             .left = left,
             .top = top,
             .width = width,
             .height = kBoxHeight,
             .text = hint,
             .fontSize = kBoxFont,
             .textIndent = kIconIndent,
             .hint = true,
             .masked = masked == Masked::Yes};
}

// The icon drawn over the left end of the box whose top-left corner is (`boxLeft`, `boxTop`);
// clicks pass through it to the box.
inline constexpr E FieldIcon(const char* name, int boxLeft, int boxTop, const char* picture,
                             const char* spokenName) {
    return E{.kind = K::PictureBox,
             .name = name,
             .left = boxLeft + 12,
             .top = boxTop + 7,
             .width = 20,
             .height = 20,
             .picture = picture,
             .clickThrough = true,
             .spokenName = spokenName};
}

// The shadows lie under the cover, the close picture over it.
inline constexpr std::array kRows = {
    E{.kind = K::Window,
      .name = "窗口EX1",
      .left = 8,
      .top = 8,
      .width = 24,
      .height = 24,
      .spokenName = "登录窗口"},

    // Registration panel.
    E{.kind = K::Label,
      .name = "标签EX4",
      .left = kRegistrationLeft + 6,
      .top = kAccountTop - 48,
      .width = 88,
      .height = 36,
      .text = "注册",
      .fontSize = 24,
      .colour = ui::colour::kText},
    FieldBox("编辑框EX3", kRegistrationLeft, kAccountTop, "请输入手机号/邮箱"),
    FieldIcon("图片框EX5", kRegistrationLeft, kAccountTop, kPersonIcon, "账号图标"),
    FieldBox("编辑框EX4", kRegistrationLeft, kPasswordTop, "请输入密码", Masked::Yes),
    FieldIcon("图片框EX9", kRegistrationLeft, kPasswordTop, kLockIcon, "密码图标"),
    FieldBox("编辑框EX6", kRegistrationLeft, kPasswordAgainTop, "请再次输入密码", Masked::Yes),
    FieldIcon("图片框EX6", kRegistrationLeft, kPasswordAgainTop, kLockIcon, "密码图标"),
    FieldBox("编辑框EX5", kRegistrationLeft, kCodeTop, "验证码", Masked::No, kCodeBoxWidth),
    FieldIcon("图片框EX7", kRegistrationLeft, kCodeTop, kShieldIcon, "验证码图标"),
    E{.kind = K::Button,
      .name = "按钮EX4",
      .left = kRegistrationLeft + kCodeBoxWidth + 8,
      .top = kCodeTop + 5,
      .width = 80,
      .height = 25,
      .text = "获取验证码"},
    E{.kind = K::Button,
      .name = "按钮EX1",
      .left = kRegistrationLeft + 37,
      .top = kRegisterButtonTop,
      .width = 141,
      .height = 35,
      .text = "注册"},
    E{.kind = K::Label,
      .name = "标签EX3",
      .left = kRegistrationLeft + kBoxWidth - 58,
      .top = kRegisterButtonTop + 42,
      .width = 58,
      .height = 20,
      .text = "立即登录",
      .fontSize = 12,
      .colour = ui::colour::kLink},

    // Sign-in panel.
    E{.kind = K::PictureBox,
      .name = "图片框EX2",
      .left = 400,
      .top = 88,
      .width = 248,
      .height = 103,
      .picture = ":/assets/banner.png",
      .spokenName = "Korvane 安全 · 高速 · 随处可达"},
    FieldBox("编辑框EX1", kSignInLeft, kSignInAccountTop, "请输入账号"),
    FieldIcon("图片框EX3", kSignInLeft, kSignInAccountTop, kPersonIcon, "账号图标"),
    FieldBox("编辑框EX2", kSignInLeft, kSignInPasswordTop, "请输入密码", Masked::Yes),
    FieldIcon("图片框EX4", kSignInLeft, kSignInPasswordTop, kLockIcon, "密码图标"),
    E{.kind = K::Button,
      .name = "按钮EX3",
      .left = kSignInLeft + 37,
      .top = kSignInButtonTop,
      .width = 141,
      .height = 35,
      .text = "登录"},
    E{.kind = K::Label,
      .name = "标签EX1",
      .left = kSignInLeft,
      .top = kSignInButtonTop + 69,
      .width = 58,
      .height = 20,
      .text = "注册账号",
      .fontSize = 12,
      .colour = ui::colour::kLink},
    E{.kind = K::Label,
      .name = "标签EX2",
      .left = kSignInLeft + kBoxWidth - 58,
      .top = kSignInButtonTop + 69,
      .width = 58,
      .height = 20,
      .text = "忘记密码",
      .fontSize = 12,
      .colour = ui::colour::kTextSecondary},

    // Shared.
    E{.kind = K::PictureBox,
      .name = "图片框_左阴影",
      .left = 294,
      .top = 60,
      .width = 80,
      .height = 350,
      .picture = ":/assets/shadow_left.png",
      .spokenName = "阴影"},
    E{.kind = K::PictureBox,
      .name = "图片框_右阴影",
      .left = 374,
      .top = 60,
      .width = 80,
      .height = 350,
      .picture = ":/assets/shadow_right.png",
      .spokenName = "阴影"},
    E{.kind = K::PictureBox,
      .name = "图片框EX1",
      .left = kCoverAtSignIn,
      .top = 60,
      .width = 350,
      .height = 350,
      .picture = ":/assets/illustration.png",
      .spokenName = "插图"},
    E{.kind = K::PictureBox,
      .name = "图片框EX8",
      .left = 640,
      .top = 72,
      .width = 32,
      .height = 24,
      .picture = ":/assets/close.png",
      .spokenName = "关闭",
      .toolTip = "关闭"},
    E{.kind = K::Timer, .name = "时钟1"},
};

// The login window: registration panel on the left, sign-in panel on the right, the cover
// over the registration panel.
inline constexpr FormTable kForm{.width = 760, .height = 470, .rows = kRows};

// The controls the window's handlers use, by their roles.
inline constexpr auto kSignInAccountBox = ui::NameIn<ui::EditboxEx>(kRows, "编辑框EX1");
inline constexpr auto kSignInPasswordBox = ui::NameIn<ui::EditboxEx>(kRows, "编辑框EX2");
inline constexpr auto kAccountBox = ui::NameIn<ui::EditboxEx>(kRows, "编辑框EX3");
inline constexpr auto kPasswordBox = ui::NameIn<ui::EditboxEx>(kRows, "编辑框EX4");
inline constexpr auto kPasswordAgainBox = ui::NameIn<ui::EditboxEx>(kRows, "编辑框EX6");
inline constexpr auto kCodeBox = ui::NameIn<ui::EditboxEx>(kRows, "编辑框EX5");
inline constexpr auto kSignInButton = ui::NameIn<ui::ButtonEx>(kRows, "按钮EX3");
inline constexpr auto kRegisterButton = ui::NameIn<ui::ButtonEx>(kRows, "按钮EX1");
inline constexpr auto kCodeButton = ui::NameIn<ui::ButtonEx>(kRows, "按钮EX4");
inline constexpr auto kCountdownTimer = ui::NameIn<ui::WindowTimer>(kRows, "时钟1");
inline constexpr auto kRegistrationLink = ui::NameIn<ui::LabelEx>(kRows, "标签EX1");
inline constexpr auto kSignInLink = ui::NameIn<ui::LabelEx>(kRows, "标签EX3");
inline constexpr auto kCover = ui::NameIn<ui::PictureBoxEx>(kRows, "图片框EX1");
inline constexpr auto kClosePicture = ui::NameIn<ui::PictureBoxEx>(kRows, "图片框EX8");

// The boxes of each panel, top to bottom: the order Tab walks them in.
inline constexpr std::array kSignInBoxes = {kSignInAccountBox, kSignInPasswordBox};
inline constexpr std::array kRegistrationBoxes = {kAccountBox, kPasswordBox, kPasswordAgainBox,
                                                  kCodeBox};

// The controls the login window's own handlers use, bound once the form is built.
struct Controls {
    ui::EditboxEx& signInAccountBox;
    ui::EditboxEx& signInPasswordBox;
    ui::PictureBoxEx& cover;
    std::array<ui::EditboxEx*, kSignInBoxes.size()> signInBoxes;
    std::array<ui::EditboxEx*, kRegistrationBoxes.size()> registrationBoxes;
};
Controls Bind(const QObject& window);

// The controls the registration panel's handlers use.
struct RegistrationControls {
    ui::EditboxEx& accountBox;
    ui::EditboxEx& passwordBox;
    ui::EditboxEx& passwordAgainBox;
    ui::EditboxEx& codeBox;
    ui::ButtonEx& registerButton;
    ui::ButtonEx& codeButton;
    ui::WindowTimer& countdownTimer;
};
RegistrationControls BindRegistration(const QObject& window);

}  // namespace korvane::app::login_form
