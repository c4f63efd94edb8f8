// Every template the game registers builds headless without an error line, and the panels it
// builds have their panel component: a template that forgets a field or a child shows up here
// before it shows up on a player's screen.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "game/GameFixture.h"
#include "game/GameScene.h"
#include "game/panels/PanelTemplates.h"
#include "game/panels/Panel_Game.h"
#include "game/panels/Panel_Loading.h"
#include "game/panels/Panel_Reward.h"
#include "game/panels/SidePanelTemplates.h"

namespace {

class Templates : public gametest::GameFixture {};

TEST_F(Templates, EveryRegisteredTemplateBuilds) {
  StartGame();
  game::RegisterTemplates(*world);
  PanelTemplates::Register(*world);
  SidePanelTemplates::Register(*world);
  engine::Object* holder = world->CreateObject("Holder");
  const auto paths = world->TemplatePaths();
  ASSERT_FALSE(paths.empty());
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    if (path == BoardTemplates::kBoard) continue;  // the scene itself, already built once
    engine::Object* copy = world->Instantiate(path, holder);
    ASSERT_NE(copy, nullptr);
    if (path.rfind("Panel/", 0) == 0) {
      EXPECT_NE(copy->GetComponent<PanelBase>(), nullptr);
      EXPECT_NE(copy->GetComponent<engine::CanvasGroup>(), nullptr);
    }
  }
  Frames(2);
}

TEST_F(Templates, TheMainRoadPanelsHaveTheirReferencedFields) {
  StartGame();
  PanelTemplates::Register(*world);
  engine::Object* holder = world->CreateObject("Holder");
  auto* game = world->Instantiate("Panel/Panel_Game", holder)->GetComponent<Panel_Game>();
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->btn_Roll && game->btn_Setting && game->btn_Signin && game->btn_LD &&
              game->text_Gold && game->text_Cash && game->text_Bonus && game->sld_Energy &&
              game->text_Energy && game->text_NextEnergy && game->img_cashIcon && game->btn_task &&
              game->DrawBtn && game->btn_dividend && game->diceObj);
  auto* reward = world->Instantiate("Panel/Panel_Reward", holder)->GetComponent<Panel_Reward>();
  ASSERT_NE(reward, nullptr);
  EXPECT_TRUE(reward->rewardCG && reward->bounusNoticeCG && reward->slider &&
              reward->trans_handle && reward->img_title && reward->img_mid &&
              reward->img_midMutiple && reward->img_rewardicon && reward->text_rewardNum &&
              reward->text_nothanks1 && reward->text_nothanks2 && reward->btn_adGet &&
              reward->btn_adOpen && reward->btn_get && reward->MutipleNum);
  auto* loading = world->Instantiate("Panel/Panel_Loading", holder)->GetComponent<Panel_Loading>();
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(loading->loadSlider && loading->loadNum && loading->diceIcon && loading->bg);
}

}  // namespace
