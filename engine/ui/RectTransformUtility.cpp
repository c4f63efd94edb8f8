/*
 * Converts canvas points to a rectangle's local space and back for hit tests and centres, leaving
 * the matrix work to Transform.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/scene/Transform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const Transform& rect, Vec2 screen,
                                                              Vec2& local) {
  return rect.ScreenPointToLocalPoint(screen, local);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const Transform& rect, Vec2 screen) {
  Vec2 local;
  // A point that can't be converted counts as a miss, and local is not read.
  if (!rect.ScreenPointToLocalPoint(screen, local)) return false;
  Vec2 lo = rect.RectMin();
  Vec2 hi = lo + rect.RectSize();
  // A rectangle with a negative size (anchors crossed) still covers the span between its edges.
  return local.x >= std::min(lo.x, hi.x) && local.x <= std::max(lo.x, hi.x) &&
         local.y >= std::min(lo.y, hi.y) && local.y <= std::max(lo.y, hi.y);
}

Vec2 RectTransformUtility::RectCenter(const Transform& rect) {
  // Starting from the minimum corner gives the middle of the rectangle wherever the pivot lies;
  // half of a negative size still leads to the middle.
  Vec2 mid = rect.RectMin() + rect.RectSize() * 0.5f;
  return rect.TransformPoint(Vec3(mid)).xy();
}

}  // namespace engine
