// The player's own settings.json merged over the shipped defaults, then read the way the game
// reads settings: every dotted key of the result under every type.
#include <cstdint>
#include <string>

#include "engine/app/Settings.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Every value below `node` reads under its dotted key; `override` (the user's file) wins: each of
// its values that is not a group is what the merged settings hold at that key.
void ReadAll(const engine::Settings& settings, const nlohmann::json& node, const std::string& key,
             bool fromOverride, int depth = 0) {
  if (!key.empty()) {
    FUZZ_CHECK(settings.Has(key) == !node.is_null());
    if (fromOverride && !node.is_object()) FUZZ_CHECK(settings.Get(key) == node);
    (void)settings.GetString(key);
    (void)settings.GetInt(key);
    (void)settings.GetNumber(key);
    (void)settings.GetBool(key);
    (void)settings.Get(key);
  }
  // Deeper groups than any settings file has are not walked (this walk recurses).
  if (!node.is_object() || depth > 64) return;
  for (auto it = node.begin(); it != node.end(); ++it) {
    // A key holding a dot cannot be named by a dotted path; the game never writes one.
    if (it.key().empty() || it.key().find('.') != std::string::npos) continue;
    ReadAll(settings, *it, key.empty() ? it.key() : key + "." + it.key(), fromOverride, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static auto world = fuzzsupport::MakeWorld();
  static const std::string defaults = std::string(ROLLHAVEN_SOURCE_ASSETS) + "/settings.json";
  const std::string_view text = fuzzsupport::Bytes(data, size);
  const std::string override = fuzzsupport::WriteScratch("settings.json", text);
  world->GetLog().Clear();

  auto& settings = world->Get<engine::Settings>();
  settings.Load(defaults, override);
  FUZZ_CHECK(settings.All().is_object());
  ReadAll(settings, settings.All(), "", false);
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_discarded() && doc.is_object()) ReadAll(settings, doc, "", true);
  return 0;
}
