#pragma once

#include <QIcon>
#include <QString>
#include <vector>

#include "ui/picture_batch.h"

namespace korvane::app {

// Makes the embedded pictures (":/assets/...") readable; safe to call more than once.
void LoadAssets();

// The pictures of the Korvane icon, one per size it was drawn for up to 256, at ratio 1.
std::vector<QString> ApplicationIconPaths();
// The icon for the windows and the taskbar, from those pictures.
QIcon ApplicationIcon(ui::PictureBatch& pictures);
QIcon ApplicationIcon();

}  // namespace korvane::app
