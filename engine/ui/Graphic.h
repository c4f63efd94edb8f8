// Base of the drawable UI components (Image, Text): a colour, whether taps stop on it, an
// optional material and a tint that buttons and toggles drive. A graphic lives on an object
// with a rectangle transform; it is drawn and hit only while active and enabled.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Material;  // defined by the render layer; a graphic only holds it

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;           // false: taps pass through this graphic
  std::shared_ptr<Material> material;  // null: the default UI material

  // Multiplier set by a Selectable or Toggle that drives this graphic (white: none).
  Color Tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  // Colour as drawn: colour times tint, alpha also times the enclosing groups' alpha.
  Color EffectiveColor() const;
  // The same with the groups' alpha over the object already known (a walk down the tree keeps
  // it as it goes).
  Color EffectiveColor(float groupAlpha) const;
  // True when a canvas point lies inside this graphic's rectangle (rotation and scale aware).
  virtual bool ContainsScreenPoint(Vec2 screen) const;

 private:
  Color tint_ = Color::White();
};

}  // namespace engine
