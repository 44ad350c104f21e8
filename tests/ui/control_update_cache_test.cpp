// Its own program: these tests make and destroy application objects themselves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <atomic>
#include <thread>

#include "ui/controls/control_update_cache.h"

namespace korvane::ui {
namespace {

// Counts the paints of a shown window.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget& window) : window_(window) { window_.installEventFilter(this); }
    int Paints() const { return paints_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        paints_ += watched == &window_ && event->type() == QEvent::Paint;
        return false;
    }

  private:
    QWidget& window_;
    int paints_ = 0;
};

// Every application object gets the requests made from other threads while it lives; one
// going away while a thread keeps asking, and requests with none alive, are harmless.
TEST(ControlUpdateCacheTest, RequestsFromOtherThreadsFollowTheLiveApplication) {
    for (int round = 0; round < 2; ++round) {
        std::atomic<bool> stop = false;
        std::thread asker;
        {
            int argc = 1;
            char name[] = "korvane_ui";
            char* argv[] = {name, nullptr};
            QApplication app(argc, argv);
            QWidget window;
            window.resize(40, 30);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            QTest::qWait(20);  // the first paints of the window
            PaintCounter counter(window);
            std::thread([] { ControlUpdateCache(); }).join();
            QTRY_VERIFY(counter.Paints() > 0);
            asker = std::thread([&stop] {
                while (!stop) {
                    ControlUpdateCache();
                }
            });
        }
        stop = true;
        asker.join();
    }
    std::thread([] { ControlUpdateCache(); }).join();
}

}  // namespace
}  // namespace korvane::ui
