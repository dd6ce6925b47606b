#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <type_traits>

#include "engine/Easing.h"
#include "engine/FrameClock.h"
#include "engine/Tween.h"
#include "engine/TweenPath.h"
#include "engine/TweenProperty.h"
#include "engine/TweenSequence.h"
#include "engine/TweenValue.h"

namespace dana::engine {

// Making and stopping tweens. Every tween runs on a frame clock (the main clock unless
// given), starts on the next frame and kills itself when done; a tween whose target
// QObject is destroyed is killed before it would write into it.
//
//   Tweens::Fade(cover, 1.0, 0.5).SetIgnoreTimeScale();                 // QML item opacity
//   Tweens::Property(item, "scale", 1.2, 0.3).SetEase(Ease::OutBack, 2);  // any property by name
//   Tweens::Virtual(0, 250, 1.5, [&](double v) { SetCoins(qRound(v)); });  // counting
//   Tweens::Kill(item);                                                   // all tweens of item
//
// Value types: double, QPointF, QVector2D, QVector3D, QColor. Main thread only (from another
// thread, post to the clock's queue).
class Tweens {
 public:
  template <class T>
  using Getter = std::type_identity_t<std::function<T()>>;
  template <class T>
  using Setter = std::type_identity_t<std::function<void(const T&)>>;

  // From the value `getter` gives when the tween starts (after its delay) to `end`.
  template <class T>
  static Tween To(Getter<T> getter, Setter<T> setter, T end, double duration,
                  FrameClock& clock = FrameClock::Main()) {
    auto core = Make<detail::ValueTween<T>>(clock, duration);
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->end = end;
    return Tween(core);
  }

  // From the value `getter` gives when the tween starts, by `offset` (a relative move).
  template <VectorTweenable T>
  static Tween By(Getter<T> getter, Setter<T> setter, T offset, double duration,
                  FrameClock& clock = FrameClock::Main()) {
    auto core = Make<detail::ValueTween<T>>(clock, duration);
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->end = offset;
    core->relative = true;
    return Tween(core);
  }

  // From `from` (written at once) to `to`.
  template <class T>
  static Tween FromTo(T from, T to, Setter<T> setter, double duration,
                      FrameClock& clock = FrameClock::Main()) {
    auto core = Make<detail::ValueTween<T>>(clock, duration);
    core->setter = std::move(setter);
    core->from = from;
    core->end = to;
    if (core->setter) core->setter(from);
    return Tween(core);
  }

  // A number running from `from` to `to`, handed to `onValue` (reward counters).
  static Tween Virtual(double from, double to, double duration, std::function<void(double)> onValue,
                       FrameClock& clock = FrameClock::Main()) {
    return FromTo<double>(
        from, to, [fn = std::move(onValue)](const double& v) { fn(v); }, duration, clock);
  }

  // Property `name` of `object` to `end`; the object is the tween's target. A missing or
  // unsuitable property is logged and gives an inactive handle.
  template <class T>
  static Tween Property(QObject* object, const char* name, T end, double duration,
                        FrameClock& clock = FrameClock::Main()) {
    auto ref = detail::PropertyRef::Find(object, name, QMetaType::fromType<T>(), "Property");
    if (!ref) return {};
    return To<T>(Reader<T>(object, *ref), Writer<T>(object, *ref), end, duration, clock).SetTarget(object);
  }

  // Like Property, starting from `from` (written at once).
  template <class T>
  static Tween PropertyFromTo(QObject* object, const char* name, T from, T to, double duration,
                              FrameClock& clock = FrameClock::Main()) {
    auto ref = detail::PropertyRef::Find(object, name, QMetaType::fromType<T>(), "PropertyFromTo");
    if (!ref) return {};
    return FromTo<T>(from, to, Writer<T>(object, *ref), duration, clock).SetTarget(object);
  }

  // Shorthands for QML items (QQuickItem properties).
  static Tween Fade(QObject* item, double opacity, double duration, FrameClock& clock = FrameClock::Main()) {
    return Property<double>(item, "opacity", opacity, duration, clock);
  }
  static Tween Scale(QObject* item, double scale, double duration, FrameClock& clock = FrameClock::Main()) {
    return Property<double>(item, "scale", scale, duration, clock);
  }
  static Tween Rotate(QObject* item, double degrees, double duration,
                      FrameClock& clock = FrameClock::Main()) {
    return Property<double>(item, "rotation", degrees, duration, clock);
  }
  static Tween Color(QObject* object, const QColor& color, double duration, const char* property = "color",
                     FrameClock& clock = FrameClock::Main()) {
    return Property<QColor>(object, property, color, duration, clock);
  }
  // "x" and "y" together.
  static Tween Move(QObject* item, QPointF to, double duration, FrameClock& clock = FrameClock::Main());

  // A punch of the value from `getter` (see MakePunchPath); returns to the start value.
  template <VectorTweenable T>
  static Tween Punch(Getter<T> getter, Setter<T> setter, T punch, double duration, int vibrato = 10,
                     double elasticity = 1, FrameClock& clock = FrameClock::Main()) {
    return Path<T>(std::move(getter), std::move(setter), MakePunchPath(punch, duration, vibrato, elasticity),
                   duration, clock);
  }
  // A shake of the value from `getter` (see MakeShakePath); returns to the start value.
  template <VectorTweenable T>
  static Tween Shake(Getter<T> getter, Setter<T> setter, T strength, double duration, int vibrato = 10,
                     double randomness = 90, bool fadeOut = true, FrameClock& clock = FrameClock::Main()) {
    return Path<T>(std::move(getter), std::move(setter),
                   MakeShakePath(strength, duration, vibrato, randomness, fadeOut, Random()), duration,
                   clock);
  }
  template <VectorTweenable T>
  static Tween PunchProperty(QObject* object, const char* name, T punch, double duration, int vibrato = 10,
                             double elasticity = 1, FrameClock& clock = FrameClock::Main()) {
    auto ref = detail::PropertyRef::Find(object, name, QMetaType::fromType<T>(), "Punch");
    if (!ref) return {};
    return Punch<T>(Reader<T>(object, *ref), Writer<T>(object, *ref), punch, duration, vibrato, elasticity,
                    clock)
        .SetTarget(object);
  }
  template <VectorTweenable T>
  static Tween ShakeProperty(QObject* object, const char* name, T strength, double duration, int vibrato = 10,
                             double randomness = 90, bool fadeOut = true,
                             FrameClock& clock = FrameClock::Main()) {
    auto ref = detail::PropertyRef::Find(object, name, QMetaType::fromType<T>(), "Shake");
    if (!ref) return {};
    return Shake<T>(Reader<T>(object, *ref), Writer<T>(object, *ref), strength, duration, vibrato, randomness,
                    fadeOut, clock)
        .SetTarget(object);
  }
  // Punches and shakes of QML items: position ("x", "y"), "scale", "rotation".
  static Tween PunchPosition(QObject* item, QPointF punch, double duration, int vibrato = 10,
                             double elasticity = 1, FrameClock& clock = FrameClock::Main());
  static Tween PunchScale(QObject* item, double punch, double duration, int vibrato = 10,
                          double elasticity = 1, FrameClock& clock = FrameClock::Main()) {
    return PunchProperty<double>(item, "scale", punch, duration, vibrato, elasticity, clock);
  }
  static Tween PunchRotation(QObject* item, double degrees, double duration, int vibrato = 10,
                             double elasticity = 1, FrameClock& clock = FrameClock::Main()) {
    return PunchProperty<double>(item, "rotation", degrees, duration, vibrato, elasticity, clock);
  }
  static Tween ShakePosition(QObject* item, QPointF strength, double duration, int vibrato = 10,
                             double randomness = 90, bool fadeOut = true,
                             FrameClock& clock = FrameClock::Main());
  static Tween ShakeScale(QObject* item, double strength, double duration, int vibrato = 10,
                          double randomness = 90, bool fadeOut = true,
                          FrameClock& clock = FrameClock::Main()) {
    return ShakeProperty<double>(item, "scale", strength, duration, vibrato, randomness, fadeOut, clock);
  }
  static Tween ShakeRotation(QObject* item, double degrees, double duration, int vibrato = 10,
                             double randomness = 90, bool fadeOut = true,
                             FrameClock& clock = FrameClock::Main()) {
    return ShakeProperty<double>(item, "rotation", degrees, duration, vibrato, randomness, fadeOut, clock);
  }

  static Sequence NewSequence(FrameClock& clock = FrameClock::Main());

  // Kills every tween whose target is `target` (top-level ones, with `complete` first
  // jumping to their end; those inside sequences just stop writing). Returns how many.
  static int Kill(const void* target, bool complete = false);
  static int Complete(const void* target) { return Kill(target, true); }
  static bool IsTweening(const void* target);
  static void KillAll(bool complete = false);
  // Live top-level tweens and sequences on every clock.
  static std::size_t LiveCount();

  // The curve of tweens made from now on (OutQuad unless changed).
  static void SetDefaultEase(Ease ease);
  static Ease DefaultEase();
  // The random source of shakes (seed it in tests).
  static std::mt19937& Random();
  static void SetRandomSeed(std::uint32_t seed) { Random().seed(seed); }

 private:
  template <class Core>
  static std::shared_ptr<Core> Make(FrameClock& clock, double duration) {
    auto core = std::make_shared<Core>();
    core->duration = duration > 0 ? duration : 0;
    core->ease = DefaultEase();
    detail::TweenManager::For(clock).Add(core);
    return core;
  }
  template <class T>
  static Tween Path(Getter<T> getter, Setter<T> setter, TweenPath<T> path, double duration,
                    FrameClock& clock) {
    auto core = Make<detail::PathTween<T>>(clock, duration);
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->path = std::move(path);
    return Tween(core);
  }
  template <class T>
  static std::function<T()> Reader(QObject* object, const detail::PropertyRef& ref) {
    return [obj = QPointer<QObject>(object), ref] { return obj ? ref.Read(obj).template value<T>() : T{}; };
  }
  template <class T>
  static std::function<void(const T&)> Writer(QObject* object, const detail::PropertyRef& ref) {
    return [obj = QPointer<QObject>(object), ref](const T& v) {
      if (obj) ref.Write(obj, QVariant::fromValue(v));
    };
  }
  static Tween PositionPath(QObject* item, TweenPath<QPointF> path, double duration, const char* operation,
                            FrameClock& clock);
};

}  // namespace dana::engine
