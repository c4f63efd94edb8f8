// The interface a component implements to receive pointer events from UiInput. The handler of
// a tap is the first enabled component implementing it on the object hit or its ancestors.
// Down goes to the handler under the press; drag and up go to that same handler; click follows
// up only when the release is over the same handler.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
  Vec2 position;       // canvas pixels, origin bottom-left
  Vec2 delta;          // movement since the previous event of this pointer
  Vec2 pressPosition;  // where this pointer went down
  int pointerId = 0;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent& /*e*/) {}
  virtual void OnDrag(const PointerEvent& /*e*/) {}
  virtual void OnPointerUp(const PointerEvent& /*e*/) {}
  virtual void OnPointerClick(const PointerEvent& /*e*/) {}
};

}  // namespace engine
