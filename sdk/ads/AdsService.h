// The ads-mediation service the game talks to: rewarded videos and interstitials, shown with a
// placement name, reporting back through listeners on the main thread. Lives as a world
// subsystem (world.Get<sdk::AdsService>() gives the simulation unless another is installed);
// listeners tied to an owner stop being called once that owner is destroyed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Subsystem.h"

namespace engine {
class World;
}

namespace sdk {

// What the rewarded event carries: the placement shown and the reward it grants.
struct AdPlacement {
  std::string name;
  std::string rewardName = "Reward";
  int rewardAmount = 1;
};

// Rewarded-video events, in the order a network sends them for one video: opened, started,
// rewarded, ended, closed (or show failed instead). Empty members are simply not called.
struct RewardedVideoListener {
  std::function<void()> onOpened;
  std::function<void()> onClosed;
  std::function<void(bool available)> onAvailabilityChanged;
  std::function<void()> onStarted;
  std::function<void()> onEnded;
  std::function<void(const AdPlacement&)> onRewarded;
  std::function<void(const std::string& error)> onShowFailed;
  std::function<void(const AdPlacement&)> onClicked;
};

// Interstitial events: ready or load failed after a load; opened, show succeeded, closed (or
// show failed instead) for one show.
struct InterstitialListener {
  std::function<void()> onReady;
  std::function<void(const std::string& error)> onLoadFailed;
  std::function<void()> onShowSucceeded;
  std::function<void(const std::string& error)> onShowFailed;
  std::function<void()> onClicked;
  std::function<void()> onOpened;
  std::function<void()> onClosed;
};

using AdListenerId = int;

class AdsService : public engine::Subsystem {
 public:
  explicit AdsService(engine::World& world) : Subsystem(world) {}

  // The world's default ads service: the simulation.
  static std::unique_ptr<AdsService> CreateDefault(engine::World& world);

  // Asks for callbacks computed on the device (no server round trip); recorded only.
  virtual void SetClientSideCallbacks(bool enabled) = 0;
  // A fake advertising id, the same on every call and every run of this build.
  virtual std::string GetAdvertiserId() = 0;
  // Starts the service. The key is used for nothing else and is never logged or stored.
  virtual void Init(const std::string& appKey) = 0;
  // The game pauses (true) or resumes (false).
  virtual void NotifyApplicationPause(bool paused) = 0;

  // False before Init and while an ad is showing.
  virtual bool IsRewardedVideoAvailable() = 0;
  // Shows one video; an empty placement shows the default placement. Failures arrive as
  // onShowFailed on a later frame, never inside this call.
  virtual void ShowRewardedVideo(const std::string& placement = "") = 0;

  // Loads one interstitial; onReady or onLoadFailed follows on a later frame.
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() = 0;
  // Shows the loaded interstitial (which is used up); without one, onShowFailed follows.
  virtual void ShowInterstitial(const std::string& placement) = 0;

  // Listeners are called in the order they were added. With an owner (a component, say) the
  // listener is dropped once the owner is destroyed. Safe to add or remove from a callback.
  AdListenerId AddRewardedListener(RewardedVideoListener listener,
                                   const engine::Tracked* owner = nullptr);
  AdListenerId AddInterstitialListener(InterstitialListener listener,
                                       const engine::Tracked* owner = nullptr);
  // Unknown ids are ignored.
  void RemoveListener(AdListenerId id);

 protected:
  // Calls `call(listener)` for every live rewarded (interstitial) listener.
  void EmitRewarded(const std::function<void(const RewardedVideoListener&)>& call);
  void EmitInterstitial(const std::function<void(const InterstitialListener&)>& call);

 private:
  template <class L>
  struct Entry {
    AdListenerId id;
    bool hasOwner;
    std::weak_ptr<const void> owner;
    std::shared_ptr<L> listener;
  };
  template <class L>
  static void Emit(std::vector<Entry<L>>& entries, const std::function<void(const L&)>& call);

  AdListenerId nextId_ = 1;
  std::vector<Entry<RewardedVideoListener>> rewarded_;
  std::vector<Entry<InterstitialListener>> interstitial_;
};

}  // namespace sdk
