/*
 * Computes easing curves and maps them to and from their names. Evaluate settles both ends of the
 * range first, then applies one formula per curve, with OutBounce and Elastic serving the bounce
 * and elastic families. The name table follows the order of the Ease enumerators and both name
 * functions index it by the enumerator's value, so the two must change together.
 */
#include "engine/Easing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

namespace dana::engine {
namespace {

constexpr double kPi = std::numbers::pi;

double OutBounce(double t) {
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// Penner's elastic: amplitude a (at least 1) and period p; `s` is the phase that makes
// the curve start at 0.
struct Elastic {
  double a, p, s;
  Elastic(double amplitude, double period) : a(amplitude), p(period) {
    // asin(1 / a) needs an amplitude of at least 1; at exactly 1 the other branch would give the
    // same p / 4.
    if (a < 1) {
      a = 1;
      s = p / 4;
    } else {
      // With this phase the sine in Out is -1 / a at t = 0, so a times it plus 1 is 0.
      s = p / (2 * kPi) * std::asin(1 / a);
    }
  }
  // The decaying oscillation around 0 at u = t - 1 <= 0 (the "in" half).
  double In(double u) const { return -(a * std::pow(2.0, 10 * u) * std::sin((u - s) * 2 * kPi / p)); }
  double Out(double t) const { return a * std::pow(2.0, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1; }
};

// A list with fewer names than the array's size would still compile and leave empty names at the
// end.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic", "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce"};

}  // namespace

double Evaluate(Ease ease, double t, const EaseParams& params) {
  // The ends are returned outright because some formulas miss them: InExpo at 0 would give 2^-10,
  // about 0.001, and OutExpo at 1 about 0.999.
  if (!(t > 0)) return 0;  // also NaN
  if (t >= 1) return 1;
  const double s = params.overshoot;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3);
    case Ease::InOutCubic:
      return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
    case Ease::InQuart:
      return std::pow(t, 4);
    case Ease::OutQuart:
      return 1 - std::pow(1 - t, 4);
    case Ease::InOutQuart:
      return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2;
    case Ease::InQuint:
      return std::pow(t, 5);
    case Ease::OutQuint:
      return 1 - std::pow(1 - t, 5);
    case Ease::InOutQuint:
      return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2;
    case Ease::InExpo:
      return std::pow(2.0, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2.0, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5 ? std::pow(2.0, 20 * t - 10) / 2 : (2 - std::pow(2.0, -20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
    case Ease::InElastic:
      return Elastic(s, params.period > 0 ? params.period : 0.3).In(t - 1);
    case Ease::OutElastic:
      return Elastic(s, params.period > 0 ? params.period : 0.3).Out(t);
    case Ease::InOutElastic: {
      const Elastic e(s, params.period > 0 ? params.period : 0.45);
      // Stretches t to -1..1, with In for the first half and Out for the second, each at half
      // height. Both give 0.5 at u = 0, so the halves join without a jump.
      const double u = 2 * t - 1;
      return u < 0 ? e.In(u) / 2 : (e.Out(u) - 1) / 2 + 1;
    }
    case Ease::InBack:
      // Negative while t < s / (s + 1), about 0.63 with the default overshoot; that is the
      // backswing. An overshoot of 0 leaves t cubed.
      return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      const double u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
      const double k = s * 1.525;
      const double u = 2 * t;
      if (u < 1) return u * u * ((k + 1) * u - k) / 2;
      const double v = u - 2;
      return (v * v * ((k + 1) * v + k) + 2) / 2;
    }
    case Ease::InBounce:
      // The in form is the out form turned about the centre: t = 0.2 gives 1 - OutBounce(0.8) = 1
      // - 0.94 = 0.06.
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value that is no enumerator, such as one cast from an integer; it is treated
  // as linear, in line with EaseName.
  return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
  const auto same = [](std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             // The cast is needed because tolower is undefined for negative values other than EOF,
             // and char may be signed.
             return std::tolower(static_cast<unsigned char>(x)) ==
                    std::tolower(static_cast<unsigned char>(y));
           });
  };
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (same(kNames[i], name)) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  const auto i = static_cast<std::size_t>(ease);
  return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

}  // namespace dana::engine
