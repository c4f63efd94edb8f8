// Resources by path from the assets folder: configuration documents (JSON), text, sprites and
// sprite atlases, textures and audio clips. A missing path gives none without an error line
// (the game checks and reports itself); a damaged file gives none and an error line. What is
// loaded is cached for the world's life, or until SetRoot / ClearCache.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/scene/Subsystem.h"

namespace engine {

class Resources : public Subsystem {
 public:
  // A clip whose length nothing tells (no header, sidecar or manifest entry) gets this.
  static constexpr double kFallbackClipSeconds = 1.0;

  // Resolves the assets folder (FindRoot); an error line when there is none.
  explicit Resources(World& world);
  ~Resources() override;

  // The first existing folder of: $ROLLHAVEN_ASSETS, "assets" beside the executable, "assets"
  // one folder above it, the source tree's assets. Empty when none exists; `tried` lists the
  // candidates for the error line.
  static std::string FindRoot(std::vector<std::string>* tried = nullptr);
  // The assets folder in use (absolute or as given to SetRoot); empty when none was found.
  const std::string& Root() const { return root_; }
  // Uses another assets folder (tests, --assets); empties every cache.
  void SetRoot(std::string path);
  void ClearCache();

  // `relative` joined to the root ("images/a.png" -> "<root>/images/a.png").
  std::string FullPath(std::string_view relative) const;
  // True when `relative` names a regular file below the root.
  bool FileExists(std::string_view relative) const;

  // "Config" -> <root>/Config.json (".json" is not added twice). Missing: nullopt, no line;
  // not JSON: nullopt and an error line. The document is a copy of the cached one.
  [[nodiscard]] std::optional<nlohmann::json> LoadJson(std::string_view path);
  // The file at `path`, else at `path` + ".txt"; nullopt when neither exists. Not cached.
  [[nodiscard]] std::optional<std::string> LoadText(std::string_view path);

  // "KS_SpriteAltas/Main" -> the atlas file <root>/KS_SpriteAltas/Main.json. Null when missing
  // (no line), damaged or not an atlas (an error line). The pointer lives as long as the cache.
  const SpriteAtlas* LoadAtlas(std::string_view path);
  // A loose sprite: <root>/<path>.png when it exists (its look names the image), otherwise the
  // entry named exactly `path` in any atlas below the root; null when neither exists.
  SpritePtr LoadSprite(std::string_view path);

  // <root>/<path>.png (or .jpg) when it exists, sized from its header; otherwise a stand-in
  // sized and coloured from an atlas entry named `path`; null when neither exists. Cached and
  // shared: callers that change a texture change it for everyone.
  std::shared_ptr<Texture> LoadTexture(std::string_view path);

  // A clip: when <root>/<path>.wav or .ogg exists (or `path` names such a file), its duration
  // comes from the WAV header, else a sidecar "<file>.json" {"duration": s}, else the manifest;
  // without a file the clip comes from the manifest <root>/audio.json {"<path>": {"duration":
  // s}}. Null when the path is in neither. A damaged WAV is an error line; the clip then has no
  // file (the window plays a tone) and the manifest's or the fallback duration.
  AudioClipPtr LoadAudioClip(std::string_view path);

 private:
  [[nodiscard]] std::optional<nlohmann::ordered_json> ReadOrderedJson(const std::string& relative,
                                                                      bool quiet);
  std::unique_ptr<SpriteAtlas> ReadAtlas(const std::string& path, bool quiet);
  void IndexAtlases();  // every atlas below the root, for lookups by sprite name
  [[nodiscard]] std::optional<double> ManifestDuration(const std::string& path);

  std::string root_;
  std::unordered_map<std::string, nlohmann::json> jsonCache_;
  std::map<std::string, std::unique_ptr<SpriteAtlas>> atlases_;  // loaded by LoadAtlas
  bool atlasIndexBuilt_ = false;
  std::unordered_map<std::string, SpritePtr> spriteIndex_;  // entry name -> first atlas's sprite
  std::unordered_map<std::string, SpritePtr> spriteCache_;
  std::unordered_map<std::string, std::shared_ptr<Texture>> textureCache_;
  std::unordered_map<std::string, AudioClipPtr> clipCache_;
};

}  // namespace engine
