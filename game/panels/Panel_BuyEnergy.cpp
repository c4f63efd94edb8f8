#include "game/panels/Panel_BuyEnergy.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/ads/Ads.h"
#include "game/ads/AnalysisManager.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/panels/PanelManager.h"

void Panel_BuyEnergy::OnInit() {
  PanelBase::OnInit();
  if (btn_ad) btn_ad->AddListener([this] { OnBuyEnergyClick(); });
}

void Panel_BuyEnergy::OnEnter() {
  PanelBase::OnEnter();
  adClicks = 0;
  SetVisible(true);
}

void Panel_BuyEnergy::OnExit() {
  SetVisible(false);
}

void Panel_BuyEnergy::OnCloseButtonClick() {
  if (AudioManager::Instance) AudioManager::Instance->PlayerSound("Button");
  if (PanelManager::Instance) PanelManager::Instance->ClosePanel(PanelType::BuyEnergy);
}

void Panel_BuyEnergy::OnBuyEnergyClick() {
  if (AudioManager::Instance) AudioManager::Instance->PlayerSound("Button");
  if (!Ads::_instance) {
    GetWorld().GetLog().Error("Panel_BuyEnergy OnBuyEnergyClick Error : no ads front.");
    return;
  }
  adClicks += 1;
  engine::Ref<Panel_BuyEnergy> self(this);
  Ads::_instance->ShowRewardVideo(
      [self] {
        if (self) self->OnEnergyVideoRewarded();
      },
      adClicks, "buy dice energy", "BuyDiceEnergy");
}

void Panel_BuyEnergy::OnEnergyVideoRewarded() {
  if (AnalysisManager::Instance) AnalysisManager::Instance->LogEvent("buy dice energy");
  if (GameManager::Instance) GameManager::Instance->AddEnergy(kEnergyPerVideo);
}
