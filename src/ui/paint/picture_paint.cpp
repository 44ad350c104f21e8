/*
 * Fits pictures into logical boxes with aspect ratio kept. FittedSize works from the picture's
 * device-independent size, and Pixels rounds that to device pixels. ScalePicture halves repeatedly
 * before one last smooth scale. DrawPictureFitted chains these with a pixmap cache the caller owns
 * and centres the result.
 */
#include "ui/paint/picture_paint.h"

#include <cmath>

namespace korvane::ui {

namespace {

QSize FittedSize(const QImage& picture, QSize box) {
    return picture.deviceIndependentSize().toSize().scaled(box, Qt::KeepAspectRatio);
}

// Rounds to nearest: 101 by 51 logical at ratio 1.5 gives 152 by 77.
QSize Pixels(QSize size, qreal ratio) {
    return {static_cast<int>(std::lround(size.width() * ratio)),
            static_cast<int>(std::lround(size.height() * ratio))};
}

}  // namespace

QSize FittedPixels(const QImage& picture, QSize box, qreal ratio) {
    return Pixels(FittedSize(picture, box), ratio);
}

QImage ScalePicture(const QImage& picture, QSize pixels) {
    if (picture.isNull() || pixels.isEmpty()) {
        return {};
    }
    // Repeated halving keeps large reductions (407 to 350, 200 to 22) free of aliasing.
    QImage step = picture;
    // Both axes must allow another halving. 1000 wide to 120 goes 500, 250, 125, and the final
    // smooth scale then makes 120.
    while (step.width() >= 2 * pixels.width() && step.height() >= 2 * pixels.height()) {
        step = step.scaled(step.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return step.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void DrawPictureFitted(QPainter& painter, const QRect& box, const QImage& picture, QPixmap& cache,
                       qreal ratio) {
    if (picture.isNull() || box.isEmpty()) {
        return;
    }
    const QSize fitted = FittedSize(picture, box.size());
    const QSize pixels = Pixels(fitted, ratio);
    // The cache is compared by pixel size alone, so a caller that shows another picture of the
    // same size must clear it first.
    if (cache.isNull() || cache.size() != pixels) {
        cache = QPixmap::fromImage(ScalePicture(picture, pixels));
        cache.setDevicePixelRatio(ratio);
    }
    // Centring is done in logical units with integer division: a box 100 wide holding a fitted
    // width of 67 starts 16 in.
    const QPoint target(box.left() + (box.width() - fitted.width()) / 2,
                        box.top() + (box.height() - fitted.height()) / 2);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, cache);
}

}  // namespace korvane::ui
