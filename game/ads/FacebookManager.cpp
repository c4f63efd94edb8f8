#include "game/ads/FacebookManager.h"

#include "engine/scene/World.h"
#include "sdk/analytics/SocialService.h"

FacebookManager* FacebookManager::Instance = nullptr;

namespace {
sdk::SocialService& Social(engine::World& world) {
  if (auto* s = world.TryGet<sdk::SocialService>()) return *s;
  return world.Install(sdk::SocialService::CreateDefault(world));
}
}  // namespace

void FacebookManager::Awake() {
  Instance = this;
}

void FacebookManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void FacebookManager::LogEvent(const std::string& eventName) {
  sdk::SocialService& social = Social(GetWorld());
  if (social.IsInitialized()) social.LogAppEvent(eventName);
}

void FacebookManager::LogEventParam(const std::string& eventName, const std::string& key,
                                    const std::string& value) {
  sdk::SocialService& social = Social(GetWorld());
  if (social.IsInitialized()) social.LogAppEvent(eventName, {{key, value}}, 0.0);
}
