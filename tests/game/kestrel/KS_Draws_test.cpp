/*
 * Checks the reward draws and configuration getters of KS_Manager with hand-picked random numbers
 * instead of statistics. The fixture starts a game and swaps in a tiny configuration; a test then
 * sets the balance, the cash-out switch and the stored counts, queues the numbers the draw will
 * consume, and compares the result, the out parameters and the stored state. Numbers must be
 * queued in the order the draw asks for them. Leftover numbers and the per-kind slots map outlive
 * a single draw, so loops that change cases clear them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "game/GameFixture.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_UIManager.h"

namespace {

using Store = KS_SaveStore;
constexpr int kMinInt = std::numeric_limits<int>::min();
constexpr int kMaxInt = std::numeric_limits<int>::max();
using K = KS_SlotsRewardType;
using W = KS_WheelRewardType;

// Three cash stages (0 to 100, 101 to 500, above), every slots kind weighing 10, two scratch
// rows and two wheel segments: just enough rows to see each rule.
KS_Config SmallConfig() {
  KS_Config c;
  // The first entry bounds nothing: stage i ends at entry i + 1, inclusive, and the last stage is
  // open. Here 100 cents is stage 0, 101 is stage 1 and 501 is stage 2.
  c.KS_Dice_CashRange = {0, 100, 500};
  for (int s = 0; s < 3; ++s) {
    // Values grow with the stage so that a result reveals its row. The second field is the gift
    // step, 3, 4 or 5; the two equal rates of 1 split gold from cash; the last pair bounds the
    // cash amount, 10 to 15 in the first row.
    c.KS_Dice_ExtraBonusConfigs.push_back(
        {s, 3 + s, 1, 1, 150 * (s + 1), 100 * (s + 1), 15 * (s + 1), 10 * (s + 1)});
    c.KS_Dice_SpecialPropsConfigs.push_back({s, 300 + s, 200 + s, 30 + s, 20 + s, {1, 2}, {2, 3}});
    c.KS_Dice_JackpotConfigs.push_back({1, 1, 1, {500, 1000}, {5, 10}, {1.0f + s, 2, 3}});
  }
  // This order differs from the order of the draw's bands, where cash follows gold directly, so
  // the results don't depend on how the table is sorted.
  const K kinds[] = {K::Gold,   K::Diamond,    K::Cash, K::Gift, K::Cherry,
                     K::Orange, K::Watermalen, K::SSS,  K::Null, K::SS_Other};
  for (K k : kinds) c.KS_Slots_Configs.push_back({k, 10, {}, 0.5f, 1.5f, 1000});
  // The first column is the cash from which a row applies: a player with 1000 cents is paid from
  // the second row, 1 to 5 cents instead of 10 to 20.
  c.KS_Scratch_Configs = {{0, 2, 4, 10, 20, 0, 30, 70, 100, 200},
                          {1000, 5, 8, 1, 5, 5, 10, 90, 50, 60}};
  // The weights are 10 and 20. The last number is the cap, which for the cash segment is 1000
  // cents.
  c.KS_Wheel_Configs = {{W::Gold, 500, 10, 0, 0}, {W::Cash, 10, 20, 0, 1000}};
  c.KS_OnLine_Configs = {{K::Gold, 0, 60, 1}, {K::Gold, 0, 300, 2}};
  c.KS_DailyTask_Configs = {{K::Gold, 0, 1, 0}, {K::Gold, 0, 30, 1}};
  return c;
}

// Holds the shared setup and short helpers that put the player, the stored state and the random
// source into a known condition.
class KS_Draws : public gametest::GameFixture {
 protected:
  // StartGame has to come first, because the manager instance is read right after it. The small
  // configuration then replaces whatever the start loaded, and the slots map is emptied so that it
  // is filled from the new rows.
  void SetUp() override {
    StartGame();
    ks = KS_Manager::Instance;
    ASSERT_NE(ks, nullptr);
    ks->configAsset = SmallConfig();
    ks->slotsConfigByType.clear();
  }
  // Needs configAsset to hold a value, so tests that reset it must not call this.
  KS_Config& Config() { return *ks->configAsset; }
  // Returns the live row, so edits reach the next draw once slotsConfigByType has been cleared. An
  // unknown kind throws rather than handing back a row of another kind.
  KS_Slots_Config& SlotsRow(K kind) {
    for (auto& r : Config().KS_Slots_Configs)
      if (r.rewardType == kind) return r;
    throw std::logic_error("no row");
  }
  void SetCash(int cents) { Player().cash = cents; }
  void CashOut(bool on) { Player().showExchange = on; }
  // Queued numbers are consumed in call order, and one outside the range the draw asks for is
  // clamped into it: a queued 0 for an amount from 21 up gives 21.
  void Ints(std::vector<int> v) { world->Rand().QueueInts(v); }
  void Floats(std::vector<float> v) { world->Rand().QueueFloats(v); }
  std::deque<KS_UIManager::PopPanelRequest>& Queue() { return KS_UIManager::Instance->popRequests; }
  KS_Manager* ks = nullptr;
};

// Also covers the edges of the list: negative cash counts as the first stage, a single entry gives
// stage 0 for whatever amount, and an empty list gives -1.
TEST_F(KS_Draws, CashStagesIncludeTheirUpperThreshold) {
  struct Case {
    std::vector<int32_t> range;
    int cash;
    int stage;
  } cases[] = {
      {{0, 100, 500}, 0, 0},   {{0, 100, 500}, 100, 0},
      {{0, 100, 500}, 101, 1}, {{0, 100, 500}, 500, 1},
      {{0, 100, 500}, 501, 2}, {{0, 100, 500}, -5, 0},
      {{50}, 9999, 0},         {{}, 0, -1},
  };
  for (const Case& c : cases) {
    Config().KS_Dice_CashRange = c.range;
    SetCash(c.cash);
    EXPECT_EQ(ks->GetCashRangeIndex(), c.stage) << c.cash << " over " << c.range.size();
  }
}

// The three rates are 1 each, so the bands meet at 1 and 2, and a boundary belongs to the band
// above it. At 1.99 the draw is still gold, at 2.0 it is cash, and the very top, 3.0, stays cash.
TEST_F(KS_Draws, TheJackpotDrawsNothingGoldOrCashByItsRates) {
  struct Case {
    float r;
    int index;
    int amount;
    bool isGold;
    float multiple;
  } cases[] = {
      {0.5f, 0, 0, true, 0},  // the nothing band: gold, no amount, no multiple
      {1.0f, 1, 1000, true, 2}, {1.99f, 0, 500, true, 1},
      {2.0f, 1, 10, false, 2},  {3.0f, 0, 5, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    Floats({c.r});
    // One index is for the amount pool and one for the multiple pool. Index 1 in the gold band
    // gives 1000 and multiple 2.
    Ints({c.index, c.index});
    bool isGold = false;
    // Starts at a value the draw can't return, so the nothing band must really write its 0.
    float multiple = -1;
    EXPECT_EQ(ks->Random_DiceSlotsReward(isGold, multiple), c.amount);
    EXPECT_EQ(isGold, c.isGold);
    EXPECT_EQ(multiple, c.multiple);
    // The nothing band uses neither index; without this they would be taken by the next case.
    world->Rand().ClearQueued();
  }
  // The stage picks the row: above 500 cents the third row's multiples.
  SetCash(501);
  Floats({1.5f});
  Ints({0, 0});
  bool isGold = false;
  float multiple = 0;
  ks->Random_DiceSlotsReward(isGold, multiple);
  // The third row's pool starts at 1.0 + 2 = 3, while the first row's would give 1 for the same
  // index.
  EXPECT_EQ(multiple, 3);
}

TEST_F(KS_Draws, ForcedSlotsResultsComeFirstInTheirOrderAndOnlyWithCashOut) {
  struct Case {
    const char* what;
    std::vector<K> listing;  // kinds whose forced list holds the play total
    bool cashOut;
    K result;
  } cases[] = {
      {"gold before cash", {K::Cash, K::Gold}, true, K::Gold},
      {"cash before diamonds", {K::Diamond, K::Cash}, true, K::Cash},
      {"a fruit, whatever its cap", {K::Orange}, true, K::Orange},
      {"sevens are never paid", {K::SSS}, true, K::Null},
      {"the other symbol", {K::SS_Other, K::Null}, true, K::SS_Other},
      {"nothing forced without cash-out", {K::Orange}, false, K::Gold},
  };
  // Slots compare their forced lists with the stored total itself. The wheel differs: it forces
  // spin 5 while its stored total is still 4.
  Store::SetSlotsTotalPlayTimes(*world, 7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ks->configAsset = SmallConfig();
    // The total of 7 matches the second entry, so the whole list has to be searched, not just its
    // head.
    for (K k : c.listing) SlotsRow(k).rewardThisWhereIndex = {3, 7};
    // With no room under Orange's cap, getting Orange shows that a forced kind skips the cap
    // check.
    SlotsRow(K::Orange).maxCanGetValue = 0;
    ks->slotsConfigByType.clear();
    CashOut(c.cashOut);
    Ints({0});  // the weighted draw's number, when it comes to that: the gold band
    Floats({1.0f});
    int amount = -1;
    EXPECT_EQ(ks->Random_SlotsReward(1000, amount), c.result);
    world->Rand().ClearQueued();
  }
}

TEST_F(KS_Draws, SlotsAmountsAreSinglePrecisionProductsTruncatedTowardZero) {
  // 0.7f times 1000 is 700 in single precision (699.99998... in double).
  Ints({0});
  Floats({0.7f});
  int amount = 0;
  EXPECT_EQ(ks->Random_SlotsReward(1000, amount), K::Gold);
  EXPECT_EQ(amount, 700);
  Ints({0});
  Floats({1.2349f});
  ks->Random_SlotsReward(3000, amount);
  EXPECT_EQ(amount, 3704);  // 3704.7
  // Cash: a whole number of cents between the row's fractions times 100.
  SlotsRow(K::Cash).rewardPercentRangeMin = 0.05f;
  SlotsRow(K::Cash).rewardPercentRangeMax = 0.3f;
  ks->slotsConfigByType.clear();
  Ints({10, 29});  // the cash band, then the amount (clamped to 5 to 29)
  // The fractions become 5 and 30 cents with the upper end excluded, so 29 is the highest possible
  // amount. The 1000 passed in plays no part for cash.
  EXPECT_EQ(ks->Random_SlotsReward(1000, amount), K::Cash);
  EXPECT_EQ(amount, 29);
}

// With ten kinds of weight 10 the bands are gold 0 to 9, cash to 19, diamonds to 29, gifts to 39,
// the three fruits to 69, sevens to 79, nothing to 89 and the other symbol to 99. A blocked band
// passes on to later kinds: 10 with 1000 cents held becomes diamonds, and 35 with no gifts left
// becomes a fruit if cash-out is on.
TEST_F(KS_Draws, ACappedSlotsBandFallsToTheNextKindWhoseConditionsHold) {
  struct Case {
    const char* what;
    int r;
    int cash, diamonds, fruits, extraToday;
    bool cashOut;
    K result;
  } cases[] = {
      {"gold band", 9, 0, 0, 0, 30, false, K::Gold},
      {"cash band", 10, 999, 0, 0, 30, false, K::Cash},
      {"cash capped: diamonds", 10, 1000, 0, 0, 30, false, K::Diamond},
      {"cash and diamonds capped: nothing without gifts", 15, 1000, 1000, 0, 0, false, K::Null},
      {"gift band with gifts left", 35, 0, 0, 0, 1, false, K::Gift},
      {"gift band, none left today, fruits with cash-out", 35, 0, 0, 0, 0, true, K::Cherry},
      {"fruit band without cash-out", 45, 0, 0, 0, 30, false, K::Null},
      {"fruit band just under the cap", 45, 0, 0, 999, 30, true, K::Cherry},
      {"fruit band, fruits capped", 65, 0, 0, 1000, 30, true, K::Null},
      {"sevens band", 75, 0, 0, 0, 30, true, K::Null},
      {"null band", 89, 0, 0, 0, 30, true, K::Null},
      {"other band", 99, 0, 0, 0, 30, true, K::SS_Other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetCash(c.cash);
    Store().SetInt("KS_SlotsToken", c.diamonds);
    Store().SetInt("KS_SpecialTokenFruits", c.fruits);
    Store().SetInt("KS_TodayExtraTimes", c.extraToday);
    // The count belongs to a day, so it is stamped with the world's current date to be read as
    // today's.
    Store().SetString("KS_LastGetExtraDate", world->Clock().Now().ToStoredText());
    CashOut(c.cashOut);
    Ints({c.r, 1});
    Floats({1});
    int amount = -1;
    EXPECT_EQ(ks->Random_SlotsReward(1000, amount), c.result);
    // Sevens appear as the null kind here, so these two results cover each case that must leave no
    // positive amount.
    const bool pays = c.result != K::Null && c.result != K::SS_Other;
    EXPECT_EQ(amount > 0, pays);
    world->Rand().ClearQueued();
  }
}

// The code tells what was paid: -2 cash, -1 gold, -3 a seven. The card being scratched counts, so
// one stored scratch with a need of 2 pays cash and resets the count to 0. Without gifts left
// today the count just keeps rising, 5 to 6, and gold is paid.
TEST_F(KS_Draws, ScratchCardsPayCashAfterTheirCountAndOtherwiseGoldOrSevens) {
  struct Case {
    const char* what;
    int scratched, need, extraToday, cash, sevens;
    bool cashOut;
    std::vector<int> ints;
    int amount, code, scratchedAfter;
  } cases[] = {
      {"the count reached", 1, 2, 30, 0, 0, false, {15, 3}, 15, -2, 0},
      {"cash in the second band", 1, 2, 30, 1000, 0, false, {3, 6}, 3, -2, 0},
      {"no gifts left today", 5, 2, 0, 0, 0, false, {50, 150}, 150, -1, 6},
      {"still counting", 0, 2, 30, 0, 0, false, {0, 120}, 120, -1, 1},
      {"a seven with cash-out", 0, 3, 30, 0, 0, true, {29}, 1, -3, 1},
      {"gold at the sevens' edge", 0, 3, 30, 0, 0, true, {30, 100}, 100, -1, 1},
      {"second sevens band", 0, 3, 30, 0, 5, true, {9}, 1, -3, 1},
      // Damaged stored counts read as their setters would have stored them.
      {"a count to the prize of the lowest int", 1, kMinInt, 30, 0, 0, false, {15, 3}, 15, -2, 0},
      {"a negative count to the prize", 0, -1, 30, 0, 0, false, {0, 120}, 120, -1, 1},
      {"a count to the prize of the highest int",
       5,
       kMaxInt,
       30,
       0,
       0,
       false,
       {50, 150},
       150,
       -1,
       6},
      {"scratched the highest int", kMaxInt, 2, 30, 0, 0, false, {15, 3}, 15, -2, 0},
      {"scratched the lowest int", kMinInt, 2, 30, 0, 0, false, {0, 120}, 120, -1, 1},
      {"gifts today the lowest int", 5, 2, kMinInt, 0, 0, false, {50, 150}, 150, -1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store().SetInt("KS_ScratchTimes", c.scratched);
    // Written by raw key so that values outside the valid range reach the getters. A negative need
    // must not read as already met: with -1 the first card still only counts.
    Store().SetInt("KS_ScratchRewardCashNeedTime", c.need);
    Store().SetInt("KS_TodayExtraTimes", c.extraToday);
    Store().SetString("KS_LastGetExtraDate", world->Clock().Now().ToStoredText());
    Store().SetInt("KS_SpecialToken777", c.sevens);
    SetCash(c.cash);
    CashOut(c.cashOut);
    // For gold or sevens the first number picks the band and the second the gold amount. Below 30
    // is a seven only with cash-out; holding 5 sevens narrows that band to below 10.
    Ints(c.ints);
    // 7 is none of the result codes, so a draw that forgot to write it would show.
    int code = 7;
    EXPECT_EQ(ks->Random_ScratchCardReward(code), c.amount);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(Store::GetScratchTimes(*world), c.scratchedAfter);
    EXPECT_EQ(Store::GetScratchCardRewardNum(*world), c.amount);
    EXPECT_EQ(Store::GetScratchCardRewardIsGold(*world), c.code);
    if (c.code == -2) {
      // A cash prize also draws the next count to reach, which is the second queued number.
      EXPECT_EQ(Store::GetScratchRewardCashNeedTime(*world), c.ints[1]);
    }
    world->Rand().ClearQueued();
  }
}

// The segments' ranges include both ends, so 10 ends the gold range and begins the cash one; the
// earlier row takes it.
TEST_F(KS_Draws, TheWheelFavoursTheFirstRowOnASharedBoundaryAndHonoursItsForcedSpin) {
  struct Case {
    int r;
    int segment;
  } cases[] = {{0, 0}, {10, 0}, {11, 1}, {29, 1}};
  for (const Case& c : cases) {
    Ints({c.r});
    EXPECT_EQ(ks->Random_WheelReward(), c.segment) << c.r;
  }
  // Spin 5 is forced onto the cash segment, cap or not.
  Config().KS_Wheel_Configs[1].rewardThisWhereIndex = 5;
  SetCash(5000);
  Store::SetWheelTotalPlayTimes(*world, 4);
  // Nothing is queued here: four stored spins make this the fifth, which is decided before weights
  // or the cap of 1000 are looked at.
  EXPECT_EQ(ks->Random_WheelReward(), 1);
  // At its cap the cash segment has no range: everything lands on the first.
  Store::SetWheelTotalPlayTimes(*world, 5);
  Ints({10});
  EXPECT_EQ(ks->Random_WheelReward(), 0);
  EXPECT_FALSE(ks->wheelRanges[1]);
  // No eligible segment at all.
  Config().KS_Wheel_Configs[0].rewardType = W::Amazon;
  ExpectError("Random KS_Wheel Reward Error : no reward random.");
  EXPECT_EQ(ks->Random_WheelReward(), -1);
}

TEST_F(KS_Draws, DiceRewardsFillTheRequestAndQueueTheirPopUp) {
  Queue().clear();
  ks->RewardPanelType = KS_RewardPanelType::FreeClaim;
  Floats({1.5f});  // past the gold rate of 1: cash
  Ints({12});
  // An extra reward has a fixed multiple of 1 and leaves the claim type alone, unlike the gold
  // draw below, which sets both.
  ks->Random_DiceOrExtraReward(KS_DiceRewardType::Extra);
  EXPECT_EQ(ks->RewardType, KS_RewardType::Cash);
  EXPECT_EQ(ks->RewardNum, 12);
  EXPECT_EQ(ks->RewardMutiple, 1);
  EXPECT_EQ(ks->RewardPanelType, KS_RewardPanelType::FreeClaim);  // left as it was
  ASSERT_EQ(Queue().size(), 1u);
  EXPECT_EQ(Queue().back().kind, KS_PopPanelType::GiftPanel);

  Ints({250, 1});  // the amount first, then the multiple
  ks->Random_DiceOrExtraReward(KS_DiceRewardType::Gold);
  EXPECT_EQ(ks->RewardType, KS_RewardType::Gold);
  EXPECT_EQ(ks->RewardNum, 250);
  EXPECT_EQ(ks->RewardMutiple, 2);
  EXPECT_EQ(ks->RewardPanelType, KS_RewardPanelType::AdRandom);
  EXPECT_EQ(Queue().back().kind, KS_PopPanelType::MostRewardPanel);

  SetCash(200);  // the second stage's row
  // Both zeros take the lowest choice: the amount is clamped up to the second row's minimum, 20 +
  // 1 = 21, and the first entry of the cash multiples is 2.
  Ints({0, 0});
  ks->Random_DiceOrExtraReward(KS_DiceRewardType::Cash);
  EXPECT_EQ(ks->RewardType, KS_RewardType::Cash);
  EXPECT_EQ(ks->RewardNum, 21);
  EXPECT_EQ(ks->RewardMutiple, 2);
  EXPECT_EQ(Queue().back().kind, KS_PopPanelType::CashRewardPanel);

  const std::size_t queued = Queue().size();
  // These kinds have no draw here and must not queue a pop-up.
  for (KS_DiceRewardType other : {KS_DiceRewardType::ExtraCash, KS_DiceRewardType::SignGold})
    ks->Random_DiceOrExtraReward(other);
  EXPECT_EQ(Queue().size(), queued);
}

TEST_F(KS_Draws, ConfigurationGettersReadTheirRows) {
  Config().KS_Dice_BricksConfigs = {{KS_DiceBrickType::Gold, 1, 3, 10, 0},
                                    {KS_DiceBrickType::Cash, 2, 4, 20, 50},
                                    {KS_DiceBrickType::Gold, 9, 9, 99, 0}};
  ExpectError("Get KS_DicBrickConfig Error : config repeat bricktype.");
  auto bricks = ks->Get_Config_DiceBrick();
  ASSERT_EQ(bricks.size(), 2u);
  EXPECT_EQ(bricks[KS_DiceBrickType::Gold].weight, 10);  // the first row of a kind wins

  // Without cash-out the Amazon segment is presented as 500 gold, not with its own amount of 1;
  // the row itself is unchanged, as the second read shows.
  Config().KS_Wheel_Configs = {{W::Amazon, 1, 1, 0, 9}, {W::Cash, 10, 1, 0, 9}};
  std::vector<int> amounts;
  EXPECT_EQ(ks->Get_Config_WheelReward(amounts), (std::vector<W>{W::Gold, W::Cash}));
  EXPECT_EQ(amounts, (std::vector<int>{500, 10}));
  CashOut(true);
  EXPECT_EQ(ks->Get_Config_WheelReward(amounts), (std::vector<W>{W::Amazon, W::Cash}));
  EXPECT_EQ(amounts, (std::vector<int>{1, 10}));

  // Indexes outside the two rows, on either side, fall back to the first row, giving the same
  // answer as index 0.
  for (int index : {-1, 0, 2, 99}) {
    EXPECT_EQ(ks->Get_Config_NextOnLineTime(index), 60) << index;
    EXPECT_EQ(ks->Get_Config_MaxDialyTaskNum(index), 1) << index;
  }
  EXPECT_EQ(ks->Get_Config_NextOnLineTime(1), 300);
  EXPECT_EQ(ks->Get_Config_MaxDialyTaskNum(1), 30);
  SetCash(600);
  EXPECT_EQ(ks->Get_Config_NextGiftStep(), 5);
}

// Out parameters start at values that differ from the expected ones, so each check proves that the
// failing path writes them.
TEST_F(KS_Draws, EmptyTablesGiveEachDrawsEmptyResultWithOneLineNamingIt) {
  struct Case {
    const char* line;
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {"Random KS_DiceSlotsReward Error : config KS_Dice_JackpotConfigs has no row.",
       [&] {
         bool isGold = false;
         float multiple = 5;
         EXPECT_EQ(ks->Random_DiceSlotsReward(isGold, multiple), 0);
         EXPECT_TRUE(isGold);
         EXPECT_EQ(multiple, 0);
       }},
      {"Random KS_SlotsReward Error : config has no row for Gold.",
       [&] {
         int amount = 5;
         EXPECT_EQ(ks->Random_SlotsReward(1000, amount), K::Null);
         EXPECT_EQ(amount, 0);
       }},
      {"Random ScratchReward Error : cash is out of range.",
       [&] {
         int code = 5;
         EXPECT_EQ(ks->Random_ScratchCardReward(code), 1);
         EXPECT_EQ(code, 0);
       }},
      {"Random KS_Wheel Reward Error : no reward random.",
       [&] { EXPECT_EQ(ks->Random_WheelReward(), -1); }},
      {"Random KS_DiceReward Error : config KS_Dice_ExtraBonusConfigs has no row.",
       [&] { ks->Random_DiceOrExtraReward(KS_DiceRewardType::Extra); }},
      {"Random KS_DiceReward Error : config KS_Dice_SpecialPropsConfigs has no row.",
       [&] { ks->Random_DiceOrExtraReward(KS_DiceRewardType::Cash); }},
      {"Get KS_NextGiftStep Error",
       [&] { EXPECT_EQ(ks->Get_Config_NextGiftStep(), KS_Manager::kFallbackGiftStep); }},
      {"Get KS_NextOnLineTime Error",
       [&] { EXPECT_EQ(ks->Get_Config_NextOnLineTime(2), KS_Manager::kFallbackOnLineSeconds); }},
      {"Get KS_MaxDialyTaskNum Error",
       [&] { EXPECT_EQ(ks->Get_Config_MaxDialyTaskNum(2), KS_Manager::kFallbackTaskTarget); }},
  };
  // Without any asset at all, and with one whose lists are all empty.
  for (bool asset : {false, true}) {
    // A missing asset and an asset with empty lists must behave alike, down to the same message.
    if (asset)
      ks->configAsset = KS_Config{};
    else
      ks->configAsset.reset();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.line);
      ExpectError(c.line);
      // Otherwise the slots draw could find rows kept from an earlier configuration and not report
      // the missing one.
      ks->slotsConfigByType.clear();
      Queue().clear();
      const auto& lines = world->GetLog().Lines();
      const std::size_t before = lines.size();
      c.check();
      // Exactly one new line: a draw that fails must neither stay silent nor report the same
      // problem twice.
      ASSERT_EQ(lines.size(), before + 1);
      // Finding the text at position 0 makes this a prefix test, so the message may go on with
      // further details.
      EXPECT_EQ(lines.back().text.rfind(c.line, 0), 0u) << lines.back().text;
      EXPECT_TRUE(Queue().empty());
    }
  }
  // The list starts non-empty to show that the getter clears it instead of appending.
  std::vector<int> amounts{1};
  EXPECT_TRUE(ks->Get_Config_WheelReward(amounts).empty());
  EXPECT_TRUE(amounts.empty());
  EXPECT_TRUE(ks->Get_Config_DiceBrick().empty());
}

// A stage past the end of a list uses the last row. With two bonus rows, stage 2 reads the second,
// whose gift step is 3 + 1 = 4.
TEST_F(KS_Draws, ShortStageListsUseTheirLastRowAndEmptyPoolsDrawNothing) {
  Config().KS_Dice_JackpotConfigs.resize(1);
  Config().KS_Dice_ExtraBonusConfigs.resize(2);
  SetCash(9999);  // stage 2
  EXPECT_EQ(ks->Get_Config_NextGiftStep(), 4);
  bool isGold = false;
  float multiple = 0;
  Floats({2.5f});
  // The amount's index comes first: entry 1 of the cash pool is 10, and entry 2 of the multiples
  // is 3.
  Ints({1, 2});
  EXPECT_EQ(ks->Random_DiceSlotsReward(isGold, multiple), 10);
  EXPECT_EQ(multiple, 3);

  Config().KS_Dice_JackpotConfigs[0].mutiplePool.clear();
  ExpectError("Random KS_DiceSlotsReward Error : config KS_Dice_JackpotConfigs has an empty pool.");
  // One empty pool is enough to call off the draw, which then gives the same result as the nothing
  // band.
  EXPECT_EQ(ks->Random_DiceSlotsReward(isGold, multiple), 0);
  EXPECT_TRUE(isGold);
  // This list still has all three rows, so the third one is in use at 9999 cents and is the one to
  // empty.
  Config().KS_Dice_SpecialPropsConfigs[2].goldMutiple.clear();
  ExpectError("Random KS_DiceReward Error : config KS_Dice_SpecialPropsConfigs has an empty");
  Queue().clear();
  ks->Random_DiceOrExtraReward(KS_DiceRewardType::Gold);
  EXPECT_TRUE(Queue().empty());
}

TEST_F(KS_Draws, AMissingAssetIsReportedAtLoadAndLeavesNoConfiguration) {
  world->Get<engine::Resources>().SetRoot(dataPath);
  ExpectError("Load KS_Config Error : the asset \"KS_ConfigAssets/KS_Dice_Config\" is missing");
  // The small configuration from SetUp is still in place at this point; a failed load has to drop
  // it rather than carry on with the old rows.
  ks->LoadConfig();
  EXPECT_FALSE(ks->configAsset);
}

}  // namespace
