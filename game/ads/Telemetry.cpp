/*
 * Builds the attribution and deep-link objects, binding the desktop plug-in first so that the
 * bridge call in DeepLink's Start finds its handler.
 */
#include "game/ads/Telemetry.h"

#include "engine/scene/World.h"
#include "game/ads/AdjustEventLogger.h"
#include "game/ads/AppsFlyerManager.h"
#include "game/ads/DeepLink.h"

void Telemetry::BuildObjects(engine::World& world, engine::Object* parent) {
  AppsFlyerManager::BuildObject(world, parent);
  DeepLink::BindDesktopPlugin(world);
  DeepLink::BuildObject(world, parent);
  world.CreateObject("AdjustEventLogger", parent)->AddComponent<AdjustEventLogger>();
}
