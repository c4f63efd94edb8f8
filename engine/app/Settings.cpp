/*
 * Builds one JSON tree, root_, out of a defaults file and an override file, and answers typed
 * lookups by dotted key. Load reads each file through ReadObject, merges the second over the first
 * and only then replaces root_, so values put in earlier by Set are lost and Set belongs after
 * Load. The getters share Find, which walks the tree without copying, and fall back to the
 * caller's default when the key is absent or holds another type. root_ stays a JSON object
 * throughout, which Set relies on when it indexes by name.
 */
#include "engine/app/Settings.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Objects merge member by member, so an override naming one key of a group keeps the rest of
// the group's defaults; anything else replaces what is there.
void DeepMerge(nlohmann::json& into, const nlohmann::json& from) {
  for (auto it = from.begin(); it != from.end(); ++it) {
    auto existing = into.find(it.key());
    if (existing != into.end() && existing->is_object() && it->is_object()) {
      // With {"a":{"x":1,"y":2}} below and {"a":{"x":5}} on top, this recursion leaves
      // {"a":{"x":5,"y":2}}.
      DeepMerge(*existing, *it);
    } else {
      // A null in the override is stored like other values, so it hides the default: Has then says
      // false and the typed getters return their fallback.
      into[it.key()] = *it;
    }
  }
}

// Empty parts are dropped, so "a..b" and ".a.b." both give a and b, while "" and "." give an empty
// list. The parts are views into the caller's text and must not outlive it.
std::vector<std::string_view> SplitKey(std::string_view key) {
  std::vector<std::string_view> parts;
  while (!key.empty()) {
    std::size_t dot = key.find('.');
    std::string_view part = key.substr(0, dot);
    if (!part.empty()) parts.push_back(part);
    if (dot == std::string_view::npos) break;
    key.remove_prefix(dot + 1);
  }
  return parts;
}

enum class ReadResult { Ok, Missing, Damaged };

// The parser's own message quotes the text around the fault, which may be a service key, so
// only the summary (kind and byte offset) goes into the error line.
ReadResult ReadObject(World& world, const std::string& path, nlohmann::json& out) {
  std::error_code ec;
  // The error_code overload reports failure without throwing. A directory, or a path whose status
  // can't be read, therefore counts as Missing and logs nothing here.
  if (!std::filesystem::is_regular_file(path, ec)) return ReadResult::Missing;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    world.GetLog().Error("Settings Error : cannot read '" + path + "'; ignored.");
    return ReadResult::Damaged;
  }
  std::stringstream text;
  text << in.rdbuf();
  JsonError why;
  std::optional<nlohmann::json> doc = ParseJson(text.str(), why);
  if (!doc) {
    world.GetLog().Error("Settings Error : '" + path + "' is not valid JSON (" + why.summary +
                         "); ignored.");
    return ReadResult::Damaged;
  }
  out = std::move(*doc);
  if (!out.is_object()) {
    world.GetLog().Error("Settings Error : '" + path + "' does not hold a JSON object; ignored.");
    return ReadResult::Damaged;
  }
  return ReadResult::Ok;
}

}  // namespace

Settings::Settings(World& world) : Subsystem(world) {}

void Settings::Load(const std::string& defaultsFile, const std::string& overrideFile) {
  nlohmann::json merged = nlohmann::json::object();
  if (!defaultsFile.empty()) {
    nlohmann::json doc;
    ReadResult r = ReadObject(GetWorld(), defaultsFile, doc);
    // A Damaged result was already logged by ReadObject. `merged` is then still an empty object,
    // so the override applies on its own.
    if (r == ReadResult::Ok) {
      merged = std::move(doc);
    } else if (r == ReadResult::Missing) {
      // The defaults ship with the assets; their absence means a broken install.
      GetWorld().GetLog().Error("Settings Error : defaults file '" + defaultsFile +
                                "' is missing.");
    }
  }
  if (!overrideFile.empty()) {
    nlohmann::json doc;
    if (ReadObject(GetWorld(), overrideFile, doc) == ReadResult::Ok) DeepMerge(merged, doc);
  }
  root_ = std::move(merged);
}

void Settings::Set(std::string_view dottedKey, nlohmann::json value) {
  std::vector<std::string_view> parts = SplitKey(dottedKey);
  if (parts.empty()) {
    GetWorld().GetLog().Error("Settings Error : empty key in Set; ignored.");
    return;
  }
  nlohmann::json* at = &root_;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    nlohmann::json& next = (*at)[std::string(parts[i])];
    // Indexing creates an absent key as null, and this turns that null, or a plain value in the
    // way, into an object. Set("a.b", 1) over {"a":5} gives {"a":{"b":1}}, and the 5 is gone.
    if (!next.is_object()) next = nlohmann::json::object();
    at = &next;
  }
  (*at)[std::string(parts.back())] = std::move(value);
}

// The pointer leads into root_, so it is good only until the next Load or Set. A key without parts
// yields the root itself.
const nlohmann::json* Settings::Find(std::string_view dottedKey) const {
  // The parts of the key as SplitKey finds them (empty ones skipped), looked up as they come.
  const nlohmann::json* at = &root_;
  while (!dottedKey.empty()) {
    const std::size_t dot = dottedKey.find('.');
    const std::string_view part = dottedKey.substr(0, dot);
    if (!part.empty()) {
      // Arrays are not indexed by key parts: a path that goes on below an array or a plain value
      // counts as absent.
      if (!at->is_object()) return nullptr;
      auto it = at->find(part);
      if (it == at->end()) return nullptr;
      at = &*it;
    }
    if (dot == std::string_view::npos) break;
    dottedKey.remove_prefix(dot + 1);
  }
  return at;
}

nlohmann::json Settings::Get(std::string_view dottedKey) const {
  const nlohmann::json* v = Find(dottedKey);
  return v ? *v : nlohmann::json(nullptr);
}

bool Settings::Has(std::string_view dottedKey) const {
  const nlohmann::json* v = Find(dottedKey);
  return v && !v->is_null();
}

std::string Settings::GetString(std::string_view dottedKey, std::string def) const {
  const nlohmann::json* v = Find(dottedKey);
  return v && v->is_string() ? v->get<std::string>() : def;
}

// Fractions are cut toward zero and values out of range are clamped: 2.9 gives 2, -2.9 gives -2,
// and 3000000000 gives the largest int.
int Settings::GetInt(std::string_view dottedKey, int def) const {
  const nlohmann::json* v = Find(dottedKey);
  if (!v || !v->is_number()) return def;
  double d = v->get<double>();
  // NaN would fail both range tests below and reach the cast to int, which is undefined for it.
  if (!std::isfinite(d)) return def;
  constexpr double lo = std::numeric_limits<int>::min();
  constexpr double hi = std::numeric_limits<int>::max();
  if (d <= lo) return std::numeric_limits<int>::min();
  if (d >= hi) return std::numeric_limits<int>::max();
  return v->is_number_float() ? static_cast<int>(d) : v->get<int>();
}

double Settings::GetNumber(std::string_view dottedKey, double def) const {
  const nlohmann::json* v = Find(dottedKey);
  return v && v->is_number() ? v->get<double>() : def;
}

bool Settings::GetBool(std::string_view dottedKey, bool def) const {
  const nlohmann::json* v = Find(dottedKey);
  return v && v->is_boolean() ? v->get<bool>() : def;
}

}  // namespace engine
