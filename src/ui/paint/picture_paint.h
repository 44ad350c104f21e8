#pragma once

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QSize>

namespace korvane::ui {

// The size in device pixels that `picture` takes in a box of `box` logical pixels: aspect
// ratio kept, by logical size, so a double-resolution picture lays out like the plain one.
QSize FittedPixels(const QImage& picture, QSize box, qreal ratio);

// `picture` scaled smoothly to `pixels`; a null image when either is empty. Any thread.
QImage ScalePicture(const QImage& picture, QSize pixels);

// Draws `picture` into `box` scaled smoothly, aspect ratio kept and centred. `cache` keeps
// the scaled pixmap between paints; it is remade when the target size changes.
void DrawPictureFitted(QPainter& painter, const QRect& box, const QImage& picture, QPixmap& cache,
                       qreal ratio);

}  // namespace korvane::ui
