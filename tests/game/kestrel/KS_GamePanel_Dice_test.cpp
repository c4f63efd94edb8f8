#include "game/kestrel/games/KS_GamePanel_Dice.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/kestrel/KS_StandIn.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/games/KS_DiceTemplates.h"

namespace {

using Store = KS_SaveStore;
using B = KS_DiceBrickType;
using Dice = KS_GamePanel_Dice;
using P = KS_PopPanelType;

constexpr int C = static_cast<int>(B::Cash), G = static_cast<int>(B::Gold),
              S = static_cast<int>(B::Slots), T = static_cast<int>(B::Scratch),
              A = static_cast<int>(B::Amazon), E = static_cast<int>(B::Empty);

// The shipped brick table: Cash 30 (cap 9800 cents), Gold 30, Slots 10, Scratch 10, Amazon 5
// (cap 90 cards), Empty 15.
Dice::BrickConfigs Bricks() {
  Dice::BrickConfigs b;
  b[B::Cash] = {B::Cash, 4, 7, 30, 9800};
  b[B::Gold] = {B::Gold, 5, 9, 30, 0};
  b[B::Slots] = {B::Slots, 2, 4, 10, 0};
  b[B::Scratch] = {B::Scratch, 2, 4, 10, 0};
  b[B::Amazon] = {B::Amazon, 1, 3, 5, 90};
  b[B::Empty] = {B::Empty, 0, 0, 15, 0};
  return b;
}

KS_Config DiceConfig() {
  KS_Config c;
  c.KS_Dice_CashRange = {0, 300};
  c.KS_Dice_ExtraBonusConfigs = {{0, 3, 0.4f, 0.6f, 500, 200, 50, 20}};
  c.KS_Dice_SpecialPropsConfigs = {{0, 300, 200, 30, 20, {1, 2}, {2, 3}}};
  for (const auto& [kind, row] : Bricks()) c.KS_Dice_BricksConfigs.push_back(row);
  return c;
}

// Bricks 1..25 of one kind, the start brick Empty, with `at` overriding single bricks.
std::vector<int> Layout(int fill, std::map<int, int> at = {}) {
  std::vector<int> l(Dice::kBricks, fill);
  l[0] = E;
  for (const auto& [i, kind] : at) l[static_cast<std::size_t>(i)] = kind;
  return l;
}

TEST(KS_DiceRules, TimeToMidnightWritesTwoDigitsPerField) {
  EXPECT_EQ(Dice::TimeToMidnight(22, 10, 5), "01:49:54");
  EXPECT_EQ(Dice::TimeToMidnight(0, 0, 0), "23:59:59");
  EXPECT_EQ(Dice::TimeToMidnight(23, 59, 59), "00:00:00");
  EXPECT_EQ(Dice::RollNumText(7), "7 / 20");
  EXPECT_EQ(Dice::GiftStepText(3), "Next in <color=#7CFFBB>3</color> rolls");
}

class KS_DicePickTest : public testsupport::WorldFixture {};

TEST_F(KS_DicePickTest, TheWindowWeighsEachKindOnceAndHonoursTheCaps) {
  struct Case {
    const char* name;
    std::vector<int> layout;
    int current;
    int cash, amazon;
    std::vector<int> draws;  // the weighted draw, then the brick among the winner's
    int steps;
    B kind;
  } cases[] = {
      // On brick 19 the window is 20..25; the start brick (7 steps away) is not in it.
      {"brick 19, last of six", Layout(E), 19, 0, 0, {0, 5}, 6, B::Empty},
      // On brick 20 the start brick leads the window at 6 steps.
      {"brick 20, start brick first", Layout(E), 20, 0, 0, {0, 0}, 6, B::Empty},
      {"brick 20, nearest after it", Layout(E), 20, 0, 0, {0, 1}, 1, B::Empty},
      {"brick 25, only the start brick", Layout(G), 25, 0, 0, {0, 0}, 1, B::Empty},
      // Gold [0,30) then Slots [30,40): two gold bricks weigh 30, not 60.
      {"two golds weigh once: top of range is slots",
       Layout(C, {{1, G}, {2, S}, {3, G}}),
       0,
       9800,
       0,
       {39, 0},
       2,
       B::Slots},
      {"two golds weigh once: second gold",
       Layout(C, {{1, G}, {2, S}, {3, G}}),
       0,
       9800,
       0,
       {29, 1},
       3,
       B::Gold},
      // Cash below its cap is first in the window and takes [0,30).
      {"cash below cap", Layout(C, {{6, G}}), 0, 9799, 0, {0, 0}, 1, B::Cash},
      {"cash at cap never lands", Layout(C, {{6, G}}), 0, 9800, 0, {0, 0}, 6, B::Gold},
      {"cards at cap never land", Layout(A, {{4, T}}), 3, 0, 90, {0, 0}, 1, B::Scratch},
      {"cards below cap", Layout(A, {{4, T}}), 3, 0, 89, {10, 1}, 3, B::Amazon},
  };
  const Dice::BrickConfigs bricks = Bricks();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world->Rand().QueueInts(c.draws);
    const Dice::Pick pick = Dice::PickSteps(c.layout, c.current, bricks, c.cash, c.amazon,
                                            world->Rand(), world->GetLog());
    EXPECT_EQ(pick.steps, c.steps);
    EXPECT_EQ(pick.kind, c.kind);
    EXPECT_EQ(world->Rand().QueuedInts(), 0u);
  }
}

TEST_F(KS_DicePickTest, WhenNothingAheadCanPayTheDieLandsOnAnyBrickAsAnEmptyOne) {
  const Dice::BrickConfigs bricks = Bricks();
  struct Case {
    const char* name;
    std::vector<int> layout;
    int current;
    int cash, amazon;
    int draw;  // the one draw: a brick of the window, nearest first
    int steps;
  } cases[] = {
      {"cash at its cap all round", Layout(C), 4, 9800, 0, 2, 3},
      {"cash and cards at their caps", Layout(C, {{7, A}, {8, A}}), 4, 9800, 90, 5, 6},
      {"the nearest capped brick", Layout(A), 0, 0, 90, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world->Rand().QueueInts({c.draw});
    const Dice::Pick pick = Dice::PickSteps(c.layout, c.current, bricks, c.cash, c.amazon,
                                            world->Rand(), world->GetLog());
    EXPECT_EQ(pick.steps, c.steps);
    EXPECT_EQ(pick.kind, B::Empty);
    EXPECT_EQ(world->Rand().QueuedInts(), 0u);
  }
  EXPECT_EQ(world->GetLog().Count(engine::LogLevel::Error), 0u);
}

TEST_F(KS_DicePickTest, AMissingRowWeighsNothing) {
  ExpectError("Random KS_DiceStep Error : config has no row for brick Slots.");
  // Without a Slots row the slots brick ahead weighs 0: only the gold brick can win.
  Dice::BrickConfigs noSlots = Bricks();
  noSlots.erase(B::Slots);
  for (int r : {0, 29}) {
    world->Rand().QueueInts({r, 0});
    const Dice::Pick pick =
        Dice::PickSteps(Layout(S, {{5, G}}), 0, noSlots, 0, 0, world->Rand(), world->GetLog());
    EXPECT_EQ(pick.steps, 5) << r;
    EXPECT_EQ(pick.kind, B::Gold);
  }
}

class KS_DiceLayoutTest : public testsupport::WorldFixture {};

TEST_F(KS_DiceLayoutTest, CountsComeFromTheRowsAndTheStartBrickStaysEmpty) {
  const Dice::BrickConfigs bricks = Bricks();
  for (bool cashOut : {false, true}) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(std::to_string(seed) + (cashOut ? " cash-out" : ""));
      world->Rand().Seed(seed);
      const std::vector<int> l = Dice::DrawLayout(bricks, cashOut, world->Rand(), world->GetLog());
      ASSERT_EQ(l.size(), 26u);
      EXPECT_EQ(l[0], E);
      std::map<int, int> count;
      for (int k : l) ++count[k];
      for (B kind : {B::Gold, B::Cash, B::Slots, B::Scratch}) {
        const auto& row = bricks.at(kind);
        const int n = count[static_cast<int>(kind)];
        EXPECT_GE(n, row.minRandomNum) << KS_Name(kind);
        EXPECT_LT(n, row.maxRandomNum) << KS_Name(kind);
      }
      if (cashOut) {
        EXPECT_GE(count[A], 1);
        EXPECT_LT(count[A], 3);
      } else {
        EXPECT_EQ(count[A], 0);
      }
    }
  }
}

TEST_F(KS_DiceLayoutTest, AMissingRowPlacesNoneAndAFullBoardStopsPlacing) {
  ExpectError("Build KS_DiceBrickLayout Error : config has no row for brick Cash.");
  ExpectError("Build KS_DiceBrickLayout Error : no brick left for Slots.");
  Dice::BrickConfigs bricks = Bricks();
  bricks.erase(B::Cash);
  bricks[B::Gold].minRandomNum = 24;
  bricks[B::Gold].maxRandomNum = 25;  // 24 gold bricks, one more slots brick fits
  const std::vector<int> l = Dice::DrawLayout(bricks, false, world->Rand(), world->GetLog());
  std::map<int, int> count;
  for (int k : l) ++count[k];
  EXPECT_EQ(l[0], E);
  EXPECT_EQ(count[G], 24);
  EXPECT_EQ(count[C], 0);
  EXPECT_EQ(count[S], 1);
  EXPECT_EQ(count[T], 0);
  EXPECT_EQ(count[E], 1);
}

// ------------------------------------------------------------------------------ the panel

class KS_DicePanelTest : public gametest::GameFixture {
 protected:
  void SetUp() override {
    StartGame();
    ks = KS_Manager::Instance;
    ui = KS_UIManager::Instance;
    ASSERT_TRUE(ks && ui);
    ks->configAsset = DiceConfig();
    KS_DiceTemplates::Register(*world);
    // The pop-ups the board opens are built elsewhere: stand-ins show and hide at once.
    for (P kind : {P::DiceSlotsPanel, P::BuyDiceEnergy, P::Rateus, P::MostRewardPanel,
                   P::CashRewardPanel, P::GiftPanel}) {
      world->RegisterTemplate(KS_UIManager::panelPaths.at(static_cast<int>(kind)),
                              [](engine::World& w, engine::Object* parent) {
                                engine::Object* o = w.CreateObject("StandIn", parent);
                                o->AddComponent<engine::CanvasGroup>();
                                o->AddComponent<kstest::InstantStandIn>();
                                return o;
                              });
    }
  }
  // Closes every pop-up the last roll opened.
  void CloseAll() {
    ui->popRequests.clear();
    while (!ui->openPopPanels.empty()) ui->ClosePopPanel(ui->openPopPanels.back());
  }
  Dice& Open() {
    EXPECT_TRUE(ui->ShowGamePanel(KS_GamePanelType::DicePanel));
    Frames(2);
    auto* dice = dynamic_cast<Dice*>(ui->Get_UIPanel(1));
    EXPECT_NE(dice, nullptr);
    return *dice;
  }
  // Puts the piece on `step` with `layout` on the board.
  void Board(Dice& d, int step, std::vector<int> layout) {
    Store::SetDiceStep(*world, step);
    d.brickLayout = std::move(layout);
  }
  // Taps roll and waits out the die and the hops.
  void Roll(Dice& d, std::vector<int> draws = {}) {
    world->Rand().QueueInts(draws);
    d.OnRollClick();
    WaitReal(0.6 + 0.25 * d.rollSteps + 0.2);
  }
  std::vector<P> Queued() const {
    std::vector<P> kinds;
    for (const auto& r : ui->popRequests)
      if (r.show) kinds.push_back(r.kind);
    for (P k : ui->openPopPanels) kinds.push_back(k);
    return kinds;
  }
  engine::KeyValueStore& Kv() { return world->Get<engine::KeyValueStore>(); }
  KS_Manager* ks = nullptr;
  KS_UIManager* ui = nullptr;
};

TEST_F(KS_DicePanelTest, ARollSpendsOneEnergyMovesThePieceAndFreesTheBoardOnLanding) {
  Store::SetDiceRewardEveryBrick(*world, Layout(E, {{3, G}}));
  Dice& d = Open();
  EXPECT_EQ(d.brickLayout, Layout(E, {{3, G}}));
  EXPECT_EQ(d.img_Bricks[3]->sprite, d.brickSprites[G]);
  ks->hasGift = false;
  world->Rand().QueueInts({0, 2});  // Empty wins [0,15); the third empty brick ahead: 4 steps
  d.OnRollClick();
  EXPECT_EQ(ks->Get_Save_DiceLife(), 19);
  EXPECT_EQ(ks->Get_Save_DiceTotalTimes(), 1);
  EXPECT_FALSE(ks->canChangeGame);
  EXPECT_EQ(d.rollSteps, 4);
  ASSERT_TRUE(d.diceAnimator);
  EXPECT_TRUE(d.diceAnimator->GetBool(Dice::kRollStart));
  // A second tap during the roll changes nothing.
  d.OnRollClick();
  EXPECT_EQ(ks->Get_Save_DiceLife(), 19);
  WaitReal(0.7);  // the die
  EXPECT_FALSE(d.diceAnimator->Enabled());
  EXPECT_EQ(d.img_Dice->sprite, d.diceFaceSprites[3]);
  EXPECT_EQ(Store::GetDiceStep(*world), 0);  // saved only when the move ends
  WaitReal(1.1);
  EXPECT_EQ(Store::GetDiceStep(*world), 4);
  EXPECT_TRUE(ks->canChangeGame);
  EXPECT_EQ(d.trans_CurrentStep->GetTransform().LocalPosition().x,
            d.img_Bricks[4]->GetTransform().LocalPosition().x);
  // Passed bricks show the old-brick picture, those ahead their kind.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(d.img_Bricks[i]->sprite, d.oldBrickSprite) << i;
  EXPECT_EQ(d.img_Bricks[5]->sprite, d.brickSprites[E]);
  EXPECT_TRUE(Queued().empty());
}

TEST_F(KS_DicePanelTest, EachLandingKindOpensItsReward) {
  struct Case {
    int kind;
    bool gift;
    std::vector<P> pops;
    KS_RewardType reward;  // a gift is drawn as gold here
    KS_RewardPanelType claim;
  } cases[] = {
      {C, false, {P::CashRewardPanel}, KS_RewardType::Cash, KS_RewardPanelType::AdRandom},
      {G, false, {P::MostRewardPanel}, KS_RewardType::Gold, KS_RewardPanelType::AdRandom},
      {S, false, {P::DiceSlotsPanel}, KS_RewardType::Gold, KS_RewardPanelType::AdClaim},
      {T, false, {P::MostRewardPanel}, KS_RewardType::ScratchTicket, KS_RewardPanelType::AdDouble},
      {A, false, {P::MostRewardPanel}, KS_RewardType::Amazon, KS_RewardPanelType::AdClaim},
      {E, true, {P::GiftPanel}, KS_RewardType::Gold, KS_RewardPanelType::AdClaim},
      {E, false, {}, KS_RewardType::Gold, KS_RewardPanelType::AdClaim},
  };
  Dice& d = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(KS_Name(static_cast<B>(c.kind)) + (c.gift ? " with a gift due" : ""));
    CloseAll();
    Store::SetDiceNextGiftTime(*world, 10);
    ks->RewardType = KS_RewardType::Gold;
    ks->RewardPanelType = KS_RewardPanelType::AdClaim;
    ks->hasGift = c.gift;
    Board(d, 0, Layout(c.kind));
    if (c.gift) world->Rand().QueueFloats({0.1f});
    // The pick's two draws, then the reward draw's when there is one (a gift draws gold).
    Roll(d, {0, 0});
    EXPECT_EQ(Store::GetDiceStep(*world), 1);
    EXPECT_EQ(Queued(), c.pops);
    EXPECT_EQ(ks->RewardType, c.reward);
    EXPECT_EQ(ks->RewardPanelType, c.claim);
    EXPECT_FALSE(ks->hasGift);
    EXPECT_TRUE(ks->canChangeGame);
  }
}

TEST_F(KS_DicePanelTest, AtTheCapsEveryRollStillMovesThePieceAndPaysNothing) {
  struct Case {
    const char* name;
    int fill;
    int cents, cards;
  } cases[] = {
      {"cash at its cap", C, 9800, 0},
      {"gift cards at their cap", A, 0, 90},
  };
  Dice& d = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloseAll();
    Player().cash = c.cents;
    Store::SetDiceToken(*world, c.cards);
    Store::SetDiceLife(*world, 20);
    Store::SetDiceNextGiftTime(*world, 10);  // no gift falls due on the way
    ks->hasGift = false;
    Board(d, 0, Layout(c.fill));
    // Four rolls of six (the last brick of each window) round to the last brick, then the
    // start brick ends the lap and the board is drawn afresh.
    for (int roll = 1; roll <= 4; ++roll) {
      Roll(d, {5});
      EXPECT_EQ(Store::GetDiceStep(*world), 6 * roll) << roll;
      EXPECT_TRUE(Queued().empty()) << roll;
      EXPECT_TRUE(ks->canChangeGame);
    }
    EXPECT_EQ(ks->Get_Save_DiceLife(), 16);
    EXPECT_EQ(ks->Get_Save_Cash(), c.cents);
    EXPECT_EQ(ks->Get_Save_Amazon(), c.cards);
    Roll(d, {0, 0});  // on brick 24 the start brick leads the window and counts as empty
    EXPECT_EQ(Store::GetDiceStep(*world), 0);
    EXPECT_NE(d.brickLayout, Layout(c.fill));
  }
}

TEST_F(KS_DicePanelTest, WithoutEnergyTheRollOpensTheEnergyPopUp) {
  Dice& d = Open();
  Store::SetDiceLife(*world, 0);
  d.OnRollClick();
  EXPECT_EQ(Queued(), std::vector<P>{P::BuyDiceEnergy});
  EXPECT_EQ(ks->Get_Save_DiceTotalTimes(), 0);
  EXPECT_TRUE(ks->canChangeGame);
}

TEST_F(KS_DicePanelTest, ALapRedrawsTheBoardAdvancesTheBackgroundAndOpensAGift) {
  Dice& d = Open();
  ASSERT_TRUE(d.img_Bg && d.img_Bg->sprite);
  EXPECT_EQ(d.img_Bg->sprite->name, "KS_GamePanel_BG/KS_GamePanel_BG0");
  Board(d, 25, Layout(G));
  Roll(d, {0, 0});
  EXPECT_EQ(Store::GetDiceStep(*world), 0);
  EXPECT_EQ(Store::GetCurrentBgIndex(*world), 1);
  EXPECT_EQ(d.img_Bg->sprite->name, "KS_GamePanel_BG/KS_GamePanel_BG1");  // shown at once
  EXPECT_EQ(Store::GetDiceRewardEveryBrick(*world), d.brickLayout);
  EXPECT_NE(d.brickLayout, Layout(G));
  for (int i = 1; i < Dice::kBricks; ++i)
    EXPECT_EQ(d.img_Bricks[i]->sprite, d.brickSprites[d.brickLayout[i]]) << i;
  EXPECT_EQ(Queued(), std::vector<P>{P::GiftPanel});
  EXPECT_FALSE(ks->willRateus);  // not in the cash-out variant
}

TEST_F(KS_DicePanelTest, ALapWithNoGiftLeftAsksForARatingInTheCashOutVariant) {
  Dice& d = Open();
  Player().showExchange = true;
  Store::SetTodayExtraTimes(*world, 0);
  Board(d, 25, Layout(G));
  Roll(d, {0, 0});
  EXPECT_EQ(Queued(), std::vector<P>{P::Rateus});
  d.UpdateDiceLifeAndGiftStepText();
  EXPECT_TRUE(d.giftTextShowsTime);
  // The fixture's clock starts at 10:00:00; the roll took about two seconds.
  EXPECT_EQ(d.text_GiftNum->text.rfind("After 13:59:5", 0), 0u) << d.text_GiftNum->text;
  WaitReal(3);
  EXPECT_EQ(d.text_GiftNum->text.rfind("After 13:59:5", 0), 0u) << d.text_GiftNum->text;
  EXPECT_NE(d.text_GiftNum->text, "After 13:59:57");
}

TEST_F(KS_DicePanelTest, TheGiftLabelShowsTheCountBeforeTheRollsDropAndTheGiftFallsDueAtZero) {
  Dice& d = Open();
  EXPECT_EQ(d.text_GiftNum->text, Dice::GiftStepText(2));
  ks->hasGift = false;
  Board(d, 0, Layout(G));
  // The label is written by the energy spend's refresh, before the roll takes one off; the
  // refresh that finds the count at 0 starts the stage's step (3) and makes the gift due.
  struct Case {
    int label, stored;
    bool due;
  } cases[] = {{2, 1, false}, {1, 0, false}, {3, 2, true}};
  int roll = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(++roll);
    Roll(d, {0, 0});
    CloseAll();
    EXPECT_EQ(d.text_GiftNum->text, Dice::GiftStepText(c.label));
    EXPECT_EQ(Store::GetDiceNextGiftTime(*world), c.stored);
    EXPECT_EQ(ks->hasGift, c.due);
  }
  EXPECT_EQ(d.text_RollNum->text, "17 / 20");
}

TEST_F(KS_DicePanelTest, ADamagedGiftCountFallsDueInsteadOfWrappingAtTheRoll) {
  Dice& d = Open();
  ks->hasGift = false;
  Board(d, 0, Layout(G));
  Kv().SetInt("KS_DiceNextGiftTime", std::numeric_limits<int>::min());
  Roll(d, {0, 0});
  d.UpdateDiceLifeAndGiftStepText();
  // Read as no rolls left, the gift is due, and the count starts again from the stage's step.
  EXPECT_TRUE(ks->hasGift);
  EXPECT_GE(Store::GetDiceNextGiftTime(*world), 0);
  EXPECT_LE(Store::GetDiceNextGiftTime(*world), 3);
}

TEST_F(KS_DicePanelTest, EnergyRefillsAMinuteAtATimeOpenClosedAndAfterTheBackground) {
  // Closed: five minutes and twenty seconds since the last refill, five energy left.
  Store::SetDiceLife(*world, 5);
  Store::SetDiceLastRevertEnergyDate(*world, world->Clock().Now().AddSeconds(-320));
  Dice& d = Open();
  EXPECT_EQ(ks->Get_Save_DiceLife(), 10);
  EXPECT_EQ(d.text_RollNum->text, "10 / 20");
  // Open: the next one forty seconds on.
  WaitReal(39.5);
  EXPECT_EQ(ks->Get_Save_DiceLife(), 10);
  WaitReal(1);
  EXPECT_EQ(ks->Get_Save_DiceLife(), 11);
  EXPECT_EQ(d.text_RollNum->text, "11 / 20");
  // In the background for two and a half minutes, where nothing runs.
  world->Pause(true);
  world->Clock().Advance(150);
  world->Pause(false);
  EXPECT_EQ(ks->Get_Save_DiceLife(), 13);
  EXPECT_EQ(d.text_RollNum->text, "13 / 20");
  // The half minute already waited counts towards the next one.
  WaitReal(29.5);
  EXPECT_EQ(ks->Get_Save_DiceLife(), 13);
  WaitReal(1);
  EXPECT_EQ(ks->Get_Save_DiceLife(), 14);
}

TEST_F(KS_DicePanelTest, DamagedStoredValuesReadAsTheirSafeDefaults) {
  ExpectError("Read KS_SaveDiceBrickReward Error : lose data.");
  Kv().SetInt("KS_DiceStep", 40);
  Kv().SetString("KS_DiceRewardEveryBrick", "0123");
  Dice& d = Open();
  EXPECT_EQ(Store::GetDiceStep(*world), 0);
  EXPECT_EQ(d.trans_CurrentStep->GetTransform().LocalPosition().x,
            d.img_Bricks[0]->GetTransform().LocalPosition().x);
  EXPECT_EQ(d.brickLayout.size(), 26u);  // a fresh layout, stored
  EXPECT_EQ(Store::GetDiceRewardEveryBrick(*world), d.brickLayout);
  Kv().SetInt("KS_DiceStep", -3);
  EXPECT_EQ(Store::GetDiceStep(*world), 0);
}

}  // namespace
