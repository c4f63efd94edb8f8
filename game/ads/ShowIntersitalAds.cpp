/*
 * Links the interstitial events of the ads service to the Ads component, the background music and
 * the play reports. Opening pauses the music and closing resumes it. A close or a show failure
 * requests the next ad and then lets Ads run the caller's stored action through InvokePopAd.
 */
#include "game/ads/ShowIntersitalAds.h"

#include "engine/scene/World.h"
#include "game/ads/Ads.h"
#include "game/kestrel/core/KS_AudioManager.h"
#include "game/kestrel/core/KS_Manager.h"
#include "sdk/ads/AdsService.h"

void ShowIntersitalAds::Start() {
  ads = GetComponent<Ads>();
  sdk::InterstitialListener l;
  l.onReady = [this] { InterstitialAdReadyEvent(); };
  l.onLoadFailed = [this](const std::string& e) { InterstitialAdLoadFailedEvent(e); };
  l.onShowSucceeded = [this] { InterstitialAdShowSucceededEvent(); };
  l.onShowFailed = [this](const std::string& e) { InterstitialAdShowFailedEvent(e); };
  l.onClicked = [this] { InterstitialAdClickedEvent(); };
  l.onOpened = [this] { InterstitialAdOpenedEvent(); };
  l.onClosed = [this] { InterstitialAdClosedEvent(); };
  GetWorld().Get<sdk::AdsService>().AddInterstitialListener(std::move(l), this);
}

void ShowIntersitalAds::InterstitialAdReadyEvent() {}

void ShowIntersitalAds::InterstitialAdLoadFailedEvent(const std::string&) {
  GetWorld().Get<sdk::AdsService>().LoadInterstitial();
}

void ShowIntersitalAds::InterstitialAdShowSucceededEvent() {
  // The first flag tells a shown ad from a failed one; the second is false for interstitials and
  // true for rewarded videos.
  if (KS_Manager::Instance && ads)
    KS_Manager::Instance->SendAdjustPlayAdEvent(true, false, ads->adDes);
}

void ShowIntersitalAds::InterstitialAdShowFailedEvent(const std::string&) {
  GetWorld().Get<sdk::AdsService>().LoadInterstitial();
  // Reported before InvokePopAd, because the stored action may request another ad and so replace
  // adDes.
  if (KS_Manager::Instance && ads)
    KS_Manager::Instance->SendAdjustPlayAdEvent(false, false, ads->adDes);
  if (ads) ads->InvokePopAd();
}

void ShowIntersitalAds::InterstitialAdClickedEvent() {}

void ShowIntersitalAds::InterstitialAdOpenedEvent() {
  if (KS_AudioManager::Instance) KS_AudioManager::Instance->PauseBgm(true);
}

void ShowIntersitalAds::InterstitialAdClosedEvent() {
  GetWorld().Get<sdk::AdsService>().LoadInterstitial();
  if (KS_AudioManager::Instance) KS_AudioManager::Instance->PauseBgm(false);
  // Comes last, so the caller's action runs with the next load already requested and the music
  // resumed.
  if (ads) ads->InvokePopAd();
}
