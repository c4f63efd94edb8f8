// Which parts of a target two frames' drawing lists leave different. A pixel keeps its colour
// when the same calls cover it in the same order in both frames; everything else is inside one
// of the returned boxes: calls found in only one list, and calls both lists hold but in another
// order relative to each other. The boxes are merged into a few, and into the whole target when
// they cover most of it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/platform/sdl2/SurfacePainter.h"

namespace engine {

// With `paired`, also says which earlier call each later one is: paired[k] is one past the
// index in `before` of the call after[k] repeats in the same place among the others, 0 when it
// repeats none (new, changed or moved relative to the others).
std::vector<SDL_Rect> ChangedRects(const std::vector<DrawnCommand>& before,
                                   const std::vector<DrawnCommand>& after, SDL_Rect whole,
                                   std::vector<uint32_t>* paired = nullptr);

}  // namespace engine
