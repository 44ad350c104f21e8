/*
 * Accepts an edit only if it has no NUL and converts to client text and back unchanged.
 */
#include "ui/controls/client_text_validator.h"

#include "ui/paint/text_bridge.h"

namespace korvane::ui {

QValidator::State ClientTextValidator::validate(QString& input, int&) const {
    const bool fits = !input.contains(QChar(0)) && ToQString(FromQString(input)) == input;
    return fits ? Acceptable : Invalid;
}

}  // namespace korvane::ui
