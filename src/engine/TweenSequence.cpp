/*
 * Builds a timeline by placing children at start times, then plays it by translating each move of
 * the sequence into moves of the children. The builder calls all end in Place or Shift, which keep
 * the children sorted by start and the duration long enough to cover them; lastStart carries the
 * join point from one call to the next. Render splits a jump into passes and hands the pieces to
 * Move, which sends children to their local times. Building has to be finished before playback
 * begins, since changes are refused from then on.
 */
#include "engine/TweenSequence.h"

#include <algorithm>
#include <string>

#include "wire/Log.h"

namespace dana::engine {
namespace detail {
namespace {

void Warn(const char* operation, const char* what) {
  wire::Log(wire::LogLevel::Warning, std::string("Sequence:: ") + operation + ":: " + what);
}

// A zero-length timeline whose OnComplete is the callback: it fires when the sequence
// passes its time going forward.
class CallbackCore : public TweenCore {
 protected:
  void Render(const Locus&, double) override {}
};

// True for the node itself or a descendant at any depth. Place uses it to refuse a sequence added
// to itself or to one nested inside it, which would make the walk over nested tweens endless.
bool Contains(TweenCore& tree, const TweenCore* node) {
  if (&tree == node) return true;
  bool found = false;
  tree.ForEachNested([&](const std::shared_ptr<TweenCore>& t) { found = found || t.get() == node; });
  return found;
}

}  // namespace

// A killed sequence refuses silently; one that has started warns.
bool SequenceCore::CanChange(const char* operation) const {
  if (killed) return false;
  if (started || elapsed > 0 || position >= 0) {
    Warn(operation, "the sequence has already started; nothing added");
    return false;
  }
  return true;
}

bool SequenceCore::Place(double at, const std::shared_ptr<TweenCore>& child, const char* operation) {
  if (!CanChange(operation)) return false;
  if (!child || child->killed) {
    Warn(operation, "the tween is not active; nothing added");
    return false;
  }
  if (child->parent || Contains(*child, this)) {
    Warn(operation, "the tween is already in a sequence; nothing added");
    return false;
  }
  if (child->started || child->elapsed > 0) {
    Warn(operation, "the tween has already started playing; nothing added");
    return false;
  }
  // Loops must be cut before FullDuration is read below, so that the child has a finite length.
  if (child->Endless()) {
    Warn(operation, "an endless tween in a sequence plays once");
    child->loops = 1;
  }
  at = std::max(0.0, at);
  child->parent = this;
  child->elapsed = 0;
  // upper_bound puts a newcomer after children with the same start, so equal times keep insertion
  // order.
  const auto pos = std::upper_bound(children.begin(), children.end(), at,
                                    [](double t, const Child& c) { return t < c.start; });
  children.insert(pos, Child{at, child});
  // Grows but does not shrink: in a sequence of 2 s, a 0.5 s child at 1 leaves 2, while one at 1.8
  // gives 2.3.
  duration = std::max(duration, at + child->FullDuration());
  if (child->manager) child->manager->Changed();  // it leaves the clock's list
  return true;
}

// Leaves lastStart alone, so callers set it themselves. Prepend passes a negative length to undo a
// shift.
void SequenceCore::Shift(double seconds) {
  for (auto& c : children) c.start += seconds;
  duration += seconds;
}

void SequenceCore::ForEachNested(const std::function<void(const std::shared_ptr<TweenCore>&)>& fn) {
  // Iterates over a copy, so `fn` may change the children, for instance by killing the sequence,
  // which clears them.
  const std::vector<Child> snapshot = children;
  for (const auto& c : snapshot) {
    fn(c.tween);
    c.tween->ForEachNested(fn);
  }
}

// Going forward, a child's local time is capped at its full length; going backward it may fall
// below zero, which puts the child before its start. For a child at 0.5 lasting 0.3, moving from 0
// to 0.6 gives local time 0.1, and moving from 0.6 to -1 gives -1.5.
void SequenceCore::Move(double from, double to, bool callbacks) {
  if (to >= from) {
    for (std::size_t i = 0; i < children.size(); ++i) {
      // The copy holds a reference to the tween, since a callback inside Goto may kill the
      // sequence and empty the list.
      const Child c = children[i];
      const double full = c.tween->FullDuration();
      if (c.start + full < from || c.start > to) continue;
      c.tween->Goto(std::min(to - c.start, full), callbacks);
      if (killed) return;
    }
  } else {
    for (std::size_t i = children.size(); i-- > 0;) {
      if (i >= children.size()) continue;
      const Child c = children[i];
      const double full = c.tween->FullDuration();
      if (c.start > from || c.start + full < to) continue;
      c.tween->Goto(to - c.start, callbacks);
      if (killed) return;
    }
  }
}

// With Restart and a duration of 2, going from 1.5 in cycle 0 to 0.5 in cycle 1 takes three moves:
// 1.5 to 2 with callbacks, 2 to -1 silently, then -1 to 0.5 with callbacks. With Yoyo there is no
// rewind: odd cycles run from the duration down to 0, so the next pass continues from the turning
// point.
void SequenceCore::Render(const Locus& now, double prevPosition) {
  const Locus prev = Locate(prevPosition);
  if (now.before) {
    if (!prev.before) Move(TimeAt(prev), -1, false);
    return;
  }
  const bool restart = loopType == LoopType::Restart;
  const auto mirrored = [this](long long cycle) { return loopType == LoopType::Yoyo && cycle % 2 == 1; };
  double at = prev.before ? -1 : TimeAt(prev);
  long long cycle = prev.before ? 0 : prev.cycle;
  // Walk cycle by cycle so that every pass plays its children and callbacks.
  while (cycle < now.cycle) {
    const double end = mirrored(cycle) ? 0 : duration;
    Move(at, end, true);
    if (killed) return;
    ++cycle;
    if (restart) {
      Move(duration, -1, false);  // rewind: children back to their start values
      at = -1;
    } else {
      at = end;
    }
    if (killed) return;
  }
  while (cycle > now.cycle) {
    const double begin = mirrored(cycle) ? duration : 0;
    Move(at, begin, false);
    --cycle;
    if (restart) {
      // Entering the previous pass from its end, so the children are first brought silently to
      // their final state.
      Move(-1, duration, false);
      at = duration;
    } else {
      at = begin;
    }
    if (killed) return;
  }
  Move(at, TimeAt(now), true);
}

}  // namespace detail

Sequence& Sequence::Append(const Tween& tween) {
  if (!core_) return *this;
  // Read before Place, which extends the duration. After tweens of 0.3 and 0.2, the second starts
  // at 0.3, and a Join lands there too.
  const double at = core_->duration;
  if (Seq()->Place(at, tween.Core(), "Append")) Seq()->lastStart = at;
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (core_) Seq()->Place(Seq()->lastStart, tween.Core(), "Join");
  return *this;
}

Sequence& Sequence::Insert(double at, const Tween& tween) {
  // Place clamps its own copy of `at`, so the same clamp is repeated here.
  if (core_ && Seq()->Place(at, tween.Core(), "Insert")) Seq()->lastStart = std::max(0.0, at);
  return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
  if (!core_ || !Seq()->CanChange("Prepend")) return *this;
  const auto& child = tween.Core();
  if (!child || child->killed || child->parent || child->started) {
    Seq()->Place(0, child, "Prepend");  // refuses with the reason
    return *this;
  }
  // Place has not cut the loops yet, so an endless tween is measured as its delay plus one pass.
  const double length = child->Endless() ? child->delay + child->duration : child->FullDuration();
  Seq()->Shift(length);
  // Place can still refuse, for example when the child contains this sequence; the shift is then
  // taken back.
  if (!Seq()->Place(0, child, "Prepend")) Seq()->Shift(-length);
  Seq()->lastStart = 0;
  return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
  if (core_ && Seq()->CanChange("AppendInterval")) {
    // A Join after the interval runs alongside it: with a duration of 1 and an interval of 0.5,
    // Join lands at 1 and the next Append at 1.5.
    Seq()->lastStart = core_->duration;
    core_->duration += std::max(0.0, seconds);
  }
  return *this;
}

Sequence& Sequence::PrependInterval(double seconds) {
  if (core_ && Seq()->CanChange("PrependInterval")) {
    Seq()->Shift(std::max(0.0, seconds));
    Seq()->lastStart = 0;
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  return InsertCallback(Length(), std::move(fn));
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> fn) {
  if (!core_ || !fn) return *this;
  // Not registered with a clock; the children list keeps it alive once placed.
  auto cb = std::make_shared<detail::CallbackCore>();
  cb->onComplete = std::move(fn);
  if (Seq()->Place(at, cb, "InsertCallback")) Seq()->lastStart = std::max(0.0, at);
  return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> fn) {
  // Checked here as well so that the warning names PrependCallback.
  if (!core_ || !fn || !Seq()->CanChange("PrependCallback")) return *this;
  return InsertCallback(0, std::move(fn));
}

}  // namespace dana::engine
