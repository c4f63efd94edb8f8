// The lucky draw's reward pop-up: what it shows, what the claim pays and where, and rewards
// that arrive while one waits for its claim.
#include "game/luckydraw/LD_Pop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/luckydraw/LuckyDrawFixture.h"

namespace {

using ldtest::LuckyDrawFixture;

class LD_PopTest : public LuckyDrawFixture {};

// One start of the game serves all the cases, so the record and the balances carry on from case to
// case. Each case is therefore judged by differences, with all four compared, which also catches a
// claim that pays into the wrong place.
TEST_F(LD_PopTest, EachKindShowsItsIconAndTextAndPaysWhereItBelongs) {
  // Fragments are stored in tenths: 79 is 7.9 pieces, and a reward of 20 reads as +2. Cash is in
  // hundredths, so 7 reads as +0.07.
  StartLuckyDraw([this] { EditRecord([](LD_SaveData& d) { d.phoneDebris = 79; }); });
  Open();
  struct Case {
    LD_RewardType kind;
    int amount;
    const char* text;
    const char* icon;
    int debris, tickets, cash, gold;  // what the claim adds
  };
  const std::vector<Case> cases = {
      {LD_RewardType::Cash, 7, "Cash +0.07", "LD_Sprite_Pop_Cash", 0, 0, 7, 0},
      // No cap here: the dial's limit is not the pop-up's.
      {LD_RewardType::PhoneDebris, 20, "Phone Puzzle +2", "LD_Sprite_Pop_Phone_SAMSUNG", 20, 0, 0,
       0},
      {LD_RewardType::Ticekt, 1, "Ticket  +1", "LD_Sprite_Pop_Ticket", 0, 1, 0, 0},
      {LD_RewardType::Gold, 5000, "Gold +5000", "LD_Sprite_Pop_Gold", 0, 0, 0, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const LD_SaveData before = Record();
    const int cash = Game().GetCash(), gold = Game().GetGold();
    Pop().ShowPop(c.kind, c.amount);
    EXPECT_EQ(PopText(), c.text);
    ASSERT_NE(Pop().img_icon->sprite, nullptr);
    EXPECT_EQ(Pop().img_icon->sprite->name, c.icon);
    Claim();
    EXPECT_FALSE(PopShown());
    EXPECT_FLOAT_EQ(Pop().canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(Pop().canvasGroup->blocksRaycasts);
    const LD_SaveData after = Record();
    EXPECT_EQ(after.phoneDebris - before.phoneDebris, c.debris);
    EXPECT_EQ(after.ticketCount - before.ticketCount, c.tickets);
    EXPECT_EQ(Game().GetCash() - cash, c.cash);
    EXPECT_EQ(Game().GetGold() - gold, c.gold);
  }
  // 79 + 20 = 99, so the whole reward was added to the stored count.
  EXPECT_EQ(Record().phoneDebris, 99);
  // Money from the lucky draw comes without the board's coin flight.
  EXPECT_FALSE(Game().coinCollect->ActiveSelf());
}

// The three calls come with no frames between them. The first reward takes the pop-up and the
// other two wait; a claim pays the shown one and brings up the next in order of arrival.
TEST_F(LD_PopTest, RewardsThatArriveWhileOneWaitsArePaidInTurn) {
  StartLuckyDraw();
  Open();
  const int cash = Game().GetCash();
  Pop().ShowPop(LD_RewardType::Cash, 7);
  Pop().ShowPop(LD_RewardType::Ticekt, 1);
  Pop().ShowPop(LD_RewardType::PhoneDebris, 10);
  EXPECT_EQ(PopText(), "Cash +0.07");
  Claim();
  EXPECT_EQ(Game().GetCash() - cash, 7);
  ASSERT_TRUE(PopShown());
  EXPECT_EQ(PopText(), "Ticket  +1");
  // The ticket is on show but not yet paid: the claim pays, not the showing.
  EXPECT_EQ(Record().ticketCount, 0);
  Claim();
  EXPECT_EQ(Record().ticketCount, 1);
  ASSERT_TRUE(PopShown());
  EXPECT_EQ(PopText(), "Phone Puzzle +1");
  Claim();
  EXPECT_EQ(Record().phoneDebris, 10);
  EXPECT_FALSE(PopShown());
  EXPECT_EQ(Game().GetCash() - cash, 7);  // each paid once
}

TEST_F(LD_PopTest, ThePhoneKindClearsTheIconAndPaysNothing) {
  StartLuckyDraw();
  Open();
  // A gold reward goes first to leave an icon and a text behind, so that the cleared icon and the
  // untouched text can be told apart from a pop-up that was never filled.
  Pop().ShowPop(LD_RewardType::Gold, 5);
  Claim();
  const LD_SaveData before = Record();
  Pop().ShowPop(LD_RewardType::Phone, 1);
  EXPECT_EQ(Pop().img_icon->sprite, nullptr);
  EXPECT_EQ(PopText(), "Gold +5");  // unchanged
  Claim();
  // Comparing the JSON covers every member the store writes, not just the counts.
  EXPECT_EQ(LD_SaveStore::ToJson(Record()), LD_SaveStore::ToJson(before));
}

}  // namespace
