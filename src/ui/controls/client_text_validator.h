#pragma once

#include <QValidator>

namespace korvane::ui {

// Makes a line edit refuse any edit that leaves text that does not convert to client text
// (code page 936) and back unchanged: a character the code page cannot hold would be sent as
// "?", and a NUL would end the text early. Typed, pasted or
// committed by an input method, the text stays as it was (the line edit says inputRejected).
class ClientTextValidator : public QValidator {
  public:
    State validate(QString& input, int& position) const override;
};

}  // namespace korvane::ui
