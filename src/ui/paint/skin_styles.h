#pragma once

#include <cstdint>

#include "ui/paint/skin.h"

namespace korvane::ui {

// A control's colours in one state, ARGB; a part whose alpha is 0 is not drawn.
struct StateColours {
    std::uint32_t fill = 0;
    std::uint32_t border = 0;
    std::uint32_t text = 0;
};

// A control a person presses: its colours in each state, the first that holds winning. A press
// the pointer has left (or that came with no pointer over the control, as a touch does) is
// `pressedAway`.
struct PressableStyle {
    StateColours normal;
    StateColours hover;
    StateColours pressed;
    StateColours pressedAway;
    StateColours disabled;

    constexpr const StateColours& For(bool enabled, bool isPressed, bool hovered) const {
        if (!enabled) {
            return disabled;
        }
        if (isPressed) {
            return hovered ? pressed : pressedAway;
        }
        return hovered ? hover : normal;
    }
};

// An edit box: its field when idle, under the pointer and holding the focus; the hint's
// colour; the selection's fill and text.
struct EditboxStyle {
    StateColours normal;
    StateColours hover;
    StateColours focused;
    std::uint32_t hint = 0;
    std::uint32_t selection = 0;
    std::uint32_t selectionText = 0;
};

// A navigation entry: the plate under it, plain or selected, and the bar beside the selected
// one.
struct NavigationStyle {
    PressableStyle plate;
    PressableStyle selectedPlate;
    std::uint32_t bar = 0;
};

// A tab strip: the hairline under the tabs and the captions' colours.
struct TabStripStyle {
    std::uint32_t hairline = 0;
    std::uint32_t caption = 0;
    std::uint32_t hoveredCaption = 0;
    std::uint32_t currentCaption = 0;
};

// A veil over a window: dark for effect 0, light for any other.
struct VeilStyle {
    std::uint32_t dark = 0;
    std::uint32_t light = 0;
};

// The hairline around a window's surface, rounded with a shadow or square without one.
struct WindowEdgeStyle {
    std::uint32_t rounded = 0;
    std::uint32_t square = 0;
};

// `argb` with its alpha replaced.
constexpr std::uint32_t WithAlpha(std::uint32_t argb, std::uint8_t alpha) {
    return (argb & 0x00FFFFFFu) | (std::uint32_t{alpha} << 24);
}

// Every control's look: a new look for a control is a change here alone.
namespace style {

inline constexpr PressableStyle kPrimaryButton = {
    .normal = {.fill = colour::kPrimary, .text = colour::kOnPrimary},
    .hover = {.fill = colour::kPrimaryHover, .text = colour::kOnPrimary},
    .pressed = {.fill = colour::kPrimaryPressed, .text = colour::kOnPrimary},
    .pressedAway = {.fill = colour::kPrimaryPressed, .text = colour::kOnPrimary},
    .disabled = {.fill = 0xFFB9C3D1, .text = colour::kOnPrimary},
};

inline constexpr PressableStyle kSecondaryButton = {
    .normal = {.fill = colour::kWindow, .border = colour::kBorder, .text = colour::kText},
    .hover = {.fill = 0xFFF2F8FF, .border = colour::kPrimary, .text = colour::kPrimary},
    .pressed = {.fill = 0xFFE8F4FF, .border = colour::kPrimary, .text = colour::kPrimary},
    .pressedAway = {.fill = 0xFFE8F4FF, .border = colour::kBorder, .text = colour::kText},
    .disabled = {.fill = colour::kWindow, .border = colour::kBorder, .text = colour::kTextMuted},
};

inline constexpr EditboxStyle kEditbox = {
    .normal = {.fill = colour::kFieldBackground, .border = colour::kBorder},
    .hover = {.fill = colour::kFieldBackground, .border = 0xFFC0C6D2},
    .focused = {.fill = colour::kWindow, .border = colour::kPrimary},
    .hint = colour::kHint,
    .selection = colour::kPrimary,
    .selectionText = colour::kOnPrimary,
};

// A soft plate behind an image, as flat toolbar buttons have.
inline constexpr PressableStyle kImageButton = {
    .normal = {},
    .hover = {.fill = WithAlpha(colour::kShadowTint, 18)},
    .pressed = {.fill = WithAlpha(colour::kShadowTint, 34)},
    .pressedAway = {.fill = WithAlpha(colour::kShadowTint, 34)},
    .disabled = {},
};

inline constexpr NavigationStyle kNavigation = {
    .plate = {.normal = {},
              .hover = {.fill = WithAlpha(colour::kShadowTint, 10)},
              .pressed = {.fill = WithAlpha(colour::kShadowTint, 20)},
              .pressedAway = {.fill = WithAlpha(colour::kShadowTint, 20)},
              .disabled = {}},
    .selectedPlate = {.normal = {.fill = WithAlpha(colour::kAccent, 24)},
                      .hover = {.fill = WithAlpha(colour::kAccent, 24)},
                      .pressed = {.fill = WithAlpha(colour::kAccent, 40)},
                      .pressedAway = {.fill = WithAlpha(colour::kAccent, 40)},
                      .disabled = {}},
    .bar = colour::kAccent,
};

inline constexpr TabStripStyle kTabStrip = {
    .hairline = 0xFFEEF0F5,
    .caption = colour::kTextMuted,
    .hoveredCaption = colour::kText,
    .currentCaption = colour::kAccent,
};

inline constexpr VeilStyle kVeil = {.dark = 0x6E0C1428, .light = 0xAAFFFFFF};

inline constexpr WindowEdgeStyle kWindowEdge = {.rounded = 0x12000000, .square = 0x28000000};

}  // namespace style

}  // namespace korvane::ui
