// The attribution service without a network. Start sends the conversion data, taken from
// SetConversionData or the `attribution.conversionData` setting (an organic install when
// neither is set), to the callback object; the text "fail" sends the failure callback instead.
// App-open attribution (SetAppOpenAttribution or `attribution.appOpenData`) follows it when
// set. Lives as the world's AttributionService; reach it with SimulatedAttribution::Of(world).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "sdk/attribution/AttributionService.h"

namespace sdk {

class SimulatedAttribution final : public AttributionService {
 public:
  // Sent when neither the script nor the settings give conversion data.
  static constexpr const char* kOrganicData =
      R"({"af_status":"Organic","af_message":"organic install","is_first_launch":true})";
  // Data (conversion or app-open) that makes the service report a failure instead.
  static constexpr const char* kFailData = "fail";

  // The world's attribution service as the simulation; installs a fresh one when none is there
  // (or when another implementation is installed, with a warning).
  static SimulatedAttribution& Of(engine::World& world);
  // A new simulation for World::Install (not constructible otherwise: see SimulatedAds).
  static std::unique_ptr<SimulatedAttribution> Create(engine::World& world);

  void Init(const std::string& devKey, const std::string& appId,
            const std::string& callbackObjectName) override;
  void SetDebug(bool enabled) override { debug_ = enabled; }
  void Start() override;

  // --- script (command line, tests); these win over the settings ---
  void SetConversionData(std::string jsonText) { conversionData_ = std::move(jsonText); }
  // Empty: no app-open attribution.
  void SetAppOpenAttribution(std::string jsonText) { appOpenData_ = std::move(jsonText); }

  // --- observation ---
  bool Initialized() const { return initialized_; }
  bool Debug() const { return debug_; }
  int StartCount() const { return starts_; }
  const std::string& CallbackObject() const { return callbackObject_; }
  // The conversion data Start sends now (script, else setting, else organic).
  std::string ConversionData() const;
  std::string AppOpenAttribution() const;

 private:
  explicit SimulatedAttribution(engine::World& world);
  // A setting given as JSON text or as a JSON value; empty when absent.
  std::string SettingText(const char* key) const;

  bool initialized_ = false;
  bool debug_ = false;
  int starts_ = 0;
  std::string callbackObject_;
  std::optional<std::string> conversionData_;
  std::optional<std::string> appOpenData_;
};

}  // namespace sdk
