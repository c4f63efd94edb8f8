// Settings: the game's tunable values and service keys, read from assets/settings.json and
// overridden by settings.json in the data folder (the user's own file wins, key by key).
// Keys are dotted paths ("ads.appKey"). Service keys live here, never in code, never logged.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/Subsystem.h"

namespace engine {

class Settings : public Subsystem {
 public:
  explicit Settings(World& world);

  // Loads the defaults, then merges the override (a missing override is fine; a damaged file
  // is an error line and is ignored). Either path may be empty.
  void Load(const std::string& defaultsFile, const std::string& overrideFile);
  // Sets one value (tests, command-line options); `value` replaces what is there.
  void Set(std::string_view dottedKey, nlohmann::json value);

  bool Has(std::string_view dottedKey) const;
  std::string GetString(std::string_view dottedKey, std::string def = "") const;
  int GetInt(std::string_view dottedKey, int def = 0) const;
  double GetNumber(std::string_view dottedKey, double def = 0) const;
  bool GetBool(std::string_view dottedKey, bool def = false) const;
  // The value at a key, or null json when absent.
  nlohmann::json Get(std::string_view dottedKey) const;
  const nlohmann::json& All() const { return root_; }

 private:
  // The value at a key, or null when absent: what the getters read, without copying it.
  const nlohmann::json* Find(std::string_view dottedKey) const;

  nlohmann::json root_ = nlohmann::json::object();
};

}  // namespace engine
