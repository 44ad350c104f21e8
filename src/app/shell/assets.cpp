#include "app/shell/assets.h"

#include <QPixmap>
#include <QString>
#include <QtGlobal>

// The resource lives in a static library, so nothing would pull it in by itself.
static void InitAssetsResource() {
    Q_INIT_RESOURCE(assets);
}

namespace korvane::app {

void LoadAssets() {
    static const bool loaded = [] {
        InitAssetsResource();
        return true;
    }();
    (void)loaded;
}

std::vector<QString> ApplicationIconPaths() {
    // The small sizes are a bolder drawing, not a scaled-down copy, so each is added. Every
    // size goes to the window manager with each window; 512 would only add a megabyte to that.
    std::vector<QString> paths;
    for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
        paths.push_back(QStringLiteral(":/assets/icon/%1x%1/korvane.png").arg(side));
    }
    return paths;
}

QIcon ApplicationIcon(ui::PictureBatch& pictures) {
    QIcon icon;
    for (const QString& path : ApplicationIconPaths()) {
        const QImage picture = pictures.Get(path);
        if (!picture.isNull()) {
            icon.addPixmap(QPixmap::fromImage(picture));
        }
    }
    return icon;
}

QIcon ApplicationIcon() {
    LoadAssets();
    ui::PictureBatch pictures(ApplicationIconPaths(), 1.0);
    return ApplicationIcon(pictures);
}

}  // namespace korvane::app
