/*
 * Runs coroutine tasks on a hand-driven clock and checks on which frame each wait resumes. A task
 * handed to Lifetime::Start runs at once up to its first real wait, and Tick or Advance then
 * carries it on. Destroying the Lifetime cancels its tasks and frees their locals. Several tests
 * finish by checking that the clock has no callbacks left, which shows that no wait stayed
 * registered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Task.h"

using namespace dana::engine;

namespace {

// A manual clock installed as the main one, so the waits' default clock is this one.
class TaskTest : public ::testing::Test {
 protected:
  FrameClock clock{FrameClock::Mode::Manual};
  // Declared after clock, so it is destroyed first and the main clock is released while clock
  // still exists.
  ScopedMainClock scoped{clock};
};

// The coroutine keeps references, so log and flag must outlive the Lifetime that runs it.
Task Sequence(std::vector<std::string>& log, bool& flag) {
  log.push_back("start");
  co_await NextFrame();
  log.push_back("frame");
  co_await Seconds(0.5);
  log.push_back("half");
  co_await Until([&] { return flag; });
  log.push_back("flag");
}

}  // namespace

TEST_F(TaskTest, WaitsResumeOnTheRightFrames) {
  std::vector<std::string> log;
  bool flag = false;
  Lifetime lifetime;
  lifetime.Start(Sequence(log, flag));
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));  // runs to its first wait at once
  clock.Tick(0.01);
  EXPECT_EQ(log.back(), "frame");
  // The half second counts from the frame that resumed NextFrame, so 0.49 s more is still short
  // and the next 0.01 s completes it.
  clock.Advance(0.49, 0.01);
  EXPECT_EQ(log.back(), "frame");  // 0.49 s < 0.5 s
  clock.Tick(0.01);
  EXPECT_EQ(log.back(), "half");
  clock.Advance(1.0);
  EXPECT_EQ(log.back(), "half");
  flag = true;
  clock.Tick(0.016);
  EXPECT_EQ(log.back(), "flag");
  EXPECT_EQ(lifetime.RunningCount(), 0u);
  EXPECT_EQ(clock.CallbackCount(), 0u);  // nothing left keeping the loop awake
}

TEST_F(TaskTest, SecondsFollowsTheTimeScaleAndRealSecondsDoesNot) {
  int game = 0, real = 0;
  Lifetime lifetime;
  // The lambda captures nothing and takes its data as a parameter. The closure is a temporary that
  // dies with this statement, while parameters live in the coroutine frame.
  lifetime.Start([](int& n) -> Task {
    co_await Seconds(1.0);
    ++n;
  }(game));
  lifetime.Start([](int& n) -> Task {
    co_await RealSeconds(1.0);
    ++n;
  }(real));
  clock.SetTimeScale(0.5);
  // At scale 0.5 one real second is 0.5 s of game time, so only the RealSeconds task finishes; the
  // second Advance brings game time to 1.0.
  clock.Advance(1.0, 0.1);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  clock.Advance(1.0, 0.1);
  EXPECT_EQ(game, 1);
}

TEST_F(TaskTest, DyingLifetimeCancelsTasksAndDestroysTheirLocals) {
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> watch = token;
  bool resumed = false;
  {
    Lifetime lifetime;
    // The token is moved in, which leaves the coroutine as its only owner. The weak pointer
    // therefore expires exactly when the frame is destroyed.
    lifetime.Start([](std::shared_ptr<int> held, bool& r) -> Task {
      co_await Seconds(1.0);
      r = true;
    }(std::move(token), resumed));
    clock.Advance(0.5);
    EXPECT_FALSE(watch.expired());
  }
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(clock.CallbackCount(), 0u);
  clock.Advance(2.0);
  EXPECT_FALSE(resumed);
}

TEST_F(TaskTest, AwaitedTaskRunsInsideItsParentAndDiesWithIt) {
  std::vector<std::string> log;
  auto child = [](std::vector<std::string>& l) -> Task {
    l.push_back("child-start");
    co_await Seconds(0.2);
    l.push_back("child-end");
  };
  // This closure captures by reference and must outlive its coroutines, so it is a named local
  // declared before both lifetimes.
  auto parent = [&](std::vector<std::string>& l) -> Task {
    l.push_back("parent-start");
    co_await child(l);
    l.push_back("parent-end");
  };
  Lifetime lifetime;
  lifetime.Start(parent(log));
  clock.Advance(0.3);
  EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));

  log.clear();
  auto second = std::make_unique<Lifetime>();
  second->Start(parent(log));
  // Stops halfway through the child's 0.2 s wait, so neither end entry may be logged.
  clock.Advance(0.1);
  second.reset();  // cancels parent and the child it awaits
  clock.Advance(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start"}));
  EXPECT_EQ(clock.CallbackCount(), 0u);
}

TEST_F(TaskTest, UntilAlreadyTrueDoesNotWaitAFrame) {
  bool done = false;
  Lifetime lifetime;
  lifetime.Start([](bool& d) -> Task {
    co_await Until([] { return true; });
    d = true;
  }(done));
  // No Tick has happened: the predicate was tested inside Start, before any suspension.
  EXPECT_TRUE(done);
}

TEST_F(TaskTest, TaskMayCancelItsOwnLifetimeFromInside) {
  auto lifetime = std::make_unique<Lifetime>();
  int after = 0;
  lifetime->Start([](std::unique_ptr<Lifetime>& owner, int& n) -> Task {
    co_await NextFrame();
    ++n;
    co_await Seconds(1);
    ++n;
  }(lifetime, after));
  lifetime->Start([](std::unique_ptr<Lifetime>& owner) -> Task {
    co_await Seconds(0.5);
    owner.reset();  // destroys this very frame's owner: the frame ends here
  }(lifetime));
  clock.Advance(2.0);
  // The first task counted once after NextFrame; its one-second wait was cancelled at 0.5 s by the
  // other task.
  EXPECT_EQ(after, 1);
  EXPECT_EQ(clock.CallbackCount(), 0u);
}

TEST_F(TaskTest, NamedPredicateOwningResourcesIsReleasedOnce) {
  auto resource = std::make_shared<int>(7);
  std::weak_ptr<int> watch = resource;
  bool done = false;
  Lifetime lifetime;
  lifetime.Start([](std::shared_ptr<int> held, bool& d) -> Task {
    int frames = 0;
    // Holds a second reference to the resource beside held. The frame count is shared with the
    // next wait: Until ends when it reaches 3, then While sees 4, waits, and ends at 5.
    auto ready = [held, &frames] { return ++frames > 2 && *held == 7; };
    co_await Until(ready);
    co_await While([&frames] { return ++frames < 5; });
    d = held.use_count() >= 1;
  }(std::move(resource), done));
  clock.Advance(0.2);
  EXPECT_TRUE(done);
  EXPECT_TRUE(watch.expired());  // released exactly once, with the frame
}
