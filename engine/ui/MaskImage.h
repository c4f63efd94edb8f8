// A UI layer that a brush wipes away: a flat colour over its rectangle, kept only where its
// alpha mask still covers. The pointer's canvas positions are turned into mask cells here, so
// a component that receives pointer events clears the layer exactly where the finger went.
// The whole layer also fades by the float "_Alpha" of its material (1 when it has none).
#pragma once

#include "engine/render/AlphaMask.h"
#include "engine/render/Painter.h"
#include "engine/ui/Graphic.h"

namespace engine {

class MaskImage : public Graphic {
 public:
  static constexpr ComponentKind kKind = ComponentKind::MaskImage;
  using KindClass = MaskImage;
  ComponentKind Kind() const override { return kKind; }

  static constexpr const char* kAlphaProperty = "_Alpha";
  // Cells across and up: about one cell per 8 canvas pixels of a card-sized layer.
  static constexpr int kDefaultCellsX = 120;
  static constexpr int kDefaultCellsY = 120;

  AlphaMask mask{kDefaultCellsX, kDefaultCellsY};
  float brushRadius = 60.0f;  // canvas pixels the brush clears around its path
  Shading shading;            // brightness across the layer (a sheen)

  // Cells of the mask (a fresh, opaque layer).
  void SetCells(int width, int height);
  // The layer whole again.
  void ResetMask() { mask.Fill(255); }
  // Clears around one canvas point, or along the stroke between two; the cells changed.
  int EraseAt(Vec2 canvas) { return EraseAlong(canvas, canvas); }
  int EraseAlong(Vec2 fromCanvas, Vec2 toCanvas);
  // A canvas point in mask cells (may lie outside the grid); false for a flat rectangle.
  [[nodiscard]] bool CanvasToCell(Vec2 canvas, Vec2& cell) const;
  // The material's "_Alpha", clamped to 0..1; 1 without the property.
  float LayerAlpha() const;
};

}  // namespace engine
