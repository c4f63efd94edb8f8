// The root of a UI tree. A top-level canvas makes its object a rectangle of the screen's size
// (the reference 1080 × 1920 canvas pixels, or taller on a screen taller than 9:16; pivot and
// origin at the bottom-left); everything below it is laid out in those pixels. Several canvases
// stack by sortOrder: higher draws on top and is hit first. A canvas inside another canvas is just
// part of the outer one's tree. A child made with World::CreateObject keeps local position 0, i.e.
// sits at the canvas's bottom-left corner (anchoredPosition -540, -960 with centre anchors) until
// its anchored position is set.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Canvas;
  using KindClass = Canvas;
  ComponentKind Kind() const override { return kKind; }

  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;
  static Vec2 ReferenceSize() { return {kReferenceWidth, kReferenceHeight}; }
  // The size a top-level canvas takes in `world`: its Application's screen size (the
  // reference size without one).
  static Vec2 SizeIn(const World& world);

  int sortOrder = 0;  // higher draws on top and takes taps first; ties: later in the scene wins

  // Creates a root object with a canvas, its transform set up at once, so children built
  // right after it (even inside a template, where Awake waits) are rectangles too.
  static Canvas* Create(World& world, std::string name, int sortOrder = 0);
  // Turns a transform into a full screen-size rectangle at the origin.
  static void SetUpRoot(Transform& t);
  // Active, enabled canvases not inside another canvas, back to front (draw order): by
  // sortOrder, ties in scene order. Hit tests walk it from the end.
  static std::vector<Canvas*> TopLevelCanvases(const World& world);
  // The same canvases in the order a walk over the world meets them, and that list put in
  // draw order. What the walk finds holds while the world's structure and activity
  // revisions stay the same; the order follows each canvas's sortOrder.
  static void FindTopLevel(const World& world, std::vector<Canvas*>& out);
  static void InDrawOrder(std::vector<Canvas*>& canvases);

  // Sets up the transform when the canvas was added to an existing object, and turns
  // descendants built before that into rectangles (keeping their local positions).
  void Awake() override;
};

}  // namespace engine
