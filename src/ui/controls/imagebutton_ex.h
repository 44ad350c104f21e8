#pragma once

#include <QImage>
#include <QPixmap>

#include "ui/controls/pressable_control.h"
#include "ui/paint/skin_styles.h"

namespace korvane::ui {

// A button that is only a picture, scaled smoothly into its box; a soft round highlight
// shows hover and press.
class ImagebuttonEx : public PressableControl {
    Q_OBJECT
  public:
    explicit ImagebuttonEx(QWidget* parent = nullptr);

    QAccessible::Role SpokenRole() const override { return QAccessible::Button; }

    void SetImage(const QImage& image);
    void SetImagePath(const QString& path);
    const QImage& Image() const { return image_; }

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void OnClick() override { emit clicked(); }

  private:
    const PressableStyle& look_ = style::kImageButton;
    QImage image_;
    QPixmap scaled_;  // image_ at the current size and pixel ratio
};

}  // namespace korvane::ui
