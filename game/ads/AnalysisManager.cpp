#include "game/ads/AnalysisManager.h"

#include "engine/io/KeyValueStore.h"
#include "engine/scene/World.h"
#include "game/ads/FacebookManager.h"
#include "sdk/analytics/AnalyticsService.h"

AnalysisManager* AnalysisManager::Instance = nullptr;

namespace {
sdk::AnalyticsService& Analytics(engine::World& world) {
  if (auto* s = world.TryGet<sdk::AnalyticsService>()) return *s;
  return world.Install(sdk::AnalyticsService::CreateDefault(world));
}
}  // namespace

void AnalysisManager::Awake() {
  Instance = this;
}

void AnalysisManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AnalysisManager::LogEvent(const std::string& eventName) {
  Analytics(GetWorld()).LogEvent(eventName);
  if (FacebookManager::Instance) FacebookManager::Instance->LogEvent(eventName);
}

void AnalysisManager::LogEventOnce(const std::string& eventName, const std::string& /*ignored*/) {
  auto& kv = GetWorld().Get<engine::KeyValueStore>();
  if (kv.GetInt(eventName, 0) != 0) return;
  kv.SetInt(eventName, 1);
  LogEvent(eventName);
}

void AnalysisManager::LogEventParam(const std::string& eventName, const std::string& key,
                                    const std::string& value) {
  sdk::AnalyticsService& analytics = Analytics(GetWorld());
  analytics.LogEvent(eventName, {{key, value}}, true);
  analytics.EndTimedEvent(eventName);
  if (FacebookManager::Instance) FacebookManager::Instance->LogEventParam(eventName, key, value);
}
