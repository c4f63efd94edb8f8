/*
 * Maps linear progress to eased progress and gives each ease its name. Evaluate answers the two
 * ends itself and passes t strictly between 0 and 1 to Curve, whose switch picks a formula; the
 * power and bounce families share small helpers. Nothing is stored between calls, so a result
 * depends only on the arguments. A new enumerator needs a case in both Curve and EaseName, or it
 * ends up linear and "Unknown".
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

constexpr float kBackOvershoot = 1.70158f;
// Halving the curve for the in-out form halves its dip too. The larger constant makes up for it:
// the dip is about 0.2 before halving and 0.1 after, the same depth as InBack's.
constexpr float kBackInOut = kBackOvershoot * 1.525f;
// Radians per unit of 10t, so one full swing takes 0.3 of the tween; the in-out constant below is
// applied to 20t and gives a swing of 0.225.
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * kPi / 4.5f;

float Pow(float x, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= x;
  return r;
}

// Power curves share one shape per family: in = t^n, out mirrors it, in-out joins both halves.
float InPow(float t, int n) {
  return Pow(t, n);
}
float OutPow(float t, int n) {
  return 1.0f - Pow(1.0f - t, n);
}
float InOutPow(float t, int n) {
  // Both halves meet at 0.5. With n = 2, t = 0.25 gives 0.5 * 0.25 = 0.125, and t = 0.75 gives 1 -
  // 0.125 = 0.875.
  if (t < 0.5f) return 0.5f * Pow(2.0f * t, n);
  return 1.0f - 0.5f * Pow(2.0f - 2.0f * t, n);
}

// Four parabolas of the same strength, shifted so that neighbours meet at 1. kStrength is kSpan
// squared, so the first arc reaches 1 at t = 1 / 2.75; the second bottoms out at 0.75 and climbs
// back by 7.5625 * (0.5 / 2.75)^2 = 0.25. Changing one constant alone opens a jump between arcs.
float OutBounce(float t) {
  constexpr float kStrength = 7.5625f;
  constexpr float kSpan = 2.75f;
  if (t < 1.0f / kSpan) return kStrength * t * t;
  if (t < 2.0f / kSpan) {
    t -= 1.5f / kSpan;
    return kStrength * t * t + 0.75f;
  }
  if (t < 2.5f / kSpan) {
    t -= 2.25f / kSpan;
    return kStrength * t * t + 0.9375f;
  }
  t -= 2.625f / kSpan;
  return kStrength * t * t + 0.984375f;
}

float Curve(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
      return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:
      return 0.5f * (1.0f - std::cos(kPi * t));
    case Ease::InQuad:
      return InPow(t, 2);
    case Ease::OutQuad:
      return OutPow(t, 2);
    case Ease::InOutQuad:
      return InOutPow(t, 2);
    case Ease::InCubic:
      return InPow(t, 3);
    case Ease::OutCubic:
      return OutPow(t, 3);
    case Ease::InOutCubic:
      return InOutPow(t, 3);
    case Ease::InQuart:
      return InPow(t, 4);
    case Ease::OutQuart:
      return OutPow(t, 4);
    case Ease::InOutQuart:
      return InOutPow(t, 4);
    case Ease::InQuint:
      return InPow(t, 5);
    case Ease::OutQuint:
      return OutPow(t, 5);
    case Ease::InOutQuint:
      return InOutPow(t, 5);
    case Ease::InExpo:
      return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
      return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InCirc:
      // The max keeps a rounding error from handing sqrt a negative number, which would give NaN.
      return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case Ease::OutCirc:
      return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
    case Ease::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t)));
      float u = 2.0f - 2.0f * t;
      return 0.5f * (1.0f + std::sqrt(std::max(0.0f, 1.0f - u * u)));
    }
    case Ease::InBack:
      // Negative while t < 1.70158 / 2.70158, about 0.63, with the lowest point near -0.1 at t =
      // 0.42.
      return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot);
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        float u = 2.0f * t;
        return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
      }
      float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
    }
    case Ease::InElastic:
      // The phase offset lines the swing up with the end: towards t = 1 the sine's argument tends
      // to -0.75 * 2pi / 3 = -pi / 2, so the result tends to 1.
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticPeriod);
    case Ease::OutElastic:
      return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticPeriod) + 1.0f;
    case Ease::InOutElastic: {
      // At t = 0.5 the argument is -1.125 * 2pi / 4.5 = -pi / 2, so s is -1 and both branches meet
      // at 0.5.
      float s = std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod);
      if (t < 0.5f) return -0.5f * std::pow(2.0f, 20.0f * t - 10.0f) * s;
      return 0.5f * std::pow(2.0f, -20.0f * t + 10.0f) * s + 1.0f;
    }
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
      return 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
  }
  return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // The ends are pinned rather than computed: expo and elastic only approach them, and a
  // tween's last frame must land on its end value exactly.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  // Here 0 < t < 1; NaN has already left through the first test, since NaN > 0 is false.
  return Curve(ease, t);
}

// The strings are literals with static lifetime, so the pointer stays valid and is not to be
// freed.
const char* EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear:
      return "Linear";
    case Ease::InSine:
      return "InSine";
    case Ease::OutSine:
      return "OutSine";
    case Ease::InOutSine:
      return "InOutSine";
    case Ease::InQuad:
      return "InQuad";
    case Ease::OutQuad:
      return "OutQuad";
    case Ease::InOutQuad:
      return "InOutQuad";
    case Ease::InCubic:
      return "InCubic";
    case Ease::OutCubic:
      return "OutCubic";
    case Ease::InOutCubic:
      return "InOutCubic";
    case Ease::InQuart:
      return "InQuart";
    case Ease::OutQuart:
      return "OutQuart";
    case Ease::InOutQuart:
      return "InOutQuart";
    case Ease::InQuint:
      return "InQuint";
    case Ease::OutQuint:
      return "OutQuint";
    case Ease::InOutQuint:
      return "InOutQuint";
    case Ease::InExpo:
      return "InExpo";
    case Ease::OutExpo:
      return "OutExpo";
    case Ease::InOutExpo:
      return "InOutExpo";
    case Ease::InCirc:
      return "InCirc";
    case Ease::OutCirc:
      return "OutCirc";
    case Ease::InOutCirc:
      return "InOutCirc";
    case Ease::InBack:
      return "InBack";
    case Ease::OutBack:
      return "OutBack";
    case Ease::InOutBack:
      return "InOutBack";
    case Ease::InElastic:
      return "InElastic";
    case Ease::OutElastic:
      return "OutElastic";
    case Ease::InOutElastic:
      return "InOutElastic";
    case Ease::InBounce:
      return "InBounce";
    case Ease::OutBounce:
      return "OutBounce";
    case Ease::InOutBounce:
      return "InOutBounce";
  }
  return "Unknown";
}

}  // namespace engine
