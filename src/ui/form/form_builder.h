#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace korvane::ui {

class FormWindow;
class WindowEx;
class PictureBoxEx;
class LabelEx;
class ButtonEx;
class ImagebuttonEx;
class SuperbuttonEx;
class EditboxEx;
class ProgressbarEx;
class SelectthefolderEx;
class FilterEx;
class WindowTimer;

enum class ControlKind {
    Window,           // WindowEx
    PictureBox,       // PictureBoxEx
    Label,            // LabelEx
    Button,           // ButtonEx
    Imagebutton,      // ImagebuttonEx
    Superbutton,      // SuperbuttonEx
    Editbox,          // EditboxEx
    Progressbar,      // ProgressbarEx
    Selectthefolder,  // SelectthefolderEx
    Filter,           // FilterEx
    Timer,            // WindowTimer, stopped; geometry unused
};

// One row of a form table. Texts are UTF-8 source literals; the control's objectName is the
// UTF-8 name. Fields a kind has no use for are ignored.
struct FormEntry {
    ControlKind kind;
    const char* name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // Label text, button / superbutton caption, edit box text; for a tab control its tab
    // captions separated by '|'.
    const char* text = "";
    // Resource path of the picture / image / icon, e.g. ":/assets/banner.png".
    const char* picture = "";
    int fontSize = 0;          // pixels; 0 keeps the control's default
    std::uint32_t colour = 0;  // ARGB text colour (label, superbutton, edit box); 0 keeps it
    // Label, tab control: ARGB fill behind the text or the pages (0: none). Label: where the
    // text sits (empty: the default), and whether it keeps to one line, elided in the middle
    // with the whole text as its tooltip when it does not fit.
    std::uint32_t background = 0;
    Qt::Alignment alignment = {};
    bool elideMiddle = false;
    // Edit box: its input mode (EditboxEx::kPlain or kPassword); pixels left free at its left
    // end for an icon drawn over it (0: the default margin); `text` is a hint, shown while the box
    // is empty and unfocused, and `masked` boxes show "*" for what is typed.
    int inputMode = 0;
    int textIndent = 0;
    bool hint = false;
    bool masked = false;
    // Picture box: drawn over another control, it lets clicks through to it.
    bool clickThrough = false;
    bool selected = false;       // superbutton
    bool secondaryLook = false;  // button: the quieter of the two looks
    int progress = 0;            // progress bar value
    bool roundProgress = false;  // progress bar: a ring instead of a bar
    int filterEffect = 0;        // filter
    // Where the control goes: "" for the window's surface, otherwise the name of a tab
    // control built earlier, with `page` its page index.
    const char* parent = "";
    int page = 0;
    bool hidden = false;  // a Filter row always starts hidden
    // What screen readers call the control when its caption does not say it (or it has
    // none): a picture's purpose, a tab control's role. An edit box without one is called by
    // its initial text, its hint.
    const char* spokenName = "";
    // The tooltip of a control that shows only a picture and reacts to clicks: its action.
    const char* toolTip = "";
};

// The kind of row that makes a control of class T. A class no row makes (the Control base,
// say) has none, so NameIn refuses it.
inline constexpr auto kNoRowKind = static_cast<ControlKind>(-1);
template <class T>
inline constexpr ControlKind kKindOf = kNoRowKind;
template <>
inline constexpr ControlKind kKindOf<WindowEx> = ControlKind::Window;
template <>
inline constexpr ControlKind kKindOf<PictureBoxEx> = ControlKind::PictureBox;
template <>
inline constexpr ControlKind kKindOf<LabelEx> = ControlKind::Label;
template <>
inline constexpr ControlKind kKindOf<ButtonEx> = ControlKind::Button;
template <>
inline constexpr ControlKind kKindOf<ImagebuttonEx> = ControlKind::Imagebutton;
template <>
inline constexpr ControlKind kKindOf<SuperbuttonEx> = ControlKind::Superbutton;
template <>
inline constexpr ControlKind kKindOf<EditboxEx> = ControlKind::Editbox;
template <>
inline constexpr ControlKind kKindOf<ProgressbarEx> = ControlKind::Progressbar;
template <>
inline constexpr ControlKind kKindOf<SelectthefolderEx> = ControlKind::Selectthefolder;
template <>
inline constexpr ControlKind kKindOf<FilterEx> = ControlKind::Filter;
template <>
inline constexpr ControlKind kKindOf<WindowTimer> = ControlKind::Timer;

// The form name of a control of class T, as a window's handlers name it.
template <class T>
struct ControlName {
    const char* name;
};

// The control `name` of `rows`, which must make a T: a name missing from the table, or one
// whose row makes another class, does not compile.
template <class T, std::size_t N>
consteval ControlName<T> NameIn(const std::array<FormEntry, N>& rows, const char* name) {
    for (const FormEntry& row : rows) {
        if (std::string_view(row.name) == std::string_view(name)) {
            if (row.kind != kKindOf<T>) {
                throw "the form row makes another class of control";
            }
            return ControlName<T>{name};
        }
    }
    throw "no such control in the form";
}

// Builds the rows in order onto `window`, later rows above earlier ones. A row whose parent
// is unknown is put on the surface. Returns the number of controls made.
int BuildForm(FormWindow& window, std::span<const FormEntry> rows);

// The control named `utf8Name` (its form name, e.g. "编辑框EX1") of the given kind anywhere
// under `root`, or nullptr.
template <class T>
T* FindControl(const QObject& root, std::string_view utf8Name) {
    return root.findChild<T*>(
        QString::fromUtf8(utf8Name.data(), static_cast<qsizetype>(utf8Name.size())));
}

template <class T>
T* FindControl(const QObject& root, ControlName<T> control) {
    return FindControl<T>(root, control.name);
}

}  // namespace korvane::ui
