// Conversions between canvas points (canvas pixels, origin bottom-left, y up) and the local
// space of a rectangle transform. Rotation and scale of the rectangle and its parents count.
// Stateless; safe to call on any transform (a non-rectangle one has the default 100 × 100 size).
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Transform;

class RectTransformUtility {
 public:
  // The canvas point in `rect`'s local space (relative to its pivot); false, with `local`
  // untouched, when the rectangle is scaled to nothing.
  [[nodiscard]] static bool ScreenPointToLocalPointInRectangle(const Transform& rect, Vec2 screen,
                                                               Vec2& local);
  // True when the canvas point lies inside the rectangle, edges included.
  static bool RectangleContainsScreenPoint(const Transform& rect, Vec2 screen);
  // The rectangle's centre in canvas pixels.
  static Vec2 RectCenter(const Transform& rect);
};

}  // namespace engine
