/*
 * Decodes a fixed set of pictures on one thread started by the constructor, and makes box-fitted
 * copies for paths given a box. The first Get or Fitted, or the destructor, calls Finish, which
 * joins that thread. Only after the join are the maps read on the calling thread. When no thread
 * can be started, Finish decodes inline instead.
 */
#include "ui/paint/picture_batch.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "ui/paint/picture.h"
#include "ui/paint/picture_paint.h"

namespace korvane::ui {

PictureBatch::PictureBatch(std::vector<QString> paths, qreal ratio, std::map<QString, QSize> boxes)
    : paths_(std::move(paths)), ratio_(ratio), boxes_(std::move(boxes)) {
    // Sorting and then dropping duplicates means each path is decoded once.
    std::sort(paths_.begin(), paths_.end());
    paths_.erase(std::unique(paths_.begin(), paths_.end()), paths_.end());
    try {
        // Started last, once every member the thread reads is set. The lambda holds this, so the
        // join in Finish must happen before the object goes away.
        worker_ = std::thread([this] { Decode(); });
    } catch (const std::system_error&) {
        // No thread: Get decodes on the caller's.
    }
}

PictureBatch::~PictureBatch() {
    Finish();
}

void PictureBatch::Decode() {
    for (const QString& path : paths_) {
        const QImage picture = LoadPicture(path, ratio_);
        const auto box = boxes_.find(path);
        // The fitted copy's pixel size is the FittedPixels value DrawPictureFitted computes for
        // the same box and ratio.
        if (box != boxes_.end() && !picture.isNull() && !box->second.isEmpty()) {
            QImage fitted = ScalePicture(picture, FittedPixels(picture, box->second, ratio_));
            fitted.setDevicePixelRatio(ratio_);
            fitted_.emplace(path, std::move(fitted));
        }
        pictures_.emplace(path, picture);
    }
}

void PictureBatch::Finish() {
    if (finished_) {
        return;
    }
    // Set before joining, so a later call neither joins nor decodes again.
    finished_ = true;
    // Joining is what hands the images over: nothing is read before it.
    if (worker_.joinable()) {
        worker_.join();
    } else {
        Decode();
    }
}

QImage PictureBatch::Get(const QString& path) {
    Finish();
    const auto found = pictures_.find(path);
    return found != pictures_.end() ? found->second : QImage();
}

QImage PictureBatch::Fitted(const QString& path) {
    Finish();
    const auto found = fitted_.find(path);
    return found != fitted_.end() ? found->second : QImage();
}

}  // namespace korvane::ui
