// The countdown against the real-time frame clock.

#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <thread>

#include "engine/FrameClock.h"
#include "match/TimerView.h"

namespace dana::match::test {
namespace {

// A frame that stalls (a scene being built) reports a delta cut to a third of a second; the
// countdown still loses the whole stall, or it would end after the server's phase.
TEST(TimerViewTest, AStalledFrameCountsTheWholeStall) {
  engine::FrameClock clock(engine::FrameClock::Mode::Realtime);
  TimerView timer(nullptr, &clock);
  timer.Setup(10, 10);
  QTest::qWait(100);
  ASSERT_TRUE(timer.IsCountingDown());
  const double before = timer.Remaining();
  ASSERT_LT(before, 10.0) << "the frames ran";
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  QTest::qWait(50);
  EXPECT_LE(timer.Remaining(), before - 0.8);

  // Extra time starts a new countdown from the moment it is given.
  timer.ExtraTime(4);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  QTest::qWait(50);
  EXPECT_LE(timer.Remaining(), 3.5);
  EXPECT_GT(timer.Remaining(), 0.0);
}

}  // namespace
}  // namespace dana::match::test
