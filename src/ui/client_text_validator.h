#pragma once

#include <QValidator>
#include <functional>

namespace korvane::ui {

// Whether a text converts to client text (code page 936) and back unchanged: a character the
// code page cannot hold would be sent as "?", and a NUL would end the text early.
bool FitsClientText(const QString& text);

// Refuses any edit that leaves a line edit holding text that does not fit: typed, pasted or
// committed by an input method, the text stays as it was. `refused` runs at each refusal.
class ClientTextValidator : public QValidator {
  public:
    explicit ClientTextValidator(std::function<void()> refused);
    State validate(QString& input, int& position) const override;

  private:
    std::function<void()> refused_;
};

}  // namespace korvane::ui
