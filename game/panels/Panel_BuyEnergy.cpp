/*
 * Turns taps on the video button into reward-video requests and adds the energy when the reward
 * callback runs. A tap by itself grants nothing. OnInit binds the button once, while OnEnter
 * restarts the tap count each time the panel opens.
 */
#include "game/panels/Panel_BuyEnergy.h"

#include "engine/ui/Button.h"
#include "game/ads/AnalysisManager.h"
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
  PanelBase::OnExit();
  SetVisible(false);
}

void Panel_BuyEnergy::OnCloseButtonClick() {
  PlayButtonSound();
  if (PanelManager::Instance) PanelManager::Instance->ClosePanel(PanelType::BuyEnergy);
}

void Panel_BuyEnergy::OnBuyEnergyClick() {
  PlayButtonSound();
  // Counted before the request, so the first tap after an enter passes 1, not 0.
  adClicks += 1;
  RequestRewardVideo(
      "Panel_BuyEnergy OnBuyEnergyClick", [this] { OnEnergyVideoRewarded(); }, adClicks,
      "buy dice energy", "BuyDiceEnergy");
}

void Panel_BuyEnergy::OnEnergyVideoRewarded() {
  if (AnalysisManager::Instance) AnalysisManager::Instance->LogEvent("buy dice energy");
  if (GameManager::Instance) GameManager::Instance->AddEnergy(kEnergyPerVideo);
}
