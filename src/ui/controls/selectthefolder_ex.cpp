/*
 * Implements a tab control. pages_ owns one container per caption. Relayout gives every container
 * the same area beside the strip, and only the current one is visible. Tab rectangles are not
 * stored: TabRect works them out from caption widths each time, and both painting and the hit test
 * in TabAt use it. A left press records the tab under it, and a release over that same tab selects
 * the page and then emits tabClicked. Pointer movement tracks the hovered tab for the caption
 * colour and the cursor.
 */
#include "ui/controls/selectthefolder_ex.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "ui/paint/skin.h"
#include "ui/paint/skin_styles.h"
#include "ui/paint/text_bridge.h"

namespace korvane::ui {
namespace {

constexpr int kCaptionPixels = 14;
constexpr int kTabPadding = 16;  // on each side of a caption

}  // namespace

SelectthefolderEx::SelectthefolderEx(QWidget* parent) : Control(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // Tracking delivers mouseMoveEvent without a button held, which hover highlighting needs.
    setMouseTracking(true);
}

QWidget* SelectthefolderEx::AddPage(const std::string& clientCaption) {
    return AddPageQ(ToQString(clientCaption));
}

QWidget* SelectthefolderEx::AddPageQ(const QString& caption) {
    auto owned = std::make_unique<QWidget>(this);
    QWidget* page = owned.get();
    page->setAttribute(Qt::WA_NoSystemBackground);
    pages_.push_back({caption, std::move(owned)});
    // The new page gets its geometry before it is shown or hidden.
    Relayout();
    // The first page added becomes current, which emits currentChanged(0). Later pages start
    // hidden.
    if (current_ < 0) {
        SetCurrentPage(0);
    } else {
        page->hide();
    }
    update();
    return page;
}

QWidget* SelectthefolderEx::Page(int index) const {
    return index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)].page.get()
                                             : nullptr;
}

QString SelectthefolderEx::CaptionQ(int index) const {
    return index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)].caption
                                             : QString();
}

void SelectthefolderEx::SetCurrentPage(int index) {
    if (index < 0 || index >= PageCount()) {
        return;
    }
    // Selecting the page that is already current refreshes visibility but emits nothing.
    const bool changed = index != current_;
    current_ = index;
    for (int i = 0; i < PageCount(); ++i) {
        pages_[static_cast<std::size_t>(i)].page->setVisible(i == current_);
    }
    update();
    if (changed) {
        emit currentChanged(current_);
    }
}

void SelectthefolderEx::SetStripHeight(int pixels) {
    // Negative heights become 0, which hides the strip and lets the pages fill the control.
    strip_ = std::max(pixels, 0);
    Relayout();
    update();
}

void SelectthefolderEx::SetStripAtBottom(bool bottom) {
    bottom_ = bottom;
    Relayout();
    update();
}

int SelectthefolderEx::StripTop() const {
    return bottom_ ? height() - strip_ : 0;
}

void SelectthefolderEx::Relayout() {
    // For a 400x300 control with a 36-pixel strip, pages get (0,36,400,264) with the strip on top
    // and (0,0,400,264) with it at the bottom. The max keeps the height at 0 when the strip is
    // taller than the control.
    const QRect area(0, bottom_ ? 0 : strip_, width(), std::max(height() - strip_, 0));
    for (const Tab& tab : pages_) {
        tab.page->setGeometry(area);
    }
}

void SelectthefolderEx::resizeEvent(QResizeEvent* event) {
    Relayout();
    Control::resizeEvent(event);
}

QRect SelectthefolderEx::TabRect(int index) const {
    // Tabs run left to right from x=0. Each is its caption's width plus 16 on each side, so a
    // 50-pixel caption makes an 82-pixel tab.
    const QFontMetrics metrics(SkinFont(kCaptionPixels));
    int left = 0;
    for (int i = 0; i < PageCount(); ++i) {
        const int tabWidth =
            metrics.horizontalAdvance(pages_[static_cast<std::size_t>(i)].caption) +
            2 * kTabPadding;
        if (i == index) {
            return QRect(left, StripTop(), tabWidth, strip_);
        }
        left += tabWidth;
    }
    return {};
}

int SelectthefolderEx::TabAt(QPoint position) const {
    // Checking the strip's band first rejects points over the pages without measuring any
    // captions.
    if (strip_ == 0 || position.y() < StripTop() || position.y() >= StripTop() + strip_) {
        return -1;
    }
    for (int i = 0; i < PageCount(); ++i) {
        if (TabRect(i).contains(position)) {
            return i;
        }
    }
    return -1;
}

void SelectthefolderEx::SetBackground(std::uint32_t argb) {
    background_ = argb;
    update();
}

void SelectthefolderEx::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A background of 0 skips the fill, so whatever lies under the control shows through.
    if (background_ != 0) {
        painter.fillRect(rect(), FromArgb(background_));
    }
    if (strip_ == 0) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(FromArgb(look_.hairline));
    // A hairline between the strip and the page.
    painter.drawRect(QRectF(0, bottom_ ? StripTop() : strip_ - 1, width(), 1));

    QFont font = SkinFont(kCaptionPixels);
    for (int i = 0; i < PageCount(); ++i) {
        const QRect tab = TabRect(i);
        const bool current = i == current_;
        font.setWeight(current ? QFont::DemiBold : QFont::Normal);
        painter.setFont(font);
        // A current tab keeps its colour even while hovered.
        painter.setPen(FromArgb(current          ? look_.currentCaption
                                : i == hoverTab_ ? look_.hoveredCaption
                                                 : look_.caption));
        // The text area is shortened by 3 pixels on the side facing the pages, where the accent
        // bar is drawn.
        painter.drawText(bottom_ ? tab.adjusted(0, 3, 0, 0) : tab.adjusted(0, 0, 0, -3),
                         Qt::AlignCenter, pages_[static_cast<std::size_t>(i)].caption);
        if (current) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(FromArgb(colour::kAccent));
            // QRect::bottom() is top+height-1, so +1-3 puts the 3-pixel bar flush with the strip's
            // lower edge. The padding inset makes the bar span just the caption.
            const qreal barTop = bottom_ ? tab.top() : tab.bottom() + 1 - 3;
            const QRectF bar(tab.left() + kTabPadding, barTop, tab.width() - 2 * kTabPadding, 3);
            painter.drawRoundedRect(bar, 1.5, 1.5);
        }
    }
}

void SelectthefolderEx::mousePressEvent(QMouseEvent* event) {
    // Taken even off the tabs: the pages may be sliding, and dragging the window by them
    // would move it under the person's hand.
    event->accept();
    if (event->button() == Qt::LeftButton) {
        pressedTab_ = TabAt(event->position().toPoint());
    }
}

void SelectthefolderEx::mouseReleaseEvent(QMouseEvent* event) {
    // A release with no tab pressed is ignored, so it passes on to the parent widget.
    if (pressedTab_ < 0) {
        event->ignore();
        return;
    }
    const int pressed = pressedTab_;
    // The press is cleared before the check, so a release away from the pressed tab cancels it.
    pressedTab_ = -1;
    event->accept();
    if (event->button() == Qt::LeftButton && TabAt(event->position().toPoint()) == pressed) {
        // The page becomes current before tabClicked fires, so handlers already see it as current.
        // This also fires when the tab was already current.
        SetCurrentPage(pressed);
        emit tabClicked(pressed);
    }
}

void SelectthefolderEx::mouseMoveEvent(QMouseEvent* event) {
    const int tab = TabAt(event->position().toPoint());
    if (tab != hoverTab_) {
        hoverTab_ = tab;
        setCursor(tab >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
    // The move is ignored so that parent widgets still receive it.
    event->ignore();
}

void SelectthefolderEx::leaveEvent(QEvent* event) {
    if (hoverTab_ >= 0) {
        hoverTab_ = -1;
        unsetCursor();
        update();
    }
    Control::leaveEvent(event);
}

}  // namespace korvane::ui
