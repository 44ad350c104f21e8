#pragma once

#include <QObject>

namespace korvane::ui {

// While alive, the application throws away what the person does: mouse, keys, wheel, touch,
// tablet, input methods, and the window manager's requests to close a window. Used while a
// handler waits for the network, so that nothing acts late or closes the window under the
// handler. GUI thread only.
class InputHold : public QObject {
  public:
    InputHold();
    ~InputHold() override;
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace korvane::ui
