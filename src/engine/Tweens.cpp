/*
 * Implements the parts of the tween factory that need no templates: position tweens, sequences,
 * the shared defaults, and the calls that find or stop tweens by target. Position tweens resolve
 * "x" and "y" first, then wrap them in a getter and a setter that the generic factories use. The
 * stopping and querying calls walk the managers of all clocks and look inside sequences where a
 * target has to be matched.
 */
#include "engine/Tweens.h"

#include <vector>

namespace dana::engine {
namespace {

// A function-local static is initialised on first use, so tweens made during static initialisation
// still find a valid curve.
Ease& DefaultEaseSlot() {
  static Ease ease = Ease::OutQuad;
  return ease;
}

struct XY {
  detail::PropertyRef x, y;
  QPointF Read(const QObject* o) const { return {x.Read(o).toDouble(), y.Read(o).toDouble()}; }
  // Two separate writes: anything reacting to the change of x still sees the old y.
  void Write(QObject* o, const QPointF& p) const {
    x.Write(o, p.x());
    y.Write(o, p.y());
  }
};

// Succeeds when both coordinates are usable; the lookup that fails has already logged why, a null
// item included.
std::optional<XY> FindXY(QObject* item, const char* operation) {
  auto x = detail::PropertyRef::Find(item, "x", QMetaType::fromType<double>(), operation);
  if (!x) return std::nullopt;
  auto y = detail::PropertyRef::Find(item, "y", QMetaType::fromType<double>(), operation);
  if (!y) return std::nullopt;
  return XY{*x, *y};
}

}  // namespace

void Tweens::SetDefaultEase(Ease ease) {
  DefaultEaseSlot() = ease;
}
Ease Tweens::DefaultEase() {
  return DefaultEaseSlot();
}

// One generator shared by the shakes, so the order in which shakes are made decides the numbers
// each one gets for a given seed.
std::mt19937& Tweens::Random() {
  static std::mt19937 rng{std::random_device{}()};
  return rng;
}

Tween Tweens::Move(QObject* item, QPointF to, double duration, FrameClock& clock) {
  auto xy = FindXY(item, "Move");
  if (!xy) return {};
  // QPointer turns null when the item is destroyed, so both closures test it before touching the
  // item. They hold copies of the property handles, because the local `xy` is gone once this
  // function returns.
  QPointer<QObject> obj(item);
  return To<QPointF>([obj, xy = *xy] { return obj ? xy.Read(obj) : QPointF(); },
                     [obj, xy = *xy](const QPointF& p) {
                       if (obj) xy.Write(obj, p);
                     },
                     to, duration, clock)
      .SetTarget(item);
}

Tween Tweens::PositionPath(QObject* item, TweenPath<QPointF> path, double duration, const char* operation,
                           FrameClock& clock) {
  auto xy = FindXY(item, operation);
  if (!xy) return {};
  QPointer<QObject> obj(item);
  return Path<QPointF>([obj, xy = *xy] { return obj ? xy.Read(obj) : QPointF(); },
                       [obj, xy = *xy](const QPointF& p) {
                         if (obj) xy.Write(obj, p);
                       },
                       std::move(path), duration, clock)
      .SetTarget(item);
}

Tween Tweens::PunchPosition(QObject* item, QPointF punch, double duration, int vibrato, double elasticity,
                            FrameClock& clock) {
  return PositionPath(item, MakePunchPath(punch, duration, vibrato, elasticity), duration, "PunchPosition",
                      clock);
}

Tween Tweens::ShakePosition(QObject* item, QPointF strength, double duration, int vibrato, double randomness,
                            bool fadeOut, FrameClock& clock) {
  // The path is built before the item is checked, so a call with an unusable item still draws from
  // the random source.
  return PositionPath(item, MakeShakePath(strength, duration, vibrato, randomness, fadeOut, Random()),
                      duration, "ShakePosition", clock);
}

Sequence Tweens::NewSequence(FrameClock& clock) {
  // Starts with length 0 and grows as children are placed.
  auto core = Make<detail::SequenceCore>(clock, 0);
  core->ease = Ease::Linear;
  return Sequence(core);
}

// Matches are gathered first and killed afterwards, so the lists are not changed while being
// walked, and the shared pointers keep the tweens alive meanwhile.
int Tweens::Kill(const void* target, bool complete) {
  if (!target) return 0;
  std::vector<std::shared_ptr<detail::TweenCore>> top, nested;
  for (auto* manager : detail::TweenManager::All()) {
    manager->ForEach([&](const std::shared_ptr<detail::TweenCore>& t) {
      if (t->target == target) top.push_back(t);
      t->ForEachNested([&](const std::shared_ptr<detail::TweenCore>& n) {
        if (n->target == target && !n->killed) nested.push_back(n);
      });
    });
  }
  int count = 0;
  // Tests `killed` again because killing one tween may already have ended another in the list; the
  // comma expression adds 1 for those killed here. Nested tweens ignore `complete`.
  for (auto& t : nested) count += t->killed ? 0 : (t->Kill(false), 1);
  for (auto& t : top) count += t->killed ? 0 : (t->Kill(complete), 1);
  return count;
}

bool Tweens::IsTweening(const void* target) {
  if (!target) return false;
  bool found = false;
  for (auto* manager : detail::TweenManager::All()) {
    manager->ForEach([&](const std::shared_ptr<detail::TweenCore>& t) {
      found = found || t->target == target;
      // A sequence with another target still counts when a live tween inside it has this one.
      t->ForEachNested([&](const std::shared_ptr<detail::TweenCore>& n) {
        found = found || (n->target == target && !n->killed);
      });
    });
  }
  return found;
}

// Collects the top level alone, since a killed sequence drops its children itself.
void Tweens::KillAll(bool complete) {
  std::vector<std::shared_ptr<detail::TweenCore>> all;
  for (auto* manager : detail::TweenManager::All()) {
    manager->ForEach([&](const std::shared_ptr<detail::TweenCore>& t) { all.push_back(t); });
  }
  for (auto& t : all) t->Kill(complete);
}

std::size_t Tweens::LiveCount() {
  std::size_t n = 0;
  for (auto* manager : detail::TweenManager::All()) n += manager->LiveCount();
  return n;
}

}  // namespace dana::engine
