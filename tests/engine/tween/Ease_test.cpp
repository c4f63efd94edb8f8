#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Ease;
using engine::Evaluate;

constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

TEST(Ease, EveryCurveEndsExactlyAndApproachesItsEnds) {
  for (int i = 0; i < kEaseCount; ++i) {
    Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(engine::EaseName(e));
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
    EXPECT_EQ(Evaluate(e, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    // No jump at either end: the pinned ends must agree with the curve next to them.
    EXPECT_NEAR(Evaluate(e, 1e-6f), 0.0f, 0.01f);
    EXPECT_NEAR(Evaluate(e, 1.0f - 1e-6f), 1.0f, 0.01f);
  }
}

TEST(Ease, OutMirrorsInAndInOutJoinsThemAtTheMiddle) {
  // Families in enum order: In, Out, InOut, starting after Linear.
  for (int base = static_cast<int>(Ease::InSine); base < kEaseCount; base += 3) {
    Ease in = static_cast<Ease>(base), out = static_cast<Ease>(base + 1),
         inOut = static_cast<Ease>(base + 2);
    SCOPED_TRACE(engine::EaseName(in));
    for (float t = 0.05f; t < 1.0f; t += 0.05f) {
      EXPECT_NEAR(Evaluate(out, t), 1.0f - Evaluate(in, 1.0f - t), 1e-4f) << "t=" << t;
      // The in-out curve runs the in curve on the first half, the out curve on the second.
      float half =
          t < 0.5f ? 0.5f * Evaluate(in, 2.0f * t) : 0.5f + 0.5f * Evaluate(out, 2.0f * t - 1.0f);
      // Back and elastic in-outs use their own constants, not the halves of in and out.
      if (in != Ease::InBack && in != Ease::InElastic) {
        EXPECT_NEAR(Evaluate(inOut, t), half, 2e-3f) << "t=" << t;
      }
    }
    EXPECT_NEAR(Evaluate(inOut, 0.5f), 0.5f, 1e-4f);
  }
}

TEST(Ease, KnownValues) {
  struct Case {
    Ease ease;
    float t, want;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InCubic, 0.5f, 0.125f},      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuint, 0.5f, 0.96875f},   {Ease::InSine, 0.5f, 0.29289322f},
      {Ease::InExpo, 0.5f, 0.03125f},     {Ease::InCirc, 0.6f, 0.2f},
      {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutElastic, 0.1f, 1.25f},    {Ease::InOutBack, 0.25f, -0.0996818f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.want, 1e-4f) << engine::EaseName(c.ease) << " t=" << c.t;
  }
}

}  // namespace
