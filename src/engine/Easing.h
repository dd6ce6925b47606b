#pragma once

#include <optional>
#include <string_view>

namespace dana::engine {

// The easing curves of the tween engine (Penner's set, as the common tween libraries
// name them). QEasingCurve is not used: its expo curves carry a 0.001 offset and its
// in-out elastic uses another default period, so values would differ from the ones the
// layouts are tuned with.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The back curves' default overshoot.
inline constexpr double kDefaultOvershoot = 1.70158;

// Parameters of a curve. `overshoot` is the backswing of the back curves and, as in the
// common tween libraries, the amplitude of the elastic ones (below 1 counts as 1).
// `period` is the elastic period as a fraction of the duration; 0 picks the default
// (0.3, or 0.45 for InOutElastic).
struct EaseParams {
  double overshoot = kDefaultOvershoot;
  double period = 0;
};

// The curve at progress t (0 = start, 1 = end; t is clamped to [0, 1]). The result is 0 at
// t = 0 and 1 at t = 1; elastic and back curves leave [0, 1] in between.
double Evaluate(Ease ease, double t, const EaseParams& params = {});

// "OutBack", "outback", "InOutQuad"... (case-insensitive); nullopt for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace dana::engine
