// The nine anchor points of a rectangle, used for text alignment and for where a layout group
// puts its block of children. Values are plain enumerators; the helpers map them to fractions.
#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// Horizontal fraction of the anchor: 0 left, 0.5 centre, 1 right.
inline float AnchorFractionX(TextAnchor a) {
  return 0.5f * static_cast<float>(static_cast<int>(a) % 3);
}
// Vertical fraction measured downwards from the top: 0 upper, 0.5 middle, 1 lower.
inline float AnchorFractionDown(TextAnchor a) {
  return 0.5f * static_cast<float>(static_cast<int>(a) / 3);
}

}  // namespace engine
