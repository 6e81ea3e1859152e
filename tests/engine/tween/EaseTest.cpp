/*
 * Checks the easing curves as plain functions of progress, without an engine. One table of eases
 * is run through the end points and the clamping, a second through the symmetry rule, and
 * hand-worked samples pin the shape of single curves. An ease has to be listed in the tables by
 * hand to be covered by the loops.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,      Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,     Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo, Ease::InCirc,     Ease::OutCirc,      Ease::InOutCirc,  Ease::InBack,    Ease::OutBack,
    Ease::InOutBack, Ease::InElastic,  Ease::OutElastic,   Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};
constexpr Ease kInOut[] = {Ease::InOutSine,  Ease::InOutQuad, Ease::InOutCubic,   Ease::InOutQuart,
                           Ease::InOutQuint, Ease::InOutExpo, Ease::InOutCirc,    Ease::InOutBack,
                           Ease::InOutElastic, Ease::InOutBounce};
}  // namespace

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndClampsOutside) {
  for (Ease e : kAll) {
    SCOPED_TRACE(static_cast<int>(e));
    // Compared exactly, so a curve may not end a rounding error away from 0 or 1.
    EXPECT_EQ(applyEase(e, 0.0f), 0.0f);
    EXPECT_EQ(applyEase(e, 1.0f), 1.0f);
    EXPECT_EQ(applyEase(e, -0.5f), 0.0f);
    EXPECT_EQ(applyEase(e, 1.5f), 1.0f);
  }
}

TEST(Ease, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Worked from the curve formulas: OutQuint at 0.5 is 1 - 0.5^5 = 0.96875, and InOutCubic at 0.25
  // is 4 * 0.25^3 = 0.0625.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InSine, 0.5f, 1.0f - std::numbers::sqrt2_v<float> / 2.0f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InBack, 0.5f, -0.0876975f},  // dips below the start before moving off
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutElastic, 0.5f, 1.015625f},  // overshoots
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(applyEase(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Ease, InOutEasesAreSymmetricAboutTheMiddle) {
  for (Ease e : kInOut) {
    SCOPED_TRACE(static_cast<int>(e));
    // With t = 0.5 both terms are the same call, which pins the middle of the curve to 0.5.
    for (float t : {0.1f, 0.25f, 0.4f, 0.5f}) EXPECT_NEAR(applyEase(e, t) + applyEase(e, 1.0f - t), 1.0f, 1e-5f);
  }
}
