#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>

namespace korvane::ui {

// The palette of the skin, ARGB: every colour a control or a form uses, by its role. The
// controls' looks, made of these, are in skin_styles.h.
namespace colour {
inline constexpr std::uint32_t kPrimary = 0xFF1D9BFB;
inline constexpr std::uint32_t kPrimaryHover = 0xFF43ACFC;
inline constexpr std::uint32_t kPrimaryPressed = 0xFF0F86E0;
inline constexpr std::uint32_t kAccent = 0xFF4A4FEA;
inline constexpr std::uint32_t kLink = kPrimary;
inline constexpr std::uint32_t kLinkHover = 0xFF026CFA;
inline constexpr std::uint32_t kText = 0xFF333333;
inline constexpr std::uint32_t kTextStrong = 0xFF242424;
inline constexpr std::uint32_t kTextSecondary = 0xFF8A8787;
inline constexpr std::uint32_t kTextMuted = 0xFFA0A0A0;
// An edit box's hint: clearly quieter than typed text, still readable on a field.
inline constexpr std::uint32_t kHint = 0xFF8C93A1;
inline constexpr std::uint32_t kCard = 0xFFF5F6FA;
inline constexpr std::uint32_t kBorder = 0xFFDCDFE6;
inline constexpr std::uint32_t kFieldBackground = 0xFFF7F8FA;
inline constexpr std::uint32_t kTrack = 0xFFEDEFF5;
inline constexpr std::uint32_t kWindow = 0xFFFFFFFF;
// Text and marks on a primary fill.
inline constexpr std::uint32_t kOnPrimary = 0xFFFFFFFF;
// Shadows and plates are tinted slightly blue, so they match the skin rather than look like soot.
inline constexpr std::uint32_t kShadowTint = 0xFF101C40;
}  // namespace colour

// Corner radius of a window and of the controls on it, in pixels.
inline constexpr int kWindowRadius = 12;
inline constexpr int kControlRadius = 6;

QColor FromArgb(std::uint32_t argb);
std::uint32_t ToArgb(const QColor& colour);

// The skin's font at a pixel size: "微软雅黑" first, then the installed CJK fonts. `family`
// (UTF-8) replaces the first choice when not empty.
QFont SkinFont(int pixelSize, const QString& family = {});

// The application's default font takes the skin's families at the platform's default size.
// The platform's default family is no installed font but a generic name ("Sans Serif"), and
// resolving it had the font system rank every installed font, at the first control made.
void UseSkinFamiliesByDefault();

}  // namespace korvane::ui
