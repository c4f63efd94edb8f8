// A texture made of sprite looks stacked in a vertical strip, for pictures that scroll through
// a window, such as a reel. Strip coordinates run from 0 at the bottom edge to 1 at the top and
// wrap round; each cell spans [v, v + cellHeight]. A UI image whose material has a strip as its
// main texture shows the band [offset.y, offset.y + scale.y] of it across its rectangle, cut to
// the rectangle, so moving the material's y offset up scrolls the cells down.
#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

struct SpriteStrip : Texture {
  struct Cell {
    SpritePtr sprite;  // null: the cell is left empty
    float v = 0;       // its bottom edge in strip coordinates
  };
  std::vector<Cell> cells;
  float cellHeight = 0.1f;
  float inset = 0.08f;  // share of a cell's size left clear round its look
};

}  // namespace engine
