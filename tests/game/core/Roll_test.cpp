#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/io/KeyValueStore.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "game/GameFixture.h"
#include "game/core/DieFaces.h"
#include "game/core/SaveManager.h"

namespace {

using gametest::GameFixture;

class Roll : public GameFixture {
 protected:
  // Starts from a saved record with this board (kinds by brick) and the piece on `step`.
  GameManager& StartWith(std::initializer_list<std::pair<int, int>> kinds, int step, int cash = 0) {
    PlayerInfo p = PlayerInfo::Fresh(kStart, 8);
    for (auto [brick, kind] : kinds) p.brickReward[static_cast<std::size_t>(brick)] = kind;
    p.step = step;
    p.cash = cash;
    std::ofstream(SavePath(), std::ios::binary) << p.Serialize();
    return StartGame();
  }
  // Rolls and steps frames until the piece has settled (at most ten seconds).
  void RollAndSettle(std::vector<int> ints) {
    world->Rand().QueueInts(ints);
    Game().RollDice();
    for (int i = 0; i < 600 && Game().IsRoutineRunning("ThrowDice"); ++i) Frames(1);
    ASSERT_FALSE(Game().IsRoutineRunning("ThrowDice"));
  }
  // Empties the board in the record (props stay where they are; only kinds drive the draw).
  void ClearBoard() {
    std::fill(Game().Player().brickReward.begin(), Game().Player().brickReward.end(), 0);
  }
  engine::Vec3 PiecePos() { return Game().player_Trans->GetTransform().Position(); }
  engine::Vec3 PoseOf(int n) {
    engine::Vec3 p;
    engine::Quat q;
    GameManager::PoseForStep(n, Game().cornor_index, p, q);
    return p;
  }
  std::string Entry(const char* key) { return world->Get<engine::KeyValueStore>().GetString(key); }
};

TEST_F(Roll, GoldLandingCollectsThePropAndHandsOverTheReward) {
  GameManager& game = StartWith({{3, 3}, {10, 2}}, 0);
  ASSERT_EQ(game.propByBrick.count(3), 1u);
  // r = 100 falls in the gold segment [80, 280); the first gold candidate; throw row 0.
  RollAndSettle({100, 0, 0});
  EXPECT_EQ(game.currentStep, 3);
  EXPECT_EQ(PiecePos(), PoseOf(3));
  EXPECT_TRUE(game.Player().brickRewardGet[3]);
  EXPECT_FALSE(game.propByBrick[3]->ActiveSelf());
  EXPECT_EQ(game.nextRewardType, RewardType::Gold);
  EXPECT_EQ(game.nextRewardNum % 10, 0);
  EXPECT_FALSE(game.canRollDice);
  EXPECT_EQ(game.Player().totalStep, 3);
  EXPECT_EQ(Entry("game_player_step"), "3");
  WaitReal(0.35);
  EXPECT_TRUE(IsOpen(PanelType::Reward));
  EXPECT_FALSE(game.canRollDice);
}

TEST_F(Roll, TheDieIsThrownWithARowOfItsFaceAndThePieceJumps) {
  GameManager& game = StartWith({}, 0);
  ClearBoard();
  // An empty brick 4 ahead, then row 2 of face 4's throws.
  world->Rand().QueueInts({0, 3, 2});
  game.RollDice();
  ASSERT_TRUE(game.dice_Trans->ActiveSelf());
  const auto& row = GameManager::diceThrowTable[3][2];
  EXPECT_EQ(game.diceRigidbody->velocity, row.velocity);
  EXPECT_EQ(game.diceRigidbody->angularVelocity, row.angularVelocity);
  EXPECT_FALSE(game.playerAnimator->GetBool("Jump"));
  for (int i = 0; i < 600 && !game.playerAnimator->GetBool("Jump"); ++i) Frames(1);
  EXPECT_TRUE(game.playerAnimator->GetBool("Jump"));
  // Once it rests, the die shows the number drawn, whatever face the throw ended on.
  EXPECT_EQ(DieFaceUp(game.dice_Trans->GetTransform().Rotation()), 4);
  for (int i = 0; i < 600 && game.IsRoutineRunning("ThrowDice"); ++i) Frames(1);
  EXPECT_FALSE(game.playerAnimator->GetBool("Jump"));
  EXPECT_EQ(game.currentStep, 4);
}

TEST_F(Roll, PassingOverAPropDoesNotCollectIt) {
  GameManager& game = StartWith({{2, 3}}, 0);
  // Only empties and gold ahead: r = 0 is empty; candidates 1,3,4,5,6 -> index 1 is brick 3.
  RollAndSettle({0, 1, 0});
  EXPECT_EQ(game.currentStep, 3);
  EXPECT_FALSE(game.Player().brickRewardGet[2]);
  EXPECT_TRUE(game.propByBrick[2]->ActiveSelf());
  EXPECT_TRUE(game.canRollDice);
}

TEST_F(Roll, ASecondRollWhileOneRunsIsIgnored) {
  GameManager& game = StartWith({}, 0);
  ClearBoard();
  world->Rand().QueueInts({0, 2, 0});
  game.RollDice();
  const int total = game.Player().totalStep;
  game.RollDice();
  EXPECT_EQ(game.Player().totalStep, total);
  for (int i = 0; i < 600 && game.IsRoutineRunning("ThrowDice"); ++i) Frames(1);
  EXPECT_EQ(game.currentStep, 3);
  EXPECT_TRUE(game.canRollDice);
}

TEST_F(Roll, ALapEndsOnTheStartBrickWithBonusNewBoardAndNextBackground) {
  GameManager& game = StartWith({{5, 3}}, 25);
  game.Player().sceneIndex = 4;
  // From 25 the empties are the start, 26 and 27: r = 0, pick the start -> 3 bricks.
  RollAndSettle({0, 0, 0});
  EXPECT_EQ(game.currentStep, 0);
  EXPECT_EQ(PiecePos(), GameManager::startPos);
  EXPECT_EQ(Entry("game_player_step"), "28");
  EXPECT_EQ(game.Player().sceneIndex, 0);
  EXPECT_TRUE(IsOpen(PanelType::Reward));
  EXPECT_TRUE(game.nextRewardType == RewardType::ExtraBonusGold ||
              game.nextRewardType == RewardType::ExtraBonusCash);
  EXPECT_FALSE(game.Player().brickRewardGet[5]);
  EXPECT_TRUE(game.canRollDice);
}

TEST_F(Roll, TheFirstLapInCashModeAsksForARatingOnce) {
  GameManager& game = StartWith({}, 25);
  ClearBoard();
  game.SetShowExchange(true);
  RollAndSettle({0, 0, 0});
  EXPECT_TRUE(game.needRateUs);
  EXPECT_TRUE(game.Player().hasRateUs);
  game.needRateUs = false;
  PanelManager::Instance->ClosePanel(PanelType::Reward);
  game.currentStep = 25;
  ClearBoard();
  RollAndSettle({0, 0, 0});
  EXPECT_FALSE(game.needRateUs);
}

TEST_F(Roll, ManyLapsKeepThePieceExactlyOnTheRing) {
  GameManager& game = StartWith({}, 0);
  for (int roll = 0; roll < 30; ++roll) {
    ClearBoard();
    if (IsOpen(PanelType::Reward)) PanelManager::Instance->ClosePanel(PanelType::Reward);
    game.canRollDice = true;
    RollAndSettle({0, 0, 0});
    ASSERT_EQ(PiecePos(), PoseOf(game.currentStep)) << "after roll " << roll;
  }
}

TEST_F(Roll, AnEmptyLandingWithABonusDueOpensTheRewardPanelAndKeepsRollingBlocked) {
  GameManager& game = StartWith({}, 0);
  ClearBoard();
  game.canGetExtraBonus = true;
  RollAndSettle({0, 0, 0});
  EXPECT_TRUE(IsOpen(PanelType::Reward));
  EXPECT_FALSE(game.canGetExtraBonus);
  EXPECT_FALSE(game.canRollDice);
}

TEST_F(Roll, AJackpotLandingKeepsRollingBlockedUntilThePanelReleasesIt) {
  GameManager& game = StartWith({{2, 1}}, 0);
  // Total 80 + 300: r = 80 is the jackpot on brick 2.
  RollAndSettle({80, 0, 0});
  EXPECT_EQ(game.currentStep, 2);
  EXPECT_FALSE(game.canRollDice);
  const int total = game.Player().totalStep;
  game.RollDice();
  EXPECT_EQ(game.Player().totalStep, total);
  WaitReal(0.35);
  EXPECT_TRUE(IsOpen(PanelType::Jackpot));
  EXPECT_FALSE(game.canRollDice);
}

TEST_F(Roll, AllMoneyLapPaysOnceAndReturnsToTheAllMoneyBrick) {
  GameManager& game = StartWith({{2, 10}, {27, 3}}, 0);
  ASSERT_TRUE(game.propByBrick[27]->ActiveSelf());
  // Total 80 + 130: r = 100 is the all-money brick 2.
  RollAndSettle({100, 0, 0});
  ASSERT_TRUE(game.isAllMoney);
  EXPECT_EQ(game.currentStep, 0);
  EXPECT_EQ(game.allMoneyCashByBrick.size(), 27u);
  EXPECT_TRUE(game.canRollDice);

  // No roll may start during all-money mode.
  game.RollDice();
  EXPECT_FALSE(game.IsRoutineRunning("ThrowDice"));

  // Pausing now saves the all-money brick, where the piece belongs.
  world->Pause(true);
  world->Pause(false);
  std::ifstream in(SavePath(), std::ios::binary);
  PlayerInfo saved;
  ASSERT_TRUE(PlayerInfo::Deserialize(std::string(std::istreambuf_iterator<char>(in), {}), saved));
  EXPECT_EQ(saved.step, 2);

  const int cash = game.GetCash();
  game.OnDiceJumpAllMoneyBtn();
  Frames(3);
  game.OnDiceJumpAllMoneyBtn();  // a second press while the lap runs
  EXPECT_TRUE(game.IsAllMoneyLapRunning());
  for (int i = 0; i < 200 && game.IsAllMoneyLapRunning(); ++i) Frames(1);
  EXPECT_FALSE(game.IsAllMoneyLapRunning());
  EXPECT_EQ(game.GetCash(), cash + 54);
  EXPECT_FALSE(game.isAllMoney);
  EXPECT_EQ(game.currentStep, 2);
  EXPECT_EQ(PiecePos(), PoseOf(2));
  EXPECT_TRUE(game.allMoneyCashByBrick.empty());
  // The rest of the board is unchanged: brick 27 keeps its prop.
  EXPECT_FALSE(game.Player().brickRewardGet[27]);
  EXPECT_TRUE(game.propByBrick[27]->ActiveSelf());
  EXPECT_TRUE(game.specialBrickParent->ActiveSelf());
  Frames(60);
  EXPECT_EQ(game.GetCash(), cash + 54);
}

}  // namespace
