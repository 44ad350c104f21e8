/*
 * Describes the message window's form as a constexpr table of control entries and names by role
 * the controls its handlers use. Each NameIn pairs a control type with a name from kRows. Bind
 * turns five of those names into references once the window is built. The buttons are only named,
 * because the window looks them up just to connect their clicks.
 */
#pragma once

#include <array>
#include <cstdint>

#include "app/shell/form_table.h"
#include "ui/paint/skin.h"

namespace korvane::app::message_form {

using K = ui::ControlKind;
using E = ui::FormEntry;

// The two mask rows have no position or size. They stay hidden until the window's creation inserts
// one of them into the owner's frame and gives it a rectangle.
inline constexpr std::array kRows = {
    E{.kind = K::Window,
      .name = "窗口EX1",
      .left = 4,
      .top = 4,
      .width = 24,
      .height = 24,
      .spokenName = "消息窗口"},
    E{.kind = K::Label,
      .name = "标签EX1",
      .left = 43,
      .top = 33,
      .width = 136,
      .height = 32,
      .fontSize = 16,
      .colour = ui::colour::kTextStrong,
      .spokenName = "标题"},
    E{.kind = K::Imagebutton,
      .name = "图片按钮EX1",
      .left = 330,
      .top = 34,
      .width = 24,
      .height = 24,
      .picture = ":/assets/close_small.png",
      .spokenName = "关闭",
      .toolTip = "关闭"},
    E{.kind = K::PictureBox,
      .name = "图片框EX1",
      .left = 52,
      .top = 84,
      .width = 45,
      .height = 45,
      .spokenName = "图标"},
    E{.kind = K::Label,
      .name = "标签EX2",
      .left = 108,
      .top = 71,
      .width = 241,
      .height = 72,
      .fontSize = 14,
      .colour = ui::colour::kTextStrong,
      .spokenName = "内容"},
    E{.kind = K::Button,
      .name = "按钮EX1",
      .left = 200,
      .top = 150,
      .width = 70,
      .height = 28,
      .text = "确定"},
    E{.kind = K::Button,
      .name = "按钮EX2",
      .left = 280,
      .top = 150,
      .width = 70,
      .height = 28,
      .text = "取消",
      .secondaryLook = true},
    E{.kind = K::Label, .name = "标签_遮罩", .hidden = true, .spokenName = "遮罩"},
    E{.kind = K::Filter, .name = "滤镜_遮罩", .hidden = true, .spokenName = "遮罩"},
};

// The message window: icon, title, text, OK, Cancel and close, and the two mask controls that
// its creation moves over the owner window.
inline constexpr FormTable kForm{.width = 389, .height = 215, .rows = kRows};

// The controls the window's handlers use, by their roles.
inline constexpr auto kTitle = ui::NameIn<ui::LabelEx>(kRows, "标签EX1");
inline constexpr auto kText = ui::NameIn<ui::LabelEx>(kRows, "标签EX2");
inline constexpr auto kIcon = ui::NameIn<ui::PictureBoxEx>(kRows, "图片框EX1");
// The OK, Cancel and close buttons are absent from Controls; the constructor finds them once, to
// connect their clicks to the handlers.
inline constexpr auto kOkButton = ui::NameIn<ui::ButtonEx>(kRows, "按钮EX1");
inline constexpr auto kCancelButton = ui::NameIn<ui::ButtonEx>(kRows, "按钮EX2");
inline constexpr auto kCloseButton = ui::NameIn<ui::ImagebuttonEx>(kRows, "图片按钮EX1");
inline constexpr auto kMaskLabel = ui::NameIn<ui::LabelEx>(kRows, "标签_遮罩");
inline constexpr auto kMaskFilter = ui::NameIn<ui::FilterEx>(kRows, "滤镜_遮罩");

// The controls the window's handlers use, bound once the form is built.
struct Controls {
    ui::LabelEx& title;
    ui::LabelEx& text;
    ui::PictureBoxEx& icon;
    ui::LabelEx& maskLabel;
    ui::FilterEx& maskFilter;
};
Controls Bind(const QObject& window);

}  // namespace korvane::app::message_form
