/*
 * Drives the game manager's gold, cash and energy operations in a freshly started game and checks
 * the balances together with their side effects, such as the coin task counter, the effect's play
 * count and the notice shown on refusal. The tests call StartGame first and then write player
 * fields directly to reach a boundary. Time is moved by hand, through the world's clock or by
 * stepping frames, so energy refills give exact numbers.
 */
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "game/GameFixture.h"
#include "game/kestrel/core/KS_Manager.h"

namespace {

using gametest::GameFixture;

class Money : public GameFixture {};

TEST_F(Money, GoldChangesMoveTheCoinTaskAndRefuseOverspending) {
  GameManager& game = StartGame();
  // Zero is accepted but plays no effect; the 50 that follows plays it exactly once.
  EXPECT_TRUE(game.AddGold(0));
  EXPECT_EQ(game.GetTaskGetCoins(), 0);
  EXPECT_EQ(game.ps_effect1->PlayCount(), 0);

  EXPECT_TRUE(game.AddGold(50));
  EXPECT_EQ(game.GetTaskGetCoins(), 50);
  EXPECT_EQ(game.ps_effect1->PlayCount(), 1);
  EXPECT_TRUE(game.coinCollectIsGold);

  // Spending the whole balance is allowed, and the coin task follows it down: 50 - 50 = 0 for
  // both.
  EXPECT_TRUE(game.AddGold(-50));
  EXPECT_EQ(game.GetGold(), 0);
  EXPECT_EQ(game.GetTaskGetCoins(), 0);

  EXPECT_FALSE(game.AddGold(-1));
  EXPECT_EQ(game.notice, "You have not enough gold");
  EXPECT_TRUE(IsOpen(PanelType::Notice));
  EXPECT_EQ(game.GetGold(), 0);
  EXPECT_EQ(game.GetTaskGetCoins(), 0);

  // The variant without effect leaves the coin task alone.
  EXPECT_TRUE(game.AddGoldDontPlayEffect(30));
  EXPECT_EQ(game.GetGold(), 30);
  EXPECT_EQ(game.GetTaskGetCoins(), 0);
}

TEST_F(Money, CashOverspendingIsRefusedWithTheNotice) {
  GameManager& game = StartGame();
  EXPECT_FALSE(game.AddCash(-1));
  EXPECT_EQ(game.notice, "You have not enough cash");
  // A cash gain must leave coinCollectIsGold false, where a gold gain sets it true.
  EXPECT_TRUE(game.AddCash(25));
  EXPECT_FALSE(game.coinCollectIsGold);
  EXPECT_TRUE(game.AddCashDontPlayEffect(-25));
  EXPECT_EQ(game.GetCash(), 0);
}

TEST_F(Money, SumsPastTheInt32RangeAreClampedWithAnErrorLine) {
  GameManager& game = StartGame();
  // The sum passes the top by 5. The call still returns true and leaves the balance at INT_MAX.
  game.Player().gold = INT_MAX - 5;
  ExpectError("AddGold Error");
  ExpectError("coinsNum Error");
  EXPECT_TRUE(game.AddGold(10));
  EXPECT_EQ(game.GetGold(), INT_MAX);
  game.Player().cash = INT_MAX;
  ExpectError("AddCash Error");
  EXPECT_TRUE(game.AddCash(INT_MAX));
  EXPECT_EQ(game.GetCash(), INT_MAX);
  // A huge spend is refused, not wrapped round into a gain.
  game.Player().cash = 10;
  // The amount needs 64 bits: cut to 32 it would become INT_MAX - 4, a large gain.
  EXPECT_FALSE(game.AddCash(static_cast<int64_t>(INT_MIN) - 5));
  EXPECT_EQ(game.GetCash(), 10);
}

TEST_F(Money, EnergyIsSpentAndCapped) {
  GameManager& game = StartGame();
  game.Player().energy = 0;
  EXPECT_FALSE(game.ReduceEnergy(1));
  // A refused spend must not count towards totalWasteEnergy.
  EXPECT_EQ(game.Player().totalWasteEnergy, 0);
  game.Player().energy = 45;
  // 45 + 10 would be 55, so the cap of 50 applies.
  EXPECT_EQ(game.AddEnergy(10), 50);
  EXPECT_TRUE(game.ReduceEnergy(1));
  EXPECT_EQ(game.Player().totalWasteEnergy, 1);
  // Moving the clock makes the present differ from the earlier refill date, so the last check
  // shows that AddEnergyNatural stamps the current time.
  world->Clock().Advance(100);
  EXPECT_EQ(game.AddEnergyNatural(5), 50);
  EXPECT_EQ(game.Player().lastRevertEnergyDate, world->Clock().Now());
}

TEST_F(Money, OfflineEnergyCountsWholePeriodsAndToleratesAClockSetBack) {
  GameManager& game = StartGame();
  // One point is due per 900 s. The expected seconds equal 900 minus the remainder of away divided
  // by 900, with its sign kept: 1000 leaves 100 and gives 800, -899 gives 1799, -900 leaves 0 and
  // gives 900. A clock set back never takes energy away. The century row is about 3.15 billion
  // seconds, more than an int32 holds.
  struct Case {
    const char* name;
    double away;  // seconds since the refill reference
    int energy;
    int expectEnergy;
    int expectSeconds;
    // False where no whole period has passed: moving the reference then would lose the time
    // already waited.
    bool referenceMoves;
    double remainder;  // the reference ends this many seconds before now
  } cases[] = {
      {"half an hour", 1800, 10, 12, 900, true, 0},
      {"exactly one period", 900, 10, 11, 900, true, 0},
      {"one period and a bit", 1000, 10, 11, 800, true, 100},
      {"just short", 899, 10, 10, 1, false, 0},
      {"clock back 899 s", -899, 10, 10, 1799, false, 0},
      {"clock back 900 s", -900, 10, 10, 900, false, 0},
      {"capped", 900.0 * 40, 30, 50, 900, true, 0},
      {"a century away", 100.0 * 365 * 86400, 3, 50, 900, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::DateTime now = world->Clock().Now();
    const engine::DateTime reference = now.AddSeconds(-c.away);
    game.Player().lastRevertEnergyDate = reference;
    game.Player().energy = c.energy;
    int seconds = 0;
    EXPECT_EQ(game.GetOfflineEnergyAndNextRevertTime(seconds), c.expectEnergy);
    EXPECT_EQ(seconds, c.expectSeconds);
    if (c.referenceMoves)
      EXPECT_EQ(game.Player().lastRevertEnergyDate, now.AddSeconds(-c.remainder));
    else
      EXPECT_EQ(game.Player().lastRevertEnergyDate, reference);
  }
}

TEST_F(Money, EnergyEarnedInTheBackgroundIsCreditedOnResume) {
  GameManager& game = StartGame();
  Panel_Game& board =
      *PanelManager::Instance->GetPanel(PanelType::Game)->GetComponent<Panel_Game>();
  // Energy 40, the last refill just now and the board counting the full period from it.
  game.Player().energy = 40;
  game.Player().lastRevertEnergyDate = world->Clock().Now();
  board.secondsToNextEnergy = 900;
  // An hour in the background: no frames run meanwhile.
  world->Pause(true);
  // The clock moves between pause and resume, so the resume alone must credit 3600 / 900 = 4
  // points.
  world->Clock().Advance(3600);
  world->Pause(false);
  EXPECT_EQ(game.GetEnergy(), 44);
  EXPECT_EQ(board.secondsToNextEnergy, 900);
  // A quarter of an hour of play brings the fifth point.
  for (int i = 0; i < 900 * 4; ++i) world->Step(0.25);
  EXPECT_EQ(game.GetEnergy(), 45);
  // A relaunch at once finds nothing more due and nothing lost.
  const engine::DateTime now = world->Clock().Now();
  world->Quit();
  CheckErrors();
  // The new world starts at the instant the old one ended, so no period has passed and 45 must
  // come from the stored record.
  MakeWorld(now);
  EXPECT_EQ(StartGame().GetEnergy(), 45);
}

TEST_F(Money, TheKestrelForceGuideWaitsForTheFifthRoll) {
  GameManager& game = StartGame();
  // Four and five sit on either side of the threshold.
  game.Player().totalWasteEnergy = 4;
  game.CheckShowForceKSGuid();
  EXPECT_FALSE(KS_Manager::Instance->forceGuidPending);
  game.Player().totalWasteEnergy = 5;
  game.CheckShowForceKSGuid();
  EXPECT_TRUE(KS_Manager::Instance->forceGuidPending);
}

}  // namespace
