// Easing curves for tweens: the standard set (sine, quad, cubic, quart, quint, expo, circ, back,
// elastic, bounce; each in, out and in-out) plus linear. Pure functions with no state; a value
// tween that names no ease uses OutQuad, a sequence's own timeline defaults to Linear.
#pragma once

namespace engine {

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
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The ease a value tween gets when none is set.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1]: exactly 0 at t <= 0 (and NaN), exactly 1 at t >= 1. Back and
// elastic curves overshoot below 0 or above 1 in between; an unknown value eases linearly.
float Evaluate(Ease ease, float t);

// The enumerator's name ("InOutBack"); "Unknown" for a value outside the set.
const char* EaseName(Ease ease);

}  // namespace engine
