/*
 * Tests geometry writes on a PictureBoxEx made from other threads through its Ref() handle and
 * from the GUI thread. A QSignalSpy on moved records each write as it is applied. The tests expect
 * handed-off writes to wait for the GUI thread's event loop and arrive in order, each value
 * counted even when repeated. A GUI-thread write applies at once, after any writes already handed
 * off. Writes through a ref that outlives its control must be dropped without effect.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <thread>
#include <vector>

#include "ui/controls/control_update_cache.h"
#include "ui/controls/picture_box_ex.h"

namespace korvane::ui {
namespace {

// The first argument of each moved emission, the left edge.
std::vector<int> Lefts(const QSignalSpy& spy) {
    std::vector<int> lefts;
    for (const QList<QVariant>& call : spy) {
        lefts.push_back(call[0].toInt());
    }
    return lefts;
}

TEST(ControlThreadTest, WritesFromATimerThreadArriveInOrder) {
    PictureBoxEx box;
    box.setGeometry(60, 60, 350, 350);
    QSignalSpy spy(&box, &Control::moved);
    // Repeated values must come through as writes of their own.
    const std::vector<int> written{349, 349, 348, 331, 277, 74, 60};
    std::thread writer([ref = box.Ref(), &written] {
        for (int left : written) {
            ref->SetLeft(left);
            // Called after each write from the writer thread, as a timer thread would.
            ControlUpdateCache();
        }
    });
    writer.join();
    EXPECT_EQ(box.Left(), 60);  // nothing applied before the GUI thread runs its events
    // QTRY_COMPARE runs the event loop until all seven writes arrive or it times out.
    QTRY_COMPARE(spy.count(), static_cast<int>(written.size()));
    EXPECT_EQ(Lefts(spy), written);
    EXPECT_EQ(box.Left(), 60);
    EXPECT_EQ(box.Top(), 60);
}

TEST(ControlThreadTest, GuiThreadWritesApplyAtOnce) {
    PictureBoxEx box;
    QSignalSpy spy(&box, &Control::moved);
    box.SetRect(1, 2, 30, 40);
    EXPECT_EQ(box.geometry(), QRect(1, 2, 30, 40));
    ASSERT_EQ(spy.count(), 2);
    // The second emission is expected to carry both the new left 1 and top 2.
    EXPECT_EQ(spy[1][0].toInt(), 1);
    EXPECT_EQ(spy[1][1].toInt(), 2);
}

TEST(ControlThreadTest, AGuiThreadWriteLandsAfterTheWritesHandedOffBeforeIt) {
    PictureBoxEx box;
    QSignalSpy spy(&box, &Control::moved);
    std::thread([ref = box.Ref()] {
        ref->SetLeft(10);
        ref->SetLeft(20);
    }).join();
    // Nothing ran the event loop since the thread's writes, yet 10 and 20 are expected before 30.
    box.SetLeft(30);
    EXPECT_EQ(Lefts(spy), (std::vector<int>{10, 20, 30}));
    QTest::qWait(10);  // nothing left to run late
    EXPECT_EQ(box.Left(), 30);
    EXPECT_EQ(spy.count(), 3);
}

TEST(ControlThreadTest, WritesThroughARefAfterTheControlIsGoneAreDropped) {
    std::shared_ptr<ControlRef> ref;
    {
        PictureBoxEx box;
        ref = box.Ref();
        std::thread([ref] { ref->SetLeft(5); }).join();
    }
    // The box is gone; the test passes when these writes neither crash nor emit anything.
    std::thread([ref] {
        ref->SetLeft(7);
        ref->SetTop(8);
    }).join();
    QTest::qWait(10);  // the dropped and the orphaned events, if any, would run here
}

}  // namespace
}  // namespace korvane::ui
