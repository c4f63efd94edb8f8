// Pointer input for the UI: pointer events queued by the window app or scripts are hit-tested
// against the canvases and delivered to buttons and pointer handlers in frame step 1. Tap()
// performs a whole tap synchronously, exactly as a finger would, for tests and scripts.
// Hit testing: canvases from the highest sortOrder down; within a canvas the graphic drawn last
// (children after their parent, siblings in order) wins. Inactive objects, disabled graphics,
// graphics that are not raycast targets and subtrees under a group that does not block
// raycasts are skipped. A fully transparent graphic still takes taps.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subsystem.h"

namespace engine {

class Component;
class Object;

struct TapResult {
  bool ok = false;      // the tap reached the object's button or handler
  std::string reason;   // why not: "no such object", "object is inactive", "covered by X", ...
  std::string hitPath;  // path of the object the hit test found at the point (empty: none)
};

class UiInput : public Subsystem {
 public:
  static constexpr int kTapPointerId = -1;  // the pointer Tap() uses, apart from real fingers

  explicit UiInput(World& world) : Subsystem(world) {}

  // Queue a pointer event (canvas pixels, origin bottom-left); delivered in the next frame's
  // platform-event step, in the order queued.
  void PointerDown(Vec2 canvasPos, int pointerId = 0);
  void PointerDrag(Vec2 canvasPos, int pointerId = 0);
  void PointerUp(Vec2 canvasPos, int pointerId = 0);
  std::size_t PendingEvents() const { return queue_.size(); }
  // True between a delivered press that found a handler and its release.
  bool IsPressed(int pointerId = 0) const;

  // The object whose graphic takes a tap at that point, or null.
  Object* HitTest(Vec2 canvasPos) const;
  // The component that would handle a tap at that point (it may still swallow it), or null.
  Component* HandlerAt(Vec2 canvasPos) const;
  // The first enabled Button/Toggle/Slider or pointer handler on `from` or its ancestors.
  static Component* FindHandler(const Object* from);
  // False when the handler would swallow the tap: a control that is not interactable, or a
  // handler under a canvas group that is not interactable.
  static bool AcceptsInput(const Component* handler);

  // Taps the centre of the object at `path` now (press and release, not queued) when the hit
  // test there reaches that object's handler; otherwise does nothing and says what took it.
  [[nodiscard]] TapResult Tap(std::string_view path);

  void OnPlatformEvents() override;

 private:
  enum class Kind { Down, Drag, Up };
  struct QueuedEvent {
    Kind kind;
    Vec2 position;
    int pointerId;
  };
  struct Press {
    Ref<Component> handler;
    Vec2 pressPosition;
    Vec2 lastPosition;
  };

  void Down(Vec2 p, int pointerId);
  void Drag(Vec2 p, int pointerId);
  void Up(Vec2 p, int pointerId);
  // HitTest, counting only graphics in the subtree of `within` when it is set.
  Object* HitTestWithin(Vec2 p, const Object* within) const;

  std::vector<QueuedEvent> queue_;
  std::map<int, Press> presses_;
};

}  // namespace engine
