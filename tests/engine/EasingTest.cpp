/*
 * Checks the easing curves against formulas written out separately, against hand-worked values and
 * against rules shared by the whole family. The sine, power, exponential, circular, back and
 * elastic curves are compared with closed forms at a fixed list of times, while the bounce curves
 * are checked at chosen points. Further tests cover the overshoot, amplitude and period
 * parameters, clamping of time, and the mapping between curves and names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Easing.h"

using dana::engine::Ease;
using dana::engine::EaseParams;
using dana::engine::Evaluate;

namespace {

constexpr double kPi = std::numbers::pi;

// The textbook closed forms (as published for Penner's curves), written out here
// independently of the implementation.
struct Curve {
  Ease ease;
  // A std::function rather than a plain function pointer, because the back and elastic lambdas
  // capture constants.
  std::function<double(double)> f;
};

std::vector<Curve> ClosedForms() {
  // c1 is the default overshoot, c2 the enlarged one for the in-out curve (1.70158 * 1.525 =
  // 2.5949095), and c3 the cubic factor s + 1 = 2.70158.
  const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1;
  using std::pow, std::sqrt, std::sin, std::cos;
  return {
      {Ease::Linear, [](double x) { return x; }},
      {Ease::InSine, [](double x) { return 1 - cos(x * kPi / 2); }},
      {Ease::OutSine, [](double x) { return sin(x * kPi / 2); }},
      {Ease::InOutSine, [](double x) { return -(cos(kPi * x) - 1) / 2; }},
      {Ease::InQuad, [](double x) { return x * x; }},
      {Ease::OutQuad, [](double x) { return 1 - (1 - x) * (1 - x); }},
      {Ease::InOutQuad, [](double x) { return x < 0.5 ? 2 * x * x : 1 - pow(-2 * x + 2, 2) / 2; }},
      {Ease::InCubic, [](double x) { return x * x * x; }},
      {Ease::OutCubic, [](double x) { return 1 - pow(1 - x, 3); }},
      {Ease::InOutCubic, [](double x) { return x < 0.5 ? 4 * x * x * x : 1 - pow(-2 * x + 2, 3) / 2; }},
      {Ease::InQuart, [](double x) { return pow(x, 4); }},
      {Ease::OutQuart, [](double x) { return 1 - pow(1 - x, 4); }},
      {Ease::InOutQuart, [](double x) { return x < 0.5 ? 8 * pow(x, 4) : 1 - pow(-2 * x + 2, 4) / 2; }},
      {Ease::InQuint, [](double x) { return pow(x, 5); }},
      {Ease::OutQuint, [](double x) { return 1 - pow(1 - x, 5); }},
      {Ease::InOutQuint, [](double x) { return x < 0.5 ? 16 * pow(x, 5) : 1 - pow(-2 * x + 2, 5) / 2; }},
      {Ease::InExpo, [](double x) { return x == 0 ? 0 : pow(2, 10 * x - 10); }},
      {Ease::OutExpo, [](double x) { return x == 1 ? 1 : 1 - pow(2, -10 * x); }},
      {Ease::InOutExpo,
       [](double x) {
         // The ends need their own case: at x = 0 the formula below gives 2^-10 / 2, about 0.0005,
         // instead of 0.
         if (x == 0 || x == 1) return x;
         return x < 0.5 ? pow(2, 20 * x - 10) / 2 : (2 - pow(2, -20 * x + 10)) / 2;
       }},
      {Ease::InCirc, [](double x) { return 1 - sqrt(1 - x * x); }},
      {Ease::OutCirc, [](double x) { return sqrt(1 - pow(x - 1, 2)); }},
      {Ease::InOutCirc,
       [](double x) {
         return x < 0.5 ? (1 - sqrt(1 - pow(2 * x, 2))) / 2 : (sqrt(1 - pow(-2 * x + 2, 2)) + 1) / 2;
       }},
      {Ease::InBack, [=](double x) { return c3 * x * x * x - c1 * x * x; }},
      {Ease::OutBack, [=](double x) { return 1 + c3 * pow(x - 1, 3) + c1 * pow(x - 1, 2); }},
      {Ease::InOutBack,
       [=](double x) {
         return x < 0.5 ? (pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                        : (pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
       }},
  };
}

// The elastic curves with amplitude 1 and the default periods.
std::vector<Curve> ElasticForms() {
  // These fix the default periods. With c4 the sine completes a turn when 10x grows by 3, a period
  // of 0.3; with c5 it does so when 20x grows by 4.5, which is 0.225 in x or 0.45 in the doubled
  // time of the in-out curve.
  const double c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;
  using std::pow, std::sin;
  return {
      {Ease::InElastic,
       [=](double x) { return x == 0   ? 0
                              : x == 1 ? 1
                                       : -pow(2, 10 * x - 10) * sin((x * 10 - 10.75) * c4); }},
      {Ease::OutElastic,
       [=](double x) { return x == 0   ? 0
                              : x == 1 ? 1
                                       : pow(2, -10 * x) * sin((x * 10 - 0.75) * c4) + 1; }},
      {Ease::InOutElastic,
       [=](double x) {
         if (x == 0 || x == 1) return x;
         return x < 0.5 ? -(pow(2, 20 * x - 10) * sin((20 * x - 11.125) * c5)) / 2
                        : (pow(2, -20 * x + 10) * sin((20 * x - 11.125) * c5)) / 2 + 1;
       }},
  };
}

// Both ends and the midpoint are included, with 0.45 and 0.55 on either side of 0.5, where the
// in-out formulas switch halves.
const std::vector<double> kTimes = {0, 0.05, 0.1, 0.25, 0.3, 0.45, 0.5, 0.55, 0.7, 0.75, 0.9, 0.97, 1};

}  // namespace

TEST(Easing, CurvesMatchTheirClosedForms) {
  for (const auto& curve : ClosedForms()) {
    for (double t : kTimes) {
      // No parameters are passed, so the back curves also prove that the default overshoot is
      // 1.70158.
      EXPECT_NEAR(Evaluate(curve.ease, t), curve.f(t), 1e-12)
          << dana::engine::EaseName(curve.ease) << " at " << t;
    }
  }
  for (const auto& curve : ElasticForms()) {
    for (double t : kTimes) {
      // Amplitude 1 has to be given because the default is a different one, as the last test
      // shows; period 0 asks for the default period.
      EXPECT_NEAR(Evaluate(curve.ease, t, EaseParams{1.0, 0}), curve.f(t), 1e-12)
          << dana::engine::EaseName(curve.ease) << " at " << t;
    }
  }
}

TEST(Easing, BounceAtKnownPoints) {
  struct Case {
    Ease ease;
    double t, expected;
  };
  // OutBounce joins parabolas of the form 7.5625 * u^2 + c. At 0.2 that is 7.5625 * 0.04 = 0.3025,
  // and at 1/2.75 and 2/2.75 it touches 1. InBounce mirrors it, 1 - 0.765625 = 0.234375 at 0.5,
  // and InOutBounce halves both: 0.234375 / 2 = 0.1171875 at 0.25 and (1 + 0.765625) / 2 =
  // 0.8828125 at 0.75.
  const Case cases[] = {
      {Ease::OutBounce, 0.2, 0.3025},       {Ease::OutBounce, 0.5, 0.765625},
      {Ease::OutBounce, 0.8, 0.94},         {Ease::InBounce, 0.5, 0.234375},
      {Ease::InOutBounce, 0.25, 0.1171875}, {Ease::InOutBounce, 0.75, 0.8828125},
      {Ease::OutBounce, 1.0 / 2.75, 1.0},   {Ease::OutBounce, 2.0 / 2.75, 1.0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-9) << dana::engine::EaseName(c.ease) << " at " << c.t;
  }
}

TEST(Easing, BackCurvesFollowTheOvershoot) {
  struct Case {
    Ease ease;
    double overshoot, t, expected;
  };
  // Values worked out by hand from t^2((s+1)t - s) and its mirror images.
  const Case cases[] = {
      {Ease::OutBack, 1.70158, 0.5, 1.0876975}, {Ease::OutBack, 3.0, 0.5, 1.25},
      {Ease::OutBack, 0.0, 0.5, 0.875},         {Ease::InBack, 1.70158, 0.5, -0.0876975},
      {Ease::InBack, 3.0, 0.5, -0.25},          {Ease::InBack, 0.0, 0.5, 0.125},
      {Ease::InOutBack, 2.0, 0.25, -0.128125},  {Ease::InOutBack, 2.0, 0.75, 1.128125},
      {Ease::OutBack, 2.0, 0.0, 0.0},           {Ease::OutBack, 2.0, 1.0, 1.0},
  };
  for (const auto& c : cases) {
    // For InBack with s = 3 at 0.5, 0.25 * (4 * 0.5 - 3) = -0.25, and OutBack mirrors it to 1.25.
    // InOutBack first scales s by 1.525: s = 2 becomes 3.05, and at 0.25 half of 0.25 * (4.05 *
    // 0.5 - 3.05) is -0.128125. An overshoot of 0 leaves a plain cubic.
    EXPECT_NEAR(Evaluate(c.ease, c.t, EaseParams{c.overshoot, 0}), c.expected, 1e-9)
        << dana::engine::EaseName(c.ease) << " s=" << c.overshoot << " at " << c.t;
  }
  // The default backswing overshoots by the well-known ~10%.
  double peak = 0;
  // The top lies near t = 0.58, so steps of 0.001 come close enough for the tolerance below.
  for (int i = 0; i <= 1000; ++i) peak = std::max(peak, Evaluate(Ease::OutBack, i / 1000.0));
  EXPECT_NEAR(peak, 1.0998, 1e-3);
}

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndClampsTime) {
  // Relies on the enum running without gaps from 0 to InOutBounce; a curve declared after that one
  // would not be visited.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const auto ease = static_cast<Ease>(i);
    // The same parameter is the overshoot of the back curves and the amplitude of the elastic
    // ones.
    for (double s : {0.5, 1.0, 1.70158, 4.0}) {
      EXPECT_DOUBLE_EQ(Evaluate(ease, 0, {s, 0}), 0) << dana::engine::EaseName(ease);
      EXPECT_DOUBLE_EQ(Evaluate(ease, 1, {s, 0}), 1) << dana::engine::EaseName(ease);
      // Times outside 0 to 1 take the value of the nearer end, and NaN counts as 0, so a bad time
      // cannot spread into an animated value.
      EXPECT_DOUBLE_EQ(Evaluate(ease, -0.5, {s, 0}), 0);
      EXPECT_DOUBLE_EQ(Evaluate(ease, 1.5, {s, 0}), 1);
      EXPECT_DOUBLE_EQ(Evaluate(ease, std::nan(""), {s, 0}), 0);
      // Amplitude 0.5 is the hard case here: the usual elastic phase uses asin(1/a), which has no
      // real value when a is below 1.
      const double mid = Evaluate(ease, 0.37, {s, 0.2});
      EXPECT_TRUE(std::isfinite(mid)) << dana::engine::EaseName(ease);
    }
    EXPECT_EQ(dana::engine::EaseFromName(dana::engine::EaseName(ease)), ease);
  }
  // Name lookup ignores case, and an unknown name yields an empty optional rather than a fallback
  // curve.
  EXPECT_EQ(dana::engine::EaseFromName("outback"), Ease::OutBack);
  EXPECT_EQ(dana::engine::EaseFromName("INOUTQUAD"), Ease::InOutQuad);
  EXPECT_FALSE(dana::engine::EaseFromName("OutWobble").has_value());
}

TEST(Easing, ElasticAmplitudeAndPeriod) {
  // A larger amplitude swings further past the end; a shorter period oscillates faster.
  double peakDefault = 0, peakUnit = 0;
  // The ends are left out because each curve is pinned to exactly 0 and 1 there.
  for (int i = 1; i < 1000; ++i) {
    peakDefault = std::max(peakDefault, Evaluate(Ease::OutElastic, i / 1000.0));
    peakUnit = std::max(peakUnit, Evaluate(Ease::OutElastic, i / 1000.0, {1.0, 0}));
  }
  EXPECT_GT(peakDefault, peakUnit);
  // With period 0.3 the sine reaches 1 at t = 0.15, where the curve is 1 + 2^-1.5, about 1.354.
  EXPECT_GT(peakUnit, 1.3);
  // Period 0.3 (the default) and an explicit 0.3 agree; another period differs.
  EXPECT_DOUBLE_EQ(Evaluate(Ease::OutElastic, 0.2, {1.0, 0}), Evaluate(Ease::OutElastic, 0.2, {1.0, 0.3}));
  EXPECT_NE(Evaluate(Ease::OutElastic, 0.2, {1.0, 0}), Evaluate(Ease::OutElastic, 0.2, {1.0, 0.5}));
}
