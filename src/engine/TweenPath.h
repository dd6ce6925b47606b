#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

#include "engine/TweenValue.h"

namespace dana::engine {

// A path of offsets from the start value: segment i runs from point i-1 (the start for
// i = 0) to point i and ends at fraction ends[i] of the duration. Punches and shakes are
// such paths whose last point is zero, so they always come back to where they started.
template <class T>
struct TweenPath {
  std::vector<T> points;
  std::vector<double> ends;
};

namespace detail {

// Segment durations proportional to `weight(i)`, as fractions of the whole.
template <class Weight>
std::vector<double> SegmentEnds(int count, Weight weight) {
  std::vector<double> ends(count);
  double sum = 0;
  for (int i = 0; i < count; ++i) sum += weight(i);
  double at = 0;
  for (int i = 0; i < count; ++i) {
    at += weight(i) / sum;
    ends[i] = at;
  }
  ends.back() = 1;
  return ends;
}

template <class T>
T ClampLength(const T& v, double max) {
  const double length = TweenTraits<T>::Length(v);
  return length > max && length > 0 ? TweenTraits<T>::Scale(v, max / length) : v;
}

}  // namespace detail

// A punch as the common tween libraries make it: vibrato x duration swings (at least 2),
// the first to `direction`, then alternately back (scaled by `elasticity`, 0..1) and
// forth, each weaker by an equal step and longer than the one before, ending at zero.
template <VectorTweenable T>
TweenPath<T> MakePunchPath(const T& direction, double duration, int vibrato, double elasticity) {
  using V = TweenTraits<T>;
  elasticity = std::clamp(elasticity, 0.0, 1.0);
  double strength = V::Length(direction);
  const int count = std::max(2, static_cast<int>(vibrato * duration));
  const double decay = strength / count;
  TweenPath<T> path;
  path.ends = detail::SegmentEnds(count, [count](int i) { return (i + 1) / double(count); });
  path.points.resize(count, V::Zero());
  for (int i = 0; i < count - 1; ++i) {
    if (i == 0) {
      path.points[i] = direction;
    } else if (i % 2 == 1) {
      path.points[i] = V::Scale(detail::ClampLength(direction, strength * elasticity), -1);
    } else {
      path.points[i] = detail::ClampLength(direction, strength);
    }
    strength -= decay;
  }
  return path;
}

// A shake as the common tween libraries make it: vibrato x duration jolts (at least 2) in
// directions that turn about 180 degrees each time, off by up to `randomness` degrees
// (0..180), scaled per axis by `strength`; with `fadeOut` each jolt is weaker and longer
// than the one before. Ends at zero.
template <VectorTweenable T>
TweenPath<T> MakeShakePath(const T& strength, double duration, int vibrato, double randomness, bool fadeOut,
                           std::mt19937& rng) {
  using V = TweenTraits<T>;
  randomness = std::clamp(randomness, 0.0, 180.0);
  const int count = std::max(2, static_cast<int>(vibrato * duration));
  TweenPath<T> path;
  path.ends =
      detail::SegmentEnds(count, [count, fadeOut](int i) { return fadeOut ? (i + 1) / double(count) : 1.0; });
  path.points.resize(count, V::Zero());
  std::uniform_real_distribution<double> turn(-randomness, randomness);
  double angle;
  if constexpr (std::is_same_v<T, double>) {
    angle = std::uniform_int_distribution<int>(0, 1)(rng) * 180.0;  // one axis: start at full strength
  } else {
    angle = std::uniform_real_distribution<double>(0, 360)(rng);
  }
  for (int i = 0; i < count - 1; ++i) {
    if (i > 0) angle = angle - 180 + turn(rng);
    const double rad = angle * std::numbers::pi / 180;
    const double fade = fadeOut ? 1 - double(i) / count : 1;
    path.points[i] = V::Scale(V::Mul(V::Direction(std::cos(rad), std::sin(rad)), strength), fade);
  }
  return path;
}

namespace detail {

// Runs a path relative to the start value; each segment is eased with the tween's curve.
template <class T>
class PathTween : public TweenCore {
 public:
  std::function<T()> getter;
  std::function<void(const T&)> setter;
  T start{};
  TweenPath<T> path;

  T OffsetAt(double v) const {
    using V = TweenTraits<T>;
    if (path.points.empty()) return V::Zero();
    if (v >= 1) return path.points.back();
    const auto it = std::upper_bound(path.ends.begin(), path.ends.end(), v);
    const std::size_t i = std::min<std::size_t>(it - path.ends.begin(), path.points.size() - 1);
    const double from = i == 0 ? 0 : path.ends[i - 1];
    const double length = path.ends[i] - from;
    const double u = length > 0 ? (v - from) / length : 1;
    return V::Lerp(i == 0 ? V::Zero() : path.points[i - 1], path.points[i], EaseValue(u));
  }

 protected:
  void Startup() override { start = getter ? getter() : T{}; }
  void Render(const Locus& now, double) override {
    if (setter) setter(TweenTraits<T>::Add(start, OffsetAt(Progress(now))));
  }
  void OnKilled() override {
    getter = nullptr;
    setter = nullptr;
  }
};

}  // namespace detail
}  // namespace dana::engine
