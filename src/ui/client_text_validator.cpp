/*
 * Accepts an edit only when its text has no NUL and survives client text and back.
 */
#include "ui/client_text_validator.h"

#include "ui/text_bridge.h"

namespace korvane::ui {

bool FitsClientText(const QString& text) {
    return !text.contains(QChar(0)) && ToQString(FromQString(text)) == text;
}

QValidator::State ClientTextValidator::validate(QString& input, int&) const {
    return FitsClientText(input) ? Acceptable : Invalid;
}

}  // namespace korvane::ui
