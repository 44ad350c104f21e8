/*
 * Paints one colour over its whole rectangle and accepts mouse presses and releases, so the
 * widgets beneath never get them. The corners are rounded only when the overlay exactly covers the
 * surface of a form window that has a shadow margin.
 */
#include "ui/controls/filter_ex.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/paint/skin.h"
#include "ui/paint/skin_styles.h"
#include "ui/window/form_window.h"

namespace korvane::ui {

FilterEx::FilterEx(QWidget* parent) : Control(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void FilterEx::SetEffect(int effect) {
    effect_ = effect;
    update();
}

void FilterEx::SetLayer(int layer) {
    layer_ = layer;
    // Raising on each call with a layer of 1 or more brings the overlay back above controls added
    // since the last call.
    if (layer_ >= 1) {
        raise();
    }
}

void FilterEx::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(FromArgb(effect_ == 0 ? look_.dark : look_.light));
    // Rounded where the veil meets the window's own rounded corners.
    const auto* form = qobject_cast<const FormWindow*>(window());
    const bool full = form != nullptr && form->ShadowMargin() > 0 &&
                      parentWidget() == form->Surface() && geometry() == parentWidget()->rect();
    const qreal radius = full ? kWindowRadius : 0;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

void FilterEx::mousePressEvent(QMouseEvent* event) {
    // Accepting keeps the press from passing on to the parent, which is where an ignored mouse
    // event would go.
    event->accept();
}

void FilterEx::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

}  // namespace korvane::ui
