#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "app/main/main_form.h"
#include "ui/paint/skin.h"

namespace korvane::app {

// The whole navigation state one button's click sets; entries follow the navigation buttons
// of the main window's form, top to bottom.
inline constexpr std::size_t kNavigationCount = main_form::kNavigationButtons.size();

struct NavigationRow {
    std::array<bool, kNavigationCount> selected;
    std::array<std::uint32_t, kNavigationCount> colours;
    std::array<const char*, kNavigationCount> icons;
    int page;  // of "选择夹EX2"
};

inline constexpr std::uint32_t kNavSelected = ui::colour::kAccent;
inline constexpr std::uint32_t kNavIdle = ui::colour::kTextMuted;

inline constexpr std::array<NavigationRow, kNavigationCount> kNavigationTable = {{
    {{true, false, false},
     {kNavSelected, kNavIdle, kNavIdle},
     {":/assets/nav_home_blue.png", ":/assets/nav_panels_grey.png", ":/assets/nav_info_grey.png"},
     0},
    {{false, true, false},
     {kNavIdle, kNavSelected, kNavIdle},
     {":/assets/nav_home_grey.png", ":/assets/nav_panels_blue.png", ":/assets/nav_info_grey.png"},
     1},
    {{false, false, true},
     {kNavIdle, kNavIdle, kNavSelected},
     {":/assets/nav_home_grey.png", ":/assets/nav_panels_grey.png", ":/assets/nav_info_blue.png"},
     2},
}};

// A row for every navigation button: a button without one would show no icon.
static_assert(std::ranges::all_of(kNavigationTable, [](const NavigationRow& row) {
    return row.icons[0] != nullptr;
}));

}  // namespace korvane::app
