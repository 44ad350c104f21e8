/*
 * Shows a picture fitted into the box and caches the scaled pixmap. It takes presses only while
 * clicked() is connected, and connecting clicked() also gives the box a pointing-hand cursor.
 */
#include "ui/controls/picture_box_ex.h"

#include <QMetaMethod>
#include <QPainter>

#include "ui/paint/picture.h"
#include "ui/paint/picture_paint.h"

namespace korvane::ui {

PictureBoxEx::PictureBoxEx(QWidget* parent) : PressableControl(parent) {}

void PictureBoxEx::SetPicture(const QImage& picture, const QImage& fitted) {
    picture_ = picture;
    // A null fitted image leaves scaled_ empty, so the paint scales from picture_. Otherwise the
    // image's pixel ratio is copied, so the pixmap keeps the logical size it was made for.
    scaled_ = fitted.isNull() ? QPixmap() : QPixmap::fromImage(fitted);
    if (!scaled_.isNull()) {
        scaled_.setDevicePixelRatio(fitted.devicePixelRatio());
    }
    update();
}

void PictureBoxEx::SetPicturePath(const QString& path) {
    SetPicture(LoadPicture(path));
}

void PictureBoxEx::paintEvent(QPaintEvent*) {
    // An empty box paints nothing, so whatever lies below it shows through.
    if (picture_.isNull()) {
        return;
    }
    QPainter painter(this);
    DrawPictureFitted(painter, rect(), picture_, scaled_, devicePixelRatioF());
}

bool PictureBoxEx::TakesPress() const {
    return isSignalConnected(QMetaMethod::fromSignal(&PictureBoxEx::clicked));
}

void PictureBoxEx::connectNotify(const QMetaMethod& signal) {
    if (signal == QMetaMethod::fromSignal(&PictureBoxEx::clicked)) {
        setCursor(Qt::PointingHandCursor);
    }
    PressableControl::connectNotify(signal);
}

}  // namespace korvane::ui
