// The six-sided die mesh's faces: which local normal carries how many pips. The die's drawer
// reads the face pointing up from it; the game turns a resting die so the number it drew is
// the one on top (a stand-in physics engine cannot promise a throw lands on a face).
#pragma once

#include <array>
#include <cmath>

#include "engine/core/Math.h"

struct DieFace {
  engine::Vec3 normal;  // in the die's local space
  int pips;
};

inline constexpr std::array<DieFace, 6> kDieFaces{{{{0, 1, 0}, 1},
                                                   {{0, -1, 0}, 6},
                                                   {{1, 0, 0}, 3},
                                                   {{-1, 0, 0}, 4},
                                                   {{0, 0, 1}, 2},
                                                   {{0, 0, -1}, 5}}};

// The number of pips on the face pointing most upwards for a die turned by `rotation`.
inline int DieFaceUp(engine::Quat rotation) {
  int pips = 1;
  float best = -2;
  for (const DieFace& f : kDieFaces) {
    const float up = (rotation * f.normal).y;
    if (up > best) {
      best = up;
      pips = f.pips;
    }
  }
  return pips;
}

// `rotation` turned by the smallest rotation that puts the face with `pips` straight up (pips
// outside 1..6 leave it as it is).
inline engine::Quat TurnDieFaceUp(engine::Quat rotation, int pips) {
  using engine::Quat;
  using engine::Vec3;
  for (const DieFace& f : kDieFaces) {
    if (f.pips != pips) continue;
    const Vec3 from = (rotation * f.normal).Normalized();
    const Vec3 to{0, 1, 0};
    const float d = engine::Clamp(Vec3::Dot(from, to), -1.0f, 1.0f);
    Vec3 axis = Vec3::Cross(from, to);
    if (axis.Length() < 1e-6f) {
      if (d > 0) return rotation;  // already up
      axis = {1, 0, 0};            // upside down: any horizontal axis turns it over
    }
    return (Quat::AngleAxis(std::acos(d) * engine::kRad2Deg, axis) * rotation).Normalized();
  }
  return rotation;
}
