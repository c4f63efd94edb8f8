// A trail renderer stand-in: while emitting, it records where its object has been (world
// positions, each kept for `time` game seconds) for the window to draw as a stroke. Clear()
// forgets the trail at once (the brush jumping to a new touch starts a fresh stroke).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class TrailRenderer : public Component {
 public:
  static constexpr std::size_t kMaxPoints = 4096;  // the oldest go first past this

  struct Point {
    Vec3 position;
    double time = 0;  // game time it was recorded
  };

  bool emitting = true;
  float time = 5;                  // seconds a point stays
  float minVertexDistance = 0.1f;  // a new point needs at least this much movement
  float startWidth = 1;
  float endWidth = 0;
  Color startColor = Color::White();
  Color endColor = Color::White();

  void Clear() { points_.clear(); }
  // Oldest first.
  const std::vector<Point>& Points() const { return points_; }

  void Update() override;

 private:
  std::vector<Point> points_;
};

}  // namespace engine
