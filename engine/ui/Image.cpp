/*
 * Computes how much of an image is filled, its native size and the box its sprite is drawn in.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/scene/Object.h"

namespace engine {

float Image::FillFraction() const {
  if (fillMethod == ImageFillMethod::None) return 1.0f;
  // Tested before the clamp, whose comparisons would not sort a NaN into the range.
  if (std::isnan(fillAmount)) return 0.0f;
  return Clamp01(fillAmount);
}

void Image::SetNativeSize() {
  if (!sprite) return;
  Transform& t = GetTransform();
  t.SetAnchors(t.AnchorMin(), t.AnchorMin());
  t.SetSizeDelta(sprite->size);
}

void Image::DrawRect(Vec2& min, Vec2& max) const {
  GetTransform().WorldRect(min, max);
  if (!preserveAspect || !sprite || sprite->size.x <= 0 || sprite->size.y <= 0) return;
  Vec2 box = max - min;
  if (box.x <= 0 || box.y <= 0) return;
  float spriteAspect = sprite->size.x / sprite->size.y;
  Vec2 fit = box;
  // A box wider than the sprite keeps its height, otherwise its width: a square sprite in 200 x
  // 100 becomes 100 x 100, inset by 50 at both sides.
  if (box.x / box.y > spriteAspect) {
    fit.x = box.y * spriteAspect;
  } else {
    fit.y = box.x / spriteAspect;
  }
  Vec2 lo = min + (box - fit) * 0.5f;
  min = lo;
  max = lo + fit;
}

}  // namespace engine
