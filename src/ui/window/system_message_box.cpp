#include "ui/window/system_message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QWindow>
#include <algorithm>

#include "ui/paint/skin.h"
#include "ui/paint/text_bridge.h"
#include "ui/wait/busy_pointer.h"

namespace korvane::ui {

QString SystemBoxText(const std::string& clientText) {
    QString text = ToQString(clientText);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    qsizetype keep = std::min(text.size(), kSystemBoxMaxChars);
    qsizetype lineBreak = -1;
    for (qsizetype line = 0; line < kSystemBoxMaxLines; ++line) {
        lineBreak = text.indexOf(QLatin1Char('\n'), lineBreak + 1);
        if (lineBreak < 0) {
            break;
        }
    }
    if (lineBreak >= 0 && lineBreak + 1 < text.size()) {
        keep = std::min(keep, lineBreak);
    }
    if (keep < text.size()) {
        text.truncate(keep);  // code page 936 text has no surrogate pairs to split
        text += QChar(0x2026);
    }
    return text;
}

namespace {

// The window a box belongs to: the active one, else a shown window of the client's own (not a
// box or a dialog of another window).
QWindow* OwnerWindow() {
    if (QWidget* active = QApplication::activeWindow()) {
        return active->windowHandle();
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        QWindow* handle = widget->windowHandle();
        if (widget->isVisible() && handle != nullptr && handle->transientParent() == nullptr &&
            widget->windowType() != Qt::ToolTip && widget->windowType() != Qt::Popup) {
            return handle;
        }
    }
    return nullptr;
}

}  // namespace

void ShowSystemMessageBox(const std::string& clientText) {
    QMessageBox box;
    box.setWindowTitle(QStringLiteral("信息："));
    box.setFont(SkinFont(14));
    box.setIcon(QMessageBox::NoIcon);
    // Service texts are shown as they are, never interpreted as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(SystemBoxText(clientText));
    box.setStandardButtons(QMessageBox::Ok);
    if (QAbstractButton* ok = box.button(QMessageBox::Ok)) {
        ok->setText(QStringLiteral("确定"));
    }
    box.setWindowModality(Qt::ApplicationModal);
    // Transient for the window it belongs to, though not its child: every window manager and
    // compositor puts it over that window (on Wayland a client cannot place it there itself).
    if (QWindow* owner = OwnerWindow()) {
        box.winId();
        box.windowHandle()->setTransientParent(owner);
    }
    const NormalPointer waitingForThePerson;
    box.exec();
}

}  // namespace korvane::ui
