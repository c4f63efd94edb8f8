// A grid of coverage values (0 clear, 255 opaque) laid over a rectangle: what a scratch layer
// keeps of itself. A brush clears the cells near a point or along a stroke; a painter reads
// the grid as soft coverage between cell centres. Cell (0, 0) sits at the rectangle's origin
// corner, x along its first side and y along its second. The hash follows the content, so a
// drawing call that carries it changes exactly when the grid does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class AlphaMask {
 public:
  // A grid of at least 1 x 1 cells, every cell `value`.
  AlphaMask(int width, int height, uint8_t value = 255);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The cell's value; 0 outside the grid.
  uint8_t At(int x, int y) const;

  // Every cell to `value` (a fresh layer: 255).
  void Fill(uint8_t value);
  // Clears the cells whose centres lie within `radius` cells of the segment from `a` to `b`
  // (cell units; a == b is a dot), with a soft rim one cell wide outside it. Cells only ever
  // lose coverage. Gives how many cells changed.
  int ClearStroke(Vec2 a, Vec2 b, float radius);
  int ClearDisc(Vec2 centre, float radius) { return ClearStroke(centre, centre, radius); }

  // Share of the grid's coverage that is gone: 0 untouched, 1 all clear.
  float ClearedShare() const;
  // Coverage 0..1 at (u, v) in 0..1 across the rectangle, interpolated between cell centres.
  float Sample(float u, float v) const;
  // A hash of the size and every cell.
  uint64_t Hash() const;

 private:
  // Where cell (x, y), which lies in the grid, is kept in cells_.
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  int width_, height_;
  std::vector<uint8_t> cells_;
  mutable uint64_t hash_ = 0;
  mutable bool hashValid_ = false;
};

}  // namespace engine
