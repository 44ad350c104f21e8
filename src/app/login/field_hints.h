#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "app/login/login_form.h"

namespace korvane::app {

// An edit box of the login window with the hint it shows while empty and unfocused.
struct FieldHint {
    ui::ControlName<ui::EditboxEx> box;
    const char* hint;  // UTF-8
    bool masked;       // shows "*" while being edited
};

// The hinted boxes of the login form, in the order of its table.
inline constexpr auto kFieldHints = [] {
    constexpr auto hinted = [](const ui::FormEntry& row) {
        return row.kind == ui::ControlKind::Editbox && row.hint;
    };
    constexpr std::size_t count = [&] {
        std::size_t n = 0;
        for (const ui::FormEntry& row : login_form::kRows) {
            n += hinted(row) ? 1 : 0;
        }
        return n;
    }();
    std::array<FieldHint, count> hints{};
    std::size_t i = 0;
    for (const ui::FormEntry& row : login_form::kRows) {
        if (hinted(row)) {
            hints[i++] = FieldHint{{row.name}, row.text, row.masked};
        }
    }
    return hints;
}();

// The focus-change handler of a hinted box: leaving it empty brings the hint back (plain
// characters), entering it while it shows the hint clears it (masked boxes switch to "*").
// `hint` is client text.
void SetHintOnBlur(ui::EditboxEx& box, const std::string& hint, bool masked, bool gained);

}  // namespace korvane::app
