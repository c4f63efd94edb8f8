/*
 * Carries a rewarded video from its events to the payout in Ads. Opening pauses the music, the
 * reward event calls GetReward to mark the video as earned, and the close calls
 * InvokeGetRewardMethod, which pays if that mark is set. The reward event itself therefore pays
 * nothing.
 */
#include "game/ads/ShowRewardedAds.h"

#include "engine/scene/World.h"
#include "game/ads/Ads.h"
#include "game/kestrel/core/KS_AudioManager.h"
#include "game/kestrel/core/KS_Manager.h"
#include "sdk/ads/AdsService.h"

void ShowRewardedAds::Start() {
  ads = GetComponent<Ads>();
  sdk::RewardedVideoListener l;
  l.onOpened = [this] { RewardedVideoAdOpenedEvent(); };
  l.onClosed = [this] { RewardedVideoAdClosedEvent(); };
  l.onAvailabilityChanged = [this](bool a) { RewardedVideoAvailabilityChangedEvent(a); };
  l.onStarted = [this] { RewardedVideoAdStartedEvent(); };
  l.onEnded = [this] { RewardedVideoAdEndedEvent(); };
  l.onRewarded = [this](const sdk::AdPlacement& p) { RewardedVideoAdRewardedEvent(p); };
  l.onShowFailed = [this](const std::string& e) { RewardedVideoAdShowFailedEvent(e); };
  l.onClicked = [this](const sdk::AdPlacement& p) { RewardedVideoAdClickedEvent(p); };
  // The handlers capture a bare this, so they must not outlive the component; passing it as the
  // second argument ties the subscription to it.
  GetWorld().Get<sdk::AdsService>().AddRewardedListener(std::move(l), this);
}

void ShowRewardedAds::RewardedVideoAdOpenedEvent() {
  if (KS_AudioManager::Instance) KS_AudioManager::Instance->PauseBgm(true);
}

void ShowRewardedAds::RewardedVideoAdClosedEvent() {
  if (ads) ads->InvokeGetRewardMethod();
  if (KS_AudioManager::Instance) KS_AudioManager::Instance->PauseBgm(false);
}

// Availability needs no handling here, since WaitForVideoRoutine asks the service itself once a
// second.
void ShowRewardedAds::RewardedVideoAvailabilityChangedEvent(bool) {}
void ShowRewardedAds::RewardedVideoAdStartedEvent() {}
void ShowRewardedAds::RewardedVideoAdEndedEvent() {}

void ShowRewardedAds::RewardedVideoAdRewardedEvent(const sdk::AdPlacement&) {
  // A played video is reported at the reward event, not at opening, so one closed without a reward
  // sends no report from here.
  if (KS_Manager::Instance && ads)
    KS_Manager::Instance->SendAdjustPlayAdEvent(true, true, ads->adDes);
  if (ads) ads->GetReward();
}

// Sends the same false, true pair as WaitForVideoRoutine does when its wait runs out.
void ShowRewardedAds::RewardedVideoAdShowFailedEvent(const std::string&) {
  if (KS_Manager::Instance && ads)
    KS_Manager::Instance->SendAdjustPlayAdEvent(false, true, ads->adDes);
}

void ShowRewardedAds::RewardedVideoAdClickedEvent(const sdk::AdPlacement&) {}
