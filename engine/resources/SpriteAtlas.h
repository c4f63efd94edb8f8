// A sprite atlas: the sprites of one atlas file (a JSON file below the assets folder with a
// "sprites" object of name -> look). Atlases are loaded and owned by Resources and live as
// long as its cache; the sprites they hand out are shared and outlive them safely.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Sprite.h"

namespace engine {

class Log;

class SpriteAtlas {
 public:
  // `path` is the atlas's resource path ("KS_SpriteAltas/Main"), recorded in each sprite.
  explicit SpriteAtlas(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  // Null when the atlas has no sprite of that name.
  SpritePtr GetSprite(std::string_view name) const;
  // Sprite names in the order the file lists them.
  std::vector<std::string> Names() const { return names_; }
  std::size_t Size() const { return names_.size(); }
  // Adds or replaces a sprite under its own name.
  void Add(Sprite sprite);

  // Tells whether an image file (a path below the assets folder) exists, and its pixel size
  // when known (size left alone otherwise).
  using ImageProbe = std::function<bool(const std::string& image, Vec2& size)>;
  // Fills `into` from a parsed atlas file. A bad field is an error line in `log` and keeps
  // that field's default; an entry that is not an object is skipped with an error line. A
  // document with no "sprites" object gives false and adds nothing.
  [[nodiscard]] static bool Parse(const nlohmann::ordered_json& doc, SpriteAtlas& into, Log& log,
                                  const ImageProbe& probe);
  // "circle", "roundRect", ... (any case); false for an unknown name.
  [[nodiscard]] static bool ParseShape(std::string_view text, SpriteShape& out);

 private:
  std::string path_;
  std::vector<std::string> names_;
  std::unordered_map<std::string, SpritePtr> byName_;
};

}  // namespace engine
