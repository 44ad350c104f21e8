/*
 * Binds the main window's controls by their names in its form table. Each lookup goes through
 * Find, which stops the program on a missing control. The navigation buttons come back in the
 * order kNavigationButtons lists them.
 */
#include "app/main/main_form.h"

#include "app/shell/form_lookup.h"
#include "ui/controls/label_ex.h"
#include "ui/controls/selectthefolder_ex.h"
#include "ui/controls/superbutton_ex.h"
#include "ui/window/window_timer.h"

namespace korvane::app::main_form {

Controls Bind(const QObject& window) {
    return Controls{.accountName = Find(window, kAccountName),
                    .clockText = Find(window, kClockText),
                    .clockTimer = Find(window, kClockTimer),
                    .pageArea = Find(window, kPageArea),
                    .cardPages = Find(window, kCardPages),
                    .navigationButtons = FindAll(window, kNavigationButtons)};
}

}  // namespace korvane::app::main_form
