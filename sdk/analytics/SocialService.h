// The social service: initialised once (asynchronously), then app activation and app events
// with an optional value to sum. While the game is hidden behind the service's own screens it
// reports hide and show through the hide callback. Lives as a world subsystem
// (world.Get<sdk::SocialService>() gives the simulation unless another is installed).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Subsystem.h"
#include "sdk/analytics/SdkEvent.h"

namespace sdk {

class SocialService : public engine::Subsystem {
 public:
  explicit SocialService(engine::World& world) : Subsystem(world) {}

  // The world's default social service: the simulation.
  static std::unique_ptr<SocialService> CreateDefault(engine::World& world);

  // False until the init started by Init has completed successfully.
  virtual bool IsInitialized() const = 0;
  // Starts initialising; `onInitComplete` runs on a later frame whether or not it worked (ask
  // IsInitialized). A non-empty `onHideGame` replaces the hide callback. The id is never
  // logged or stored.
  virtual void Init(const std::string& appId, std::function<void()> onInitComplete = {},
                    std::function<void(bool shown)> onHideGame = {}) = 0;
  // The hide callback: false when the game is hidden, true when it is shown again.
  virtual void OnHideGame(std::function<void(bool shown)> callback) = 0;
  // Reports the app as activated; dropped with a warning before initialisation.
  virtual void ActivateApp() = 0;
  // An app event; dropped with a warning before initialisation.
  virtual void LogAppEvent(const std::string& name, const EventParams& params = {},
                           std::optional<double> valueToSum = std::nullopt) = 0;
};

}  // namespace sdk
