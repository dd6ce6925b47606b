#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/MainThreadQueue.h"

namespace dana::engine {

// The frame loop. Each frame: the times advance, the main-thread queue is drained, then
// every frame callback runs once in registration order.
//
// Realtime mode (the app): a precise GUI-thread timer at the target frame rate that runs
// only while there is work (a frame callback, a queued action or a RequestFrame), so an
// idle client costs next to nothing. Manual mode (tests, benchmarks): frames run only
// through Tick/Advance, which makes every wait deterministic.
class FrameClock : public QObject {
  Q_OBJECT
 public:
  enum class Mode { Manual, Realtime };
  // Return false from a frame callback to remove it.
  using FrameCallback = std::function<bool()>;
  using CallbackId = std::uint64_t;

  explicit FrameClock(Mode mode = Mode::Manual, QObject* parent = nullptr);
  ~FrameClock() override;

  // The process-wide clock that tasks and tweens use unless told otherwise.
  static FrameClock& Main();
  // Makes `clock` the main clock (nullptr restores the built-in manual one).
  static void SetMain(FrameClock* clock);

  Mode GetMode() const { return mode_; }
  double Time() const { return time_; }                  // game time, seconds, scaled
  double UnscaledTime() const { return unscaledTime_; }  // seconds, not scaled
  double Delta() const { return delta_; }
  double UnscaledDelta() const { return unscaledDelta_; }
  double TimeScale() const { return timeScale_; }
  void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
  std::uint64_t FrameCount() const { return frameCount_; }
  int TargetFps() const { return targetFps_; }
  void SetTargetFps(int fps);
  // Longest step one realtime frame reports as its delta (a stalled process does not
  // make animations jump); time itself stays continuous.
  static constexpr double kMaxDelta = 1.0 / 3.0;

  CallbackId AddFrameCallback(FrameCallback callback);
  void RemoveFrameCallback(CallbackId id);
  std::size_t CallbackCount() const;

  MainThreadQueue& Queue() { return queue_; }

  // Realtime: make sure at least one more frame runs soon. Main thread only; from
  // another thread post to Queue() instead.
  void RequestFrame();
  bool IsRunning() const { return timer_.isActive(); }
  bool IsIdle() const;

  // Runs exactly one frame of `dt` seconds (unscaled).
  void Tick(double dt);
  // Runs frames of `step` seconds until `seconds` have passed (the last one shorter).
  void Advance(double seconds, double step = 1.0 / 60.0);

 private:
  struct Callback {
    CallbackId id;
    FrameCallback fn;
    bool active;
  };
  void OnTimer();
  void RunFrame(double unscaledDt, double timeAdvance);
  void StopIfIdle();

  Mode mode_;
  double time_ = 0, unscaledTime_ = 0, delta_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
  std::uint64_t frameCount_ = 0;
  int targetFps_ = 60;
  bool frameRequested_ = false;
  bool inFrame_ = false;
  CallbackId nextId_ = 0;
  std::vector<std::shared_ptr<Callback>> callbacks_;
  MainThreadQueue queue_;
  QTimer timer_;
  QElapsedTimer wall_;
  qint64 lastFrameNs_ = -1;
  qint64 idleSinceNs_ = 0;
};

// Installs a clock as the main one for a scope (tests).
class ScopedMainClock {
 public:
  explicit ScopedMainClock(FrameClock& clock) : previous_(&FrameClock::Main()) {
    FrameClock::SetMain(&clock);
  }
  ~ScopedMainClock() { FrameClock::SetMain(previous_); }
  ScopedMainClock(const ScopedMainClock&) = delete;
  ScopedMainClock& operator=(const ScopedMainClock&) = delete;

 private:
  FrameClock* previous_;
};

}  // namespace dana::engine
