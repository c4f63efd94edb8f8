// The pictures of the buttons that open a screen and of the guide's pointing hand: each one a
// small drawing from the painter's primitives in shades of the look's colour, with an outline
// (a darker copy behind), a lit face and a highlight, as the coin and the note are drawn.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class Painter;

// Whether the shape is one of the button pictures below.
bool IsButtonPicture(SpriteShape shape);
// The picture centred on `centre`, fitting the square of half side `radius`, in shades of
// `color`, each times `tint`. Other shapes draw nothing.
void DrawButtonPicture(Painter& painter, SpriteShape shape, Vec2 centre, float radius, Color color,
                       Color tint);

}  // namespace engine
