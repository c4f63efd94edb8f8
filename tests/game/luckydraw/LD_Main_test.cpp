// The lucky draw's dial: its forced first spins, the weighted draw over the cells still in
// play, the spin button's modes, the ad spin and the number texts.
#include "game/luckydraw/LD_Main.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/luckydraw/LuckyDrawFixture.h"

namespace {

using ldtest::LuckyDrawFixture;

// Adds nothing to the fixture, and googletest builds a fresh one for each test. The callback some
// tests hand to StartLuckyDraw prepares the record, or the dial itself, before Open() shows the
// panel.
class LD_MainTest : public LuckyDrawFixture {};

TEST_F(LD_MainTest, TheFirstFiveSpinsPayTheirForcedCellsInOrder) {
  // Four tickets cover exactly spins two to five, since the day's first spin costs none.
  StartLuckyDraw([this] { EditRecord([](LD_SaveData& d) { d.ticketCount = 4; }); });
  // The two cash cells draw their amounts when first needed: cell 1 first.
  world->Rand().QueueInts({7, 9});
  Open();
  EXPECT_EQ(Main().dialConfigs[1].rewardNum, 7);
  EXPECT_EQ(Main().dialConfigs[5].rewardNum, 9);
  const int cashBefore = Game().GetCash(), goldBefore = Game().GetGold();
  struct Expected {
    LD_RewardType kind;
    int amount;
    const char* text;
  };
  // Amounts are in the smallest unit: tenths of a fragment and cents. A phone reward of 20
  // therefore reads "+2", one of 1 reads "+0.1", and the 7 queued for cell 1 reads "+0.07".
  const std::vector<Expected> spins = {{LD_RewardType::PhoneDebris, 20, "Phone Puzzle +2"},
                                       {LD_RewardType::PhoneDebris, 10, "Phone Puzzle +1"},
                                       {LD_RewardType::Cash, 7, "Cash +0.07"},
                                       {LD_RewardType::Gold, 5000, "Gold +5000"},
                                       {LD_RewardType::PhoneDebris, 1, "Phone Puzzle +0.1"}};
  for (std::size_t i = 0; i < spins.size(); ++i) {
    SCOPED_TRACE("spin " + std::to_string(i + 1));
    Spin();
    ASSERT_TRUE(PopShown());
    EXPECT_EQ(Pop().rewardType, spins[i].kind);
    EXPECT_EQ(Pop().rewardNum, spins[i].amount);
    EXPECT_EQ(PopText(), spins[i].text);
    // The counter has already moved when the pop-up shows, before the reward is claimed.
    EXPECT_EQ(Record().spinCount, static_cast<int>(i + 1));
    Claim();
    EXPECT_FALSE(PopShown());
  }
  const LD_SaveData d = Record();
  // 20 + 10 + 1 tenths from the three fragment spins, which is 3.1 fragments.
  EXPECT_EQ(d.phoneDebris, 31);
  EXPECT_EQ(d.ticketCount, 0);  // the first spin was the free one
  EXPECT_EQ(Game().GetCash() - cashBefore, 7);
  EXPECT_EQ(Game().GetGold() - goldBefore, 5000);
}

TEST_F(LD_MainTest, CellsLeavePlayStrictlyAtTheirLimits) {
  StartLuckyDraw();
  Open();  // the cash amounts are drawn: the draws below are the picks' own
  struct Case {
    const char* name;
    int phoneDebris;
    int cash;
    int spinCount;
    int draw;  // the weighted draw's value, when it is reached
    int cell;
  };
  // spinCount is the number of spins already made, so 0 to 4 select a forced cell and 10 goes
  // straight to the draw. Cells out of play give up their share: at 79 tenths the ranges are cell
  // 1 [0,1000), cell 3 [1000,2000), cell 5 [2000,3000), cell 7 [3000,4000), so 3999 picks cell 7.
  // At 9000 cents they are cell 0 [0,500), cell 2 [500,1000), cell 3 [1000,2000), cell 7
  // [2000,3000).
  const std::vector<Case> cases = {
      {"7.8 fragments: the forced fragment cell still pays", 78, 0, 4, 0, 0},
      {"7.8 fragments: the drawn fragment cell still pays", 78, 0, 10, 1500, 2},
      {"7.9 fragments: forced cell 6 is passed, the draw starts at cash", 79, 0, 0, 0, 1},
      {"7.9 fragments: the draw's top is the last gold cell", 79, 0, 1, 3999, 7},
      {"7.9 fragments on spin 2: gold after the first cash cell", 79, 0, 1, 1000, 3},
      {"89.99 dollars: the forced cash cell pays", 0, 8999, 2, 0, 1},
      {"90.00 dollars: spin 3 falls to the draw", 0, 9000, 2, 500, 2},
      {"90.00 dollars: no cash cell in the draw", 0, 9000, 10, 2999, 7},
      {"both limits: only gold is left", 79, 9000, 10, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditRecord([&](LD_SaveData& d) {
      d.phoneDebris = c.phoneDebris;
      d.spinCount = c.spinCount;
    });
    Player().cash = c.cash;
    // A forced case never uses its queued value. Left in place, the first case's 0 would feed the
    // second case's draw and pick cell 0 instead of cell 2.
    world->Rand().ClearQueued();
    world->Rand().QueueInts({c.draw});
    EXPECT_EQ(Main().PickDialIndex(), c.cell);
  }
}

TEST_F(LD_MainTest, TheDrawsRangesFollowTheWeightsOfTheCellsInPlay) {
  StartLuckyDraw();
  LD_SaveData d;
  std::vector<std::pair<int, int>> ranges;
  // Each range includes its start but not its end, and the next cell begins where the last one
  // ended. A draw of 1500 therefore belongs to cell 2, not cell 1.
  for (const DialRange& r : Main().DialRanges(d, 0)) ranges.emplace_back(r.start, r.end);
  // Weight-0 cells hold empty ranges and never win the draw.
  EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{0, 500},
                                                      {500, 1500},
                                                      {1500, 2000},
                                                      {2000, 3000},
                                                      {3000, 3000},
                                                      {3000, 4000},
                                                      {4000, 4000},
                                                      {4000, 5000}}));
  d.phoneDebris = 79;
  const auto limited = Main().DialRanges(d, 0);
  // A cell out of play is marked with start -1 and takes no width, so cell 1 now begins at 0
  // instead of 500.
  EXPECT_FALSE(limited[0].eligible);
  EXPECT_EQ(limited[0].start, -1);
  EXPECT_EQ(limited[1].start, 0);
}

TEST_F(LD_MainTest, OnlyTheDaysFirstSpinIsFreeAndPaidSpinsTakeATicket) {
  StartLuckyDraw([this] { EditRecord([](LD_SaveData& d) { d.ticketCount = 2; }); });
  Open();
  EXPECT_TRUE(Main().isFreeSpin);
  EXPECT_EQ(Main().text_ticketNum->text, "FREE");
  Spin();
  Claim();
  EXPECT_EQ(Record().ticketCount, 2);
  EXPECT_FALSE(Main().isFreeSpin);
  EXPECT_EQ(Main().text_startDes->text, "SPIN");
  EXPECT_EQ(Main().text_ticketNum->text, "Ticket: 2");
  Spin();
  Claim();
  EXPECT_EQ(Record().ticketCount, 1);
  EXPECT_EQ(Main().text_ticketNum->text, "Ticket: 1");
}

TEST_F(LD_MainTest, ASpinTappedAfterMidnightIsTheNewDaysFreeSpin) {
  StartLuckyDraw([this] {
    UseFreeSpin();
    EditRecord([](LD_SaveData& d) { d.ticketCount = 2; });
  });
  Open();
  ASSERT_FALSE(Main().isFreeSpin);  // shown in ticket mode
  // The panel stays open across midnight and is not refreshed, so the spin has to check the date
  // itself; relying on the stale isFreeSpin would cost a ticket.
  world->Clock().Set(world->Clock().Now().AddDays(1));
  Spin();
  EXPECT_EQ(Record().ticketCount, 2);
  Claim();
  EXPECT_EQ(Main().text_ticketNum->text, "Ticket: 2");
}

TEST_F(LD_MainTest, WithoutTicketsTheButtonPlaysAVideoThatGrantsOne) {
  StartLuckyDraw([this] { UseFreeSpin(); });
  Open();
  EXPECT_TRUE(Main().isAdMode);
  // The leading spaces belong to the expected label; ticket mode shows the same word without them
  // and hides the ad icon.
  EXPECT_EQ(Main().text_startDes->text, "    SPIN");
  EXPECT_EQ(Main().text_ticketNum->text, "FREE");
  EXPECT_TRUE(Main().go_adicon->ActiveSelf());
  Tap("LD_Canvas/LD_Main/Dial/btn_start");
  SettleAds();
  EXPECT_EQ(Count("draw phone rv."), 1);
  ASSERT_TRUE(PopShown());
  EXPECT_EQ(PopText(), "Ticket  +1");
  EXPECT_EQ(Record().watchVideoCount, 1);
  EXPECT_FALSE(Main().isSpinning);  // the video only grants the ticket
  Claim();
  // The claim refreshes the panel: the ticket it paid switches the button to ticket mode.
  EXPECT_FALSE(Main().isAdMode);
  EXPECT_FALSE(Main().go_adicon->ActiveSelf());
  EXPECT_EQ(Main().text_startDes->text, "SPIN");
  EXPECT_EQ(Main().text_ticketNum->text, "Ticket: 1");
  Spin();
  // The ticket is taken by the spin itself, before any claim.
  EXPECT_EQ(Record().ticketCount, 0);
}

TEST_F(LD_MainTest, AfterThreeVideosTheAdSpinIsDeadForGood) {
  StartLuckyDraw([this] {
    UseFreeSpin();
    EditRecord([](LD_SaveData& d) { d.watchVideoCount = 3; });
  });
  Open();
  EXPECT_TRUE(Main().isAdMode);
  EXPECT_FALSE(Main().btn_start->interactable);
  // Even a call that bypasses the button asks for no video.
  Main().OnStartClick();
  SettleAds();
  EXPECT_EQ(Count("draw phone rv."), 0);
  EXPECT_FALSE(PopShown());
  world->Clock().Set(world->Clock().Now().AddDays(1));
  // OnShow is called directly so that the open panel works out its mode again for the new date.
  Main().OnShow();
  EXPECT_TRUE(Main().isFreeSpin);  // the next day's free spin still comes
}

TEST_F(LD_MainTest, ADialWithMissingCellsStillSpinsAndLightsOnlyItsCells) {
  ExpectError("LD DialItem Config Error : is not match 8.");
  StartLuckyDraw([this] {
    // Four cells, and not a slot more: a light on a missing cell reads past the list's end.
    std::vector<engine::Ref<LD_Main_DialItem>> four(Main().list_part1Items.begin(),
                                                    Main().list_part1Items.begin() + 4);
    // Moving in a new vector replaces the old storage. Shrinking the list in place would keep the
    // eight-cell buffer, and a read past the end could go unnoticed.
    Main().list_part1Items = std::move(four);
    // Ten spins made puts the record past the five forced ones, so the queued draw decides the
    // cell.
    EditRecord([](LD_SaveData& d) { d.spinCount = 10; });
  });
  Open();
  // Queued after Open(), because the cash cells would otherwise use up the value for their
  // amounts. 4999 falls in [4000,5000), which is cell 7, while the list ends at cell 3.
  world->Rand().QueueInts({4999});  // the last gold cell, which the dial lacks
  Spin();
  ASSERT_TRUE(PopShown());
  EXPECT_EQ(Pop().rewardType, LD_RewardType::Gold);
  EXPECT_EQ(Pop().rewardNum, 10000);
  const engine::SpritePtr unlit = Main().Sprite("LD_Sprite_Main_DialRewardUnSelected");
  for (const auto& cell : Main().list_part1Items) EXPECT_EQ(cell->img_bg->sprite, unlit);
}

TEST_F(LD_MainTest, ASpinLightsEachCellInTurnAndEndsOnTheTarget) {
  StartLuckyDraw();
  Open();
  // A bare tap leaves the spin running, so the loop below can watch it frame by frame.
  Tap("LD_Canvas/LD_Main/Dial/btn_start");
  ASSERT_TRUE(Main().isSpinning);
  EXPECT_FALSE(Main().canvasGroup->interactable);  // every button is blocked while it runs
  const engine::SpritePtr lit = Main().Sprite("LD_Sprite_Main_DialRewardSelected");
  std::vector<int> litCells;
  // The frame limit turns a spin that never ends into a failed assertion below instead of a hang.
  for (int i = 0; i < 1200 && Main().isSpinning; ++i) {
    int now = -1, count = 0;
    for (int c = 0; c < 8; ++c)
      if (Main().list_part1Items[static_cast<std::size_t>(c)]->img_bg->sprite == lit) {
        now = c;
        ++count;
      }
    EXPECT_LE(count, 1);
    // A cell stays lit for several frames and some frames may have none lit, so only a change to
    // another cell is recorded.
    if (now != -1 && (litCells.empty() || litCells.back() != now)) litCells.push_back(now);
    Frames(1);
  }
  ASSERT_FALSE(Main().isSpinning);
  // Cell 1 first, then round the dial; the first spin's target is cell 6, reached, then one
  // more full lap ending on it again.
  ASSERT_GE(litCells.size(), 14u);
  EXPECT_EQ(litCells.front(), 1);
  for (std::size_t i = 1; i < litCells.size(); ++i)
    EXPECT_EQ(litCells[i], (litCells[i - 1] + 1) % 8);
  EXPECT_EQ(litCells.back(), 6);
  EXPECT_EQ(Main().highlightIndex % 8, 6);
  EXPECT_TRUE(Main().canvasGroup->interactable);
}

TEST(LD_MainTexts, FragmentsAndCentsReadAsNumbers) {
  // Whole fragments drop the decimal, except zero, which reads "0.0". The smallest int has no
  // positive counterpart in int, so its digits must come out without negating it as an int.
  const std::vector<std::pair<int, std::string>> fragments = {
      {0, "0.0"},
      {1, "0.1"},
      {8, "0.8"},
      {9, "0.9"},
      {15, "1.5"},
      {20, "2"},
      {79, "7.9"},
      {100, "10"},
      {101, "10.1"},
      // Like cents, no sign.
      {-5, "0.5"},
      {-15, "1.5"},
      {std::numeric_limits<int>::min(), "214748364.8"}};
  for (const auto& [n, text] : fragments)
    EXPECT_EQ(LD_Main::Get_LD_PhoneDebris_ShowStr(n), text) << n;
  // Cents keep two decimals even for whole amounts, unlike fragments: 100 reads "1.00".
  const std::vector<std::pair<int, std::string>> cents = {
      {0, "0.00"},      {7, "0.07"},
      {10, "0.10"},     {45, "0.45"},
      {99, "0.99"},     {100, "1.00"},
      {1234, "12.34"},  {-7, "0.07"},
      {-1234, "12.34"}, {std::numeric_limits<int>::min(), "21474836.48"}};
  for (const auto& [n, text] : cents) EXPECT_EQ(LD_Main::Get_LD_Cash_ShowStr(n), text) << n;
}

TEST(LD_MainDays, ADayIsEarlierByYearThenMonthThenDay) {
  auto at = [](int y, int m, int d, int h = 12) {
    return *engine::DateTime::FromCivil(y, m, d, h);
  };
  // One hour apart but on different dates counts as earlier; the next line's 23 hours within one
  // date do not.
  EXPECT_TRUE(LD_Main::EarlierDay(at(2026, 3, 29, 23), at(2026, 3, 30, 0)));
  EXPECT_FALSE(LD_Main::EarlierDay(at(2026, 3, 30, 0), at(2026, 3, 30, 23)));
  // The later date has the smaller month and day, so the year must be compared first; the next
  // line does the same for month before day.
  EXPECT_TRUE(LD_Main::EarlierDay(at(2025, 12, 31), at(2026, 1, 1)));
  EXPECT_TRUE(LD_Main::EarlierDay(at(2026, 2, 28), at(2026, 3, 1)));
  EXPECT_FALSE(LD_Main::EarlierDay(at(2026, 3, 31), at(2026, 3, 30)));  // a clock set back
}

}  // namespace
