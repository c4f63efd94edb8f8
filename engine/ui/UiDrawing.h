// Draws the user interface through the drawing primitives: every canvas bottom to top, each
// object's images (by their sprite looks) and texts in tree order, masks clipping their
// subtrees. Hidden objects, disabled components and fully transparent groups draw nothing.
#pragma once

#include <functional>
#include <vector>

namespace engine {

class Canvas;
class Object;
class Painter;
class Text;
class World;
struct TextBox;

// Draws the world's canvases. A backdrop (a full-size picture at the start of the bottom
// canvas that takes no taps) goes first, then `behindUi` (what the scene shows behind the
// interface), then the rest of the canvases.
// With `canvases`, the world's top-level canvases in draw order (Canvas::TopLevelCanvases), for
// walks over one frame that does not change between them.
void DrawCanvases(World& world, Painter& painter, const std::function<void()>& behindUi,
                  const std::vector<Canvas*>* canvases = nullptr);

// The box a text is laid out in as it is drawn: its runs at its own colour (no tint, no group
// alpha), its rectangle on the canvas (a turned one stood upright about its centre) and its
// alignment. False when the rectangle is too thin to hold a line.
bool TextBoxOf(const Text& text, TextBox& box);

// Draws one object's images and texts and then its subtree.
void DrawUiObject(const Object& object, Painter& painter);

}  // namespace engine
