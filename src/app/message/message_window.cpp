/*
 * Implements the client's modal message window. ShowMessage writes its arguments into the message
 * globals and then builds a MessageWindow. The window's OnCreated reads those globals: it veils
 * the owner frame, picks the icon, sets the title and text, and places itself over the owner. OK,
 * Enter, Cancel, Esc and the close button all end in Finish, which stores the result in
 * MessageResult. ShowMessage returns that global once the window is destroyed, so the globals must
 * be filled before OnCreated runs.
 */
#include "app/message/message_window.h"

#include <QCoreApplication>
#include <array>
#include <memory>

#include "app/message/message_form.h"
#include "app/shell/client_seams.h"
#include "app/shell/form_lookup.h"
#include "app/shell/global_text.h"
#include "ui/controls/button_ex.h"
#include "ui/controls/filter_ex.h"
#include "ui/controls/imagebutton_ex.h"
#include "ui/controls/label_ex.h"
#include "ui/controls/picture_box_ex.h"
#include "ui/controls/window_ex.h"
#include "ui/paint/text_bridge.h"
#include "ui/wait/busy_pointer.h"

namespace korvane::app {

namespace {

struct IconPicture {
    const char* path;
    const char* spokenName;  // what a screen reader says for the icon
};

// The table is indexed by MessageIcon's value, so its order must match the enum, from Question at
// 0 to Error at 4.
constexpr std::array<IconPicture, 5> kIconPictures = {{
    {":/assets/message_question.png", "询问"},
    {":/assets/message_information.png", "信息"},
    {":/assets/message_success.png", "成功"},
    {":/assets/message_warning.png", "警告"},
    {":/assets/message_error.png", "错误"},
}};

// Over the middle of the window the message belongs to, or the screen's without one.
void PlaceOver(ui::FormWindow& window, const QWidget* owner) {
    // A hidden owner counts as no owner, so the message is centred on the screen instead.
    if (owner == nullptr || !owner->isVisible()) {
        window.CentreOnScreen();
        return;
    }
    const QPoint centre = owner->frameGeometry().center();
    // Example: with an owner centred at (600, 400) and a window 389 by 215, the integer halves
    // give the position (406, 293).
    window.move(centre.x() - window.width() / 2, centre.y() - window.height() / 2);
}

}  // namespace

namespace form = message_form;

MessageWindow::MessageWindow()
    : ui::FormWindow(form::kForm.width, form::kForm.height),
      controls_(BuildAndBind(*this, form::kForm, form::Bind)) {
    connect(&Find(*this, form::kOkButton), &ui::ButtonEx::clicked, this, &MessageWindow::OnOk);
    connect(&Find(*this, form::kCancelButton), &ui::ButtonEx::clicked, this,
            &MessageWindow::OnCancel);
    connect(&Find(*this, form::kCloseButton), &ui::ImagebuttonEx::clicked, this,
            &MessageWindow::OnClose);
    // What people expect of a message box: Enter agrees, Esc backs out.
    connect(this, &ui::FormWindow::returnPressed, this, &MessageWindow::OnOk);
    connect(this, &ui::FormWindow::escapePressed, this, &MessageWindow::OnCancel);
}

MessageWindow::~MessageWindow() = default;

void MessageWindow::OnCreated() {
    // The label is the default mask. In filter mode the filter takes MaskFilterValue as its effect
    // and replaces it.
    ui::Control* mask = &controls_.maskLabel;
    if (MaskMode == MaskKind::Filter) {
        controls_.maskFilter.SetEffect(MaskFilterValue);
        mask = &controls_.maskFilter;
    }
    // Without an owner frame there is nothing to veil.
    if (auto* frame = qobject_cast<ui::WindowEx*>(MessageOwner.control.data())) {
        mask->InsertInto(frame->Surface());
        // With no stored rectangle the mask gets an empty rectangle at the origin.
        const MaskRectangle rect = MaskRect ? *MaskRect : MaskRectangle{};
        mask->SetRect(rect.left, rect.top, rect.width, rect.height);
        mask->show();
    }
    // The filter's layer is set whether or not the filter is the mask in use.
    controls_.maskFilter.SetLayer(2);

    const auto iconIndex = static_cast<std::size_t>(MessageIconKind);
    // An icon value outside the table, for example one cast from an unknown integer, leaves the
    // picture box empty.
    if (iconIndex < kIconPictures.size()) {
        const IconPicture& picture = kIconPictures[iconIndex];
        controls_.icon.SetPicturePath(QString::fromLatin1(picture.path));
        controls_.icon.SetSpokenName(QString::fromUtf8(picture.spokenName));
    } else {
        controls_.icon.ClearPicture();
    }

    controls_.title.SetText(MessageTitle);
    // An empty title falls back to the program name for the title bar.
    setWindowTitle(MessageTitle.empty() ? QStringLiteral("Korvane") : ui::ToQString(MessageTitle));
    controls_.text.SetText(MessageText);
    PlaceOver(*this, MessageOwner.window.data());
    // Modal over its owner: clicking the dimmed owner must not raise it above the message.
    BecomeDialogOf(MessageOwner.window.data());
    // Pending events, such as the mask being shown, are handled here before the caller starts the
    // modal run.
    QCoreApplication::processEvents();
}

void MessageWindow::OnOk() {
    Finish(1);
}

void MessageWindow::OnCancel() {
    Finish(0);
}

void MessageWindow::OnClose() {
    Finish(0);
}

void MessageWindow::Finish(std::int32_t result) {
    MessageResult = result;
    done(result);
}

std::int32_t ShowMessage(const WindowControl& owner, const std::string& title, MessageIcon icon,
                         const std::string& text, const MaskRectangle& maskRect, MaskKind maskMode,
                         std::int32_t filterValue) {
    // -1 stays the answer unless Finish runs, so a window that goes away any other way returns -1.
    MessageResult = -1;
    MessageIconKind = icon;
    AssignText(MessageTitle, title);
    AssignText(MessageText, text);
    MessageOwner = owner;
    MaskRect.reset();
    MaskRect = std::make_unique<MaskRectangle>(maskRect);
    MaskMode = maskMode;
    MaskFilterValue = filterValue;

    {
        // Modal, with no parent widget: the mask and the dialog hint tie it to the caller.
        MessageWindow window;
        window.OnCreated();
        // The normal pointer is held for as long as the person decides, even inside a caller's
        // BusyPointer.
        const ui::NormalPointer waitingForThePerson;
        // A test's runMessageWindow replaces the modal loop. It gives a result other than -1 only
        // if it calls OnOk, OnCancel or OnClose.
        if (const auto& run = Seams().runMessageWindow) {
            run(window);
        } else {
            window.exec();
        }
    }
    return MessageResult;
}

std::int32_t ShowMessageOver(ui::FormWindow& window, const std::string& title, MessageIcon icon,
                             const std::string& text) {
    // The owner is the window's frame control, and the mask covers the form's full size at filter
    // effect 0.
    return ShowMessage(FrameOf(window), title, icon, text, WholeWindow(window), MaskKind::Filter,
                       0);
}

WindowControl FrameOf(ui::FormWindow& window) {
    return WindowControl{&window, ui::FindControl<ui::WindowEx>(window, "窗口EX1")};
}

MaskRectangle WholeWindow(const ui::FormWindow& window) {
    // The size is read at the time of the call, so a later resize does not change the mask.
    return MaskRectangle{0, 0, window.FormWidth(), window.FormHeight()};
}

}  // namespace korvane::app
