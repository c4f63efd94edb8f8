// Receives the ads service's rewarded-video events and hands them to the Ads component on the
// same object: the reward event marks the video as paid, the close pays it. Subscribed when the
// scene starts; the subscription ends with the component.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Ads;
namespace sdk {
struct AdPlacement;
}

class ShowRewardedAds : public engine::Component {
 public:
  engine::Ref<Ads> ads;  // the Ads component of this object, found at start

  void Start() override;

  void RewardedVideoAdOpenedEvent();
  // Pays the stored reward when the reward event came before this close.
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAvailabilityChangedEvent(bool available);
  void RewardedVideoAdStartedEvent();
  void RewardedVideoAdEndedEvent();
  void RewardedVideoAdRewardedEvent(const sdk::AdPlacement& placement);
  // Reported only: no toast, no callback.
  void RewardedVideoAdShowFailedEvent(const std::string& error);
  void RewardedVideoAdClickedEvent(const sdk::AdPlacement& placement);
};
