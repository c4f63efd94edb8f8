// The lucky draw's rows: the prize against the fragments held, the task rows of both lists
// (only the watch-video row can pay), the sign board's days and the task sync at start.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/luckydraw/LuckyDrawFixture.h"

namespace {

using ldtest::LuckyDrawFixture;

class LD_RowsTest : public LuckyDrawFixture {
 protected:
  // Rows are fetched through at(), so a missing row throws instead of reading past the list.
  LD_Main_MoreTimesItem& TicketRow(std::size_t i) { return *Main().moreTimesItems.at(i); }
  LD_Main_MoreDebrisItem& FragmentRow(std::size_t i) { return *Main().moreDebrisItems.at(i); }
  // Reads the label object's own active flag. A label can be active and still empty, so the tests
  // check the flag and the text separately.
  bool TextShown(const engine::Ref<engine::Text>& t) { return t->GetObject().ActiveSelf(); }
};

// With all counts at zero, only the watch-video row has a live button, since its button starts a
// video instead of collecting a finished task.
TEST_F(LD_RowsTest, AFreshRecordShowsEveryRowBelowItsTarget) {
  StartLuckyDraw();
  Open();
  ASSERT_EQ(Main().moreTimesItems.size(), 4u);
  ASSERT_EQ(Main().moreDebrisItems.size(), 2u);
  ASSERT_EQ(Main().signItems.size(), 7u);
  ASSERT_EQ(Main().prizeItems.size(), 1u);
  struct Row {
    LD_Main_TaskItem* item;
    const char* text;
    const char* reward;
    const char* button;
    bool interactable;
  };
  const std::vector<Row> rows = {
      {&TicketRow(0), "Watch a video(0/3)", "Ticket +1", "Watch", true},
      {&TicketRow(1), "Roll 5 times(0/5)", "Ticket +1", "Get", false},
      {&TicketRow(2), "Roll 20 times(0/20)", "Ticket +1", "Get", false},
      {&TicketRow(3), "Roll 100 times(0/100)", "Ticket +1", "Get", false},
      {&FragmentRow(0), "Finish 5 circuits(0/5)", "Puzzle +1", "Get", false},
      {&FragmentRow(1), "Finish 10 circuits(0/10)", "Puzzle +1", "Get", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(r.item->text_des->text, r.text);
    EXPECT_EQ(r.item->text_reward->text, r.reward);
    EXPECT_EQ(r.item->text_btn->text, r.button);
    EXPECT_TRUE(TextShown(r.item->text_btn));
    EXPECT_EQ(r.item->btn_exchange->interactable, r.interactable);
    EXPECT_EQ(r.item->img_btn->sprite, Main().Sprite("LD_Sprite_Main_Exchange"));
  }
  // The copies stand under the first row's parent, one below the other.
  EXPECT_EQ(TicketRow(3).GetTransform().Parent(), TicketRow(0).GetTransform().Parent());
  // A smaller y is lower on the screen.
  EXPECT_LT(TicketRow(1).GetTransform().Position().y, TicketRow(0).GetTransform().Position().y);
  EXPECT_EQ(Main().text_moreTimesTitle->text, "Win Daily Tickets");
  EXPECT_EQ(Main().text_moreDebrisTitle->text, "Get More Puzzle");
  EXPECT_EQ(Main().text_signTitle->text, "Sign Board");
  EXPECT_EQ(Main().text_signTip->text, "There are bonus on day7.");
  // The record's lists follow the rows.
  const LD_SaveData d = Record();
  // The start writes one entry per row, in row order, so index i in the record belongs to row i in
  // the panel. The claims rely on this pairing.
  ASSERT_EQ(d.moreTimesTasks.size(), 4u);
  EXPECT_EQ(d.moreTimesTasks[0].taskType, LD_TaskType::WatchVideo);
  EXPECT_EQ(d.moreTimesTasks[3].target, 100);
  ASSERT_EQ(d.moreDebrisTasks.size(), 2u);
  EXPECT_EQ(d.moreDebrisTasks[1].taskType, LD_TaskType::DiceCircleTime);
}

// With the free spin used up beforehand, the end of the test can show what the spin button offers
// once tickets and videos are both gone.
TEST_F(LD_RowsTest, ThreeWatchedVideosPayThreeTicketsThenTheRowIsDone) {
  StartLuckyDraw([this] { UseFreeSpin(); });
  Open();
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE("video " + std::to_string(i));
    // The first row keeps the plain object name; its copies carry a number, as in
    // LD_Main_MoreTimesItem1 for the second row.
    Tap("LD_Canvas/LD_Main/MoreTimesList/LD_Main_MoreTimesItem/btn_exchange");
    SettleAds();
    ASSERT_TRUE(PopShown());
    EXPECT_EQ(PopText(), "Ticket  +1");
    Claim();
    // Tickets and watched videos rise together, by one per round. The ticket is in the record only
    // after the claim, so these checks have to follow it.
    EXPECT_EQ(Record().ticketCount, i);
    EXPECT_EQ(Record().watchVideoCount, i);
  }
  EXPECT_EQ(Count("draw phone watch ad task"), 3);
  LD_Main_MoreTimesItem& row = TicketRow(0);
  EXPECT_EQ(row.text_des->text, "Watch a video");
  EXPECT_FALSE(row.btn_exchange->interactable);
  EXPECT_EQ(row.text_btn->text, "");
  EXPECT_EQ(row.img_btn->sprite, Main().Sprite("LD_Sprite_Main_TaskOver"));
  // The three videos are the lucky draw's whole share: with the tickets spent, no ad spin.
  EditRecord([](LD_SaveData& d) { d.ticketCount = 0; });
  // The record was changed behind the panel's back, so OnShow is called to make the panel read it
  // again. With no free spin and no tickets it turns to ad mode, but three videos are already
  // counted and the button stays shut.
  Main().OnShow();
  EXPECT_TRUE(Main().isAdMode);
  EXPECT_FALSE(Main().btn_start->interactable);
}

// With the free spin gone and no tickets held, the start button spins for an ad. That view goes
// into the same count as the task row's own videos, so a single spin moves the row from 0/3 to
// 1/3.
TEST_F(LD_RowsTest, AnAdSpinCountsTowardsTheWatchVideoRow) {
  StartLuckyDraw([this] { UseFreeSpin(); });
  Open();
  Tap("LD_Canvas/LD_Main/Dial/btn_start");
  SettleAds();
  Claim();
  EXPECT_EQ(TicketRow(0).text_des->text, "Watch a video(1/3)");
}

TEST_F(LD_RowsTest, TheRollAndCircuitRowsNeverOpenAndAClaimedRowPaysOnce) {
  StartLuckyDraw([this] {
    // Counts no code of the game raises; a record that holds them anyway.
    EditRecord([](LD_SaveData& d) {
      // Five rolls meet the first roll row's target of 5 but not the next one's 20; five circuits
      // meet the first fragment row's target of 5.
      d.diceRollCount = 5;
      d.diceCircleCount = 5;
    });
  });
  Open();
  EXPECT_EQ(TicketRow(1).text_des->text, "Roll 5 times");
  ASSERT_TRUE(TicketRow(1).btn_exchange->interactable);
  EXPECT_FALSE(TicketRow(2).btn_exchange->interactable);
  Tap("LD_Canvas/LD_Main/MoreTimesList/LD_Main_MoreTimesItem1/btn_exchange");
  ASSERT_TRUE(PopShown());
  EXPECT_EQ(PopText(), "Ticket  +1");
  Claim();
  // The claim is kept in the record's entry at the row's own index, here 1.
  EXPECT_TRUE(Record().moreTimesTasks[1].claimed);
  EXPECT_EQ(TicketRow(1).img_btn->sprite, Main().Sprite("LD_Sprite_Main_TaskOver"));
  EXPECT_EQ(TicketRow(1).text_btn->text, "");
  // Still tappable; a second tap only marks it claimed again.
  TicketRow(1).OnExchangeClick();
  EXPECT_FALSE(PopShown());
  EXPECT_EQ(Record().ticketCount, 1);

  // The handler is called directly, without a tap on the button. The reward is a single tenth of a
  // piece, which is why the pop-up says +0.1 and the record grows by 1.
  FragmentRow(0).OnExchangeClick();
  ASSERT_TRUE(PopShown());
  EXPECT_EQ(PopText(), "Phone Puzzle +0.1");  // the row says "Puzzle +1"
  Claim();
  EXPECT_EQ(Record().phoneDebris, 1);
  EXPECT_FALSE(TextShown(FragmentRow(0).text_btn));
  // A claimed row stays claimed at the next start.
  RestartLuckyDraw();
  // The claims now come from the stored record, not from the old panel's state. After a restart
  // the claimed ticket row hides its label object, whereas right after the claim the label was
  // checked for empty text.
  EXPECT_TRUE(TicketRow(1).claimed);
  EXPECT_FALSE(TextShown(TicketRow(1).text_btn));
  EXPECT_TRUE(FragmentRow(0).claimed);
  EXPECT_FALSE(TextShown(FragmentRow(0).text_btn));
}

// The stored count is in tenths of a piece, so the ten pieces needed are 100. A count of 31 shows
// as 3.1/10 with the bar at 0.31; exactly 100 shows as 10/10 without a decimal and opens the
// button. The smallest int is among the cases because it has no positive counterpart and would
// overflow if negated.
TEST_F(LD_RowsTest, ThePrizeShowsTheFragmentsAgainstTheTenNeeded) {
  struct Case {
    int tenths;
    const char* text;
    float bar;
    bool exchange;
  };
  // A damaged record's negative count reads as none.
  for (const Case& c : {Case{0, "0.0/10", 0.0f, false}, Case{31, "3.1/10", 0.31f, false},
                        Case{79, "7.9/10", 0.79f, false}, Case{100, "10/10", 1.0f, true},
                        Case{-5, "0.0/10", 0.0f, false},
                        Case{std::numeric_limits<int>::min(), "0.0/10", 0.0f, false}}) {
    SCOPED_TRACE(c.text);
    // Every case gets a world of its own, since the count is put in the record before the panel
    // starts. The Quit at the end of the loop closes that world before the next is made.
    MakeWorld();
    StartLuckyDraw([&] { EditRecord([&](LD_SaveData& d) { d.phoneDebris = c.tenths; }); });
    Open();
    LD_Main_PrizeItem& prize = *Main().prizeItems.at(0);
    EXPECT_EQ(prize.text_des->text, "Apple iPhone 11 Pro");
    EXPECT_EQ(prize.text_exchange->text, "Exchange");
    EXPECT_EQ(prize.text_num->text, c.text);
    EXPECT_FLOAT_EQ(prize.slider_progress->Value(), c.bar);
    EXPECT_EQ(prize.btn_exchange->interactable, c.exchange);
    // The exchange hands nothing out.
    const LD_SaveData before = Record();
    prize.btn_exchange->Click();
    // Even with 100 tenths held, the click leaves the fragments unspent and the rest of the record
    // as it was.
    EXPECT_EQ(LD_SaveStore::ToJson(Record()), LD_SaveStore::ToJson(before));
    EXPECT_FALSE(PopShown());
    world->Quit();
  }
}

TEST_F(LD_RowsTest, TheSignBoardFillsOneDayPerCalendarDayUpToSeven) {
  StartLuckyDraw();
  Open();
  const std::string button = "LD_Canvas/LD_Main/btn_signIn";
  for (int day = 1; day <= 7; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    // From the second day on, this also proves that the clock change and the OnShow at the end of
    // the previous round opened the button again.
    ASSERT_TRUE(Main().btn_signIn->interactable);
    Tap(button);
    ASSERT_TRUE(PopShown());
    EXPECT_EQ(PopText(), day == 7 ? "Ticket  +2" : "Ticket  +1");
    Claim();
    EXPECT_EQ(Record().signDays, day);
    // Signed days show their green back without the fragment; the rest the fragment.
    for (int i = 0; i < 7; ++i) {
      const LD_Main_SignItem& cell = *Main().signItems[static_cast<std::size_t>(i)];
      // Cells count from zero and days from one: after day 3, cells 0 to 2 are signed and cells 3
      // to 6 are not.
      const bool isSigned = i < day;
      EXPECT_EQ(cell.img_bg->sprite, Main().Sprite(isSigned ? "LD_Sprite_Main_SignDayBG"
                                                            : "LD_Sprite_Main_UnSignDayBG"));
      EXPECT_EQ(cell.img_icon->GetObject().ActiveSelf(), !isSigned);
      EXPECT_EQ(cell.text_day->text, std::to_string(i + 1));
    }
    // Once a day: the button waits for the next calendar day, missed days or not.
    EXPECT_FALSE(Main().btn_signIn->interactable);
    // After day 3 the clock jumps four days. The next sign-in still fills day 4, so missed days
    // neither reset the board nor use up cells.
    world->Clock().Set(world->Clock().Now().AddDays(day == 3 ? 4 : 1));
    // The panel works out the button's state when shown, so it is shown again after the clock has
    // moved.
    Main().OnShow();
  }
  // Six days at one ticket and the seventh at two: 6 + 2 = 8.
  EXPECT_EQ(Record().ticketCount, 8);
  // The clock has moved on a day here too, so it is the seven filled days, not today's sign-in,
  // that keep the button shut.
  EXPECT_FALSE(Main().btn_signIn->interactable);  // full for good
}

TEST_F(LD_RowsTest, TheStartSyncKeepsClaimsAndAppendsMissingEntries) {
  StartLuckyDraw([this] {
    EditRecord([](LD_SaveData& d) {
      // Kinds, targets and notified marks all disagree with the rows, and the fourth entry is
      // missing. Claims are matched by position, not by kind: the third entry says WatchVideo, yet
      // its claim stays with the third row, the one for 20 rolls.
      d.moreTimesTasks = {{true, LD_TaskType::PlayDiceTime, 9, true},
                          {false, LD_TaskType::DiceCircleTime, 9, true},
                          {true, LD_TaskType::WatchVideo, 9, true}};
      d.moreDebrisTasks = {{true, LD_TaskType::DiceCircleTime, 5, false},
                           {false, LD_TaskType::DiceCircleTime, 10, false},
                           {true, LD_TaskType::PlayDiceTime, 77, true}};  // past the rows
    });
  });
  // The panel has not been opened, so the corrected lists must have been stored by the start
  // itself.
  const LD_SaveData d = Record();
  ASSERT_EQ(d.moreTimesTasks.size(), 4u);
  const std::vector<bool> claims = {true, false, true, false};
  const std::vector<int> targets = {3, 5, 20, 100};
  for (std::size_t i = 0; i < 4; ++i) {
    // The claims come from the old entries, and the appended fourth starts unclaimed. Targets are
    // taken from the rows, and the notified marks are cleared.
    EXPECT_EQ(d.moreTimesTasks[i].claimed, claims[i]) << i;
    EXPECT_EQ(d.moreTimesTasks[i].target, targets[i]) << i;
    EXPECT_FALSE(d.moreTimesTasks[i].notified) << i;
  }
  EXPECT_EQ(d.moreTimesTasks[0].taskType, LD_TaskType::WatchVideo);
  ASSERT_EQ(d.moreDebrisTasks.size(), 3u);
  EXPECT_EQ(d.moreDebrisTasks[2].target, 77);  // left as it was
  EXPECT_TRUE(d.moreDebrisTasks[2].notified);
  // The row object has taken over the kept claim as well, not just the record.
  EXPECT_TRUE(TicketRow(2).claimed);
}

}  // namespace
