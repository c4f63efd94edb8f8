// The game's look book: one palette of named colours, the pairs of text and background colours
// the screens put together, and the shared looks (card, plate, buttons, icons) as sprites of
// one atlas, assets/SpriteAtlas/LookBook.json. Templates take their colours and looks from it,
// so a colour changes in one place and every text pair can be checked for contrast.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class World;
}

namespace lookbook {

inline constexpr const char* kAtlas = "SpriteAtlas/LookBook";

// A palette colour by name; white (and an error line) when the book or the name is missing.
engine::Color Colour(engine::World& world, std::string_view name);
// Every palette colour by name, in the book's order (empty without a book).
std::vector<std::pair<std::string, engine::Color>> Palette(engine::World& world);
// The (text, background) colour names the screens put together.
std::vector<std::pair<std::string, std::string>> Pairs(engine::World& world);
// A look of the book by name; null when missing.
engine::SpritePtr Look(engine::World& world, std::string_view name);

// The relative luminance of an opaque colour (sRGB, 0 black .. 1 white).
float Luminance(engine::Color c);
// The contrast ratio of two colours, 1 .. 21; alphas are ignored.
float Contrast(engine::Color a, engine::Color b);
// `top` with its alpha laid over the opaque `below`.
engine::Color Over(engine::Color top, engine::Color below);

}  // namespace lookbook
