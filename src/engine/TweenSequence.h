#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Tween.h"

namespace dana::engine {

namespace detail {

// A timeline of tweens, intervals and callbacks placed at times. Nested timelines are
// moved by the sequence (they take their start values when the sequence reaches them),
// never by the clock.
class SequenceCore : public TweenCore {
 public:
  struct Child {
    double start;
    std::shared_ptr<TweenCore> tween;
  };
  std::vector<Child> children;  // by start time, then by insertion
  double lastStart = 0;         // where Join places the next one

  // False (with a warning) when `child` cannot be placed: see Sequence.
  bool Place(double at, const std::shared_ptr<TweenCore>& child, const char* operation);
  bool CanChange(const char* operation) const;
  void Shift(double seconds);
  void ForEachNested(const std::function<void(const std::shared_ptr<TweenCore>&)>& fn) override;

 protected:
  void Render(const Locus& now, double prevPosition) override;
  void OnKilled() override { children.clear(); }

 private:
  double TimeAt(const Locus& l) const { return l.before ? -1 : Progress(l) * duration; }
  // Moves every child whose span meets [from, to] (or [to, from]) to time `to`, in time
  // order forwards and in reverse order backwards; -1 means before the start.
  void Move(double from, double to, bool callbacks);
};

}  // namespace detail

// A sequence: tweens one after another or side by side, with intervals and callbacks.
//
//   Tweens::NewSequence()
//       .Append(Tweens::Scale(icon, 1.2, 0.2))
//       .Join(Tweens::Fade(icon, 1, 0.2))
//       .AppendInterval(0.5)
//       .AppendCallback([&] { Done(); });
//
// A sequence is built in the statement that makes it: what is added must not have
// started playing, and a sequence that has started takes nothing more. Children are
// added with their settings final (their length is taken when they are placed); an
// endless child plays once. The sequence's own ease is linear; its children keep theirs.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(core) {}

  Sequence& Append(const Tween& tween);
  // At the start time of the last thing added.
  Sequence& Join(const Tween& tween);
  Sequence& Insert(double at, const Tween& tween);
  // At the start; everything already there moves later by its length.
  Sequence& Prepend(const Tween& tween);
  Sequence& AppendInterval(double seconds);
  Sequence& PrependInterval(double seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(double at, std::function<void()> fn);
  Sequence& PrependCallback(std::function<void()> fn);

  // Length of one pass (without delay and loops).
  double Length() const { return core_ ? core_->duration : 0; }

 private:
  detail::SequenceCore* Seq() const { return static_cast<detail::SequenceCore*>(core_.get()); }
};

}  // namespace dana::engine
