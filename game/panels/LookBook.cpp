/*
 * Reads the look book's JSON for colours and text pairs and its atlas for sprites, and does the
 * colour arithmetic for contrast checks. Lookups hold no state: each asks Resources again, and a
 * missing or misshapen book gives an empty list.
 */
#include "game/panels/LookBook.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

namespace lookbook {

namespace {

std::optional<nlohmann::json> Book(engine::World& world) {
  return world.Get<engine::Resources>().LoadJson(kAtlas);
}

// Undoes the sRGB curve for one channel in 0..1: linear near black, a power above, so 0.5 becomes
// about 0.21.
float Channel(float c) {
  return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

std::vector<std::pair<std::string, engine::Color>> Palette(engine::World& world) {
  std::vector<std::pair<std::string, engine::Color>> out;
  const auto book = Book(world);
  if (!book || !book->is_object()) return out;
  auto palette = book->find("palette");
  if (palette == book->end() || !palette->is_object()) return out;
  // nlohmann::json keeps members sorted; the order only matters for reports.
  for (auto it = palette->begin(); it != palette->end(); ++it) {
    engine::Color c;
    // A bad entry is logged and left out, and the rest of the palette still loads.
    if (it->is_string() && engine::Color::FromHex(it->get_ref<const std::string&>().c_str(), c)) {
      out.emplace_back(it.key(), c);
    } else {
      world.GetLog().Error("LookBook Error : palette colour '" + it.key() +
                           "' is not #RRGGBB[AA].");
    }
  }
  return out;
}

engine::Color Colour(engine::World& world, std::string_view name) {
  // Builds the whole palette for one name, so bad entries elsewhere in it are logged again on each
  // lookup.
  for (const auto& [key, colour] : Palette(world)) {
    if (key == name) return colour;
  }
  world.GetLog().Error("LookBook Error : no palette colour '" + std::string(name) + "'.");
  return engine::Color::White();
}

std::vector<std::pair<std::string, std::string>> Pairs(engine::World& world) {
  std::vector<std::pair<std::string, std::string>> out;
  const auto book = Book(world);
  if (!book || !book->is_object()) return out;
  auto pairs = book->find("pairs");
  if (pairs == book->end() || !pairs->is_array()) return out;
  for (const auto& p : *pairs) {
    // Entries that are not exactly two strings are skipped without a log line.
    if (p.is_array() && p.size() == 2 && p[0].is_string() && p[1].is_string()) {
      out.emplace_back(p[0].get<std::string>(), p[1].get<std::string>());
    }
  }
  return out;
}

engine::SpritePtr Look(engine::World& world, std::string_view name) {
  const engine::SpriteAtlas* atlas = world.Get<engine::Resources>().LoadAtlas(kAtlas);
  return atlas ? atlas->GetSprite(name) : nullptr;
}

float Luminance(engine::Color c) {
  return 0.2126f * Channel(engine::Clamp01(c.r)) + 0.7152f * Channel(engine::Clamp01(c.g)) +
         0.0722f * Channel(engine::Clamp01(c.b));
}

// The lighter colour goes on top, so argument order does not matter: white and black give 1.05 /
// 0.05 = 21.
float Contrast(engine::Color a, engine::Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Half-transparent white over black gives 0.5 grey. The result is opaque, so it can go straight
// into Contrast.
engine::Color Over(engine::Color top, engine::Color below) {
  const float a = engine::Clamp01(top.a);
  return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a),
          top.b * a + below.b * (1 - a), 1};
}

}  // namespace lookbook
