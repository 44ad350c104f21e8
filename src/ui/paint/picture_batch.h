#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <map>
#include <thread>
#include <vector>

namespace korvane::ui {

// Pictures decoded on a thread of their own while the caller goes on with other work (making
// controls, starting the application): decoding is a good part of what stands between a start
// and the first frame, and the machine has another core for it. The thread touches nothing
// but the files and its own images. Where no thread can be had, the pictures are decoded when
// first asked for.
class PictureBatch {
  public:
    // Decodes each path as LoadPicture(path, ratio) does. A path in `boxes` is also scaled as
    // DrawPictureFitted would draw it into a box of that logical size, so that the first
    // paint does not scale it on the GUI thread.
    PictureBatch(std::vector<QString> paths, qreal ratio, std::map<QString, QSize> boxes = {});
    ~PictureBatch();
    PictureBatch(const PictureBatch&) = delete;
    PictureBatch& operator=(const PictureBatch&) = delete;

    // The picture for a path given to the constructor, once the thread is done (a null image
    // for any other path, or one that did not decode). GUI thread, or whichever made the batch.
    QImage Get(const QString& path);
    // The picture scaled for its box, as Get; a null image for a path given no box.
    QImage Fitted(const QString& path);

  private:
    void Decode();
    void Finish();

    std::vector<QString> paths_;
    qreal ratio_;
    std::map<QString, QSize> boxes_;
    std::map<QString, QImage> pictures_;
    std::map<QString, QImage> fitted_;
    std::thread worker_;
    bool finished_ = false;
};

}  // namespace korvane::ui
