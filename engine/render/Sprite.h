// A sprite: a named picture with a look. When the assets hold an image file for it, the window
// draws that file; otherwise it draws the look from its atlas (a colour, a shape and a short
// label), so every screen can be drawn and played without art. Sprites are shared, immutable.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

// Bolt: a lightning bolt. Play: a rounded box with a right-pointing triangle cut out of it
// (the usual mark of a video). Coin and Banknote are small pictures in shades of the look's
// colour (a starred coin, a note marked "$"), drawn from the painter's primitives
// (DrawPicture); a backend's own mask draws them as a circle and a rounded box. A look may
// instead name a picture that a drawer of the world's PictureDrawers draws.
enum class SpriteShape {
  Rect,
  RoundRect,
  Circle,
  Diamond,
  Star,
  Triangle,
  Ring,
  Bolt,
  Play,
  Coin,
  Banknote
};

struct SpriteLook {
  Color color = Color::White();
  SpriteShape shape = SpriteShape::RoundRect;
  std::string label;  // a few characters drawn on the shape ("$", "7", "GO")
  Color labelColor = Color::Black();
  std::string imageFile;  // path below the assets folder, empty when there is none
  // A picture the world's PictureDrawers draw in place of the shape, empty when there is none.
  std::string picture;
};

struct Sprite {
  std::string name;   // as the game looks it up ("icon_gold")
  std::string atlas;  // the atlas it came from, empty for a loose sprite
  SpriteLook look;
  Vec2 size{100, 100};  // native size in canvas pixels
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
