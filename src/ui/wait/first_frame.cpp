#include "ui/wait/first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include "ui/wait/input_hold.h"

namespace korvane::ui {

namespace {

// Ends the wait at the first paint of any widget of the window: the loop returns once that
// whole paint pass, flush included, is done.
class PaintWatch : public QObject {
  public:
    PaintWatch(const QWidget& window, QEventLoop& loop) : window_(window), loop_(loop) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_) {
            loop_.quit();
        }
        return false;
    }

  private:
    const QWidget& window_;
    QEventLoop& loop_;
};

}  // namespace

void AwaitFirstFrame(const QWidget& window, std::chrono::milliseconds limit) {
    auto* application = QCoreApplication::instance();
    if (application == nullptr || !window.isVisible()) {
        return;
    }
    const InputHold hold;
    QEventLoop loop;
    PaintWatch watch(window, loop);
    application->installEventFilter(&watch);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    application->removeEventFilter(&watch);
}

}  // namespace korvane::ui
