/*
 * Simulates install attribution by turning stored texts into named messages. Init records the
 * callback object; Start, which needs Init first, picks each text from the script value or the
 * settings and sends conversion data before app-open data. The text "fail" selects the failure
 * method in either case.
 */
#include "sdk/attribution/SimulatedAttribution.h"

#include "engine/app/Settings.h"
#include "engine/scene/World.h"

namespace sdk {

namespace {

constexpr const char* kConversionDataSetting = "attribution.conversionData";
constexpr const char* kAppOpenDataSetting = "attribution.appOpenData";
constexpr const char* kConversionFailText = "Conversion data unavailable";
constexpr const char* kAppOpenFailText = "App-open attribution unavailable";

}  // namespace

SimulatedAttribution& SimulatedAttribution::Of(engine::World& world) {
  if (auto* installed = world.TryGet<AttributionService>()) {
    if (auto* sim = dynamic_cast<SimulatedAttribution*>(installed)) return *sim;
    world.GetLog().Warning("Attribution: replacing the installed service with the simulation.");
  }
  return static_cast<SimulatedAttribution&>(world.Install<AttributionService>(Create(world)));
}

std::unique_ptr<SimulatedAttribution> SimulatedAttribution::Create(engine::World& world) {
  return std::unique_ptr<SimulatedAttribution>(new SimulatedAttribution(world));
}

SimulatedAttribution::SimulatedAttribution(engine::World& world) : AttributionService(world) {}

void SimulatedAttribution::Init(const std::string& devKey, const std::string& appId,
                                const std::string& callbackObjectName) {
  auto& log = GetWorld().GetLog();
  if (devKey.empty()) log.Error("Attribution: Init without a developer key.");
  if (appId.empty()) log.Error("Attribution: Init without an application id.");
  if (callbackObjectName.empty()) {
    log.Error("Attribution: Init without a callback object; callbacks cannot be delivered.");
  }
  // Empty arguments are only reported: the service still counts as initialised, and a repeated
  // Init replaces the callback object.
  initialized_ = true;
  callbackObject_ = callbackObjectName;
}

std::string SimulatedAttribution::SettingText(const char* key) const {
  nlohmann::json value = GetWorld().Get<engine::Settings>().Get(key);
  if (value.is_null()) return "";
  // Returned without dump, which would add quotes: a setting of fail would come back as "fail",
  // quotes included, and no longer equal kFailData.
  if (value.is_string()) return value.get<std::string>();
  // An object written straight into settings.json is as good as its text.
  return value.dump();
}

std::string SimulatedAttribution::ConversionData() const {
  // A script value wins even when it is empty; only an empty or absent setting falls back to the
  // organic text.
  if (conversionData_) return *conversionData_;
  std::string text = SettingText(kConversionDataSetting);
  return text.empty() ? kOrganicData : text;
}

std::string SimulatedAttribution::AppOpenAttribution() const {
  // An empty script text therefore hides the setting, and Start then sends no app-open message.
  return appOpenData_ ? *appOpenData_ : SettingText(kAppOpenDataSetting);
}

void SimulatedAttribution::Start() {
  auto& world = GetWorld();
  if (!initialized_) {
    world.GetLog().Error("Attribution: Start before Init; nothing sent.");
    return;
  }
  // Counted even when no callback object is named and nothing gets sent.
  ++starts_;
  if (callbackObject_.empty()) return;  // reported at Init

  // SendMessage queues: the callbacks arrive in the next frame's queue step.
  std::string data = ConversionData();
  if (data == kFailData) {
    world.SendMessage(callbackObject_, kConversionDataFailMethod, kConversionFailText);
  } else {
    world.SendMessage(callbackObject_, kConversionDataMethod, data);
  }
  // Unlike conversion data this has no default, so an empty text sends neither message.
  std::string appOpen = AppOpenAttribution();
  if (appOpen == kFailData) {
    world.SendMessage(callbackObject_, kAppOpenAttributionFailMethod, kAppOpenFailText);
  } else if (!appOpen.empty()) {
    world.SendMessage(callbackObject_, kAppOpenAttributionMethod, appOpen);
  }
}

}  // namespace sdk
