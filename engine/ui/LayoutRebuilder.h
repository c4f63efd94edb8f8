// Immediate layout: places children of every layout group in a subtree now, instead of at the
// end of the frame, for code that reads positions right after changing a list.
#pragma once

namespace engine {

class Transform;

class LayoutRebuilder {
 public:
  // Rebuilds the active, enabled layout groups on `rect`'s object and below, parents first.
  static void ForceRebuildLayoutImmediate(Transform& rect);
};

}  // namespace engine
