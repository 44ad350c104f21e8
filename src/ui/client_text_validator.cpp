#include "ui/client_text_validator.h"

#include <utility>

#include "ui/text_bridge.h"

namespace korvane::ui {

bool FitsClientText(const QString& text) {
    return !text.contains(QChar(0)) && ToQString(FromQString(text)) == text;
}

ClientTextValidator::ClientTextValidator(std::function<void()> refused)
    : refused_(std::move(refused)) {}

QValidator::State ClientTextValidator::validate(QString& input, int&) const {
    if (FitsClientText(input)) {
        return Acceptable;
    }
    if (refused_) {
        refused_();
    }
    return Invalid;
}

}  // namespace korvane::ui
