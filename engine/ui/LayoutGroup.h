// Base of the layout groups: components that place their object's active children inside its
// rectangle. A group sets each child's anchors to its top-left corner and then its anchored
// position (and, for a grid, its size). Groups lay out when enabled, when asked
// (LayoutRebuilder), and at the end of every frame (UiSystem), parents before children; the
// frame's pass skips a group whose inputs and children are as its last layout left them.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// Inner margins of a layout group, in canvas pixels.
struct RectPadding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  RectPadding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;  // where the block of children sits

  // Places the children now; does nothing while the group is inactive or disabled.
  void Rebuild();
  // As Rebuild, unless nothing the layout reads or writes has changed since the group last
  // laid out: its size and settings, and each active child's rectangle. Placing is a function
  // of those and leaves every child where placing again would put it, so the skip changes
  // nothing.
  void RebuildIfChanged();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Places `children` (active, in sibling order) inside a rectangle of `size`.
  virtual void Arrange(const std::vector<Transform*>& children, Vec2 size) = 0;
  static constexpr int kMaxSettings = 8;
  // Writes every setting of the derived group that Arrange reads (at most kMaxSettings) to
  // `out`; returns how many.
  virtual int Settings(float* out) const = 0;
  // Puts the child's top-left corner at (x, down) from the group's top-left corner, measured
  // rightwards and downwards, and gives it `size`.
  static void Place(Transform& child, float x, float down, Vec2 size);
  // Start offset of a block of `used` pixels in `avail` pixels at alignment fraction `f`.
  static float AlignOffset(float avail, float used, float f) { return (avail - used) * f; }

 private:
  // Writes what the layout depends on and leaves behind to `out`.
  void Describe(std::vector<float>& out) const;

  std::vector<float> laidOut_;  // the description after the last layout; empty before it
  std::vector<float> now_;      // this frame's, its storage reused
};

}  // namespace engine
