/*
 * Shapes progress between 0 and 1: applyEase clamps t, returns the two ends untouched and
 * evaluates one formula for what lies between. The in-out curves are made from their in-curve by
 * inOut, except sine and elastic, which have formulas of their own. The bounce curves all rest on
 * outBounce. Nothing is stored between calls, so the result depends only on the ease and t.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
// About 2.595. The in-curve dips to about -0.1 with kBack and to about -0.2 with this value; inOut
// halves that, so InOutBack also dips to about -0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Four arcs of one parabola that meet at height 1. Because n is d squared, the first arc reaches 1
// exactly at t = 1/d; the others are centred on their low points. For t = 0.5 the second arc
// applies: t becomes about -0.045 and the result is about 0.766. Changing one constant alone opens
// a jump at a join.
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In-out built from an in-curve: the first half speeds up, the second half mirrors it.
template <class In>
float inOut(float t, In in) {
  // The halves meet at 0.5 only if in(1) is 1. With a quadratic in-curve, t = 0.25 gives 0.25 *
  // 0.5 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
  return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

// An odd n keeps the sign of a negative t, which OutBack relies on when it passes t - 1.
float power(float t, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
}  // namespace

float applyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The exact ends matter: a finished tween must land on its end value.
  if (t == 0.0f || t == 1.0f) return t;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    case Ease::InQuad: return power(t, 2);
    case Ease::OutQuad: return 1.0f - power(1.0f - t, 2);
    case Ease::InOutQuad: return inOut(t, [](float x) { return power(x, 2); });
    case Ease::InCubic: return power(t, 3);
    case Ease::OutCubic: return 1.0f - power(1.0f - t, 3);
    case Ease::InOutCubic: return inOut(t, [](float x) { return power(x, 3); });
    case Ease::InQuart: return power(t, 4);
    case Ease::OutQuart: return 1.0f - power(1.0f - t, 4);
    case Ease::InOutQuart: return inOut(t, [](float x) { return power(x, 4); });
    case Ease::InQuint: return power(t, 5);
    case Ease::OutQuint: return 1.0f - power(1.0f - t, 5);
    case Ease::InOutQuint: return inOut(t, [](float x) { return power(x, 5); });
    // At t = 0 the formula would give 2^-10, about 0.001; the early return supplies the exact 0.
    case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo: return inOut(t, [](float x) { return x == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * x - 10.0f); });
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - power(t - 1.0f, 2));
    case Ease::InOutCirc: return inOut(t, [](float x) { return 1.0f - std::sqrt(1.0f - x * x); });
    case Ease::InBack: return (kBack + 1.0f) * power(t, 3) - kBack * t * t;
    case Ease::OutBack: return 1.0f + (kBack + 1.0f) * power(t - 1.0f, 3) + kBack * power(t - 1.0f, 2);
    case Ease::InOutBack:
      return inOut(t, [](float x) { return (kBackInOut + 1.0f) * power(x, 3) - kBackInOut * x * x; });
    case Ease::InElastic:
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
    case Ease::OutElastic:
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
    case Ease::InOutElastic: {
      constexpr float c = 2.0f * kPi / 4.5f;
      // At t = 0.5 the sine's angle is -1.125 * 80 degrees = -90 degrees, so both branches give
      // 0.5 and the halves join without a jump.
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) * 0.5f
                      : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c) * 0.5f + 1.0f;
    }
    case Ease::InBounce: return 1.0f - outBounce(1.0f - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return inOut(t, [](float x) { return 1.0f - outBounce(1.0f - x); });
  }
  // Reached only by a value outside the enumerators, which then acts as linear.
  return t;
}

}  // namespace engine
