/*
 * Holds a caption and draws it either wrapped over several lines or, in elide-middle mode, on one
 * line shortened in the middle with the full text as its tooltip. Each setter that can change the
 * drawn width runs UpdateElision again, and so do resizes, so the tooltip keeps up with what fits.
 * Presses are taken only while clicked() has a receiver, and connecting one also sets a
 * pointing-hand cursor.
 */
#include "ui/controls/label_ex.h"

#include <QFontMetrics>
#include <QMetaMethod>
#include <QPainter>

#include "ui/paint/skin.h"
#include "ui/paint/text_bridge.h"

namespace korvane::ui {

LabelEx::LabelEx(QWidget* parent) : PressableControl(parent), colour_(colour::kText) {
    setAttribute(Qt::WA_Hover);
}

void LabelEx::SetText(const std::string& clientText) {
    SetTextQ(ToQString(clientText));
}

std::string LabelEx::Text() const {
    return FromQString(text_);
}

void LabelEx::SetTextQ(const QString& text) {
    text_ = text;
    // CaptionChanged lets the base class name the label to screen readers by its text.
    CaptionChanged(text_);
    UpdateElision();
    update();
}

void LabelEx::SetFontFamily(const std::string& clientFamily) {
    family_ = ToQString(clientFamily);
    UpdateElision();
    update();
}

void LabelEx::SetFontPixelSize(int pixels) {
    // A size of zero or less falls back to 14 pixels.
    pixelSize_ = pixels > 0 ? pixels : 14;
    UpdateElision();
    update();
}

void LabelEx::SetColour(std::uint32_t argb) {
    colour_ = argb;
    update();
}

void LabelEx::SetBackground(std::uint32_t argb) {
    background_ = argb;
    update();
}

void LabelEx::SetAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void LabelEx::SetElideMiddle(bool elide) {
    elideMiddle_ = elide;
    UpdateElision();
    update();
}

QString LabelEx::ShownText() const {
    if (!elideMiddle_) {
        return text_;
    }
    // Elides against the current width with the same font that paint uses. Example: a long address
    // in a 100-pixel label keeps its start and its end, with an ellipsis between them.
    return QFontMetrics(SkinFont(pixelSize_, family_)).elidedText(text_, Qt::ElideMiddle, width());
}

void LabelEx::UpdateElision() {
    if (elideMiddle_) {
        // The tooltip is set only when the text is shortened, and cleared otherwise, so a tooltip
        // left from an earlier, narrower width does not remain.
        setToolTip(ShownText() != text_ ? text_ : QString());
    }
}

void LabelEx::resizeEvent(QResizeEvent* event) {
    UpdateElision();
    PressableControl::resizeEvent(event);
}

void LabelEx::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (qAlpha(background_) != 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(FromArgb(background_));
        painter.drawRect(rect());
    }
    if (text_.isEmpty()) {
        return;
    }
    painter.setFont(SkinFont(pixelSize_, family_));
    painter.setPen(FromArgb(colour_));
    if (elideMiddle_) {
        painter.drawText(rect(), static_cast<int>(alignment_) | Qt::TextSingleLine, ShownText());
        return;
    }
    // A word longer than the label (an e-mail address) is broken anywhere rather than cut.
    int flags = static_cast<int>(alignment_) | Qt::TextWordWrap;
    // If word wrapping still leaves a line wider than the label, the text switches to breaking
    // between any two characters.
    if (painter.boundingRect(rect(), flags, text_).width() > width()) {
        flags = static_cast<int>(alignment_) | Qt::TextWrapAnywhere;
    }
    painter.drawText(rect(), flags, text_);
}

bool LabelEx::TakesPress() const {
    // The connection is checked on every call, so once all receivers disconnect, presses pass
    // through again.
    return isSignalConnected(QMetaMethod::fromSignal(&LabelEx::clicked));
}

void LabelEx::connectNotify(const QMetaMethod& signal) {
    if (signal == QMetaMethod::fromSignal(&LabelEx::clicked)) {
        setCursor(Qt::PointingHandCursor);
    }
    PressableControl::connectNotify(signal);
}

}  // namespace korvane::ui
