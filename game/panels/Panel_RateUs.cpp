/*
 * Asks for a store rating: yes opens the store page built from the settings, and both buttons end
 * in the same close. OnExit then clears the request and lets the board go on, so the flow
 * continues whatever the player chose.
 */
#include "game/panels/Panel_RateUs.h"

#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/panels/PanelManager.h"
#include "game/panels/RewardChain.h"

std::string Panel_RateUs::StoreUrl(engine::World& world) {
  const engine::Settings& settings = world.Get<engine::Settings>();
  const std::string scheme = settings.GetString("store.scheme");
  const std::string host = settings.GetString("store.host");
  // Either part missing gives an empty address, which OnRateYesClick takes as "open nothing"; the
  // panel still closes.
  if (scheme.empty() || host.empty()) {
    world.GetLog().Error("Panel_RateUs StoreUrl Error : store.scheme or store.host is not set.");
    return {};
  }
  return scheme + "://" + host + kStorePath + world.Get<engine::Application>().Identifier();
}

void Panel_RateUs::OnInit() {
  PanelBase::OnInit();
  if (btn_yes) btn_yes->AddListener([this] { OnRateYesClick(); });
}

void Panel_RateUs::OnEnter() {
  PanelBase::OnEnter();
  SetVisible(true);
}

void Panel_RateUs::OnCloseButtonClick() {
  if (PanelManager::Instance) PanelManager::Instance->ClosePanel(PanelType::RateUs);
}

void Panel_RateUs::OnRateYesClick() {
  engine::World& world = GetWorld();
  const std::string url = StoreUrl(world);
  if (!url.empty()) world.Get<engine::Application>().OpenURL(url);
  if (PanelManager::Instance) PanelManager::Instance->ClosePanel(PanelType::RateUs);
}

void Panel_RateUs::OnExit() {
  PanelBase::OnExit();
  SetVisible(false);
  GameManager* game = GameManager::Instance;
  if (!game) return;
  // Cleared on every exit, not just after a yes, and before the chain that continues the board's
  // flow.
  game->needRateUs = false;
  rewardchain::ShowGotoDrawOrGuideThenReleaseRoll(*game);
}
