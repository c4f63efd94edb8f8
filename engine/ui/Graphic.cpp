/*
 * Combines a graphic's own colour with its tint and the enclosing groups' alpha, and tests canvas
 * points against its rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Color Graphic::EffectiveColor() const {
  return EffectiveColor(CanvasGroup::EffectiveAlpha(GetObject()));
}

Color Graphic::EffectiveColor(float groupAlpha) const {
  // Red, green and blue are not clamped; the colour's and the tint's alphas are, each before they
  // are multiplied.
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b,
          Clamp01(color.a) * Clamp01(tint_.a) * groupAlpha};
}

bool Graphic::ContainsScreenPoint(Vec2 screen) const {
  return RectTransformUtility::RectangleContainsScreenPoint(GetTransform(), screen);
}

}  // namespace engine
