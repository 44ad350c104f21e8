#include "ui/window/window_timer.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace korvane::ui {
namespace {

// The timer ticks by itself once given a period, and stops at period 0: a timer that only
// records its period would leave the clock and the countdown standing still.
TEST(WindowTimer, TicksOnItsOwnAndStopsAtPeriodZero) {
    WindowTimer timer;
    QSignalSpy ticks(&timer, &WindowTimer::tick);
    timer.SetPeriod(20);
    ASSERT_TRUE(ticks.wait(10'000));
    ASSERT_TRUE(ticks.wait(10'000));

    timer.SetPeriod(0);
    ticks.clear();
    QTest::qWait(200);
    EXPECT_EQ(ticks.count(), 0);
}

}  // namespace
}  // namespace korvane::ui
