#pragma once

#include <QColor>
#include <QPointF>
#include <QVector2D>
#include <QVector3D>
#include <algorithm>
#include <cmath>
#include <concepts>
#include <functional>
#include <optional>

#include "engine/Tween.h"

namespace dana::engine {

// The value types a tween animates: double, QPointF, QVector2D, QVector3D, QColor.
// Lerp is all a plain tween needs; relative tweens, punches and shakes also need the
// vector operations, which colours do not have.
template <class T>
struct TweenTraits;

template <>
struct TweenTraits<double> {
  static double Lerp(double a, double b, double t) { return a + (b - a) * t; }
  static double Add(double a, double b) { return a + b; }
  static double Scale(double a, double k) { return a * k; }
  static double Mul(double a, double b) { return a * b; }
  static double Length(double a) { return std::abs(a); }
  static double Zero() { return 0; }
  // A unit direction at angle (cos, sin) in the value's space; one-dimensional values
  // take its x.
  static double Direction(double c, double /*s*/) { return c; }
};

template <>
struct TweenTraits<QPointF> {
  static QPointF Lerp(const QPointF& a, const QPointF& b, double t) { return a + (b - a) * t; }
  static QPointF Add(const QPointF& a, const QPointF& b) { return a + b; }
  static QPointF Scale(const QPointF& a, double k) { return a * k; }
  static QPointF Mul(const QPointF& a, const QPointF& b) { return {a.x() * b.x(), a.y() * b.y()}; }
  static double Length(const QPointF& a) { return std::hypot(a.x(), a.y()); }
  static QPointF Zero() { return {}; }
  static QPointF Direction(double c, double s) { return {c, s}; }
};

template <>
struct TweenTraits<QVector2D> {
  static QVector2D Lerp(const QVector2D& a, const QVector2D& b, double t) { return a + (b - a) * float(t); }
  static QVector2D Add(const QVector2D& a, const QVector2D& b) { return a + b; }
  static QVector2D Scale(const QVector2D& a, double k) { return a * float(k); }
  static QVector2D Mul(const QVector2D& a, const QVector2D& b) { return a * b; }
  static double Length(const QVector2D& a) { return a.length(); }
  static QVector2D Zero() { return {}; }
  static QVector2D Direction(double c, double s) { return {float(c), float(s)}; }
};

template <>
struct TweenTraits<QVector3D> {
  static QVector3D Lerp(const QVector3D& a, const QVector3D& b, double t) { return a + (b - a) * float(t); }
  static QVector3D Add(const QVector3D& a, const QVector3D& b) { return a + b; }
  static QVector3D Scale(const QVector3D& a, double k) { return a * float(k); }
  static QVector3D Mul(const QVector3D& a, const QVector3D& b) { return a * b; }
  static double Length(const QVector3D& a) { return a.length(); }
  static QVector3D Zero() { return {}; }
  // Shakes stay in the x/y plane: z of a UI element is its stacking order.
  static QVector3D Direction(double c, double s) { return {float(c), float(s), 0}; }
};

template <>
struct TweenTraits<QColor> {
  // Component-wise in RGBA; back and elastic curves are clamped to valid colours.
  static QColor Lerp(const QColor& a, const QColor& b, double t) {
    const auto mix = [t](float x, float y) { return std::clamp(x + (y - x) * float(t), 0.0f, 1.0f); };
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()),
                            mix(a.alphaF(), b.alphaF()));
  }
};

template <class T>
concept VectorTweenable = requires(T a, double k) {
  { TweenTraits<T>::Add(a, a) } -> std::convertible_to<T>;
  { TweenTraits<T>::Length(a) } -> std::convertible_to<double>;
  { TweenTraits<T>::Scale(a, k) } -> std::convertible_to<T>;
};

namespace detail {

// A tween from a start value (read when it starts, or given) to an end value.
template <class T>
class ValueTween : public TweenCore {
 public:
  std::function<T()> getter;
  std::function<void(const T&)> setter;
  T start{};
  T end{};
  std::optional<T> from;
  bool relative = false;  // `end` is an offset from the start

 protected:
  void Startup() override {
    start = from ? *from : (getter ? getter() : T{});
    if constexpr (VectorTweenable<T>) {
      if (relative) end = TweenTraits<T>::Add(start, end);
    }
  }
  void Render(const Locus& now, double) override {
    if (setter) setter(TweenTraits<T>::Lerp(start, end, EaseValue(Progress(now))));
  }
  void OnKilled() override {
    getter = nullptr;
    setter = nullptr;
  }
};

}  // namespace detail
}  // namespace dana::engine
