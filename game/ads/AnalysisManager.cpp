/*
 * Sends named events to the analytics service and then, while a FacebookManager exists, to the
 * social service too. Start reads the key and starts the analytics service, but the logging
 * methods do not check that it did. LogEventOnce ends in LogEvent and so shares its mirroring,
 * while LogEventParam makes its own pair of calls.
 */
#include "game/ads/AnalysisManager.h"

#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/InstanceSlot.h"
#include "engine/scene/World.h"
#include "game/ads/FacebookManager.h"
#include "sdk/analytics/AnalyticsService.h"

AnalysisManager* AnalysisManager::Instance = nullptr;

void AnalysisManager::Awake() {
  engine::TakeInstance(Instance, this, "AnalysisManager");
}

void AnalysisManager::OnDestroy() {
  engine::ReleaseInstance(Instance, this);
}

void AnalysisManager::Start() {
  engine::World& world = GetWorld();
  const std::string key = world.Get<engine::Settings>().GetString(kKeySetting, "");
  if (key.empty()) {
    // A build without the setting still plays; its events are recorded but never reported.
    world.GetLog().Warning(std::string("AnalysisManager: ") + kKeySetting +
                           " is not set; the analytics service is not started.");
    return;
  }
  sdk::AnalyticsConfig config;
  config.crashReporting = true;
  config.logging = true;
  config.logLevel = 0;
  config.appVersion = world.Get<engine::Application>().Version();
  sdk::AnalyticsService& analytics = world.Get<sdk::AnalyticsService>();
  analytics.Init(key, config);
  analytics.SetReportLocation(true);
}

void AnalysisManager::LogEvent(const std::string& eventName) {
  GetWorld().Get<sdk::AnalyticsService>().LogEvent(eventName);
  // Instance is null before FacebookManager wakes and after it is destroyed; the event then goes
  // to analytics alone.
  if (FacebookManager::Instance) FacebookManager::Instance->LogEvent(eventName);
}

void AnalysisManager::LogEventOnce(const std::string& eventName, const std::string& /*ignored*/) {
  auto& kv = GetWorld().Get<engine::KeyValueStore>();
  // The event's name doubles as the store key, so it must not match a key used for something else.
  // For "MoneyShowByAF" the first call reads 0, stores 1 and logs; the next reads 1 and returns
  // here.
  if (kv.GetInt(eventName, 0) != 0) return;
  kv.SetInt(eventName, 1);
  LogEvent(eventName);
}

void AnalysisManager::LogEventParam(const std::string& eventName, const std::string& key,
                                    const std::string& value) {
  sdk::AnalyticsService& analytics = GetWorld().Get<sdk::AnalyticsService>();
  // Closed straight away, so no timed event is left open behind a one-parameter event.
  analytics.LogEvent(eventName, {{key, value}}, true);
  analytics.EndTimedEvent(eventName);
  if (FacebookManager::Instance) FacebookManager::Instance->LogEventParam(eventName, key, value);
}
