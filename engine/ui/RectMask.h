// A clip for a UI subtree: what the object's descendants draw is cut to the object's own
// rectangle (its axis-aligned bounds on the canvas), the way a reel window hides the icons
// scrolling past it. Drawing only: taps are not clipped. A disabled mask clips nothing.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

// A marker the renderer reads; it has no state and no hooks of its own.
class RectMask : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::RectMask;
  using KindClass = RectMask;
  ComponentKind Kind() const override { return kKind; }
};

}  // namespace engine
