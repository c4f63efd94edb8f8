// The daily tasks pop-up: progress against targets filled from the configuration, the target
// ladders of the six counted rows, the claims and where each drawn reward takes the player,
// the not-ready rows, and the day's first opening.
#include "game/kestrel/pops/KS_PopPanel_Task.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/kestrel/KS_PopFixture.h"
#include "game/kestrel/core/KS_SaveStore.h"

namespace {

// The configuration's first targets, rows 0 to 6.
constexpr int kFirst[KS_PopPanel_Task::kRows] = {1, 5, 5, 5000, 2, 2, 2};

class KS_TaskTest : public kstest::KS_PopFixture {
 protected:
  void SetUp() override {
    StartPops();
    KS().onTipsShown = [this](const std::string& text, float seconds) {
      tips.push_back(text + " " + std::to_string(seconds));
    };
  }

  KS_PopPanel_Task& Open() { return OpenPop<KS_PopPanel_Task>(KS_PopPanelType::Task); }

  // Row i's count, target and flag in the record.
  void SetRow(int row, int count, int target, bool flag = false) {
    const auto& r = KS_PopPanel_Task::kLadder[static_cast<std::size_t>(row - 1)];
    (Game().*r.setCount)(count);
    (KS().*r.setTarget)(target);
    (Game().*r.setFlag)(flag);
  }
  int Target(int row) {
    return (KS().*KS_PopPanel_Task::kLadder[static_cast<std::size_t>(row - 1)].target)();
  }
  int Count(int row) {
    return (Game().*KS_PopPanel_Task::kLadder[static_cast<std::size_t>(row - 1)].count)();
  }
  bool Flag(int row) {
    return (Game().*KS_PopPanel_Task::kLadder[static_cast<std::size_t>(row - 1)].flag)();
  }
  int Uses(int row) {
    return (Game().*KS_PopPanel_Task::kLadder[static_cast<std::size_t>(row - 1)].uses)();
  }
  void Claim(KS_PopPanel_Task& p, int row) { TapOn(p.ClaimButton(row)); }
  bool DotShown(KS_PopPanel_Task& p, int row) {
    return p.RedList[static_cast<std::size_t>(row)]->GetObject().ActiveSelf();
  }
  std::string Progress(KS_PopPanel_Task& p, int row) {
    return p.needMaxNum[static_cast<std::size_t>(row)]->text;
  }
  std::string Caption(KS_PopPanel_Task& p, int row) {
    return p.changeText[static_cast<std::size_t>(row)]->text;
  }
  // The state after the board's daily reset: every target 0, counts and flags of rows 1 to 5
  // cleared, the raffle row's count and flag kept.
  void DailyReset() {
    for (int i = 1; i < KS_PopPanel_Task::kDrawRow; ++i) SetRow(i, 0, 0);
    KS().Set_Save_TaskDrawMaxNum(0);
  }

  std::vector<std::string> tips;
};

// One claim per case: the count is clamped to the target on opening, then the claim raises the
// target a step (or finishes the row) and counts the claim.
TEST_F(KS_TaskTest, ClaimsClimbTheLadderOfEachRow) {
  struct Case {
    int row;
    int count, target;
    int clamped;     // the count after the opening
    int nextTarget;  // after the claim
    bool finished;
  };
  const std::vector<Case> cases = {
      {1, 7, 5, 5, 10, false},
      {1, 12, 10, 10, 30, false},
      {1, 30, 30, 30, 30, true},
      {1, 3, 3, 3, 3, false},  // below the ladder: stays
      {2, 12, 10, 10, 35, false},
      {2, 5, 5, 5, 10, false},
      {2, 40, 35, 35, 35, true},
      {3, 10000, 10000, 10000, 20000, false},
      {3, 6000, 5000, 5000, 10000, false},
      {3, 20000, 20000, 20000, 20000, true},
      {4, 3, 2, 2, 5, false},
      {4, 7, 5, 5, 10, false},
      {4, 10, 10, 10, 10, true},
      {5, 5, 5, 5, 10, false},
      {5, 12, 10, 10, 10, true},
      {6, 5, 4, 4, 6, false},
      {6, 2, 2, 2, 4, false},
      {6, 6, 6, 6, 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row) + " at " + std::to_string(c.count) + "/" +
                 std::to_string(c.target));
    SetRow(c.row, c.count, c.target);
    const int uses = Uses(c.row);
    KS_PopPanel_Task& p = Open();
    EXPECT_EQ(Count(c.row), c.clamped);
    EXPECT_EQ(Caption(p, c.row), "Claim CASH");
    EXPECT_TRUE(DotShown(p, c.row));
    ASSERT_TRUE(p.ClaimButton(c.row)->interactable);
    Claim(p, c.row);
    EXPECT_EQ(Target(c.row), c.nextTarget);
    EXPECT_EQ(Flag(c.row), c.finished);
    EXPECT_EQ(p.ClaimButton(c.row)->interactable, !c.finished);
    EXPECT_EQ(Uses(c.row), uses + 1);
    EXPECT_TRUE(Queued(KS_PopPanelType::Task, false));  // the claim closes the pop-up
    Frames(30);
    EXPECT_FALSE(IsPopOpen(KS_PopPanelType::Task));
    // What remains of the reward's road is the claim pop-ups' own.
    UI().popRequests.clear();
    UI().openPopPanels.clear();
    if (c.finished) {
      SetRow(c.row, 0, 1);  // the next case starts from a fresh row
      Frames(1);
    }
  }
}

// A finished row's button turns grey, frame after frame, and gets its own sprite back when the
// flag is cleared again; the raffle row's button is only disabled, never greyed.
TEST_F(KS_TaskTest, FinishedRowsGreyTheirButtonsButTheRaffleRow) {
  KS_PopPanel_Task& p = Open();
  auto sprite = [&](int row) {
    return p.ClaimButton(row)->GetObject().GetComponent<engine::Image>()->sprite;
  };
  std::vector<engine::SpritePtr> own;
  for (int row = 0; row < KS_PopPanel_Task::kRows; ++row) own.push_back(sprite(row));
  auto setFlag = [&](int row, bool flag) {
    if (row == 0)
      Game().SetTaskGetFirstLoginReward(flag);
    else
      (Game().*KS_PopPanel_Task::kLadder[static_cast<std::size_t>(row - 1)].setFlag)(flag);
  };
  for (int row = 0; row < KS_PopPanel_Task::kRows; ++row) {
    SCOPED_TRACE(row);
    const bool greys = row != KS_PopPanel_Task::kDrawRow;
    setFlag(row, true);
    Frames(2);
    EXPECT_EQ(sprite(row) == p.greySprite, greys);
    if (!greys) {
      EXPECT_EQ(sprite(row), own[static_cast<std::size_t>(row)]);
    }
    setFlag(row, false);
    Frames(1);
    EXPECT_EQ(sprite(row), own[static_cast<std::size_t>(row)]);
  }
}

TEST_F(KS_TaskTest, AStepClaimedReadsAsNotReadyAgainAtTheNextOpening) {
  SetRow(1, 7, 5);
  KS_PopPanel_Task& p = Open();
  Claim(p, 1);
  Frames(30);
  UI().popRequests.clear();
  Open();
  EXPECT_EQ(Progress(p, 1), "5/10");
  EXPECT_EQ(Caption(p, 1), "Earn CASH");
  EXPECT_FALSE(DotShown(p, 1));
  EXPECT_FLOAT_EQ(p.sld_DailyTask[1]->Value(), 0.5f);
  EXPECT_EQ(p.dialyName[0]->text, "Roll Dice 10 Times");
}

TEST_F(KS_TaskTest, RowTextsShowProgressTargetsAndNames) {
  SetRow(1, 4, 10);
  SetRow(2, 1, 5);
  SetRow(3, 7500, 10000);
  SetRow(4, 2, 5);
  SetRow(5, 5, 5);
  SetRow(6, 1, 4);
  Game().SetTaskFirstLogin(1);
  Game().SetTaskGetFirstLoginReward(false);
  KS_PopPanel_Task& p = Open();
  const std::vector<std::string> progress = {"1/1", "4/10", "1/5", "7500/10K", "2/5", "5/5", "1/4"};
  const std::vector<std::string> names = {"Roll Dice 10 Times",       "Watch 5 Video",
                                          "Obtain 10000 Coins",       "Scratch 5 Times",
                                          "Draw Lucky Wheel 5 Times", "Play Free Draw 4 Times"};
  for (int i = 0; i < KS_PopPanel_Task::kRows; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Progress(p, i), progress[static_cast<std::size_t>(i)]);
    if (i > 0) {
      EXPECT_EQ(p.dialyName[static_cast<std::size_t>(i - 1)]->text,
                names[static_cast<std::size_t>(i - 1)]);
    }
  }
  EXPECT_FLOAT_EQ(p.sld_DailyTask[3]->Value(), 0.75f);
  EXPECT_FLOAT_EQ(p.sld_DailyTask[1]->Value(), 0.4f);
  EXPECT_EQ(Caption(p, 0), "Claim CASH");
  EXPECT_EQ(Caption(p, 1), "Earn CASH");
  EXPECT_EQ(Caption(p, 5), "Claim CASH");
  EXPECT_TRUE(DotShown(p, 0));
  EXPECT_FALSE(DotShown(p, 1));
  EXPECT_TRUE(DotShown(p, 5));
}

TEST_F(KS_TaskTest, TheLoginRowIsClaimedOnceADay) {
  Game().SetTaskFirstLogin(1);
  Game().SetTaskGetFirstLoginReward(false);
  Game().SetUseTaskAnalysis(2);
  KS_PopPanel_Task& p = Open();
  Claim(p, 0);
  EXPECT_TRUE(Game().GetTaskGetFirstLoginReward());
  EXPECT_FALSE(p.btn_login->interactable);
  EXPECT_FALSE(DotShown(p, 0));
  EXPECT_EQ(Game().GetUseTaskAnalysis(), 3);
  EXPECT_TRUE(Game().isGamePanel);
  Frames(30);
  UI().popRequests.clear();
  Open();
  EXPECT_FALSE(p.btn_login->interactable);
  p.OnLoginTaskClick();  // a disabled button draws nothing more
  EXPECT_EQ(Game().GetUseTaskAnalysis(), 3);
}

// Where a claim's drawn reward takes the player and what it offers.
TEST_F(KS_TaskTest, TheDrawnRewardDecidesTheGameAndTheOffer) {
  struct Case {
    KS_SlotsRewardType drawn;
    int game;  // the game panel stored, -1: none switched to
    KS_RewardType kind;
    KS_RewardPanelType claim;
    int amount;
  };
  using S = KS_SlotsRewardType;
  using R = KS_RewardType;
  using P = KS_RewardPanelType;
  const std::vector<Case> cases = {
      {S::Gold, -1, R::Gold, P::AdDouble, 300},  {S::Diamond, 2, R::Diamond, P::AdRandom, 40},
      {S::Cash, -1, R::Cash, P::AdRandom, 25},   {S::Cherry, 2, R::Cherry, P::AdRandom, 3},
      {S::Orange, 2, R::Orange, P::AdRandom, 4}, {S::Watermalen, 2, R::Watermalen, P::AdRandom, 5},
      {S::SSS, 0, R::SSS, P::AdRandom, 2},       {S::Null, 2, R::Diamond, P::AdRandom, 50},
      {S::SS_Other, 0, R::SSS, P::AdRandom, 1},
  };
  KS_PopPanel_Task& p = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(KS_Name(c.drawn));
    KS_SaveStore::SetGamePanel(*world, 1);
    KS().RewardType = R::Amazon;
    KS().RewardNum = -1;
    UI().popRequests.clear();
    p.drawnRewardType = c.drawn;
    p.drawnRewardNum = c.amount == 50 || (c.amount == 1 && c.drawn == S::SS_Other) ? 9 : c.amount;
    p.ShowTaskReward();
    EXPECT_EQ(KS_SaveStore::GetGamePanel(*world), c.game < 0 ? 1 : c.game);
    EXPECT_TRUE(Queued(KS_PopPanelType::Task, false));
    if (c.kind != R::Cash) {
      EXPECT_EQ(KS().RewardType, c.kind);
      EXPECT_TRUE(Queued(KS_PopPanelType::MostRewardPanel, true));
    } else {
      EXPECT_TRUE(Queued(KS_PopPanelType::CashRewardPanel, true));
    }
    EXPECT_EQ(KS().RewardPanelType, c.claim);
    EXPECT_EQ(KS().RewardNum, c.amount);
    EXPECT_FLOAT_EQ(KS().RewardMutiple, 1.0f);
  }
  // A gift draws the gift box.
  UI().popRequests.clear();
  p.drawnRewardType = S::Gift;
  p.ShowTaskReward();
  EXPECT_TRUE(Queued(KS_PopPanelType::GiftPanel, true));
}

// A row not finished closes the pop-up and, while the player may switch games, opens what
// advances it with the toast.
TEST_F(KS_TaskTest, ANotReadyRowClosesThePopUpAndLeadsToItsGame) {
  struct Case {
    int row;
    bool canChange;
    int game;  // stored game panel afterwards (1: unchanged)
    bool raffleQueued;
    bool toast;
  };
  const std::vector<Case> cases = {
      {4, true, 0, false, true}, {5, true, 3, false, true},   {6, true, 1, true, true},
      {1, true, 1, false, true}, {4, false, 1, false, false}, {6, false, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row) + (c.canChange ? "" : " busy"));
    SetRow(c.row, 1, 8);
    KS_SaveStore::SetGamePanel(*world, 1);
    tips.clear();
    KS_PopPanel_Task& p = Open();
    KS().canChangeGame = c.canChange;
    Claim(p, c.row);
    EXPECT_TRUE(Queued(KS_PopPanelType::Task, false));
    EXPECT_EQ(KS_SaveStore::GetGamePanel(*world), c.game);
    EXPECT_EQ(Queued(KS_PopPanelType::FreeDraw, true), c.raffleQueued);
    EXPECT_EQ(tips, c.toast
                        ? std::vector<std::string>{"Please finish the daily task first! 1.000000"}
                        : std::vector<std::string>{});
    EXPECT_EQ(Target(c.row), 8);  // nothing claimed
    EXPECT_EQ(Uses(c.row), 0);
    KS().canChangeGame = true;
    UI().popRequests.clear();
    UI().ClosePopPanel(KS_PopPanelType::Task);
    WaitReal(1.2);  // the toast has gone
  }
}

TEST_F(KS_TaskTest, ProgressMadeBeforeTheDaysFirstOpeningCounts) {
  DailyReset();
  Game().SetTaskThrowSieve(5);  // five rolls before the pop-up was opened
  Game().SetTaskWatchVideo(7);  // more than the first target: held there
  Game().SetTaskFreeDraw(4);    // yesterday's raffle codes
  KS_PopPanel_Task& p = Open();
  EXPECT_EQ(Target(1), kFirst[1]);
  EXPECT_EQ(Count(1), 5);
  EXPECT_EQ(Progress(p, 1), "5/5");
  EXPECT_EQ(Target(2), kFirst[2]);
  EXPECT_EQ(Count(2), 5);
  for (int i = 3; i < KS_PopPanel_Task::kDrawRow; ++i) EXPECT_EQ(Target(i), kFirst[i]);
  // The raffle row starts the day from nothing.
  EXPECT_EQ(Count(6), 0);
  EXPECT_EQ(Target(6), kFirst[6]);
}

TEST_F(KS_TaskTest, AFinishedRaffleRowStaysFinishedAfterARestartUntilTheNextDay) {
  SetRow(6, 6, 6);
  KS_PopPanel_Task& p = Open();
  Claim(p, 6);
  ASSERT_TRUE(Flag(6));
  Frames(30);
  UI().popRequests.clear();
  RestartPops(60);
  KS_PopPanel_Task& again = Open();
  EXPECT_FALSE(again.btn_draw->interactable);
  EXPECT_FALSE(DotShown(again, 6));
  const int uses = Uses(6);
  again.OnDrawTaskClick();  // even a direct call cannot claim it twice at the same target
  EXPECT_EQ(Uses(6), uses);
  ClosePop(KS_PopPanelType::Task);
  UI().popRequests.clear();
  // The next day's first opening (the reset left the raffle row's target at 0) frees it.
  DailyReset();
  Game().SetTaskFreeDraw(2);
  Open();
  EXPECT_FALSE(Flag(6));
  EXPECT_TRUE(again.btn_draw->interactable);
  Frames(1);
  EXPECT_NE(again.btn_draw->GetObject().GetComponent<engine::Image>()->sprite, again.greySprite);
}

TEST_F(KS_TaskTest, EveryRowsClaimCountIsReloadedOnEntry) {
  Game().SetUseTaskAnalysis(1);
  const int stored[KS_PopPanel_Task::kRows] = {1, 3, 4, 5, 6, 7, 8};
  for (int i = 1; i < KS_PopPanel_Task::kRows; ++i) {
    const auto& r = KS_PopPanel_Task::kLadder[static_cast<std::size_t>(i - 1)];
    (Game().*r.setUses)(stored[i]);
  }
  KS_PopPanel_Task& p = Open();
  EXPECT_EQ(p.useTaskCount, 1);
  EXPECT_EQ(p.useTaskRollCount, 3);
  EXPECT_EQ(p.useTaskVideoCount, 4);
  EXPECT_EQ(p.useTaskCoinCount, 5);
  EXPECT_EQ(p.useTaskScratchCount, 6);
  EXPECT_EQ(p.useTaskWheelCount, 7);
  EXPECT_EQ(p.useTaskDrawCount, 8);
  // A claim counts on from the stored count.
  for (int row : {1, 5, 6}) {
    SCOPED_TRACE(row);
    SetRow(row, 5, 5);
    Open();
    Claim(p, row);
    EXPECT_EQ(Uses(row), stored[row] + 1);
    Frames(30);
    UI().popRequests.clear();
  }
}

}  // namespace
