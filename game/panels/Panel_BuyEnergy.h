// The classic energy panel: ten energy (up to the cap of 50) for each rewarded video. Opened by
// a roll without energy; loaded once by PanelManager and kept; stays open after a purchase.
#pragma once

#include "engine/scene/Ref.h"
#include "game/panels/PanelBase.h"

namespace engine {
class Button;
}

class Panel_BuyEnergy : public PanelBase {
 public:
  static constexpr int kEnergyPerVideo = 10;

  engine::Ref<engine::Button> btn_ad;
  int adClicks = 0;  // taps on the video button since the enter

  void OnInit() override;
  void OnEnter() override;
  void OnExit() override;
  void OnCloseButtonClick() override;

  // Asks the ads front for the energy video.
  void OnBuyEnergyClick();
  // The video paid: ten more energy, capped by GameManager.
  void OnEnergyVideoRewarded();
};
