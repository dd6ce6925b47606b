#pragma once

#include <QObject>
#include <QPointer>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Easing.h"
#include "engine/FrameClock.h"

namespace dana::engine {

// How a tween with more than one loop repeats: from the start again, or back and forth.
enum class LoopType { Restart, Yoyo };

namespace detail {

class TweenManager;
class SequenceCore;

// Where a position of a timeline falls: before its start (in the delay), or in a cycle
// (loop) at progress `u` from 0 to 1.
struct Locus {
  bool before = true;
  long long cycle = 0;
  double u = 0;
};

// The timeline and settings shared by value tweens, punches, shakes and sequences.
//
// A timeline runs from 0 to FullDuration() = delay + duration x loops. Goto(p) brings the
// animated value to position p: the start value is read when p first passes the delay,
// callbacks fire when p moves forward past their moments. Top-level timelines advance
// with the clock through their TweenManager; timelines inside a sequence are moved by
// the sequence.
class TweenCore {
 public:
  using Callback = std::function<void()>;
  virtual ~TweenCore() = default;

  double delay = 0;
  double duration = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  EaseParams easeParams;
  std::function<double(double)> customEase;
  double timeScale = 1;
  bool ignoreTimeScale = false;
  bool paused = false;

  // Kill-by-target key, and the object whose destruction kills this timeline (a tween
  // never writes into a destroyed object).
  const void* target = nullptr;
  QPointer<QObject> guard;
  bool guarded = false;

  Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

  double elapsed = 0;         // top level: time accumulated from the clock
  double position = -1;       // last position Goto() rendered; negative: not reached yet
  long long completedAt = 0;  // CompletedCycles(position)
  bool started = false;
  bool killed = false;
  SequenceCore* parent = nullptr;
  TweenManager* manager = nullptr;

  double FullDuration() const;
  bool Endless() const { return loops < 0; }
  void Goto(double p, bool callbacks = true);
  // Ends the timeline; with `complete` it first jumps to its end (firing OnComplete).
  void Kill(bool complete);
  double EaseValue(double u) const;
  // Progress 0..1 through the animated range at `l`: yoyo runs odd cycles backwards.
  double Progress(const Locus& l) const {
    if (l.before) return 0;
    return (loopType == LoopType::Yoyo && l.cycle % 2 == 1) ? 1 - l.u : l.u;
  }
  Locus Locate(double p) const;
  long long CompletedCycles(double p) const;
  // Calls `fn` on every timeline nested in this one, depth first.
  virtual void ForEachNested(const std::function<void(const std::shared_ptr<TweenCore>&)>& /*fn*/) {}

 protected:
  // Runs once, when the timeline first passes its delay: read start values.
  virtual void Startup() {}
  // Brings the animated value to `now`; `prevPosition` is where the timeline was.
  virtual void Render(const Locus& now, double prevPosition) = 0;
  // Runs once when killed: drop what the timeline holds.
  virtual void OnKilled() {}
};

}  // namespace detail

// Handle of a tween or sequence. Tweens run on their own once created (the handle may be
// dropped); the handle configures them in the same statement and controls them later.
// A handle of a finished or killed tween, or a default-constructed one, does nothing.
//
//   Tweens::Fade(cover, 1.0, 0.5).SetEase(Ease::InOutSine).OnComplete([&] { Load(); });
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  Tween& SetEase(Ease ease);
  Tween& SetEase(Ease ease, double overshoot, double period = 0);
  Tween& SetEase(std::function<double(double)> curve);
  Tween& SetDelay(double seconds);
  // `count` cycles in all (1 = play once); -1 repeats until killed.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  Tween& SetTimeScale(double scale);
  // Runs on unscaled time (pause menus, the scene fade).
  Tween& SetIgnoreTimeScale(bool ignore = true);
  // Key for Tweens::Kill(target). A QObject target also kills the tween when it dies.
  Tween& SetTarget(const void* target);
  Tween& SetTarget(QObject* target);
  // Kills the tween when `object` is destroyed, keeping the target key as it is.
  Tween& SetLink(QObject* object);

  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);

  void Kill(bool complete = false);
  // Jumps to the end (an endless loop ends with its current cycle) and kills.
  void Complete();
  void Pause();
  void Play();

  bool IsActive() const { return core_ && !core_->killed; }
  bool IsPlaying() const { return IsActive() && !core_->paused; }
  explicit operator bool() const { return IsActive(); }
  double Elapsed() const { return core_ ? core_->elapsed : 0; }
  double Duration(bool includeLoops = true) const;
  const void* Target() const { return core_ ? core_->target : nullptr; }

  const std::shared_ptr<detail::TweenCore>& Core() const { return core_; }

 protected:
  std::shared_ptr<detail::TweenCore> core_;
};

namespace detail {

// Runs the top-level tweens of one clock. It keeps one frame callback on the clock while
// a tween is live and unpaused, and none otherwise, so an idle client does not wake up.
class TweenManager {
 public:
  explicit TweenManager(FrameClock& clock);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The manager of `clock`, made on first use and destroyed with the clock.
  static TweenManager& For(FrameClock& clock);
  // Every manager (kill-by-target works across clocks).
  static std::vector<TweenManager*> All();

  void Add(std::shared_ptr<TweenCore> tween);
  // A tween was killed, paused or played, or moved into a sequence.
  void Changed();
  std::size_t LiveCount() const;
  // Calls `fn` on every live top-level tween.
  void ForEach(const std::function<void(const std::shared_ptr<TweenCore>&)>& fn);
  FrameClock& Clock() { return *clock_; }

 private:
  bool Update();
  void Compact();
  void SyncCallback();
  bool NeedsFrames() const;
  void Detach();

  FrameClock* clock_;
  std::vector<std::shared_ptr<TweenCore>> tweens_;
  std::vector<std::shared_ptr<TweenCore>> pending_;  // added while updating
  FrameClock::CallbackId callback_ = 0;
  bool updating_ = false;
  bool detached_ = false;
};

}  // namespace detail
}  // namespace dana::engine
