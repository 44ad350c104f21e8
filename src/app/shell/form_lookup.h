#pragma once

#include <QObject>
#include <QtGlobal>
#include <array>
#include <cstddef>

#include "ui/form/form_builder.h"

namespace korvane::app {

// The control `control` of a window built from the table its name comes from. Such a name is
// in that table, checked when compiling, so a miss is a broken build of the form and stops
// the program.
template <class T>
T& Find(const QObject& window, ui::ControlName<T> control) {
    T* found = ui::FindControl(window, control);
    if (found == nullptr) {
        qFatal("form control missing: %s", control.name);
    }
    return *found;
}

// The controls `controls` names, in its order.
template <class T, std::size_t N>
std::array<T*, N> FindAll(const QObject& window,
                          const std::array<ui::ControlName<T>, N>& controls) {
    std::array<T*, N> found{};
    for (std::size_t i = 0; i < N; ++i) {
        found[i] = &Find(window, controls[i]);
    }
    return found;
}

}  // namespace korvane::app
