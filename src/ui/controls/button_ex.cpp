/*
 * Draws a rounded button whose border, fill and caption colours come from its style for the
 * enabled, pressed and hovered state. Clicks come from PressableControl through OnClick to Click,
 * which emits clicked() only while the button is enabled.
 */
#include "ui/controls/button_ex.h"

#include <QEvent>
#include <QPainter>

#include "ui/paint/skin.h"
#include "ui/paint/skin_styles.h"
#include "ui/paint/text_bridge.h"

namespace korvane::ui {

ButtonEx::ButtonEx(QWidget* parent) : PressableControl(parent) {
    setCursor(Qt::PointingHandCursor);
}

void ButtonEx::SetCaption(const std::string& clientText) {
    SetCaptionQ(ToQString(clientText));
}

std::string ButtonEx::Caption() const {
    return FromQString(caption_);
}

void ButtonEx::SetCaptionQ(const QString& caption) {
    caption_ = caption;
    // Passes the caption to Control, which then uses it as the spoken name.
    CaptionChanged(caption_);
    update();
}

void ButtonEx::SetFontPixelSize(int pixels) {
    // A pixel size of zero or less falls back to 14.
    pixelSize_ = pixels > 0 ? pixels : 14;
    update();
}

void ButtonEx::SetLook(Look look) {
    look_ = look;
    style_ = look == Look::Primary ? &style::kPrimaryButton : &style::kSecondaryButton;
    update();
}

void ButtonEx::Click() {
    if (isEnabled()) {
        emit clicked();
    }
}

void ButtonEx::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel border on whole pixels, inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const StateColours& colours = style_->For(isEnabled(), Pressed(), Hovered());
    const QColor border = FromArgb(colours.border);
    // A fully transparent border colour draws no outline at all.
    painter.setPen(border.alpha() != 0 ? QPen(border, 1) : QPen(Qt::NoPen));
    painter.setBrush(FromArgb(colours.fill));
    painter.drawRoundedRect(box, kControlRadius, kControlRadius);

    painter.setFont(SkinFont(pixelSize_));
    painter.setPen(FromArgb(colours.text));
    painter.drawText(rect(), Qt::AlignCenter, caption_);
}

void ButtonEx::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        ForgetPress();
        // The pointing hand appears only while the button can be clicked.
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
    PressableControl::changeEvent(event);
}

}  // namespace korvane::ui
