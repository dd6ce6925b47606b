/*
 * Checks how the frame clock splits time into frames, orders the work within a frame and stops
 * when it has nothing to do. The first two tests step the clock by hand; the last one needs the Qt
 * event loop to drive it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <thread>

#include "engine/FrameClock.h"

using dana::engine::FrameClock;

TEST(FrameClock, AdvanceRunsEveryFrameInBetween) {
  FrameClock clock;
  int frames = 0;
  clock.AddFrameCallback([&] {
    ++frames;
    return true;
  });
  // Ten steps of 0.1 do not add up to exactly 1.0 in floating point, yet no eleventh sliver of a
  // frame may appear.
  clock.Advance(1.0, 0.1);
  EXPECT_EQ(frames, 10);
  EXPECT_NEAR(clock.Time(), 1.0, 1e-9);
  EXPECT_EQ(clock.FrameCount(), 10u);
  clock.Advance(0.25, 0.1);  // two full frames and a short one
  EXPECT_EQ(frames, 13);
  // Delta is that of the last frame: 0.25 - 2 * 0.1 = 0.05.
  EXPECT_NEAR(clock.Delta(), 0.05, 1e-9);
}

TEST(FrameClock, QueueIsDrainedBeforeCallbacksAndCallbacksRemoveThemselves) {
  FrameClock clock;
  std::vector<std::string> order;
  clock.AddFrameCallback([&] {
    order.push_back("callback");
    return false;  // once
  });
  clock.Queue().Post([&] { order.push_back("queued"); });
  clock.Tick(0.016);
  // The second tick shows that a callback returning false is gone and that a queued action runs
  // once.
  clock.Tick(0.016);
  EXPECT_EQ(order, (std::vector<std::string>{"queued", "callback"}));
  EXPECT_TRUE(clock.IsIdle());
}

TEST(FrameClock, RealtimeLoopSleepsWhenIdleAndWakesForWorkFromAnyThread) {
  FrameClock clock(FrameClock::Mode::Realtime);
  EXPECT_FALSE(clock.IsRunning());
  bool ran = false;
  std::thread worker([&] { clock.Queue().Post([&] { ran = true; }); });
  worker.join();
  QElapsedTimer t;
  t.start();
  while (!ran && t.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_TRUE(ran);
  // The clock may need further events after the work before it notices that it is idle, hence a
  // second wait within the same two seconds.
  while (clock.IsRunning() && t.elapsed() < 2000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_FALSE(clock.IsRunning());  // nothing left to do: the timer stops
}
