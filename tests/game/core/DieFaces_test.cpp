/*
 * Holds the die's face table and its two helpers to each other: a face turned up must read back as
 * the face on top.
 */
#include "game/core/DieFaces.h"

#include <gtest/gtest.h>

namespace {

using engine::Quat;
using engine::Vec3;

TEST(DieFaces, TurningAFaceUpShowsItFromAnyRestingPose) {
  const Vec3 poses[] = {{0, 0, 0},    {180, 0, 0},    {90, 0, 0},  {0, 0, 90},
                        {33, 71, 12}, {-120, 5, 200}, {0, 0, 180}, {270, 45, 90}};
  for (const Vec3& euler : poses) {
    for (int pips = 1; pips <= 6; ++pips) {
      SCOPED_TRACE(testing::Message()
                   << "pose " << euler.x << "," << euler.y << "," << euler.z << " face " << pips);
      Quat turned = TurnDieFaceUp(Quat::Euler(euler), pips);
      EXPECT_EQ(DieFaceUp(turned), pips);
      // The helpers could share one mistake, so the turned normal is measured as well: its y must
      // be 1, straight up.
      for (const auto& f : kDieFaces) {
        if (f.pips == pips) {
          EXPECT_NEAR((turned * f.normal).y, 1.0f, 1e-4f);
        }
      }
    }
  }
}

TEST(DieFaces, OppositeFacesAddUpToSeven) {
  for (const auto& a : kDieFaces) {
    for (const auto& b : kDieFaces) {
      // Normals have length 1, so the dot is about -1 for opposite faces, 0 for neighbours and 1
      // for the same face.
      if (Vec3::Dot(a.normal, b.normal) < -0.5f) {
        EXPECT_EQ(a.pips + b.pips, 7) << a.pips << " opposite " << b.pips;
      }
    }
  }
}

TEST(DieFaces, PipsOutsideTheDieLeaveTheRotationAlone) {
  Quat q = Quat::Euler({10, 20, 30});
  EXPECT_EQ(TurnDieFaceUp(q, 0), q);
  EXPECT_EQ(TurnDieFaceUp(q, 7), q);
}

}  // namespace
