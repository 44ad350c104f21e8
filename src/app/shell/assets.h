#pragma once

#include <QIcon>

namespace korvane::app {

// Makes the embedded pictures (":/assets/...") readable; safe to call more than once.
void LoadAssets();

// The icon for the windows and the taskbar: the Korvane icon's pictures, one per size it was
// drawn for up to 256, at ratio 1.
QIcon ApplicationIcon();

}  // namespace korvane::app
