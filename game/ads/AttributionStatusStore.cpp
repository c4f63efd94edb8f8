/*
 * Reads and writes a single store entry; an absent one reads as empty, which AppsFlyerManager
 * takes as no status yet.
 */
#include "game/ads/AttributionStatusStore.h"

#include "engine/io/KeyValueStore.h"
#include "engine/scene/World.h"

std::string AttributionStatusStore::GetAfStatus(engine::World& world) {
  return world.Get<engine::KeyValueStore>().GetString(kKey, "");
}

void AttributionStatusStore::SetAfStatus(engine::World& world, const std::string& status) {
  world.Get<engine::KeyValueStore>().SetString(kKey, status);
}
