// The social service without a network: Init completes on the next frame, app events are kept
// in memory and appended as JSON lines to social.jsonl in the data folder, and a script hides
// and shows the game. Lives as the world's SocialService; reach it with SimulatedSocial::Of.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/analytics/EventFile.h"
#include "sdk/analytics/SocialService.h"

namespace sdk {

class SimulatedSocial final : public SocialService {
 public:
  static constexpr const char* kFileName = "social.jsonl";

  // The world's social service as the simulation; installs a fresh one when none is there (or
  // when another implementation is installed, with a warning).
  static SimulatedSocial& Of(engine::World& world);
  // A new simulation for World::Install (not constructible otherwise: see SimulatedAds).
  static std::unique_ptr<SimulatedSocial> Create(engine::World& world);
  ~SimulatedSocial() override;

  bool IsInitialized() const override { return initialized_; }
  void Init(const std::string& appId, std::function<void()> onInitComplete = {},
            std::function<void(bool shown)> onHideGame = {}) override;
  void OnHideGame(std::function<void(bool shown)> callback) override;
  void ActivateApp() override;
  void LogAppEvent(const std::string& name, const EventParams& params = {},
                   std::optional<double> valueToSum = std::nullopt) override;

  // --- script ---
  // While set, a later Init completes without initialising (the callback still runs).
  void SetInitFails(bool fails) { initFails_ = fails; }
  // Call the hide callback now with false / true. Nothing happens without a callback.
  void SimulateHide();
  void SimulateShow();

  // --- observation ---
  const std::vector<SdkEvent>& Events() const { return events_; }
  int ActivateCount() const { return activations_; }
  std::string FilePath() const { return file_.Path(); }

 private:
  explicit SimulatedSocial(engine::World& world);
  void CallHide(bool shown);

  std::shared_ptr<char> token_ = std::make_shared<char>(0);
  EventFile file_;
  bool initialized_ = false;
  bool initPending_ = false;  // an Init whose completion has not run yet
  bool initFails_ = false;
  int activations_ = 0;
  std::function<void(bool)> onHide_;
  std::vector<SdkEvent> events_;
};

}  // namespace sdk
