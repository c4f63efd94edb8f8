#include "engine/ui/MaskImage.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/scene/Transform.h"

namespace engine {

void MaskImage::SetCells(int width, int height) {
  mask = AlphaMask(width, height);
}

bool MaskImage::CanvasToCell(Vec2 canvas, Vec2& cell) const {
  const Transform& tr = GetTransform();
  const Vec2 size = tr.RectSize();
  if (!(size.x > 0.0f && size.y > 0.0f)) return false;
  Vec2 local;
  if (!tr.ScreenPointToLocalPoint(canvas, local)) return false;
  const Vec2 from = local - tr.RectMin();
  cell = {from.x / size.x * static_cast<float>(mask.Width()),
          from.y / size.y * static_cast<float>(mask.Height())};
  return true;
}

int MaskImage::EraseAlong(Vec2 fromCanvas, Vec2 toCanvas) {
  Vec2 a, b;
  if (!CanvasToCell(fromCanvas, a) || !CanvasToCell(toCanvas, b)) return 0;
  // The radius in cells along the layer's width (cells are laid out square on a square
  // layer; a stretched one keeps the width's measure).
  const float width = GetTransform().RectSize().x;
  const float radius = brushRadius / width * static_cast<float>(mask.Width());
  return mask.ClearStroke(a, b, radius);
}

float MaskImage::LayerAlpha() const {
  if (!material || !material->HasFloat(kAlphaProperty)) return 1.0f;
  return Clamp01(material->GetFloat(kAlphaProperty));
}

}  // namespace engine
