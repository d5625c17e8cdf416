#pragma once
// Easing curves: the usual set of Penner's equations, each as In, Out and InOut.
// Evaluate(ease, t) maps progress t in [0, 1] to eased progress; every curve gives 0 at 0 and
// 1 at 1 exactly (Back and Elastic overshoot in between).
#include <string_view>

namespace host {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The curve a tween gets when none is set (moves, scales, fades and colours).
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

float EaseEvaluate(Ease ease, float t);

// "OutSine", "InOutBack", ... as written above; false for an unknown name.
bool EaseFromName(std::string_view name, Ease& out);
const char* EaseName(Ease ease);

}  // namespace host
