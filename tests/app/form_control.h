#pragma once

#include <QObject>
#include <QtGlobal>
#include <string>
#include <string_view>

#include "ui/form/form_builder.h"

namespace korvane::app {

// The control of `window` with the form name `name`, as a person finds it on the screen; a
// missing one stops the test program, like a broken form in the client.
template <class T>
T& Control(const QObject& window, std::string_view name) {
    T* control = ui::FindControl<T>(window, name);
    if (control == nullptr) {
        qFatal("form control missing: %s", std::string(name).c_str());
    }
    return *control;
}

template <class T>
T& Control(const QObject& window, ui::ControlName<T> name) {
    return Control<T>(window, name.name);
}

}  // namespace korvane::app
