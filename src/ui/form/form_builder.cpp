/*
 * Builds a form's controls from a table of FormEntry rows in three passes. The first pass collects
 * every picture path, plus picture-box sizes, for PictureBatch to decode while the controls are
 * made. The second pass makes each row's control under the parent that ParentOf picks, sets the
 * shared properties and hands it to the window with Adopt. The third pass assigns the pictures.
 * Rows are taken in order, and ParentOf finds only controls already built, so a tab control's row
 * must come before the rows placed on its pages.
 */
#include "ui/form/form_builder.h"

#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "ui/controls/button_ex.h"
#include "ui/controls/editbox_ex.h"
#include "ui/controls/filter_ex.h"
#include "ui/controls/imagebutton_ex.h"
#include "ui/controls/label_ex.h"
#include "ui/controls/picture_box_ex.h"
#include "ui/controls/progressbar_ex.h"
#include "ui/controls/selectthefolder_ex.h"
#include "ui/controls/superbutton_ex.h"
#include "ui/controls/window_ex.h"
#include "ui/paint/picture.h"
#include "ui/paint/picture_batch.h"
#include "ui/window/form_window.h"
#include "ui/window/window_timer.h"

namespace korvane::ui {
namespace {

QString Utf8(const char* text) {
    // A null text field reads as an empty string, so rows may leave any text pointer null.
    return QString::fromUtf8(text != nullptr ? text : "");
}

// Zero or empty fields keep each control's defaults, for example a colour of 0. Timer rows return
// nullptr here because BuildForm makes timers itself.
std::unique_ptr<Control> MakeControl(const FormEntry& row, QWidget* parent) {
    const QString text = Utf8(row.text);
    switch (row.kind) {
        case ControlKind::Window:
            return std::make_unique<WindowEx>(parent);
        case ControlKind::PictureBox: {
            auto box = std::make_unique<PictureBoxEx>(parent);
            if (row.clickThrough) {
                box->setAttribute(Qt::WA_TransparentForMouseEvents);
            }
            return box;
        }
        case ControlKind::Label: {
            auto label = std::make_unique<LabelEx>(parent);
            label->SetTextQ(text);
            label->SetFontPixelSize(row.fontSize);
            if (row.colour != 0) {
                label->SetColour(row.colour);
            }
            if (row.background != 0) {
                label->SetBackground(row.background);
            }
            // An empty alignment leaves the label's default alignment in place.
            if (row.alignment != Qt::Alignment{}) {
                label->SetAlignment(row.alignment);
            }
            label->SetElideMiddle(row.elideMiddle);
            return label;
        }
        case ControlKind::Button: {
            auto button = std::make_unique<ButtonEx>(parent);
            button->SetCaptionQ(text);
            button->SetFontPixelSize(row.fontSize);
            button->SetLook(row.secondaryLook ? ButtonEx::Look::Secondary
                                              : ButtonEx::Look::Primary);
            return button;
        }
        case ControlKind::Imagebutton:
            return std::make_unique<ImagebuttonEx>(parent);
        case ControlKind::Superbutton: {
            auto button = std::make_unique<SuperbuttonEx>(parent);
            button->SetCaptionQ(text);
            button->SetFontPixelSize(row.fontSize);
            if (row.colour != 0) {
                button->SetTextColour(row.colour);
            }
            button->SetSelected(row.selected);
            return button;
        }
        case ControlKind::Editbox: {
            auto box = std::make_unique<EditboxEx>(parent);
            box->SetFontPixelSize(row.fontSize);
            if (row.colour != 0) {
                box->SetTextColour(row.colour);
            }
            box->SetInputMode(row.inputMode);
            if (row.textIndent != 0) {
                box->SetTextIndent(row.textIndent);
            }
            // With hint set, the row's text also becomes the box's hint.
            if (row.hint) {
                box->SetHintQ(text);
            }
            box->SetTextQ(text);
            return box;
        }
        case ControlKind::Progressbar: {
            auto bar = std::make_unique<ProgressbarEx>(parent);
            bar->SetStyle(row.roundProgress ? ProgressbarEx::kRound : ProgressbarEx::kBar);
            bar->SetValue(row.progress);
            return bar;
        }
        case ControlKind::Selectthefolder: {
            auto tabs = std::make_unique<SelectthefolderEx>(parent);
            // Pages are sized by the control, so it gets its size before they are added.
            tabs->resize(row.width, row.height);
            tabs->SetBackground(row.background);
            if (!text.isEmpty()) {
                // "Home|Settings" makes two pages, and "a||b" makes three with an empty middle
                // caption. The isEmpty check keeps an empty text from producing one page with an
                // empty caption.
                for (const QString& caption : text.split(QLatin1Char('|'))) {
                    tabs->AddPageQ(caption);
                }
            }
            return tabs;
        }
        case ControlKind::Filter: {
            auto filter = std::make_unique<FilterEx>(parent);
            filter->SetEffect(row.filterEffect);
            return filter;
        }
        case ControlKind::Timer:
            break;
    }
    return nullptr;
}

// Gives a control made by MakeControl the picture its row names.
void SetPicture(Control& control, ControlKind kind, const QImage& picture, const QImage& fitted) {
    // The static_cast relies on MakeControl having made the class that matches kind. Kinds that
    // take no picture are skipped.
    switch (kind) {
        case ControlKind::PictureBox:
            static_cast<PictureBoxEx&>(control).SetPicture(picture, fitted);
            break;
        case ControlKind::Imagebutton:
            static_cast<ImagebuttonEx&>(control).SetImage(picture);
            break;
        case ControlKind::Superbutton:
            static_cast<SuperbuttonEx&>(control).SetIcon(picture);
            break;
        default:
            break;
    }
}

// Only these three kinds take a picture, and a null or empty path means none, so no decode is
// requested.
bool ShowsPicture(const FormEntry& row) {
    return (row.kind == ControlKind::PictureBox || row.kind == ControlKind::Imagebutton ||
            row.kind == ControlKind::Superbutton) &&
           row.picture != nullptr && row.picture[0] != '\0';
}

QWidget* ParentOf(const FormWindow& window, const FormEntry& row) {
    // An unknown parent name, one that is not a tab control, or an out-of-range page index all
    // fall back to the window's surface.
    if (row.parent != nullptr && row.parent[0] != '\0') {
        if (auto* tabs = FindControl<SelectthefolderEx>(window, row.parent)) {
            if (QWidget* page = tabs->Page(row.page)) {
                return page;
            }
        }
    }
    return window.Surface();
}

}  // namespace

int BuildForm(FormWindow& window, std::span<const FormEntry> rows) {
    // The pictures decode on another thread while the controls are made.
    // A picture box's picture is also scaled there for its box.
    std::vector<QString> paths;
    std::map<QString, QSize> boxes;
    for (const FormEntry& row : rows) {
        if (ShowsPicture(row)) {
            paths.push_back(Utf8(row.picture));
            if (row.kind == ControlKind::PictureBox) {
                // emplace keeps the first size when two picture boxes share a path; the path still
                // appears twice in paths.
                boxes.emplace(paths.back(), QSize(row.width, row.height));
            }
        }
    }
    PictureBatch pictures(std::move(paths), DefaultPictureRatio(), std::move(boxes));
    std::vector<std::pair<Control*, const FormEntry*>> pictured;

    int made = 0;
    for (const FormEntry& row : rows) {
        const QString name = Utf8(row.name);
        if (row.kind == ControlKind::Timer) {
            // A timer is not a Control; it is parented to the window and still counts toward the
            // return value.
            auto timer = std::make_unique<WindowTimer>(&window);
            timer->setObjectName(name);
            window.Adopt(std::move(timer));
            ++made;
            continue;
        }
        std::unique_ptr<Control> control = MakeControl(row, ParentOf(window, row));
        // Only a kind that MakeControl does not make ends up here; such a row is skipped and not
        // counted.
        if (!control) {
            continue;
        }
        control->setObjectName(name);
        const QString spoken = Utf8(row.spokenName);
        // An edit box without a spoken name is called by its row text, which is its hint or
        // initial text.
        control->SetSpokenName(spoken.isEmpty() && row.kind == ControlKind::Editbox ? Utf8(row.text)
                                                                                    : spoken);
        control->setToolTip(Utf8(row.toolTip));
        control->setGeometry(row.left, row.top, row.width, row.height);
        // A filter is a mask: it waits hidden until someone places it over a window.
        control->setVisible(!row.hidden && row.kind != ControlKind::Filter);
        if (ShowsPicture(row)) {
            pictured.emplace_back(control.get(), &row);
        }
        window.Adopt(std::move(control));
        ++made;
    }
    // Pictures are given out only once every control exists, so decoding overlaps with
    // construction. The fitted image is used only by picture boxes.
    for (const auto& [control, row] : pictured) {
        const QString path = Utf8(row->picture);
        SetPicture(*control, row->kind, pictures.Get(path), pictures.Fitted(path));
    }
    // The count includes timers but not skipped rows.
    return made;
}

}  // namespace korvane::ui
