#pragma once

#include <QString>
#include <string>

namespace korvane::ui {

// The platform's message box: caption "信息：", one OK button, no icon, application-modal,
// no owner widget, but transient for the window it belongs to (the active one, else the
// client's shown window). `clientText` is client text. Returns when the user has closed it.
void ShowSystemMessageBox(const std::string& clientText);

// What the box shows of a text: at most this many characters and lines, then "…". A box
// larger than the screen cannot be read, and laying out a whole 1 MiB reply froze the window.
inline constexpr qsizetype kSystemBoxMaxChars = 2000;
inline constexpr qsizetype kSystemBoxMaxLines = 40;
QString SystemBoxText(const std::string& clientText);

}  // namespace korvane::ui
