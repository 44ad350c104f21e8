/*
 * Draws a picture button: first a pill-shaped plate in the style's colour for the current hover
 * and press state, then the image fitted into the widget. Clicks arrive through PressableControl's
 * OnClick.
 */
#include "ui/controls/imagebutton_ex.h"

#include <QPainter>
#include <algorithm>

#include "ui/paint/picture.h"
#include "ui/paint/picture_paint.h"
#include "ui/paint/skin.h"
#include "ui/paint/skin_styles.h"

namespace korvane::ui {

ImagebuttonEx::ImagebuttonEx(QWidget* parent) : PressableControl(parent) {
    setCursor(Qt::PointingHandCursor);
}

void ImagebuttonEx::SetImage(const QImage& image) {
    image_ = image;
    // Dropping the cached pixmap makes the next paint scale again from the new image.
    scaled_ = QPixmap();
    update();
}

void ImagebuttonEx::SetImagePath(const QString& path) {
    SetImage(LoadPicture(path));
}

void ImagebuttonEx::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor plateFill = FromArgb(look_.For(true, Pressed(), Hovered()).fill);
    // The plate is skipped when the style's colour for this state is fully transparent.
    if (plateFill.alpha() != 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(plateFill);
        const QRectF plate = QRectF(rect()).adjusted(-0.5, -0.5, 0.5, 0.5);
        // A radius of half the shorter side makes the plate a pill, or a circle when the button is
        // square.
        const qreal radius = std::min(plate.width(), plate.height()) / 2;
        painter.drawRoundedRect(plate, radius, radius);
    }
    if (Pressed()) {
        // A pressed button draws its picture one pixel lower.
        painter.translate(0, 1);
    }
    DrawPictureFitted(painter, rect(), image_, scaled_, devicePixelRatioF());
}

}  // namespace korvane::ui
