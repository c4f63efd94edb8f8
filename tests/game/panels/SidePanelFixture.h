// A game world for the side panels: the board with stand-in panels (the reward panel records
// its enters), the real side-panel templates, the ads front with videos that close at once, and
// helpers to open a panel, reach it, count events and find a looping "Spin".
#pragma once

#include <string>

#include "engine/app/Settings.h"
#include "engine/audio/AudioSource.h"
#include "game/GameFixture.h"
#include "game/ads/Ads.h"
#include "game/core/AudioManager.h"
#include "game/panels/SidePanelTemplates.h"
#include "sdk/ads/SimulatedAds.h"
#include "sdk/analytics/SimulatedAnalytics.h"

namespace sidetest {

class SidePanelFixture : public gametest::GameFixture {
 protected:
  GameManager& StartSide() {
    world->Get<engine::Settings>().Set("analytics.key", "TESTANALYTICSKEY0001");
    world->Get<engine::Settings>().Set("ads.appKey", "0123abcd");
    GameManager& game = StartGame();
    SidePanelTemplates::Register(*world);
    if (!::Ads::_instance) ::Ads::BuildObject(*world);
    sdk::SimulatedAds::Of(*world).SetShowSeconds(0);
    Frames(1);
    // The loading stand-in stays open; the board is the bottom of the stack in the game.
    if (IsOpen(PanelType::Loading)) Manager().ClosePanel(PanelType::Loading);
    Manager().ShowPanel(PanelType::Game);
    // A first start may open a welcome reward; the tests count from a quiet board.
    if (IsOpen(PanelType::Reward)) Manager().ClosePanel(PanelType::Reward);
    rewardBase = Panel(PanelType::Reward) ? Panel(PanelType::Reward)->entered : 0;
    game.canRollDice = true;
    return game;
  }

  PanelManager& Manager() { return *PanelManager::Instance; }
  sdk::SimulatedAds& Ads() { return sdk::SimulatedAds::Of(*world); }

  template <class T>
  T& Open(PanelType kind) {
    Manager().ShowPanel(kind);
    engine::Object* o = Manager().GetPanel(kind);
    EXPECT_NE(o, nullptr);
    return *o->GetComponent<T>();
  }
  template <class T>
  T* Loaded(PanelType kind) {
    engine::Object* o = Manager().GetPanel(kind);
    return o ? o->GetComponent<T>() : nullptr;
  }
  int RewardEnters() {
    gametest::RecordingPanel* p = Panel(PanelType::Reward);
    return (p ? p->entered : 0) - rewardBase;
  }

  // True while some source plays "Spin" in a loop.
  bool SpinLooping() {
    if (!AudioManager::Instance) return false;
    for (auto& s : AudioManager::Instance->soundSources) {
      if (s && s->isPlaying() && s->loop && s->clip && s->clip->name == "Spin") return true;
    }
    return false;
  }

  int Count(const std::string& event) {
    int n = 0;
    for (const auto& e : sdk::SimulatedAnalytics::Of(*world).Events()) n += e.name == event;
    return n;
  }
  int RewardedRequests(const std::string& placement) {
    int n = 0;
    for (const auto& r : Ads().Requests())
      n += r.kind == sdk::AdKind::Rewarded && r.placement.find(placement) != std::string::npos;
    return n;
  }
  int rewardBase = 0;

  // Frames until no ad is on screen (bounded).
  void SettleAds() {
    for (int i = 0; i < 120 && Ads().Showing().active; ++i) Frames(1);
    Frames(2);
  }
};

}  // namespace sidetest
