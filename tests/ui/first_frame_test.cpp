#include "ui/wait/first_frame.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>

#include "support/window_input.h"

namespace korvane::ui {
namespace {

using namespace std::chrono_literals;

class CountedWindow : public QWidget {
  public:
    int paints = 0;

  protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(FirstFrameTest, AShownWindowHasDrawnItselfWhenTheWaitEnds) {
    CountedWindow window;
    window.resize(200, 100);
    window.show();
    ASSERT_EQ(window.paints, 0);
    AwaitFirstFrame(window, 10s);
    EXPECT_GE(window.paints, 1);
}

// A wait for a window that never draws would last the whole limit: a timer due well before it
// must not have fired when the call returns.
TEST(FirstFrameTest, AHiddenWindowIsNotWaitedFor) {
    CountedWindow window;
    bool waited = false;
    QTimer::singleShot(3s, &window, [&waited] { waited = true; });
    AwaitFirstFrame(window, 10s);
    EXPECT_FALSE(waited);
    EXPECT_EQ(window.paints, 0);
}

// The caller goes on with the window right after the wait, so the window must outlive it.
TEST(FirstFrameTest, ACloseRequestMeanwhileIsDropped) {
    auto* window = new CountedWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(200, 100);
    window->show();
    const QPointer<QWidget> alive(window);
    test_support::QueueCloseRequest(*window);
    AwaitFirstFrame(*window, 10s);
    ASSERT_FALSE(alive.isNull());
    EXPECT_TRUE(window->isVisible());
    delete window;
}

}  // namespace
}  // namespace korvane::ui
