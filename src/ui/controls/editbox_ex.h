#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/controls/control.h"
#include "ui/paint/skin_styles.h"

class QLabel;
class QLineEdit;
class QProxyStyle;
class QTimer;
class QValidator;

namespace korvane::ui {

// A single-line edit box on a rounded field that turns blue while it has the focus. Input
// mode 0 shows the text, 2 shows each character as "*" (the character comes from the box's
// style, so it cannot be lost to a style sheet). The box forwards focus to its inner line
// edit, so setFocus() and QWidget::setTabOrder() work on the box itself. A person's edit that
// would leave text the client's code page cannot hold is refused, so what the box shows is
// what is sent.
class EditboxEx : public Control {
    Q_OBJECT
  public:
    enum InputMode : int { kPlain = 0, kPassword = 2 };

    explicit EditboxEx(QWidget* parent = nullptr);
    ~EditboxEx() override;

    QAccessible::Role SpokenRole() const override { return QAccessible::EditableText; }

    void SetText(const std::string& clientText);
    std::string Text() const;
    void SetTextQ(const QString& text);
    QString TextQ() const;

    void SetFontPixelSize(int pixels);
    void SetTextColour(std::uint32_t argb);

    // The box's hint. While its text is exactly the hint it is drawn in the muted colour, so it
    // is not taken for typed text; the text itself stays what the handlers read.
    void SetHintQ(const QString& hint);
    bool ShowsHint() const;
    // The colour the text is drawn in now.
    QColor ShownTextColour() const;

    // 0 plain, 2 password; other values read as plain.
    void SetInputMode(int mode);
    int InputMode() const { return mode_; }

    // Room left of the text, e.g. for an icon picture placed over the box's left end.
    void SetTextIndent(int pixels);

    // Whether the box is telling why it refused a character (for a few seconds after it did).
    bool RefusalShown() const;

    // The inner editor, for tests and for key handling.
    QLineEdit* Editor() const { return edit_.get(); }

  signals:
    // true when the box gains the focus, false when it loses it.
    void focusChanged(bool gained);
    // Enter or Return pressed in the box; the key goes no further.
    void returnPressed();

  protected:
    void SpokenNameChanged(const QString& name) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Relayout();
    void ApplyTextColour();

    // Tells the person why a character did not go in.
    void ExplainRefusal();

    // Declared before edit_ so that they outlive the editor that uses them.
    std::unique_ptr<QProxyStyle> style_;
    std::unique_ptr<QValidator> validator_;
    std::unique_ptr<QLineEdit> edit_;
    std::unique_ptr<QLabel> refusalTip_;  // made at the first refusal
    std::unique_ptr<QTimer> refusalTimer_;
    static constexpr int kRefusalTipMs = 4000;
    int mode_ = kPlain;
    std::uint32_t textColour_ = 0;
    QString hint_;
    const EditboxStyle& look_ = style::kEditbox;
    int indent_ = 12;
    int pixelSize_ = 13;
};

}  // namespace korvane::ui
