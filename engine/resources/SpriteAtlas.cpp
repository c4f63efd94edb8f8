/*
 * Builds an atlas of named sprites from a JSON document and looks them up by name. Parse walks the
 * "sprites" object, fills a Sprite from each entry's fields and passes it to Add, which keeps the
 * map and the name list in step. A bad field costs an error line and leaves its default, so one
 * mistake does not lose the atlas. The caller's probe tells whether an image exists and how large
 * it is, which keeps file access out of this code.
 */
#include "engine/resources/SpriteAtlas.h"

#include <cctype>

#include "engine/core/Log.h"

namespace engine {

SpritePtr SpriteAtlas::GetSprite(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

void SpriteAtlas::Add(Sprite sprite) {
  std::string name = sprite.name;
  // The check must come before the map is written. A repeated name replaces the sprite but keeps
  // its first place in names_, so no name is listed twice.
  if (byName_.find(name) == byName_.end()) names_.push_back(name);
  byName_[name] = std::make_shared<const Sprite>(std::move(sprite));
}

// "Round-Rect" and "round_rect" both reduce to "roundrect". `out` is written only on a match, so
// an unknown shape keeps the caller's default.
bool SpriteAtlas::ParseShape(std::string_view text, SpriteShape& out) {
  std::string lower;
  for (char c : text) {
    if (c == '_' || c == '-' || c == ' ') continue;  // "round_rect", "round-rect"
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  static const std::pair<const char*, SpriteShape> kShapes[] = {
      {"rect", SpriteShape::Rect},         {"roundrect", SpriteShape::RoundRect},
      {"circle", SpriteShape::Circle},     {"diamond", SpriteShape::Diamond},
      {"star", SpriteShape::Star},         {"triangle", SpriteShape::Triangle},
      {"ring", SpriteShape::Ring},         {"bolt", SpriteShape::Bolt},
      {"play", SpriteShape::Play},         {"coin", SpriteShape::Coin},
      {"banknote", SpriteShape::Banknote},
  };
  for (const auto& [name, shape] : kShapes) {
    if (lower == name) {
      out = shape;
      return true;
    }
  }
  return false;
}

namespace {

using OJson = nlohmann::ordered_json;

void ReadColor(const OJson& entry, const char* field, Color& out, const std::string& where,
               Log& log) {
  auto it = entry.find(field);
  if (it == entry.end()) return;
  // The type is tested first because get_ref throws when the value is not a string.
  if (!it->is_string() || !Color::FromHex(it->get_ref<const std::string&>().c_str(), out)) {
    log.Error("SpriteAtlas " + where + " Error : '" + field +
              "' is not a #RRGGBB[AA] colour; default kept.");
  }
}

}  // namespace

bool SpriteAtlas::Parse(const OJson& doc, SpriteAtlas& into, Log& log, const ImageProbe& probe) {
  if (!doc.is_object()) return false;
  auto sprites = doc.find("sprites");
  // False is kept for a document that is no atlas at all; faulty entries still end in true.
  if (sprites == doc.end() || !sprites->is_object()) return false;
  for (auto it = sprites->begin(); it != sprites->end(); ++it) {
    const std::string where = into.path_ + ":" + it.key();
    const OJson& entry = *it;
    if (!entry.is_object()) {
      log.Error("SpriteAtlas " + where + " Error : entry is not an object; skipped.");
      continue;
    }
    Sprite sprite;
    sprite.name = it.key();
    sprite.atlas = into.path_;
    ReadColor(entry, "color", sprite.look.color, where, log);
    ReadColor(entry, "labelColor", sprite.look.labelColor, where, log);
    if (auto shape = entry.find("shape"); shape != entry.end()) {
      if (!shape->is_string() ||
          !ParseShape(shape->get_ref<const std::string&>(), sprite.look.shape)) {
        log.Error("SpriteAtlas " + where + " Error : unknown shape; default kept.");
      }
    }
    if (auto label = entry.find("label"); label != entry.end()) {
      if (label->is_string()) {
        sprite.look.label = label->get<std::string>();
      } else {
        log.Error("SpriteAtlas " + where + " Error : 'label' is not text; ignored.");
      }
    }
    if (auto picture = entry.find("picture"); picture != entry.end()) {
      if (picture->is_string()) {
        sprite.look.picture = picture->get<std::string>();
      } else {
        log.Error("SpriteAtlas " + where + " Error : 'picture' is not text; ignored.");
      }
    }
    bool sized = false;
    if (auto size = entry.find("size"); size != entry.end()) {
      // Sides end up as ints (texture sizes): beyond any screen they are refused, not wrapped.
      constexpr double kMaxSide = 1 << 24;
      // Zero and negative sides are refused too; the largest side allowed is 16777216.
      auto side = [](const OJson& v) {
        return v.is_number() && v.get<double>() > 0 && v.get<double>() <= kMaxSide;
      };
      if (size->is_array() && size->size() == 2 && side((*size)[0]) && side((*size)[1])) {
        sprite.size = {(*size)[0].get<float>(), (*size)[1].get<float>()};
        sized = true;
      } else {
        log.Error("SpriteAtlas " + where + " Error : 'size' is not [width, height]; default kept.");
      }
    }
    if (auto image = entry.find("image"); image != entry.end() && image->is_string()) {
      // A named image that is not there is normal in a build without art: the look stands in.
      const std::string& file = image->get_ref<const std::string&>();
      // The probe starts from the current size, so one that cannot measure the image leaves that
      // size standing.
      Vec2 pixels = sprite.size;
      if (!file.empty() && probe && probe(file, pixels)) {
        sprite.look.imageFile = file;
        // A size given in the entry beats the image's own: [64, 64] with a 256 x 256 image stays
        // 64 x 64, and without "size" the sprite becomes 256 x 256.
        if (!sized) sprite.size = pixels;
      }
    }
    into.Add(std::move(sprite));
  }
  return true;
}

}  // namespace engine
