/*
 * Turns the attribution service's callbacks into stored flags and analytics events. Awake
 * registers the handlers, Start configures and starts the service, and the conversion data then
 * arrives as JSON text in didReceiveConversionData. That method keeps the first status, stops
 * there for an organic install, and otherwise sets the two flags and logs two events through
 * AnalysisManager. The remaining callbacks just write to the log.
 */
#include "game/ads/AppsFlyerManager.h"

#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/io/Json.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/World.h"
#include "game/ads/AnalysisManager.h"
#include "game/ads/AttributionStatusStore.h"
#include "sdk/attribution/AttributionService.h"

AppsFlyerManager* AppsFlyerManager::BuildObject(engine::World& world, engine::Object* parent) {
  return world.CreateObject(kObjectName, parent)->AddComponent<AppsFlyerManager>();
}

void AppsFlyerManager::Awake() {
  using Service = sdk::AttributionService;
  if (Name() != kObjectName) {
    // The service addresses its callbacks by name; under another name none would arrive.
    GetWorld().GetLog().Error("AppsFlyerManager Error : the object is named \"" + Name() +
                              "\", attribution callbacks go to \"" + kObjectName + "\".");
  }
  // Registered in Awake rather than Start, so the handlers are in place before the service is
  // started and can answer.
  RegisterMessage(Service::kConversionDataMethod,
                  [this](const std::string& text) { didReceiveConversionData(text); });
  RegisterMessage(Service::kConversionDataFailMethod,
                  [this](const std::string& text) { didReceiveConversionDataWithError(text); });
  RegisterMessage(Service::kAppOpenAttributionMethod,
                  [this](const std::string& text) { onAppOpenAttribution(text); });
  RegisterMessage(Service::kAppOpenAttributionFailMethod,
                  [this](const std::string& text) { onAppOpenAttributionFailure(text); });
}

void AppsFlyerManager::Start() {
  engine::World& world = GetWorld();
  const std::string devKey = world.Get<engine::Settings>().GetString(kDevKeySetting, "");
  if (devKey.empty()) {
    world.GetLog().Warning(std::string("AppsFlyerManager: ") + kDevKeySetting +
                           " is not set; the attribution service is not started.");
    return;
  }
  sdk::AttributionService& service = world.Get<sdk::AttributionService>();
  // The service is given the constant kObjectName, not Name(), which is why Awake compares the
  // two.
  service.Init(devKey, world.Get<engine::Application>().Identifier(), kObjectName);
  service.SetDebug(true);
  service.Start();
}

void AppsFlyerManager::didReceiveConversionData(const std::string& data) {
  engine::World& world = GetWorld();
  engine::Log& log = world.GetLog();
  log.Info("AppsFlyerManager ========== didReceiveConversionData " + data);

  std::string why;
  const auto parsed = engine::ParseJson(data, &why);
  // Text that does not parse stops here, and so does valid JSON of another kind, such as [1].
  if (!parsed || !parsed->is_object()) {
    log.Error("AppsFlyerManager didReceiveConversionData Error : not a JSON object" +
              (why.empty() ? std::string() : ": " + why));
    return;
  }
  // The first status wins: once one is stored this block is skipped, so later data without
  // af_status is no longer an error and still goes through the check below.
  if (AttributionStatusStore::GetAfStatus(world).empty()) {
    const auto status = parsed->find("af_status");
    if (status == parsed->end() || status->is_null()) {
      log.Error("AppsFlyerManager didReceiveConversionData Error : no af_status in the data.");
      return;
    }
    // A JSON string is stored without its quotes, so "Organic" becomes Organic; another type is
    // stored as its JSON text, so the number 3 becomes "3". The write is not flushed here.
    AttributionStatusStore::SetAfStatus(
        world, status->is_string() ? status->get<std::string>() : status->dump());
  }

  // The raw text is searched, case included, and the stored status plays no part: "Non-organic"
  // matches, "Organic" does not.
  if (data.find("Non") == std::string::npos) {
    log.Info("AppsFlyerManager ========== organic install");
    return;
  }
  auto& kv = world.Get<engine::KeyValueStore>();
  AnalysisManager* analysis = AnalysisManager::Instance;
  // This flag limits AB_AppsFlyer to the first non-organic callback of the installation. Later
  // callbacks read 1, skip the block and just set kNonOrganicKey to 1 again.
  if (kv.GetInt(kFirstNonOrganicKey, 0) == 0) {
    kv.SetInt(kFirstNonOrganicKey, 1);
    kv.Save();
    if (analysis) analysis->LogEvent("AB_AppsFlyer");
  }
  log.Info("_CheckIsShowMoney ---------> MoneyShowByAF");
  if (analysis) analysis->LogEventOnce("MoneyShowByAF", "");
  kv.SetInt(kNonOrganicKey, 1);
  // Also flushes the once-only mark that LogEventOnce has just set without saving.
  kv.Save();
}

void AppsFlyerManager::didReceiveConversionDataWithError(const std::string& error) {
  GetWorld().GetLog().Info("AppsFlyerManager ========== didReceiveConversionDataWithError " +
                           error);
}

void AppsFlyerManager::onAppOpenAttribution(const std::string& data) {
  GetWorld().GetLog().Info("AppsFlyerManager ========== onAppOpenAttribution " + data);
}

void AppsFlyerManager::onAppOpenAttributionFailure(const std::string& error) {
  GetWorld().GetLog().Info("AppsFlyerManager ========== onAppOpenAttributionFailure " + error);
}
