/*
 * Paints SuperbuttonEx; clicks come from PressableControl, which calls OnClick and so emits
 * clicked. The icon is kept as a QImage, and scaled_ caches it at the drawn size.
 * DrawPictureFitted refills that cache when it is empty, so SetIcon empties it. Both caption
 * setters store through SetCaptionQ. The plate's fill is chosen from look_ by the selected,
 * pressed and hovered state.
 */
#include "ui/controls/superbutton_ex.h"

#include <QPainter>
#include <algorithm>

#include "ui/paint/picture.h"
#include "ui/paint/picture_paint.h"
#include "ui/paint/skin.h"
#include "ui/paint/skin_styles.h"
#include "ui/paint/text_bridge.h"

namespace korvane::ui {

SuperbuttonEx::SuperbuttonEx(QWidget* parent)
    : PressableControl(parent), textColour_(colour::kTextMuted) {
    setCursor(Qt::PointingHandCursor);
}

void SuperbuttonEx::SetIcon(const QImage& icon) {
    icon_ = icon;
    // An emptied cache makes the next paint rescale the new icon rather than reuse the old one.
    scaled_ = QPixmap();
    update();
}

void SuperbuttonEx::SetIconPath(const QString& path) {
    SetIcon(LoadPicture(path));
}

void SuperbuttonEx::SetCaption(const std::string& clientText) {
    SetCaptionQ(ToQString(clientText));
}

std::string SuperbuttonEx::Caption() const {
    return FromQString(caption_);
}

void SuperbuttonEx::SetCaptionQ(const QString& caption) {
    caption_ = caption;
    CaptionChanged(caption_);
    update();
}

void SuperbuttonEx::SetTextColour(std::uint32_t argb) {
    textColour_ = argb;
    update();
}

void SuperbuttonEx::SetSelected(bool selected) {
    selected_ = selected;
    update();
}

void SuperbuttonEx::SetFontPixelSize(int pixels) {
    // Zero or negative sizes fall back to 16 pixels.
    pixelSize_ = pixels > 0 ? pixels : 16;
    update();
}

void SuperbuttonEx::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Insetting the plate 2 pixels at the top and bottom leaves a gap between buttons stacked edge
    // to edge.
    const QRectF plate = QRectF(rect()).adjusted(0, 2, 0, -2);
    painter.setPen(Qt::NoPen);
    const PressableStyle& plateStyle = selected_ ? look_.selectedPlate : look_.plate;
    const QColor plateFill = FromArgb(plateStyle.For(true, Pressed(), Hovered()).fill);
    // A fully transparent fill, as an idle unselected plate may have, skips the drawing.
    if (plateFill.alpha() != 0) {
        painter.setBrush(plateFill);
        painter.drawRoundedRect(plate, 10, 10);
    }
    if (selected_) {
        // The bar at the left edge of the selected entry.
        painter.setBrush(FromArgb(look_.bar));
        // The bar is at most 20 pixels tall. For a 40-pixel button the plate is 36 tall, so the
        // bar is min(20, 28) = 20, placed at y=10.
        const qreal barHeight = std::min<qreal>(20, plate.height() - 8);
        painter.drawRoundedRect(QRectF(0, (height() - barHeight) / 2, 4, barHeight), 2, 2);
    }

    // The icon is at most 22 pixels and 8 less than the height, so a 26-pixel-high button gets an
    // 18-pixel icon at x=32.
    const int iconSide = std::min(22, height() - 8);
    const int iconLeft = 32;
    const QRect iconBox(iconLeft, (height() - iconSide) / 2, iconSide, iconSide);
    DrawPictureFitted(painter, iconBox, icon_, scaled_, devicePixelRatioF());

    QFont font = SkinFont(pixelSize_);
    font.setWeight(selected_ ? QFont::DemiBold : QFont::Normal);
    painter.setFont(font);
    painter.setPen(FromArgb(textColour_));
    // With a 22-pixel icon, iconBox.right() is 53, so text starts at x=69 and keeps 4 pixels clear
    // of the right edge.
    const QRect textBox(iconBox.right() + 16, 0, width() - iconBox.right() - 20, height());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, caption_);
}

}  // namespace korvane::ui
