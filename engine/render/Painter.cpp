#include "engine/render/Painter.h"

#include <algorithm>

namespace engine {

bool FillCut::Contains(float u, float v) const {
  switch (kind) {
    case Kind::None:
      return true;
    case Kind::Horizontal:
      return origin == 1 ? u >= 1.0f - amount : u <= amount;
    case Kind::Vertical:
      return origin == 1 ? v >= 1.0f - amount : v <= amount;
    case Kind::Radial: {
      if (amount >= 1.0f) return true;
      if (amount <= 0.0f) return false;
      constexpr float kTurn = 2.0f * kPi;
      static const Vec2 kStart[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
      const Vec2 o = kStart[std::clamp(origin, 0, 3)];
      const float px = u - 0.5f, py = v - 0.5f;
      float delta = std::atan2(py, px) - std::atan2(o.y, o.x);
      if (clockwise) delta = -delta;
      delta = std::fmod(delta, kTurn);
      if (delta < 0) delta += kTurn;
      return delta / kTurn <= amount;
    }
  }
  return true;
}

}  // namespace engine
