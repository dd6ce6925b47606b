/*
 * Checks tweens, sequences and the punch and shake paths against values worked out by hand. Most
 * tests use a manual clock installed as the main one, so time moves only when a test ticks it; one
 * test runs a realtime clock through the Qt event loop. Tweens keeps its live tweens and default
 * ease outside the fixture, which therefore sets the ease before a test and kills leftovers after
 * it. Beyond the values, many tests check that finished, killed or orphaned tweens release their
 * frame callback.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QVector3D>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/Tweens.h"

using namespace dana::engine;

namespace {

// An object with tweenable properties that counts its writes.
class Probe : public QObject {
  Q_OBJECT
  Q_PROPERTY(double value READ value WRITE setValue)
  Q_PROPERTY(QColor color MEMBER color_)
  Q_PROPERTY(QVector3D position MEMBER position_)
  Q_PROPERTY(int whole MEMBER whole_)
  Q_PROPERTY(double fixed READ value CONSTANT)

 public:
  // Also backs the property fixed, which has no writer and serves as a target that must be
  // refused.
  double value() const { return value_; }
  void setValue(double v) {
    value_ = v;
    ++writes;
  }
  double value_ = 0;
  QColor color_ = Qt::black;
  QVector3D position_;
  // An int on purpose: a double tween has to convert its value when it writes here.
  int whole_ = 0;
  int writes = 0;
};

class TweenTest : public ::testing::Test {
 protected:
  // Tests that set no ease expect OutQuad, for example 0.75 of the way at half time.
  void SetUp() override { Tweens::SetDefaultEase(Ease::OutQuad); }
  // Runs before the members are destroyed, so no setter is left pointing at x.
  void TearDown() override { Tweens::KillAll(); }

  // A double tween on `x` from its current value.
  Tween Run(double end, double duration) {
    return Tweens::To<double>([this] { return x; }, [this](double v) { x = v; }, end, duration);
  }

  FrameClock clock{FrameClock::Mode::Manual};
  ScopedMainClock scoped{clock};
  double x = 0;
};

}  // namespace

TEST_F(TweenTest, ValuesFollowTheCurveAtKnownTimes) {
  struct Case {
    Ease ease;
    double overshoot;
  };
  // An overshoot of 0 stands for the default and is replaced below, both in the tween and in the
  // expected value.
  const Case cases[] = {{Ease::Linear, 0},        {Ease::OutQuad, 0},      {Ease::InOutCubic, 0},
                        {Ease::OutBack, 1.70158}, {Ease::OutBack, 3.0},    {Ease::InBack, 2.5},
                        {Ease::OutBounce, 0},     {Ease::OutElastic, 1.0}, {Ease::InOutSine, 0}};
  for (const auto& c : cases) {
    x = 10;
    Run(30, 2.0).SetEase(c.ease, c.overshoot == 0 ? kDefaultOvershoot : c.overshoot);
    EXPECT_EQ(x, 10);  // nothing moves before the next frame
    double t = 0;
    // Uneven steps that add up to the full 2 s, so the value has to follow elapsed time and not
    // the number of frames.
    for (double dt : {0.25, 0.25, 0.5, 0.4, 0.6}) {
      clock.Tick(dt);
      t += dt;
      // For Linear at 0.5 s the progress is 0.25, which gives 10 + 20 * 0.25 = 15.
      const double expected =
          10 + 20 * Evaluate(c.ease, t / 2.0, {c.overshoot == 0 ? kDefaultOvershoot : c.overshoot, 0});
      EXPECT_NEAR(x, expected, 1e-9) << EaseName(c.ease) << " at " << t;
    }
    // Compared without tolerance: the last frame must write the end value itself, not a rounded
    // result of the curve.
    EXPECT_EQ(x, 30);  // exactly the end value
    EXPECT_EQ(Tweens::LiveCount(), 0u);
  }
}

TEST_F(TweenTest, OneFrameCallbackOnlyWhileTweensAreLive) {
  EXPECT_EQ(clock.CallbackCount(), 0u);
  Run(1, 1.0);
  Run(2, 0.5);
  Tweens::Virtual(0, 1, 0.25, [](double) {});
  // Three live tweens share a single clock callback.
  EXPECT_EQ(clock.CallbackCount(), 1u);
  clock.Advance(0.5);
  // The two shorter tweens are over, but the one-second tween still needs frames.
  EXPECT_EQ(clock.CallbackCount(), 1u);
  clock.Advance(0.5);
  EXPECT_EQ(clock.CallbackCount(), 0u);  // idle: nothing keeps the loop awake
  Tween t = Run(3, 1.0);
  EXPECT_EQ(clock.CallbackCount(), 1u);
  t.Kill();
  EXPECT_EQ(clock.CallbackCount(), 0u);  // removed at once, not a frame later
  x = 0;
  Tween p = Run(3, 1.0);
  p.Pause();
  EXPECT_EQ(clock.CallbackCount(), 0u);  // paused tweens do not wake the loop
  clock.Advance(1.0);
  EXPECT_EQ(x, 0);
  p.Play();
  clock.Advance(0.5);
  // The second spent paused does not count, so progress is 0.5 and x is 3 * 0.75 = 2.25.
  EXPECT_NEAR(x, 3 * Evaluate(Ease::OutQuad, 0.5), 1e-9);
}

// On the app's realtime clock the frame timer runs while a tween lives and stops after it.
TEST(TweenRealtime, TheFrameLoopStopsWhenTheLastTweenEnds) {
  // No main clock is installed in this test, so the clock is passed to the tween explicitly.
  FrameClock clock(FrameClock::Mode::Realtime);
  double value = 0;
  Tween t = Tweens::Virtual(
                0, 1, 0.1, [&](double v) { value = v; }, clock)
                .SetEase(Ease::Linear);
  EXPECT_TRUE(clock.IsRunning());
  QElapsedTimer deadline;
  deadline.start();
  // The frame timer needs the event loop to be pumped. The five-second limit turns a tween that
  // does not end into a failure instead of a hang.
  while (t.IsActive() && deadline.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_FALSE(t.IsActive());
  EXPECT_EQ(value, 1);
  // Taken after the tween has ended; 100 ms of further event processing must not add a frame.
  const auto frames = clock.FrameCount();
  QElapsedTimer idle;
  idle.start();
  while (idle.elapsed() < 100) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_FALSE(clock.IsRunning());
  EXPECT_EQ(clock.FrameCount(), frames);  // no frames while idle
}

TEST_F(TweenTest, DelayReadsTheStartValueWhenItEnds) {
  int starts = 0;
  Run(100, 1.0).SetDelay(0.5).SetEase(Ease::Linear).OnStart([&] { ++starts; });
  clock.Tick(0.25);
  x = 50;  // changed during the delay: the tween starts from here
  // Completes the 0.5 s delay exactly. This frame reads 50 as the start value and fires OnStart,
  // but does not move x yet.
  clock.Tick(0.25);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(starts, 1);
  clock.Tick(0.5);
  // Halfway from 50 to 100. A start value read when the tween was created would have given 50
  // here.
  EXPECT_NEAR(x, 75, 1e-9);
  clock.Tick(0.5);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
  struct Case {
    LoopType type;
    int loops;
    std::vector<std::pair<double, double>> expected;  // (time, value) of a linear 0 -> 10 over 1 s
    double final;
    int steps;
  };
  // On Restart, 2.75 s is 0.75 into the third cycle, so 7.5. On Yoyo, 1.25 s is 0.25 into the way
  // back, so 10 - 2.5 = 7.5. An even number of yoyo loops ends at the start value, hence the final
  // 0.
  const Case cases[] = {
      {LoopType::Restart, 3, {{0.25, 2.5}, {1.25, 2.5}, {2.75, 7.5}}, 10, 3},
      {LoopType::Yoyo, 3, {{0.25, 2.5}, {1.25, 7.5}, {1.5, 5}, {2.25, 2.5}}, 10, 3},
      {LoopType::Yoyo, 2, {{0.5, 5}, {1.75, 2.5}}, 0, 2},
  };
  for (const auto& c : cases) {
    x = 0;
    int steps = 0, completes = 0;
    Run(10, 1.0)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    double t = 0;
    for (const auto& [at, value] : c.expected) {
      // The listed times are absolute, so only the difference from the last one is advanced.
      clock.Advance(at - t, 0.125);
      t = at;
      EXPECT_NEAR(x, value, 1e-6) << "loops " << c.loops << " at " << at;
    }
    // Goes one second past the end, to show that nothing more is written and no callback fires
    // twice.
    clock.Advance(c.loops + 1 - t);
    EXPECT_EQ(x, c.final);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(TweenTest, YoyoPlaysTheCurveBackwardsInTime) {
  Run(1, 1.0).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
  clock.Tick(0.25);
  EXPECT_NEAR(x, 0.0625, 1e-12);
  clock.Tick(1.0);  // 0.25 into the way back: the mirror of 0.75
  // The way back reads the curve at 1 - 0.25 = 0.75, and 0.75 squared is 0.5625. Easing the return
  // as a fresh InQuad would give 1 - 0.0625 = 0.9375.
  EXPECT_NEAR(x, 0.5625, 1e-12);
}

TEST_F(TweenTest, EndlessLoopRunsUntilKilledOrCompleted) {
  Tween t = Run(10, 1.0).SetEase(Ease::Linear).SetLoops(-1);
  int completes = 0;
  t.OnComplete([&] { ++completes; });
  clock.Advance(10.5);
  EXPECT_TRUE(t.IsActive());
  // Ten whole cycles and a half, so x is in the middle of the eleventh.
  EXPECT_NEAR(x, 5, 1e-6);
  t.Complete();  // ends with its current cycle
  EXPECT_EQ(x, 10);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(clock.CallbackCount(), 0u);
}

TEST_F(TweenTest, CallbacksRunInOrderAndKillVersusComplete) {
  std::vector<std::string> log;
  Tween t = Run(1, 0.5)
                .OnStart([&] { log.push_back("start"); })
                .OnUpdate([&] { log.push_back("update"); })
                .OnComplete([&] { log.push_back("complete"); })
                .OnKill([&] { log.push_back("kill"); });
  clock.Tick(0.25);
  clock.Tick(0.25);
  // The tween ended on the tick before; this extra one must add nothing to the log.
  clock.Tick(0.25);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "update", "complete", "kill"}));

  log.clear();
  x = 0;
  // Kill leaves out OnComplete but still runs OnKill, whereas normal completion runs both in that
  // order.
  Tween k = Run(1, 1.0).OnComplete([&] { log.push_back("complete"); }).OnKill([&] { log.push_back("kill"); });
  clock.Tick(0.5);
  const double at = x;
  k.Kill();
  clock.Tick(0.5);
  EXPECT_EQ(x, at);  // stopped where it was
  EXPECT_EQ(log, (std::vector<std::string>{"kill"}));
  k.Kill();  // twice is harmless
  // Setting options through the handle of a dead tween has no effect.
  k.SetDelay(1).OnComplete([] {});

  log.clear();
  Tween c = Run(5, 1.0).OnComplete([&] { log.push_back("complete"); });
  // Completing before any tick still writes the end value and reports completion.
  c.Complete();
  EXPECT_EQ(x, 5);  // even before its first frame
  EXPECT_EQ(log, (std::vector<std::string>{"complete"}));

  Tween none;  // a default handle does nothing
  none.SetEase(Ease::Linear).Kill();
  EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, TweenStartedFromACallbackRunsFromTheNextFrame) {
  double y = 0;
  Run(1, 0.5).SetEase(Ease::Linear).OnComplete([&] {
    Tweens::To<double>([&] { return y; }, [&](double v) { y = v; }, 1, 0.5).SetEase(Ease::Linear);
  });
  // The outer tween ends on the second tick and creates the inner one during that same frame. The
  // inner one must not consume that frame's time, so y is still 0.
  clock.Advance(0.5, 0.25);
  EXPECT_EQ(y, 0);
  // The new tween keeps the callback registered although the tween that created it has just
  // finished.
  EXPECT_EQ(clock.CallbackCount(), 1u);
  clock.Tick(0.25);
  EXPECT_NEAR(y, 0.5, 1e-12);
  clock.Tick(0.25);
  EXPECT_EQ(y, 1);
  EXPECT_EQ(clock.CallbackCount(), 0u);
}

TEST_F(TweenTest, TimeScaleSlowsGameTimeTweensButNotUnscaledOnes) {
  double scaled = 0, unscaled = 0;
  Tweens::FromTo<double>(
      0, 1, [&](double v) { scaled = v; }, 1.0)
      .SetEase(Ease::Linear);
  Tweens::FromTo<double>(
      0, 1, [&](double v) { unscaled = v; }, 1.0)
      .SetEase(Ease::Linear)
      .SetIgnoreTimeScale();
  double own = 0;
  Tweens::FromTo<double>(
      0, 1, [&](double v) { own = v; }, 1.0)
      .SetEase(Ease::Linear)
      .SetTimeScale(2);
  // Set after the tweens were created, so they must take the scale from the clock on each frame.
  clock.SetTimeScale(0.5);
  clock.Advance(0.5);
  EXPECT_NEAR(scaled, 0.25, 1e-9);
  EXPECT_NEAR(unscaled, 0.5, 1e-9);
  // The tween's own scale multiplies the clock's: 0.5 s * 0.5 * 2 gives 0.5.
  EXPECT_NEAR(own, 0.5, 1e-9);
  clock.SetTimeScale(0);
  clock.Advance(0.5);
  EXPECT_NEAR(scaled, 0.25, 1e-9);  // paused game time
  // Game time stands still at scale 0, but the unscaled tween receives its second half second and
  // finishes.
  EXPECT_EQ(unscaled, 1);
}

TEST_F(TweenTest, RelativeTweenMovesByAnOffsetFromWhereItStarts) {
  QPointF p(5, 5);
  Tweens::By<QPointF>([&] { return p; }, [&](const QPointF& v) { p = v; }, {10, -5}, 1.0).SetDelay(0.5);
  clock.Tick(0.25);
  p = {100, 100};  // the offset applies to the value at the start
  // Covers the remaining 0.25 s of delay and the whole tween, ending at 100 + 10 and 100 - 5.
  clock.Advance(2.0, 0.25);
  EXPECT_EQ(p, QPointF(110, 95));
}

TEST_F(TweenTest, VirtualValueCountsFromAToB) {
  std::vector<int> shown;
  Tweens::Virtual(0, 250, 1.0, [&](double v) {
    shown.push_back(static_cast<int>(std::lround(v)));
  }).SetEase(Ease::Linear);
  EXPECT_EQ(shown, std::vector<int>{0});  // the start is shown at once
  clock.Advance(1.0, 0.1);
  EXPECT_EQ(shown.back(), 250);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  // One call when the tween is created and one for each of the ten frames.
  EXPECT_EQ(shown.size(), 11u);
}

TEST_F(TweenTest, PropertiesOfQuickItemsAndQObjects) {
  QQuickItem item;
  item.setOpacity(0);
  item.setPosition({10, 20});
  Tweens::Fade(&item, 1, 1.0).SetEase(Ease::Linear);
  Tweens::Scale(&item, 3, 1.0).SetEase(Ease::Linear);
  Tweens::Move(&item, {110, -80}, 1.0).SetEase(Ease::Linear);
  Tweens::Rotate(&item, 90, 1.0).SetEase(Ease::Linear);
  Probe probe;
  Tweens::Color(&probe, QColor(255, 0, 0, 0), 1.0).SetEase(Ease::Linear);
  Tweens::Property<QVector3D>(&probe, "position", {2, 4, 6}, 1.0).SetEase(Ease::Linear);
  Tweens::Property<double>(&probe, "whole", 10, 1.0).SetEase(Ease::Linear);
  // Creates a dynamic property, which the class does not declare. It needs a value before the
  // tween, both to exist and to give a starting point.
  probe.setProperty("dynamicValue", 1.0);
  Tweens::Property<double>(&probe, "dynamicValue", 3.0, 1.0).SetEase(Ease::Linear);
  clock.Tick(0.5);
  EXPECT_DOUBLE_EQ(item.opacity(), 0.5);
  EXPECT_DOUBLE_EQ(item.scale(), 2);
  // Each coordinate runs on its own: 10 to 110 is at 60, and 20 to -80 is at -30.
  EXPECT_EQ(item.position(), QPointF(60, -30));
  EXPECT_DOUBLE_EQ(item.rotation(), 45);
  // The tolerance allows for QColor storing its channels as integers.
  EXPECT_NEAR(probe.color_.redF(), 0.5, 1e-3);
  EXPECT_NEAR(probe.color_.alphaF(), 0.5, 1e-3);
  EXPECT_EQ(probe.position_, QVector3D(1, 2, 3));
  EXPECT_EQ(probe.whole_, 5);
  EXPECT_DOUBLE_EQ(probe.property("dynamicValue").toDouble(), 2.0);
  clock.Tick(0.5);
  EXPECT_DOUBLE_EQ(item.opacity(), 1);
  EXPECT_EQ(probe.color_, QColor(255, 0, 0, 0));
  EXPECT_EQ(Tweens::LiveCount(), 0u);
}

TEST_F(TweenTest, BackAndElasticColoursStayValid) {
  Probe probe;
  probe.color_ = QColor(250, 10, 128);
  // OutElastic swings past its end value, which would push channels this close to 0 and 255 out of
  // range.
  Tweens::Color(&probe, QColor(5, 245, 128), 1.0).SetEase(Ease::OutElastic);
  for (int i = 0; i < 20; ++i) {
    clock.Tick(0.05);
    EXPECT_TRUE(probe.color_.isValid());
    // QColor can hold out-of-range channels in an extended RGB form, so a valid colour alone would
    // not show that the values were limited.
    EXPECT_EQ(probe.color_.spec(), QColor::Rgb);
  }
  EXPECT_EQ(probe.color_, QColor(5, 245, 128));
}

TEST_F(TweenTest, UnknownOrUnsuitablePropertiesGiveAnInactiveHandle) {
  LogCapture log;
  Probe probe;
  QQuickItem item;
  EXPECT_FALSE(Tweens::Property<double>(&probe, "nothing", 1, 1.0).IsActive());
  EXPECT_FALSE(Tweens::Property<QColor>(&item, "x", Qt::red, 1.0).IsActive());
  EXPECT_FALSE(Tweens::Property<double>(&probe, "fixed", 1, 1.0).IsActive());
  EXPECT_FALSE(Tweens::Fade(nullptr, 1, 1.0).IsActive());
  EXPECT_FALSE(Tweens::Move(&probe, {1, 1}, 1.0).IsActive());
  // One warning per refusal: an unknown name, a type that does not fit, a property without a
  // writer, a null target and an object without a position.
  EXPECT_EQ(log.Warnings(), 5);
  EXPECT_EQ(log.Count("has no property \"nothing\""), 1);
  EXPECT_EQ(clock.CallbackCount(), 0u);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTarget) {
  QQuickItem a, b;
  Tweens::Fade(&a, 0, 1.0);
  Tweens::Scale(&a, 2, 1.0);
  int completes = 0;
  Tweens::Move(&a, {5, 5}, 1.0).OnComplete([&] { ++completes; });
  Tweens::Fade(&b, 0, 1.0).SetEase(Ease::Linear);
  double tagged = 0;
  int key = 0;
  Tweens::FromTo<double>(
      0, 1, [&](double v) { tagged = v; }, 1.0)
      .SetTarget(&key);
  clock.Tick(0.5);
  EXPECT_TRUE(Tweens::IsTweening(&a));
  const double opacity = a.opacity();
  // Returns how many tweens were stopped: fade, scale and move. Their values stay put and the
  // OnComplete of the move does not run.
  EXPECT_EQ(Tweens::Kill(&a), 3);
  EXPECT_FALSE(Tweens::IsTweening(&a));
  EXPECT_EQ(Tweens::Kill(&key, true), 1);  // completing jumps to the end
  EXPECT_EQ(tagged, 1);
  clock.Tick(0.25);
  EXPECT_EQ(a.opacity(), opacity);
  EXPECT_EQ(completes, 0);
  // The tween on the other item went on: 0.75 s of a linear fade from 1 to 0 leaves 0.25.
  EXPECT_DOUBLE_EQ(b.opacity(), 0.25);
  EXPECT_EQ(Tweens::Complete(&b), 1);
  EXPECT_EQ(b.opacity(), 0);
  EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(TweenTest, DestroyedTargetIsNeverWrittenAgain) {
  auto item = std::make_unique<QQuickItem>();
  int completes = 0, kills = 0;
  Tween fade = Tweens::Fade(item.get(), 0, 1.0).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  // A callback tween linked to an object: its setter must not run once the object died.
  auto owner = std::make_unique<QObject>();
  int writes = 0;
  Tweens::Virtual(0, 1, 1.0, [&](double) { ++writes; }).SetLink(owner.get());
  clock.Tick(0.25);
  item.reset();  // under ASan a write into it would be reported
  owner.reset();
  // Read after the owner is gone, so a single later call of the setter would make the counts
  // differ.
  const int before = writes;
  clock.Advance(1.0);
  EXPECT_EQ(writes, before);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(completes, 0);
  // Losing the target counts as a kill and not as a completion, and it is reported once.
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(clock.CallbackCount(), 0u);
}

TEST_F(TweenTest, TweensDieWithTheirClock) {
  // Declared outside the block so that the handle outlives the clock its tween runs on.
  Tween t;
  {
    FrameClock other;
    t = Tweens::FromTo<double>(
        0, 1, [&](double v) { x = v; }, 1.0, other);
    other.Tick(0.5);
    EXPECT_GT(x, 0);
  }
  EXPECT_FALSE(t.IsActive());
  // Killing through the handle after the clock is gone must do nothing.
  t.Kill();
  EXPECT_EQ(Tweens::LiveCount(), 0u);
}

TEST(TweenPaths, PunchSwingsBackAndForthAndEndsAtZero) {
  const auto path = MakePunchPath(10.0, 1.0, 10, 1.0);
  // The number of points is vibrato times duration, 10 * 1.
  ASSERT_EQ(path.points.size(), 10u);
  EXPECT_EQ(path.points.front(), 10);
  EXPECT_EQ(path.points.back(), 0);
  // The last point is left out because it is the final 0, which has no side.
  for (std::size_t i = 1; i + 1 < path.points.size(); ++i) {
    EXPECT_EQ(path.points[i] > 0, i % 2 == 0) << i;                                 // alternating sides
    EXPECT_LE(std::abs(path.points[i]), std::abs(path.points[i - 1]) + 1e-9) << i;  // weakening
  }
  // With ten points each step takes off a tenth of the strength while the sign flips: 10, -9, 8.
  EXPECT_NEAR(path.points[1], -9, 1e-9);  // strength - one step of decay
  EXPECT_NEAR(path.points[2], 8, 1e-9);
  // The ends are cumulative times, so a difference is the length of one swing. Each swing must
  // last longer than the one before; the first starts at 0, so its length is ends[0] itself.
  for (std::size_t i = 1; i < path.ends.size(); ++i) {
    EXPECT_GT(path.ends[i] - path.ends[i - 1], i == 1 ? path.ends[0] : path.ends[i - 1] - path.ends[i - 2]);
  }
  EXPECT_DOUBLE_EQ(path.ends.back(), 1);
  // No elasticity: it never swings past the start.
  for (double p : MakePunchPath(10.0, 1.0, 10, 0.0).points) EXPECT_GE(p, 0);
  // Vibrato x duration below 2 still makes a punch and a return.
  EXPECT_EQ(MakePunchPath(QPointF(1, 1), 0.05, 10, 1).points.size(), 2u);
}

TEST(TweenPaths, ShakeStaysWithinStrengthAndEndsAtZero) {
  // Fixed seeds make the random paths the same on every run with the same library.
  std::mt19937 rng(7);
  const QPointF strength(10, 4);
  const auto path = MakeShakePath(strength, 2.0, 10, 90, true, rng);
  ASSERT_EQ(path.points.size(), 20u);
  EXPECT_EQ(path.points.back(), QPointF());
  for (std::size_t i = 0; i < path.points.size(); ++i) {
    // The limit shrinks linearly: point 10 of 20 may reach half the strength, 5 in x and 2 in y.
    const double fade = 1 - double(i) / path.points.size();
    EXPECT_LE(std::abs(path.points[i].x()), 10 * fade + 1e-9);
    EXPECT_LE(std::abs(path.points[i].y()), 4 * fade + 1e-9);
  }
  // Without randomness every jolt goes the opposite way of the one before.
  std::mt19937 rng2(3);
  const auto straight = MakeShakePath(QPointF(5, 5), 1.0, 10, 0, false, rng2);
  for (std::size_t i = 1; i + 1 < straight.points.size(); ++i) {
    EXPECT_NEAR(straight.points[i].x(), -straight.points[i - 1].x(), 1e-9);
    // With fading off, each jolt keeps a length of 5. The strength (5, 5) does not act as a vector
    // here, whose length would be about 7.07.
    EXPECT_NEAR(std::hypot(straight.points[i].x(), straight.points[i].y()), 5, 1e-9);
  }
  // One axis (a rotation): the first jolt has the full strength.
  std::mt19937 rng3(11);
  EXPECT_NEAR(std::abs(MakeShakePath(30.0, 1.0, 10, 10, true, rng3).points[0]), 30, 1e-9);
}

TEST_F(TweenTest, PunchAndShakeReturnExactlyToTheStart) {
  // Shakes draw from a shared generator, so it is seeded to make this test repeatable.
  Tweens::SetRandomSeed(42);
  QQuickItem item;
  item.setPosition({100, 50});
  item.setScale(1.5);
  item.setRotation(10);
  Tweens::PunchPosition(&item, {20, 0}, 0.5);
  Tweens::PunchScale(&item, 0.5, 0.5, 8, 0.5);
  Tweens::ShakeRotation(&item, 15, 0.5);
  double maxScale = 0, minX = 1e9, maxX = -1e9;
  // Thirty frames of 1/60 s cover the 0.5 s that all three tweens last.
  for (int i = 0; i < 30; ++i) {
    clock.Tick(1.0 / 60);
    maxScale = std::max(maxScale, item.scale());
    minX = std::min(minX, item.x());
    maxX = std::max(maxX, item.x());
    EXPECT_LE(std::abs(item.rotation() - 10), 15 + 1e-9);
  }
  // Exact comparisons: any offset left over would build up over repeated punches.
  EXPECT_EQ(item.position(), QPointF(100, 50));
  EXPECT_EQ(item.scale(), 1.5);
  EXPECT_EQ(item.rotation(), 10);
  EXPECT_GT(maxScale, 1.5 + 0.3);  // it did punch
  // The start scale of 1.5 plus the strength of 0.5 is the upper limit.
  EXPECT_LE(maxScale, 2.0 + 1e-9);
  // The peak is 120, but a frame may land beside it, so the check asks for a little less.
  EXPECT_GT(maxX, 115);
  EXPECT_LT(minX, 100);  // and swung back past the start
  EXPECT_EQ(Tweens::LiveCount(), 0u);

  // A 3-D shake through a property, looped: every cycle comes back to the start.
  Probe probe;
  probe.position_ = {1, 2, 3};
  Tweens::ShakeProperty<QVector3D>(&probe, "position", {1, 1, 1}, 0.25, 20).SetLoops(3);
  // Ends on the boundary of the first 0.25 s cycle, where the offset is back to zero. The next
  // step lands in the middle of the second cycle, and the last one ends the third at 0.75 s.
  clock.Advance(0.25, 0.125);
  EXPECT_EQ(probe.position_, QVector3D(1, 2, 3));
  clock.Advance(0.125, 0.125);
  EXPECT_NE(probe.position_, QVector3D(1, 2, 3));
  EXPECT_EQ(probe.position_.z(), 3);  // shakes stay in the x/y plane
  clock.Advance(0.375, 0.125);
  EXPECT_EQ(probe.position_, QVector3D(1, 2, 3));
}

TEST_F(TweenTest, SequenceTiming) {
  Probe a, b;
  std::vector<std::pair<std::string, double>> calls;
  // Records the clock time together with the name, so both the order and the moment of each
  // callback can be checked.
  const auto at = [&](const char* what) { calls.push_back({what, clock.Time()}); };
  Sequence seq = Tweens::NewSequence();
  seq.Append(Tweens::Property<double>(&a, "value", 10, 1.0).SetEase(Ease::Linear))   // 0 .. 1
      .Join(Tweens::Property<double>(&b, "value", 5, 0.5).SetEase(Ease::Linear))     // 0 .. 0.5
      .AppendInterval(0.5)                                                           // 1 .. 1.5
      .AppendCallback([&] { at("callback"); })                                       // 1.5
      .Append(Tweens::Property<double>(&a, "value", 20, 1.0).SetEase(Ease::Linear))  // 1.5 .. 2.5
      .Insert(0.25, Tweens::Virtual(0, 1, 0.5, [](double) {}).OnComplete([&] { at("inserted"); }))
      .PrependInterval(0.5)  // everything moves 0.5 later
      .OnComplete([&] { at("complete"); });
  // The appended parts take 1 + 0.5 + 1 s, and the prepended interval adds 0.5. Joined and
  // inserted tweens run beside them and add nothing.
  EXPECT_DOUBLE_EQ(seq.Length(), 3.0);
  EXPECT_EQ(Tweens::LiveCount(), 1u);  // only the sequence runs on the clock
  struct Check {
    double time, a, b;
  };
  // At 0.75 s both children are 0.25 s in: a has 10 * 0.25 and b has 5 * 0.5, so both show 2.5.
  // The second tween on a starts at 2.0 from the 10 left by the first.
  const Check checks[] = {{0.5, 0, 0},  {0.75, 2.5, 2.5}, {1.0, 5, 5}, {1.5, 10, 5},
                          {2.0, 10, 5}, {2.5, 15, 5},     {3.0, 20, 5}};
  double t = 0;
  for (const auto& c : checks) {
    // The expected event times are multiples of 0.125 s, so each falls exactly on a frame.
    clock.Advance(c.time - t, 0.125);
    t = c.time;
    EXPECT_NEAR(a.value_, c.a, 1e-6) << "at " << c.time;
    EXPECT_NEAR(b.value_, c.b, 1e-6) << "at " << c.time;
  }
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].first, "inserted");
  // Inserted at 0.25, lasting 0.5 and moved by 0.5 gives 1.25.
  EXPECT_NEAR(calls[0].second, 1.25, 1e-6);
  EXPECT_EQ(calls[1].first, "callback");
  EXPECT_NEAR(calls[1].second, 2.0, 1e-6);
  EXPECT_EQ(calls[2].first, "complete");
  EXPECT_NEAR(calls[2].second, 3.0, 1e-6);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(clock.CallbackCount(), 0u);
}

TEST_F(TweenTest, SequenceLoopsReplayChildrenAndCallbacks) {
  struct Case {
    LoopType type;
    std::vector<std::pair<double, double>> expected;
    double final;
  };
  // One cycle lasts 2 s. On Restart, 2.25 s gives 2.5 again, so the first child replays from its
  // original 0 and not from the 20 just reached. On Yoyo the same moment is 0.25 s into the way
  // back, 20 - 2.5 = 17.5.
  const Case cases[] = {
      {LoopType::Restart, {{0.5, 5}, {1.0, 10}, {1.5, 15}, {2.25, 2.5}, {3.5, 15}}, 20},
      {LoopType::Yoyo, {{0.5, 5}, {1.5, 15}, {2.25, 17.5}, {3.5, 5}, {4.5, 5}, {5.5, 15}}, 20},
  };
  for (const auto& c : cases) {
    x = 0;
    int callbacks = 0;
    Tweens::NewSequence()
        .Append(
            Tweens::To<double>([&] { return x; }, [&](double v) { x = v; }, 10, 1.0).SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; })
        .Append(
            Tweens::To<double>([&] { return x; }, [&](double v) { x = v; }, 20, 1.0).SetEase(Ease::Linear))
        .SetLoops(c.type == LoopType::Restart ? 2 : 3, c.type);
    double t = 0;
    for (const auto& [time, value] : c.expected) {
      clock.Advance(time - t, 0.125);
      t = time;
      EXPECT_NEAR(x, value, 1e-6) << "at " << time;
    }
    clock.Advance(10);
    EXPECT_EQ(x, c.final);
    // Callbacks fire each time the sequence passes them going forward.
    EXPECT_EQ(callbacks, 2);
  }
}

TEST_F(TweenTest, SequenceRefusesWhatAlreadyPlays) {
  LogCapture log;
  Tween running = Run(1, 1.0);
  clock.Tick(0.1);
  Sequence seq = Tweens::NewSequence();
  seq.Append(running);
  EXPECT_EQ(seq.Length(), 0);
  // Being refused must not take the tween off the clock.
  EXPECT_TRUE(running.IsActive());  // still runs on its own
  Tween child = Tweens::Virtual(0, 1, 1, [](double) {});
  seq.Append(child);
  Tweens::NewSequence().Append(child);  // already in a sequence
  seq.Append(seq);
  // Starts the sequence, after which its contents are fixed.
  clock.Tick(0.1);
  seq.Append(Tweens::Virtual(0, 1, 1, [](double) {}));  // the sequence has started
  // Only child was accepted, with its length of 1.
  EXPECT_EQ(seq.Length(), 1);
  // The four refusals are a running tween, a tween owned by another sequence, the sequence itself,
  // and an append after the start.
  EXPECT_EQ(log.Count("Sequence:: Append"), 4);
  Sequence endless = Tweens::NewSequence().Append(Run(2, 0.5).SetLoops(-1));
  // An endless child counts as a single cycle, since the sequence needs a finite length.
  EXPECT_EQ(endless.Length(), 0.5);
}

TEST_F(TweenTest, KillByTargetInsideASequenceStopsOnlyThatChild) {
  auto item = std::make_unique<QQuickItem>();
  QQuickItem other;
  int callbacks = 0;
  Tweens::NewSequence()
      .Append(Tweens::Fade(item.get(), 0, 1.0))
      .Join(Tweens::Fade(&other, 0, 1.0).SetEase(Ease::Linear))
      .AppendCallback([&] { ++callbacks; });
  clock.Tick(0.25);
  EXPECT_TRUE(Tweens::IsTweening(item.get()));
  const double opacity = item->opacity();
  // The search by target also reaches children, which do not run on the clock themselves.
  EXPECT_EQ(Tweens::Kill(item.get()), 1);
  clock.Tick(0.25);
  EXPECT_EQ(item->opacity(), opacity);
  EXPECT_DOUBLE_EQ(other.opacity(), 0.5);
  item.reset();  // a destroyed child target is skipped as well
  // Runs out the sequence with one child killed and its item destroyed; the other child and the
  // callback must still finish.
  clock.Advance(1.0);
  EXPECT_EQ(other.opacity(), 0);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(TweenTest, HandlesCapturedInCallbacksDoNotLeak) {
  // A weak pointer observes the tween without keeping it alive.
  std::weak_ptr<detail::TweenCore> weak;
  {
    Tween t = Run(1, 0.5);
    weak = t.Core();
    t.OnComplete([t] {});  // a cycle: the tween holds a handle to itself
  }
  clock.Advance(1.0);
  // This holds only if the finished tween lets go of its callback, because the handle captured in
  // it would otherwise keep the tween alive for good.
  EXPECT_TRUE(weak.expired());
}

#include "TweenTest.moc"
