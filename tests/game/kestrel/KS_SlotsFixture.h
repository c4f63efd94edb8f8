// A game world for the slot machine and the dice-slots pop-up: the real templates of both,
// stand-ins for the claim and gift pop-ups (which only note that they opened), rewarded videos
// shown in no time, and a Kestrel configuration whose draws a test sets row by row.
#pragma once

#include <string>

#include "engine/app/Settings.h"
#include "engine/render/Material.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiInput.h"
#include "game/GameFixture.h"
#include "game/ads/Ads.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_UIBase.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/games/KS_SlotsTemplates.h"
#include "sdk/ads/SimulatedAds.h"

namespace slotstest {

// A claim or gift pop-up stand-in: opens and closes the standard way.
class StandInPop : public KS_UIBase {
 public:
  engine::Sequence OnEnter() override { return PopOpenSequence(); }
  engine::Sequence OnExit() override { return PopCloseSequence(); }
  void OnPause() override {}
  void OnResume() override {}
};

class SlotsFixture : public gametest::GameFixture {
 protected:
  void SetUp() override {
    world->Get<engine::Settings>().Set("ads.appKey", "0a1b2c3d");
    StartGame();
    KS_SlotsTemplates::Register(*world);
    for (KS_PopPanelType kind : {KS_PopPanelType::MostRewardPanel, KS_PopPanelType::CashRewardPanel,
                                 KS_PopPanelType::GiftPanel}) {
      world->RegisterTemplate(KS_UIManager::panelPaths.at(static_cast<int>(kind)),
                              [](engine::World& w, engine::Object* parent) {
                                engine::Object* o = w.CreateObject("StandIn", parent);
                                o->AddComponent<engine::CanvasGroup>();
                                w.CreateObject("Dim", o);
                                w.CreateObject("Box", o);
                                o->AddComponent<StandInPop>();
                                return o;
                              });
    }
    Ads().SetShowSeconds(0);
    ::Ads::BuildObject(*world);
    Frames(1);
    ks = KS_Manager::Instance;
    ui = KS_UIManager::Instance;
    ASSERT_TRUE(ks && ui);
    ks->configAsset = KS_Config{};
    ks->slotsConfigByType.clear();
  }

  sdk::SimulatedAds& Ads() { return sdk::SimulatedAds::Of(*world); }
  KS_Config& Config() { return *ks->configAsset; }

  void Tap(const std::string& path) {
    engine::TapResult r = world->Get<engine::UiInput>().Tap(path);
    EXPECT_TRUE(r.ok) << "tap " << path << ": " << r.reason;
  }

  // The texture y offset a reel shows.
  static float Offset(const engine::Ref<engine::Image>& reel) {
    return reel && reel->material ? reel->material->mainTextureOffset.y : -1.0f;
  }

  bool IsOpen(KS_PopPanelType kind) const {
    for (KS_PopPanelType k : ui->openPopPanels)
      if (k == kind) return true;
    return false;
  }

  KS_Manager* ks = nullptr;
  KS_UIManager* ui = nullptr;
};

}  // namespace slotstest
