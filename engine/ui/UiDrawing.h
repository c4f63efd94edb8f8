// Draws the user interface through the drawing primitives: every canvas bottom to top, each
// object's images (by their sprite looks) and texts in tree order, masks clipping their
// subtrees. Hidden objects, disabled components and fully transparent groups draw nothing.
#pragma once

#include <functional>

namespace engine {

class Object;
class Painter;
class World;

// Draws the world's canvases. A backdrop (a full-size picture at the start of the bottom
// canvas that takes no taps) goes first, then `behindUi` (what the scene shows behind the
// interface), then the rest of the canvases.
void DrawCanvases(World& world, Painter& painter, const std::function<void()>& behindUi);

// Draws one object's images and texts and then its subtree.
void DrawUiObject(const Object& object, Painter& painter);

}  // namespace engine
