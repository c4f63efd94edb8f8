// A UI picture: a sprite (or a plain colour rectangle when it has none) tinted by its colour,
// optionally filled only in part (a bar or a clock wipe). The sprite is shared and immutable;
// the image only holds it. Taps stop on an image unless raycastTarget is false.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageFillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Image;
  using KindClass = Image;
  ComponentKind Kind() const override { return kKind; }

  // Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left.
  static constexpr int kOriginLeft = 0;
  static constexpr int kOriginRight = 1;
  static constexpr int kOriginBottom = 0;
  static constexpr int kOriginTop = 1;

  SpritePtr sprite;  // null: drawn as a rectangle of its colour
  ImageFillMethod fillMethod = ImageFillMethod::None;
  int fillOrigin = 0;
  float fillAmount = 1.0f;  // clamped to 0..1 where it is used (FillFraction)
  bool fillClockwise = true;
  bool preserveAspect = false;  // draw the sprite at its own aspect, centred in the rectangle

  // fillAmount clamped to 0..1 (1 when the method is None; NaN reads as 0).
  float FillFraction() const;
  // Sizes the rectangle to the sprite's native size, collapsing stretched anchors first; no
  // sprite: nothing changes.
  void SetNativeSize();
  // Canvas-space box the sprite is drawn in: the rectangle, or the largest box of the sprite's
  // aspect centred in it when preserveAspect is set. Ignores rotation, as drawing does.
  void DrawRect(Vec2& min, Vec2& max) const;
};

}  // namespace engine
