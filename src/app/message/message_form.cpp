/*
 * Binds the five message-window controls that the handlers keep by role. The buttons are looked up
 * separately where they are connected. Any missing name stops the program through Find.
 */
#include "app/message/message_form.h"

#include "app/shell/form_lookup.h"
#include "ui/controls/filter_ex.h"
#include "ui/controls/label_ex.h"
#include "ui/controls/picture_box_ex.h"

namespace korvane::app::message_form {

Controls Bind(const QObject& window) {
    return Controls{.title = Find(window, kTitle),
                    .text = Find(window, kText),
                    .icon = Find(window, kIcon),
                    .maskLabel = Find(window, kMaskLabel),
                    .maskFilter = Find(window, kMaskFilter)};
}

}  // namespace korvane::app::message_form
