#pragma once

#include <QImage>
#include <QPixmap>

#include "ui/controls/pressable_control.h"

namespace korvane::ui {

// A picture scaled smoothly into the box, aspect ratio kept, centred. The box covers what lies
// under it: the controls below never see a press made on it. Until something is connected to
// clicked() a press on it goes to the window, which can then be dragged by it. A box drawn over
// another control as its decoration (an icon over an edit box) is made see-through for the
// mouse by its form instead (`clickThrough`).
class PictureBoxEx : public PressableControl {
    Q_OBJECT
  public:
    explicit PictureBoxEx(QWidget* parent = nullptr);

    // A picture that takes clicks is a button to a screen reader.
    QAccessible::Role SpokenRole() const override {
        return TakesPress() ? QAccessible::Button : QAccessible::Graphic;
    }

    // `fitted`, when given, is the picture already scaled for the box (PictureBatch::Fitted):
    // the first paint then draws it as it is if the box still wants that size.
    void SetPicture(const QImage& picture, const QImage& fitted = {});
    // Loads with LoadPicture; a missing picture leaves the box empty.
    void SetPicturePath(const QString& path);
    void ClearPicture() { SetPicture(QImage()); }
    const QImage& Picture() const { return picture_; }

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void connectNotify(const QMetaMethod& signal) override;
    void OnClick() override { emit clicked(); }
    bool TakesPress() const override;

  private:
    QImage picture_;
    QPixmap scaled_;  // picture_ at the current size and pixel ratio
};

}  // namespace korvane::ui
