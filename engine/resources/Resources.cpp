/*
 * Finds the assets folder and loads documents, text, sprites, atlases, textures and audio clips
 * from it by relative path. The loaders normally look in their cache, then for a file, and sprites
 * and textures fall back to an index of every atlas below the root, built on first need. Clips
 * fall back to the audio manifest for their duration. The caches all depend on root_, so changing
 * the root has to empty them together. Failed lookups are not cached, apart from the index, which
 * is scanned once until ClearCache.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/audio/WavHeader.h"
#include "engine/io/Json.h"
#include "engine/scene/World.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool IsDir(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

std::optional<std::string> ReadWhole(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::string LastPart(std::string_view path) {
  std::size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string WithoutExtension(std::string name) {
  std::size_t dot = name.find_last_of('.');
  // A dot in first place is kept, so ".png" stays whole, while "gold.png" becomes "gold".
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

// Width and height from a PNG's IHDR chunk, which the format puts first; only 24 bytes are
// read, so a large image costs nothing here.
bool PngSize(const fs::path& file, Vec2& size) {
  std::ifstream in(file, std::ios::binary);
  unsigned char b[24] = {};
  if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
  static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Bytes 0 to 7 are the signature, 8 to 11 the chunk length and 12 to 15 the chunk type.
  if (!std::equal(kSig, kSig + 8, b) || !std::equal(b + 12, b + 16, "IHDR")) return false;
  auto be = [&](int at) {
    return (static_cast<uint32_t>(b[at]) << 24) | (static_cast<uint32_t>(b[at + 1]) << 16) |
           (static_cast<uint32_t>(b[at + 2]) << 8) | static_cast<uint32_t>(b[at + 3]);
  };
  // PNG stores integers with the high byte first: 00 00 02 80 gives 2 * 256 + 128 = 640. `size` is
  // written only once both sides pass, and callers rely on that to keep their own default.
  uint32_t w = be(16), h = be(20);
  // A damaged header can claim billions of pixels; sizes end up as ints, so such a side is
  // taken as unreadable rather than converted out of range.
  constexpr uint32_t kMaxSide = 1u << 24;
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
  size = {static_cast<float>(w), static_cast<float>(h)};
  return true;
}

// A length read from a document: a finite number of seconds, zero or more.
std::optional<double> DurationOf(const nlohmann::json& entry) {
  if (!entry.is_object()) return std::nullopt;
  auto it = entry.find("duration");
  if (it == entry.end() || !it->is_number()) return std::nullopt;
  double d = it->get<double>();
  if (!std::isfinite(d) || d < 0) return std::nullopt;
  return d;
}

}  // namespace

Resources::Resources(World& world) : Subsystem(world) {
  std::vector<std::string> tried;
  root_ = FindRoot(&tried);
  if (root_.empty()) {
    std::string list;
    for (const auto& t : tried) list += (list.empty() ? "" : ", ") + t;
    GetWorld().GetLog().Error("Resources Error : no assets folder found (tried " + list + ").");
  }
}

Resources::~Resources() = default;

std::string Resources::FindRoot(std::vector<std::string>* tried) {
  std::vector<fs::path> candidates;
  if (const char* env = std::getenv("ROLLHAVEN_ASSETS"); env && *env) candidates.emplace_back(env);
  std::error_code ec;
  // Where this link cannot be read, the two candidates beside the executable are left out and the
  // search goes on.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !exe.empty()) {
    candidates.push_back(exe.parent_path() / "assets");
    candidates.push_back(exe.parent_path().parent_path() / "assets");
  }
#ifdef ROLLHAVEN_SOURCE_ASSETS
  candidates.emplace_back(ROLLHAVEN_SOURCE_ASSETS);
#endif
  for (const auto& c : candidates) {
    if (tried) tried->push_back(c.string());
    if (IsDir(c)) return c.lexically_normal().string();
  }
  return {};
}

void Resources::SetRoot(std::string path) {
  root_ = std::move(path);
  ClearCache();
}

// Pointers from LoadAtlas end here, because atlases_ owns the atlases; sprites and textures that
// callers hold through shared_ptr live on. The index flag must be reset together with
// spriteIndex_, or IndexAtlases would return early and leave the index empty.
void Resources::ClearCache() {
  jsonCache_.clear();
  atlases_.clear();
  atlasIndexBuilt_ = false;
  spriteIndex_.clear();
  spriteCache_.clear();
  textureCache_.clear();
  clipCache_.clear();
}

// Leading slashes are stripped because joining an absolute path would replace the root:
// "/images/a.png" would then name a folder at the top of the file system.
std::string Resources::FullPath(std::string_view relative) const {
  while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
  return (fs::path(root_) / fs::path(relative)).string();
}

bool Resources::FileExists(std::string_view relative) const {
  return !root_.empty() && !relative.empty() && IsFile(FullPath(relative));
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
  std::string relative(path);
  // The extension is added before the cache lookup, so "Config" and "Config.json" share one entry.
  if (!EndsWith(relative, ".json")) relative += ".json";
  if (auto it = jsonCache_.find(relative); it != jsonCache_.end()) return it->second;
  // Absence is tested apart from reading, since only a file that exists but cannot be read
  // deserves an error line.
  if (!FileExists(relative)) return std::nullopt;
  std::optional<std::string> text = ReadWhole(FullPath(relative));
  if (!text) {
    GetWorld().GetLog().Error("Resources Error : cannot read '" + relative + "'.");
    return std::nullopt;
  }
  std::string error;
  std::optional<nlohmann::json> doc = ParseJson(*text, &error);
  if (!doc) {
    GetWorld().GetLog().Error("Resources Error : '" + relative + "' is not valid JSON: " + error);
    return std::nullopt;
  }
  jsonCache_[relative] = *doc;
  return doc;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  // The exact path goes first. Once a file exists the search ends there, even when reading it
  // fails, so "notes" is never replaced by "notes.txt" because of a read error.
  for (std::string relative : {std::string(path), std::string(path) + ".txt"}) {
    if (!FileExists(relative)) continue;
    std::optional<std::string> text = ReadWhole(FullPath(relative));
    if (!text) GetWorld().GetLog().Error("Resources Error : cannot read '" + relative + "'.");
    return text;
  }
  return std::nullopt;
}

// The ordered document keeps its entries as written, which is the order SpriteAtlas::Parse adds
// them in.
std::optional<nlohmann::ordered_json> Resources::ReadOrderedJson(const std::string& relative,
                                                                 bool quiet) {
  std::optional<std::string> text = ReadWhole(FullPath(relative));
  if (!text) {
    if (!quiet) GetWorld().GetLog().Error("Resources Error : cannot read '" + relative + "'.");
    return std::nullopt;
  }
  std::string error;
  std::optional<nlohmann::ordered_json> doc = ParseOrderedJson(*text, &error);
  if (!doc && !quiet)
    GetWorld().GetLog().Error("Resources Error : '" + relative + "' is not valid JSON: " + error);
  return doc;
}

// `quiet` silences the lines about the file as a whole, for IndexAtlases, which tries files that
// may not be atlases. Errors about single entries are logged by SpriteAtlas::Parse either way.
std::unique_ptr<SpriteAtlas> Resources::ReadAtlas(const std::string& path, bool quiet) {
  std::string relative = EndsWith(path, ".json") ? path : path + ".json";
  std::optional<nlohmann::ordered_json> doc = ReadOrderedJson(relative, quiet);
  if (!doc) return nullptr;
  std::string name = EndsWith(path, ".json") ? path.substr(0, path.size() - 5) : path;
  auto atlas = std::make_unique<SpriteAtlas>(name);
  SpriteAtlas::ImageProbe probe = [this](const std::string& image, Vec2& size) {
    if (!FileExists(image)) return false;
    // The result is ignored on purpose of the probe's contract: true means the file exists, and an
    // unreadable header leaves `size` at the value passed in.
    PngSize(FullPath(image), size);
    return true;
  };
  if (!SpriteAtlas::Parse(*doc, *atlas, GetWorld().GetLog(), probe)) {
    if (!quiet) {
      GetWorld().GetLog().Error("Resources Error : '" + relative +
                                "' is not a sprite atlas (no \"sprites\" object).");
    }
    return nullptr;
  }
  return atlas;
}

const SpriteAtlas* Resources::LoadAtlas(std::string_view path) {
  std::string key(path);
  // Keys carry no extension, the same form IndexAtlases uses, so both share one parsed atlas.
  if (EndsWith(key, ".json")) key.resize(key.size() - 5);
  if (auto it = atlases_.find(key); it != atlases_.end()) return it->second.get();
  if (!FileExists(key + ".json")) return nullptr;
  std::unique_ptr<SpriteAtlas> atlas = ReadAtlas(key, false);
  if (!atlas) return nullptr;
  return atlases_.emplace(key, std::move(atlas)).first->second.get();
}

void Resources::IndexAtlases() {
  if (atlasIndexBuilt_) return;
  // Set before the scan, so an absent root or a folder without atlases is not walked again on each
  // missed lookup. Files added later are seen only after ClearCache.
  atlasIndexBuilt_ = true;
  if (root_.empty() || !IsDir(root_)) return;
  // Which files are atlases is not written down anywhere: every JSON file below the root that
  // mentions "sprites" is parsed once, in path order, so the first atlas to name a sprite wins
  // the same way on every run.
  std::vector<std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator
           it(root_, fs::directory_options::skip_permission_denied, ec),
       end;
       !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    files.push_back(fs::relative(it->path(), root_, ec).generic_string());
  }
  std::sort(files.begin(), files.end());
  for (const std::string& relative : files) {
    // Cuts the five characters of ".json": "KS_SpriteAltas/Main.json" becomes
    // "KS_SpriteAltas/Main".
    std::string key = relative.substr(0, relative.size() - 5);
    const SpriteAtlas* atlas = nullptr;
    // An atlas already loaded is reused, which keeps pointers given out by LoadAtlas valid and
    // avoids a second parse.
    if (auto found = atlases_.find(key); found != atlases_.end()) {
      atlas = found->second.get();
    } else {
      std::optional<std::string> text = ReadWhole(FullPath(relative));
      // A plain text search is cheaper than parsing, and it spares ordinary configuration
      // documents.
      if (!text || text->find("\"sprites\"") == std::string::npos) continue;
      std::unique_ptr<SpriteAtlas> parsed = ReadAtlas(key, true);
      if (!parsed) continue;
      atlas = atlases_.emplace(key, std::move(parsed)).first->second.get();
    }
    // emplace leaves an existing name alone: when a.json and b.json both hold "icon_gold", the
    // sprite from a.json stays.
    for (const std::string& name : atlas->Names())
      spriteIndex_.emplace(name, atlas->GetSprite(name));
  }
}

SpritePtr Resources::LoadSprite(std::string_view path) {
  std::string key(path);
  if (key.empty()) return nullptr;
  if (auto it = spriteCache_.find(key); it != spriteCache_.end()) return it->second;
  SpritePtr sprite;
  std::string file = EndsWith(key, ".png") ? key : key + ".png";
  // A loose file wins over an atlas entry of the same name, and the atlases are not scanned when
  // it exists. "icons/gold" gives the file "icons/gold.png" and the sprite name "gold".
  if (FileExists(file)) {
    Sprite loose;
    loose.name = WithoutExtension(LastPart(key));
    loose.look.imageFile = file;
    // With an unreadable header the sprite keeps its default size of 100 x 100.
    PngSize(FullPath(file), loose.size);
    sprite = std::make_shared<const Sprite>(std::move(loose));
  } else {
    IndexAtlases();
    if (auto it = spriteIndex_.find(key); it != spriteIndex_.end()) sprite = it->second;
  }
  if (sprite) spriteCache_[key] = sprite;
  return sprite;
}

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) {
  std::string key(path);
  if (key.empty()) return nullptr;
  if (auto it = textureCache_.find(key); it != textureCache_.end()) return it->second;
  std::shared_ptr<Texture> texture;
  // PNG goes first. A key that already ends in an extension is still tried with the other one:
  // "a.jpg" looks for "a.jpg.png", then for "a.jpg".
  for (const char* ext : {".png", ".jpg"}) {
    std::string file = EndsWith(key, ext) ? key : key + ext;
    if (!FileExists(file)) continue;
    Vec2 size{0, 0};
    PngSize(FullPath(file), size);  // a JPEG keeps 0 x 0: the window reads it when it loads it
    texture = std::make_shared<Texture>(WithoutExtension(LastPart(key)), static_cast<int>(size.x),
                                        static_cast<int>(size.y), file);
    break;
  }
  if (!texture) {
    IndexAtlases();
    if (auto it = spriteIndex_.find(key); it != spriteIndex_.end()) {
      const Sprite& s = *it->second;
      texture = std::make_shared<Texture>(LastPart(key), static_cast<int>(s.size.x),
                                          static_cast<int>(s.size.y), s.look.imageFile);
      texture->color = s.look.color;
    }
  }
  if (texture) textureCache_[key] = texture;
  return texture;
}

// None means the path is not listed. A listed entry with a bad duration gives the fallback
// instead, so LoadAudioClip still makes a clip for it.
std::optional<double> Resources::ManifestDuration(const std::string& path) {
  std::optional<nlohmann::json> manifest = LoadJson("audio");
  if (!manifest || !manifest->is_object()) return std::nullopt;
  auto it = manifest->find(path);
  if (it == manifest->end()) return std::nullopt;
  std::optional<double> d = DurationOf(*it);
  if (!d) {
    GetWorld().GetLog().Error("Resources Error : audio.json entry '" + path +
                              "' has no valid \"duration\"; " +
                              std::to_string(kFallbackClipSeconds) + " s used.");
    return kFallbackClipSeconds;
  }
  return d;
}

AudioClipPtr Resources::LoadAudioClip(std::string_view path) {
  std::string key(path);
  if (key.empty()) return nullptr;
  if (auto it = clipCache_.find(key); it != clipCache_.end()) return it->second;

  std::string resourcePath = key;
  std::string file;
  if (EndsWith(key, ".wav") || EndsWith(key, ".ogg")) {
    // A named file that is missing is no failure yet: the manifest is still asked, under the path
    // without its extension, so "sfx/win.wav" is looked up as "sfx/win".
    if (FileExists(key)) file = key;
    resourcePath = key.substr(0, key.size() - 4);
  } else {
    for (const char* ext : {".wav", ".ogg"}) {
      if (FileExists(key + ext)) {
        file = key + ext;
        break;
      }
    }
  }

  auto clip = std::make_shared<AudioClip>();
  clip->name = LastPart(resourcePath);
  clip->path = resourcePath;
  std::optional<double> duration;
  if (!file.empty()) {
    clip->file = file;
    if (EndsWith(file, ".wav")) {
      std::optional<std::string> bytes = ReadWhole(FullPath(file));
      // This text is reported when the bytes could not be read and WavHeader::Parse never ran.
      std::string error = "cannot read the file";
      std::optional<WavHeader> header = bytes ? WavHeader::Parse(*bytes, &error) : std::nullopt;
      if (header) {
        duration = header->duration;
      } else {
        // The file would not play either: drop it so the window plays a tone instead.
        GetWorld().GetLog().Error("Resources Error : '" + file + "' is not a readable WAV file (" +
                                  error + ").");
        // Only the clip forgets the file. The local `file` keeps its name, so the sidecar below is
        // still found.
        clip->file.clear();
      }
    }
    // An OGG header is not read, so for such a file the sidecar is the first source: "sfx/win.ogg"
    // looks for "sfx/win.ogg.json".
    if (!duration && FileExists(file + ".json")) {
      std::optional<nlohmann::json> sidecar = LoadJson(file + ".json");
      if (sidecar) duration = DurationOf(*sidecar);
    }
    if (!duration) duration = ManifestDuration(resourcePath);
    if (!duration) {
      GetWorld().GetLog().Error("Resources Error : no duration known for '" + file + "'; " +
                                std::to_string(kFallbackClipSeconds) + " s used.");
      duration = kFallbackClipSeconds;
    }
  } else {
    duration = ManifestDuration(resourcePath);
    // With neither file nor manifest entry there is no clip, and nothing is cached, so a later
    // call looks again.
    if (!duration) return nullptr;
  }
  clip->duration = *duration;
  // The key is the path as asked for, so "sfx/win" and "sfx/win.wav" give two separate clips with
  // the same `path`.
  clipCache_[key] = clip;
  return clip;
}

}  // namespace engine
