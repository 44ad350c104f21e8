/*
 * Swaps a hinted edit box between its hint and an empty text on focus changes, toggling the
 * password mode of masked boxes.
 */
#include "app/login/field_hints.h"

#include "ui/controls/editbox_ex.h"

namespace korvane::app {

void SetHintOnBlur(ui::EditboxEx& box, const std::string& hint, bool masked, bool gained) {
    if (!gained && box.Text().empty()) {
        if (masked) {
            box.SetInputMode(ui::EditboxEx::kPlain);
        }
        box.SetText(hint);
    }
    // A box into which the user typed exactly the hint text is also cleared on focus.
    if (gained && box.Text() == hint) {
        if (masked) {
            box.SetInputMode(ui::EditboxEx::kPassword);
        }
        box.SetText(std::string());
    }
}

}  // namespace korvane::app
