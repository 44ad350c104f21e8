#pragma once

#include <span>

#include "ui/form/form_builder.h"

namespace korvane::app {

// A window's layout as data: its surface size and its controls, containers before what they
// hold, later rows stacked above earlier ones.
struct FormTable {
    int width;
    int height;
    std::span<const ui::FormEntry> rows;
};

// Builds `form`'s controls on `window`, then binds with `bind` the ones its handlers use.
template <class Bind>
auto BuildAndBind(ui::FormWindow& window, const FormTable& form, Bind bind) {
    ui::BuildForm(window, form.rows);
    return bind(window);
}

}  // namespace korvane::app
