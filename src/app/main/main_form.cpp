#include "app/main/main_form.h"

#include <cstddef>

#include "app/shell/form_lookup.h"
#include "ui/controls/label_ex.h"
#include "ui/controls/selectthefolder_ex.h"
#include "ui/controls/superbutton_ex.h"
#include "ui/window/window_timer.h"

namespace korvane::app::main_form {

Controls Bind(const QObject& window) {
    Controls controls{.accountName = Find(window, kAccountName),
                      .clockText = Find(window, kClockText),
                      .clockTimer = Find(window, kClockTimer),
                      .pageArea = Find(window, kPageArea),
                      .cardPages = Find(window, kCardPages),
                      .navigationButtons = {}};
    for (std::size_t i = 0; i < kNavigationButtons.size(); ++i) {
        controls.navigationButtons[i] = &Find(window, kNavigationButtons[i]);
    }
    return controls;
}

}  // namespace korvane::app::main_form
