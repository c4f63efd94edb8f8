// The install-attribution service: started once with a developer key and the application id,
// it reports the install's conversion data (and app-open attribution) as messages sent by name
// to the scene object the game names, on the main thread. Lives as a world subsystem
// (world.Get<sdk::AttributionService>() gives the simulation unless another is installed).
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Subsystem.h"

namespace sdk {

class AttributionService : public engine::Subsystem {
 public:
  // The methods the callback object's component registers (Component::RegisterMessage); each
  // receives one text: the JSON data, or an error text for the failures.
  static constexpr const char* kConversionDataMethod = "didReceiveConversionData";
  static constexpr const char* kConversionDataFailMethod = "didReceiveConversionDataWithError";
  static constexpr const char* kAppOpenAttributionMethod = "onAppOpenAttribution";
  static constexpr const char* kAppOpenAttributionFailMethod = "onAppOpenAttributionFailure";

  explicit AttributionService(engine::World& world) : Subsystem(world) {}

  // The world's default attribution service: the simulation.
  static std::unique_ptr<AttributionService> CreateDefault(engine::World& world);

  // Configures the service. Key and id are used for nothing else and never logged or stored;
  // callbacks go to the live object named `callbackObjectName`.
  virtual void Init(const std::string& devKey, const std::string& appId,
                    const std::string& callbackObjectName) = 0;
  // Debug mode on or off; recorded only.
  virtual void SetDebug(bool enabled) = 0;
  // Starts the service; its callbacks arrive as messages on the next frame. Before Init: an
  // error line and nothing else.
  virtual void Start() = 0;
};

}  // namespace sdk
