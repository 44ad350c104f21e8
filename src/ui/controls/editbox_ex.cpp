/*
 * Wraps a frameless QLineEdit inside a painted rounded field: the box owns the editor, its
 * password style and its validator, and hands its focus to the editor. The editor's events come
 * back through eventFilter, which turns focus changes into focusChanged, swallows Enter as
 * returnPressed and repaints the field's border. The text colour lives in the editor's palette and
 * is worked out again by ApplyTextColour on every text change, so a text equal to the hint is
 * drawn muted. A refused keystroke raises a tip label under the box, and a single-shot timer hides
 * it again.
 */
#include "ui/controls/editbox_ex.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QTimer>

#include "ui/controls/client_text_validator.h"
#include "ui/paint/skin.h"
#include "ui/paint/skin_styles.h"
#include "ui/paint/text_bridge.h"

namespace korvane::ui {
namespace {

// The password character and its "show the last key for a moment" delay come from the
// style, so the box asks its own style for "*" with no delay.
class PasswordStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        switch (hint) {
            case SH_LineEdit_PasswordCharacter:
                return '*';
            // A delay of 0 masks each typed character at once, so a password character is never
            // shown, not even briefly.
            case SH_LineEdit_PasswordMaskDelay:
                return 0;
            default:
                return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    }
};

// What a box says when it refuses a character its text cannot hold.
QString RefusedCharacterTip() {
    return QStringLiteral("不支持该字符，请换用其他字符");
}

}  // namespace

EditboxEx::EditboxEx(QWidget* parent)
    : Control(parent),
      style_(std::make_unique<PasswordStyle>()),
      validator_(std::make_unique<ClientTextValidator>()),
      edit_(std::make_unique<QLineEdit>(this)) {
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::IBeamCursor);
    edit_->setStyle(style_.get());
    edit_->setValidator(validator_.get());
    // inputRejected fires when the validator turns down a keystroke, and ExplainRefusal answers
    // it.
    connect(edit_.get(), &QLineEdit::inputRejected, this, &EditboxEx::ExplainRefusal);
    edit_->setFrame(false);
    edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
    edit_->setFocusPolicy(Qt::StrongFocus);
    // The filter routes the editor's focus and key events to eventFilter; the destructor removes
    // it again.
    edit_->installEventFilter(this);
    // Recolouring on every text change means that typing over a hint switches from the hint colour
    // to textColour_.
    connect(edit_.get(), &QLineEdit::textChanged, this, &EditboxEx::ApplyTextColour);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(edit_.get());
    // Sets the first palette; no hint exists yet, so the plain text colour applies.
    SetTextColour(colour::kText);
    SetFontPixelSize(pixelSize_);
    Relayout();
}

// The editor is destroyed by its unique_ptr only after this body runs, so the filter is removed
// first, and the editor's last events no longer reach a box that is being torn down.
EditboxEx::~EditboxEx() {
    edit_->removeEventFilter(this);
}

void EditboxEx::SetText(const std::string& clientText) {
    SetTextQ(ToQString(clientText));
}

std::string EditboxEx::Text() const {
    return FromQString(edit_->text());
}

void EditboxEx::SetTextQ(const QString& text) {
    // setText emits textChanged, so a programmatic text also runs ApplyTextColour.
    edit_->setText(text);
}

QString EditboxEx::TextQ() const {
    return edit_->text();
}

void EditboxEx::SetFontPixelSize(int pixels) {
    // A size of zero or less falls back to 13 pixels.
    pixelSize_ = pixels > 0 ? pixels : 13;
    edit_->setFont(SkinFont(pixelSize_));
    Relayout();
}

void EditboxEx::SetTextColour(std::uint32_t argb) {
    textColour_ = argb;
    ApplyTextColour();
}

void EditboxEx::SetHintQ(const QString& hint) {
    hint_ = hint;
    ApplyTextColour();
}

bool EditboxEx::ShowsHint() const {
    // An empty hint never matches, so an empty box is not drawn as a hint. Example: with hint
    // "Email", the text "Email" shows the hint and "Emai" does not.
    return !hint_.isEmpty() && edit_->text() == hint_;
}

QColor EditboxEx::ShownTextColour() const {
    return edit_->palette().color(QPalette::Text);
}

void EditboxEx::ApplyTextColour() {
    const QColor wanted = FromArgb(ShowsHint() ? look_.hint : textColour_);
    QPalette palette = edit_->palette();
    // Leaves the palette alone when the colours already match, so the calls from textChanged on
    // each keystroke do not reset it every time.
    if (palette.color(QPalette::Text) == wanted &&
        palette.color(QPalette::Base) == Qt::transparent) {
        return;
    }
    // A transparent base lets the field drawn by paintEvent show through the editor.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, wanted);
    palette.setColor(QPalette::Highlight, FromArgb(look_.selection));
    palette.setColor(QPalette::HighlightedText, FromArgb(look_.selectionText));
    edit_->setPalette(palette);
}

void EditboxEx::SetInputMode(int mode) {
    // Any value other than kPassword, such as 1 or 3, becomes kPlain.
    mode_ = mode == kPassword ? kPassword : kPlain;
    edit_->setEchoMode(mode_ == kPassword ? QLineEdit::Password : QLineEdit::Normal);
}

// Screen readers follow the focus, and the focus is on the inner editor.
void EditboxEx::SpokenNameChanged(const QString& name) {
    edit_->setAccessibleName(name);
}

void EditboxEx::ExplainRefusal() {
    // The label and the timer are made once and reused. Each later refusal only moves and reshows
    // the tip and restarts the timer, so quick refusals keep the tip up for 4 seconds after the
    // last one.
    if (!refusalTip_) {
        refusalTip_ = std::make_unique<QLabel>(RefusedCharacterTip(), this, Qt::ToolTip);
        refusalTip_->setFont(SkinFont(12));
        refusalTip_->setMargin(6);
        refusalTip_->setFrameStyle(QFrame::Box | QFrame::Plain);
        refusalTip_->setAutoFillBackground(true);
        QPalette palette = refusalTip_->palette();
        palette.setColor(QPalette::Window, FromArgb(colour::kWindow));
        palette.setColor(QPalette::WindowText, FromArgb(colour::kText));
        refusalTip_->setPalette(palette);
        refusalTimer_ = std::make_unique<QTimer>();
        refusalTimer_->setSingleShot(true);
        connect(refusalTimer_.get(), &QTimer::timeout, refusalTip_.get(), &QWidget::hide);
    }
    // Below the box, where the pointer and the caret do not hide it; a tooltip of the platform
    // would go at the key's release.
    refusalTip_->adjustSize();
    // A tip window is placed in screen coordinates, hence mapToGlobal; it sits 2 pixels under the
    // box's bottom edge.
    refusalTip_->move(mapToGlobal(QPoint(0, height() + 2)));
    refusalTip_->show();
    refusalTimer_->start(kRefusalTipMs);
}

bool EditboxEx::RefusalShown() const {
    return refusalTip_ && refusalTip_->isVisible();
}

void EditboxEx::SetTextIndent(int pixels) {
    // A negative indent is clamped to 0.
    indent_ = std::max(pixels, 0);
    Relayout();
}

// The editor is placed indent_ pixels from the left, 10 from the right and 1 from the top and
// bottom. Example: a 200×32 box with indent 12 gives an editor at (12, 1) sized 178×30. A box
// smaller than these margins gives a size clamped to 0.
void EditboxEx::Relayout() {
    const int right = 10;
    edit_->setGeometry(indent_, 1, std::max(width() - indent_ - right, 0),
                       std::max(height() - 2, 0));
}

void EditboxEx::resizeEvent(QResizeEvent* event) {
    Relayout();
    Control::resizeEvent(event);
}

// A press on the painted margin around the editor still puts the focus in the editor.
void EditboxEx::mousePressEvent(QMouseEvent* event) {
    edit_->setFocus(Qt::MouseFocusReason);
    Control::mousePressEvent(event);
}

void EditboxEx::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool focused = edit_->hasFocus();
    // The half-pixel inset places the 1-pixel pen on whole pixels inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Focus wins over hover, and hover wins over the normal look.
    const StateColours& colours = focused        ? look_.focused
                                  : underMouse() ? look_.hover
                                                 : look_.normal;
    painter.setPen(QPen(FromArgb(colours.border), 1));
    painter.setBrush(FromArgb(colours.fill));
    painter.drawRoundedRect(box, kControlRadius, kControlRadius);
}

bool EditboxEx::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_.get()) {
        switch (event->type()) {
            // A popup (the box's context menu) takes the focus for a moment and gives it back:
            // the person never left the box.
            case QEvent::FocusIn:
                // The border colour depends on the editor's focus, so the field is repainted on
                // every focus change.
                update();
                if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
                    emit focusChanged(true);
                }
                break;
            case QEvent::FocusOut:
                // When the focus leaves for a popup, nothing happens: no repaint, no signal, and
                // the tip stays.
                if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) {
                    break;
                }
                if (refusalTip_) {
                    refusalTip_->hide();
                }
                update();
                emit focusChanged(false);
                break;
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                // Returning true consumes the key, so QLineEdit never sees it; other keys fall to
                // return false and reach the editor.
                if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                    emit returnPressed();
                    return true;
                }
                break;
            }
            default:
                break;
        }
        return false;
    }
    // Other watched objects go to Control::eventFilter, which hides this box when its home window
    // hides.
    return Control::eventFilter(watched, event);
}

}  // namespace korvane::ui
