/*
 * Checks what the game's start leaves in the player record, on a fresh install and after a
 * restart. The first test reads the defaults and counts the props of the newly laid board; the
 * second changes values, restarts and expects them back from the save.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/io/KeyValueStore.h"
#include "game/GameFixture.h"
#include "game/core/SaveManager.h"

namespace {

using gametest::GameFixture;

class GameStart : public GameFixture {};

TEST_F(GameStart, FreshInstallBuildsTheFreshRecordAndANewBoard) {
  GameManager& game = StartGame();
  const PlayerInfo& p = game.Player();
  EXPECT_EQ(p.energy, 50);
  EXPECT_TRUE(p.soundOn);
  EXPECT_TRUE(p.musicOn);
  EXPECT_TRUE(p.isOnLineGet);
  EXPECT_TRUE(p.firstLogin);
  EXPECT_EQ(p.freeDrawDateTime, 1);
  EXPECT_EQ(p.freeDrawOverTime, 43199);
  EXPECT_EQ(p.gameTimes, 1);
  EXPECT_EQ(p.lastSigninDate, kStart.AddDays(-1));
  EXPECT_EQ(p.lastRevertEnergyDate, kStart.AddSeconds(-899));
  // The countdown of a fresh record comes from the row for 0 cents.
  EXPECT_EQ(p.stepToGetExtraBonus, game.config.ExtraBonusConfigs[0].needTargetStep);

  int props = 0, fortune = 0, allMoney = 0;
  EXPECT_EQ(p.brickReward[0], 0);
  // Brick 0 is the start and stays empty, so the count covers bricks 1 to 27. Kinds 9 and 10 are
  // included in the total of 11 to 17.
  for (int b = 1; b < 28; ++b) {
    if (p.brickReward[b] != 0) ++props;
    if (p.brickReward[b] == 9) ++fortune;
    if (p.brickReward[b] == 10) ++allMoney;
  }
  EXPECT_GE(props, 11);
  EXPECT_LE(props, 17);
  EXPECT_EQ(fortune, 1);
  EXPECT_EQ(allMoney, 1);
  EXPECT_EQ(game.propByBrick.size(), static_cast<std::size_t>(props));
  EXPECT_TRUE(IsOpen(PanelType::Loading));
  EXPECT_NE(PanelManager::Instance->GetPanel(PanelType::Game), nullptr);
  auto& kv = world->Get<engine::KeyValueStore>();
  EXPECT_EQ(kv.GetString("game_player_step"), "0");
  EXPECT_EQ(kv.GetString("game_player_rotation_w"), "0");
}

TEST_F(GameStart, StateSurvivesARestart) {
  GameManager& game = StartGame();
  game.AddGold(120);
  game.AddCash(33);
  // The code is far above the 32-bit limit of about 2.1 billion, so saving it in a narrower type
  // would show here.
  game.SetFreeDrawMyRaffleCode(9876543210123LL);
  game.SetFreeDrawTitleNewLabel("Round 7");
  // Set only on the manager; finding 5 in the restarted record shows that the step is carried into
  // the save.
  game.currentStep = 5;
  const auto board = game.Player().brickReward;
  GameManager& again = Restart();
  EXPECT_EQ(again.GetGold(), 120);
  EXPECT_EQ(again.GetCash(), 33);
  EXPECT_EQ(again.Player().step, 5);
  EXPECT_EQ(again.currentStep, 5);
  EXPECT_EQ(again.Player().gameTimes, 2);
  EXPECT_EQ(again.Player().brickReward, board);
  ASSERT_EQ(again.GetFreeDrawMyRaffleCode().size(), 1u);
  EXPECT_EQ(again.GetFreeDrawMyRaffleCode()[0], 9876543210123LL);
  EXPECT_EQ(again.Player().freeDrawNewLabel, "Round 7");
}

}  // namespace
