// Receives the ads service's interstitial events for the Ads component on the same object:
// a new load after every load failure, show failure and close, and the caller's stored action
// after a close or a show failure. Subscribed when the scene starts.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Ads;

class ShowIntersitalAds : public engine::Component {
 public:
  engine::Ref<Ads> ads;  // the Ads component of this object, found at start

  void Start() override;

  void InterstitialAdReadyEvent();
  void InterstitialAdLoadFailedEvent(const std::string& error);
  void InterstitialAdShowSucceededEvent();
  void InterstitialAdShowFailedEvent(const std::string& error);
  void InterstitialAdClickedEvent();
  void InterstitialAdOpenedEvent();
  void InterstitialAdClosedEvent();
};
