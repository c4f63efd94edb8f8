/*
 * Drops the expired points of a trail, then extends it with the object's current position. New
 * points go to the back, so expiry and the size cap both cut from the front.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace engine {

void TrailRenderer::Update() {
  double now = GetWorld().Time().Time();
  auto expired = std::find_if(points_.begin(), points_.end(),
                              [&](const Point& p) { return now - p.time <= time; });
  points_.erase(points_.begin(), expired);
  // Expiry comes first, so a trail that stopped emitting still fades.
  if (!emitting) return;
  Vec3 here = GetTransform().Position();
  if (points_.empty() || Vec3::Distance(points_.back().position, here) >= minVertexDistance) {
    points_.push_back({here, now});
  }
  if (points_.size() > kMaxPoints) {
    points_.erase(points_.begin(),
                  points_.begin() + static_cast<std::ptrdiff_t>(points_.size() - kMaxPoints));
  }
}

}  // namespace engine
