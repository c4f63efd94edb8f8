// The install-attribution service's conversion data, handed to the game's callback as it
// arrives (any text; the service forwards whatever it was sent).
#include <cstdint>
#include <string>

#include "engine/io/KeyValueStore.h"
#include "game/ads/AppsFlyerManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static auto world = fuzzsupport::MakeWorld();
  static AppsFlyerManager* manager = AppsFlyerManager::BuildObject(*world);
  auto& kv = world->Get<engine::KeyValueStore>();
  kv.DeleteAll();
  world->GetLog().Clear();

  const std::string text(fuzzsupport::Bytes(data, size));
  manager->didReceiveConversionData(text);
  // The flags that switch cash mode on are 0 or 1, and only data naming "Non" sets them.
  const int nonOrganic = kv.GetInt(AppsFlyerManager::kNonOrganicKey, 0);
  FUZZ_CHECK(nonOrganic == 0 || nonOrganic == 1);
  if (nonOrganic == 1) FUZZ_CHECK(text.find("Non") != std::string::npos);
  // Replaying the same data changes nothing more.
  manager->didReceiveConversionData(text);
  FUZZ_CHECK(kv.GetInt(AppsFlyerManager::kNonOrganicKey, 0) == nonOrganic);
  return 0;
}
