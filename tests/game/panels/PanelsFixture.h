// A game world with the real loading panel, board screen and reward panel, stand-ins for the
// other classic panels, ads shown in no time and the analytics key set, plus helpers to finish
// loading, open the reward panel with a given reward and run the ads' events.
#pragma once

#include <string>

#include "engine/app/Settings.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiInput.h"
#include "game/GameFixture.h"
#include "game/ads/Ads.h"
#include "game/kestrel/core/KS_PopPanelType.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/panels/PanelTemplates.h"
#include "game/panels/Panel_Game.h"
#include "game/panels/Panel_Loading.h"
#include "game/panels/Panel_Reward.h"
#include "sdk/ads/SimulatedAds.h"
#include "sdk/analytics/SimulatedAnalytics.h"

namespace paneltest {

class PanelsFixture : public gametest::GameFixture {
 protected:
  // Builds the board with the real main panels; runs the first frame.
  GameManager& StartClassic() {
    world->Get<engine::Settings>().Set("analytics.key", "TESTANALYTICSKEY0001");
    world->Get<engine::Settings>().Set("ads.appKey", "0a1b2c3d");
    BoardTemplates::Register(*world);
    for (int i = 0; i <= static_cast<int>(PanelType::RateUs); ++i) {
      const auto kind = static_cast<PanelType>(i);
      world->RegisterTemplate(std::string("Panel/Panel_") + PanelTypeName(kind),
                              [kind](engine::World& w, engine::Object* parent) {
                                engine::Object* o = w.CreateObject(
                                    std::string("Panel_") + PanelTypeName(kind), parent);
                                o->AddComponent<engine::CanvasGroup>();
                                o->AddComponent<gametest::RecordingPanel>();
                                return o;
                              });
    }
    PanelTemplates::Register(*world);
    Ads().SetShowSeconds(0);
    world->Instantiate(BoardTemplates::kBoard);
    ::Ads::BuildObject(*world);
    Frames(1);
    return Game();
  }
  // Runs frames until the loading panel has handed over (at most a minute of frames).
  void FinishLoading() {
    for (int i = 0; i < 3600 && !IsOpen(PanelType::Game); ++i) Frames(1);
    Frames(1);
  }
  // Starts, finishes loading and closes the welcome gift when one opened.
  GameManager& StartOnBoard() {
    GameManager& game = StartClassic();
    FinishLoading();
    if (IsOpen(PanelType::Reward)) Manager().ClosePanel(PanelType::Reward);
    game.canRollDice = true;
    return game;
  }

  // Taps the object at `path` as a finger would; fails the test when something else takes it.
  void Tap(const std::string& path) {
    engine::TapResult r = world->Get<engine::UiInput>().Tap(path);
    EXPECT_TRUE(r.ok) << "tap " << path << ": " << r.reason;
  }

  PanelManager& Manager() { return *PanelManager::Instance; }
  sdk::SimulatedAds& Ads() { return sdk::SimulatedAds::Of(*world); }
  ::Ads& Front() { return *::Ads::_instance; }
  engine::KeyValueStore& Store() { return world->Get<engine::KeyValueStore>(); }
  Panel_Game* Board() {
    engine::Object* o = Manager().GetPanel(PanelType::Game);
    return o ? o->GetComponent<Panel_Game>() : nullptr;
  }
  Panel_Reward* Reward() {
    engine::Object* o = Manager().GetPanel(PanelType::Reward);
    return o ? o->GetComponent<Panel_Reward>() : nullptr;
  }
  // Hands a reward over and opens the reward panel, as a landing does.
  Panel_Reward& OpenReward(RewardType kind, int amount, float multiple = 1) {
    Game().nextRewardType = kind;
    Game().nextRewardNum = amount;
    Game().nextRewardMutiple = multiple;
    Game().canRollDice = false;
    Manager().ShowPanel(PanelType::Reward);
    return *Reward();
  }
  // Frames until no ad is on screen and the wheel has stopped (bounded).
  void SettleAds() {
    for (int i = 0; i < 600; ++i) {
      const bool busy =
          Ads().Showing().active || (Reward() && Reward()->IsRoutineRunning("StartSliding"));
      if (!busy && i > 3) break;
      Frames(1);
    }
  }
  int Count(const std::string& event) {
    int n = 0;
    for (const auto& e : sdk::SimulatedAnalytics::Of(*world).Events()) n += e.name == event;
    return n;
  }
};

}  // namespace paneltest
