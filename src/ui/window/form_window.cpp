#include "ui/window/form_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include "ui/paint/compositor.h"
#include "ui/paint/skin.h"
#include "ui/paint/skin_styles.h"
#include "ui/paint/soft_shadow.h"

namespace korvane::ui {
namespace {

constexpr int kShadowMargin = 18;
constexpr const char* kSurfaceMark = "korvaneFormSurface";

// The window's surface: its background, and the handle by which the window is dragged.
class FormSurface : public QWidget {
  public:
    FormSurface(QWidget* parent, bool rounded) : QWidget(parent), rounded_(rounded) {}

    void SetBackground(std::uint32_t argb) {
        background_ = argb;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal radius = rounded_ ? kWindowRadius : 0;
        painter.setPen(
            QPen(FromArgb(rounded_ ? style::kWindowEdge.rounded : style::kWindowEdge.square), 1));
        painter.setBrush(FromArgb(background_));
        painter.drawRoundedRect(box, radius, radius);
    }

    // A drag starts only once the pointer has moved past the platform's drag distance with the
    // button still held: a tap (press and release at once) is no drag, and a window manager
    // handed the move on such a press would wait for a release that already happened.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            event->ignore();
            return;
        }
        event->accept();
        pressed_ = true;
        pressAt_ = event->globalPosition().toPoint();
        grabOffset_ = pressAt_ - window()->pos();
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        event->accept();
        if (!pressed_ || !(event->buttons() & Qt::LeftButton)) {
            pressed_ = dragging_ = false;
            return;
        }
        const QPoint at = event->globalPosition().toPoint();
        if (!dragging_) {
            if ((at - pressAt_).manhattanLength() < QApplication::startDragDistance()) {
                return;
            }
            // The window manager moves the window itself where it can (snapping, edge
            // resistance); without one the window follows the pointer.
            QWindow* handle = window()->windowHandle();
            if (handle != nullptr && handle->startSystemMove()) {
                pressed_ = false;
                return;
            }
            dragging_ = true;
        }
        window()->move(at - grabOffset_);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        pressed_ = dragging_ = false;
        event->accept();
    }

  private:
    bool rounded_;
    std::uint32_t background_ = colour::kWindow;
    bool pressed_ = false;
    bool dragging_ = false;
    QPoint pressAt_;
    QPoint grabOffset_;
};

}  // namespace

FormWindow::FormWindow(int width, int height, QWidget* parent) : QDialog(parent, kFormWindowFlags) {
    const bool translucent = CompositorAvailable();
    margin_ = translucent ? kShadowMargin : 0;
    if (translucent) {
        setAttribute(Qt::WA_TranslucentBackground);
    }
    setAttribute(Qt::WA_NoSystemBackground, translucent);
    surface_ = std::make_unique<FormSurface>(this, translucent);
    surface_->setProperty(kSurfaceMark, true);
    surface_->setGeometry(margin_, margin_, width, height);
    surface_->setFocusPolicy(Qt::ClickFocus);
    setFixedSize(width + 2 * margin_, height + 2 * margin_);
    setModal(false);
    // Without a title bar the person still needs a way to put the window away.
    minimise_ = std::make_unique<QShortcut>(QKeySequence(Qt::CTRL | Qt::Key_M), this);
    connect(minimise_.get(), &QShortcut::activated, this, &QWidget::showMinimized);
}

bool IsFormSurface(const QWidget* widget) {
    return widget != nullptr && widget->property(kSurfaceMark).toBool();
}

FormWindow::~FormWindow() {
    while (!owned_.empty()) {
        owned_.pop_back();
    }
}

int FormWindow::FormWidth() const {
    return surface_->width();
}

int FormWindow::FormHeight() const {
    return surface_->height();
}

void FormWindow::SetBackground(std::uint32_t argb) {
    static_cast<FormSurface*>(surface_.get())->SetBackground(argb);
}

void FormWindow::BecomeDialogOf(const QWidget* owner) {
    if (owner == nullptr || owner->window()->windowHandle() == nullptr) {
        return;
    }
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    winId();  // the native window, so that it can take its transient parent now
    windowHandle()->setTransientParent(owner->window()->windowHandle());
}

void FormWindow::CentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    QRect frame = rect();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void FormWindow::paintEvent(QPaintEvent*) {
    if (margin_ == 0) {
        return;
    }
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    const QSize wanted = size() * ratio;
    if (shadow_.size() != wanted) {
        shadow_ = SoftShadow(size(), surface_->geometry(), kWindowRadius, ratio);
    }
    painter.drawImage(QPoint(0, 0), shadow_);
}

void FormWindow::showEvent(QShowEvent* event) {
    // Without this the window system would hand the focus to the first edit box, which
    // would count as the user entering it.
    if (focusWidget() == nullptr) {
        surface_->setFocus(Qt::OtherFocusReason);
    }
    QDialog::showEvent(event);
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            emit escapePressed();
            event->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit returnPressed();
            event->accept();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

}  // namespace korvane::ui
