/*
 * Checks the seven-day sign-in panel from drawn cells to the reward handed on. A test starts the
 * side world, writes the sign-in record, opens the panel and then calls its handlers directly,
 * stepping frames or real time while the wheel turns. A rewarded video starts the wheel; its stop
 * signs the day, closes the panel and opens the reward panel with type, amount and multiple left
 * in the game manager. Declining skips the wheel and hands over the plain amount. The record has
 * to be set before the panel opens, because cells and buttons are checked against it from then on.
 */
#include "game/panels/Panel_Signin.h"

#include "SidePanelFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerInfo.h"
#include "game/panels/DailyReward.h"

namespace sidetest {
namespace {

class SigninPanel : public SidePanelFixture {
 protected:
  // The record at sign-in day `day`, last signed yesterday (or today).
  void SetDay(int day, bool signedToday = false) {
    // Zero-based index of the next cell to take: 2 means days 1 and 2 are taken and day 3 is next.
    Player().nextsigninDay = day;
    // Going back a full 24 hours puts the last sign-in on the previous calendar day whatever the
    // clock's time, so today is open again.
    Player().lastSigninDate = world->Clock().Now().AddHours(signedToday ? 0 : -24);
  }
  Panel_Signin& OpenSignin() { return Open<Panel_Signin>(PanelType::Signin); }
  void FinishWheel(Panel_Signin& p) {
    // The bound keeps a wheel that never stops from hanging the run; the caller's next checks then
    // fail instead.
    for (int i = 0; i < 600 && p.spinning; ++i) Frames(1);
  }
  float HandleX(Panel_Signin& p) { return p.handle->GetTransform().LocalPosition().x; }
};

TEST_F(SigninPanel, CellsShowTakenTodayAndLaterDays) {
  StartSide();
  SetDay(2);
  Panel_Signin& p = OpenSignin();
  ASSERT_EQ(p.dailyRewards.size(), 7u);
  DailyReward& day1 = *p.dailyRewards[0];
  DailyReward& day2 = *p.dailyRewards[1];
  DailyReward& day3 = *p.dailyRewards[2];
  DailyReward& day5 = *p.dailyRewards[4];
  EXPECT_TRUE(day1.claimedMark->ActiveSelf());
  EXPECT_EQ(day1.bgImage->sprite, p.hasgetbg);
  EXPECT_EQ(day1.iconImage->sprite, p.goldGetIcon);
  // Taken cells show the multiplied amount: 2000 x 3 gives 6000, and below 100 cents x 1.5 gives
  // 1.5.
  EXPECT_EQ(day1.amountText->text, "x6000");
  EXPECT_EQ(day2.amountText->text, "x1.5");
  EXPECT_EQ(day2.iconImage->sprite, p.cashGetIcon);
  EXPECT_FALSE(day3.claimedMark->ActiveSelf());
  EXPECT_EQ(day3.bgImage->sprite, p.todaybg);
  // Today's cell shows the plain amount, while a later cash day keeps its amount hidden as "x ?".
  EXPECT_EQ(day3.amountText->text, "x2000");
  EXPECT_EQ(day3.dayText->text, "3");
  EXPECT_EQ(day5.bgImage->sprite, p.ungetbg);
  EXPECT_EQ(day5.iconImage->sprite, p.cashUngetIcon);
  EXPECT_EQ(day5.amountText->text, "x ?");
  EXPECT_TRUE(p.IsRoutineRunning(Panel_Signin::kShakeRoutine));
  EXPECT_EQ(p.btn_get->GetComponent<engine::Image>()->color, engine::Color::White());
  EXPECT_FLOAT_EQ(HandleX(p), -1);
  EXPECT_EQ(p.mutipleNum->text, "x ?");
}

TEST_F(SigninPanel, ADayAlreadyTakenOnlyCloses) {
  StartSide();
  SetDay(3, /*signedToday=*/true);
  Panel_Signin& p = OpenSignin();
  // Index 3 is next in the series, but with today used up its cell is drawn like any later day.
  EXPECT_EQ(p.dailyRewards[3]->bgImage->sprite, p.ungetbg);
  EXPECT_FALSE(p.IsRoutineRunning(Panel_Signin::kShakeRoutine));
  EXPECT_NE(p.btn_get->GetComponent<engine::Image>()->color, engine::Color::White());
  p.OnGetClick();
  EXPECT_EQ(RewardedRequests("SignInReward"), 0);
  // Outside a claimable day this button only closes: no reward panel opens and the day index stays
  // put.
  p.OnNoThanksClick();
  EXPECT_FALSE(IsOpen(PanelType::Signin));
  EXPECT_EQ(RewardEnters(), 0);
  EXPECT_EQ(Player().nextsigninDay, 3);
}

TEST_F(SigninPanel, WheelStopsOnTheDaysMultipleAndHandsTheRewardOver) {
  StartSide();
  // Expected wheel slot for each day index: day 0 pays x3 and stops on slot 3, day 1 pays x1.5 on
  // slot 1, day 3 pays x5 on slot 4.
  const int slots[7] = {3, 1, 1, 4, 1, 1, 4};
  for (int day = 0; day < 7; ++day) {
    SCOPED_TRACE("day index " + std::to_string(day));
    // Also moves the last sign-in back to yesterday; the previous pass signed today, which would
    // block this one.
    SetDay(day);
    Panel_Signin& p = OpenSignin();
    const int enters = RewardEnters();
    p.OnSigninVideoRewarded();
    EXPECT_TRUE(p.spinning);
    EXPECT_TRUE(SpinLooping());
    // The label reads "x 2" on every day, even where the multiple is 3 or 5.
    EXPECT_EQ(p.mutipleNum->text, "x 2");
    FinishWheel(p);
    EXPECT_FLOAT_EQ(HandleX(p),
                    Panel_Signin::handlePositions[static_cast<std::size_t>(slots[day])]);
    EXPECT_FALSE(SpinLooping());
    EXPECT_FALSE(IsOpen(PanelType::Signin));
    EXPECT_EQ(RewardEnters(), enters + 1);
    EXPECT_EQ(Game().nextRewardNum, Panel_Signin::dayAmounts[static_cast<std::size_t>(day)]);
    EXPECT_FLOAT_EQ(Game().nextRewardMutiple,
                    Panel_Signin::dayMultipliers[static_cast<std::size_t>(day)]);
    EXPECT_EQ(Game().nextRewardType, Panel_Signin::dayIsGold[static_cast<std::size_t>(day)]
                                         ? RewardType::SigninGold
                                         : RewardType::SigninCash);
    EXPECT_EQ(Player().nextsigninDay, day + 1);
    // Counts sign-ins, not the day reached; it equals day + 1 here only because the loop signs
    // once per pass from day 0.
    EXPECT_EQ(Game().GetUseSignInAnalysis(), day + 1);
    // Closed by hand so that the next pass opens the sign-in panel without a reward panel left
    // over.
    Manager().ClosePanel(PanelType::Reward);
  }
}

// Each stop is bracketed by two waits: slot 4 ends between 1.8 and 1.95 seconds, slot 3 between
// 1.7 and 1.85.
TEST_F(SigninPanel, WheelStopsBetweenOneAndAHalfAndTwoRealSeconds) {
  StartSide();
  SetDay(3);  // x5, the last slot: the latest stop
  Panel_Signin& p = OpenSignin();
  p.OnSigninVideoRewarded();
  WaitReal(1.8);
  EXPECT_TRUE(p.spinning);
  WaitReal(0.15);
  EXPECT_FALSE(p.spinning);
  SetDay(0);  // x3, slot 3
  Manager().ClosePanel(PanelType::Reward);
  Panel_Signin& again = OpenSignin();
  again.OnSigninVideoRewarded();
  WaitReal(1.7);
  EXPECT_TRUE(again.spinning);
  WaitReal(0.15);
  EXPECT_FALSE(again.spinning);
}

TEST_F(SigninPanel, NoThanksPaysThePlainAmountAndCloseNeverSigns) {
  StartSide();
  SetDay(1);
  Panel_Signin& p = OpenSignin();
  p.OnCloseButtonClick();
  EXPECT_FALSE(IsOpen(PanelType::Signin));
  EXPECT_EQ(RewardEnters(), 0);
  EXPECT_EQ(Player().nextsigninDay, 1);

  OpenSignin().OnNoThanksClick();
  EXPECT_FALSE(IsOpen(PanelType::Signin));
  EXPECT_EQ(RewardEnters(), 1);
  EXPECT_EQ(Game().nextRewardType, RewardType::SigninCash);
  EXPECT_EQ(Game().nextRewardNum, 100);
  // Multiple 1 here, where the video would have paid this day at 1.5.
  EXPECT_FLOAT_EQ(Game().nextRewardMutiple, 1);
  EXPECT_EQ(Player().nextsigninDay, 2);
  EXPECT_FALSE(Game().CheckCanSignin());
}

TEST_F(SigninPanel, ClaimThroughTheAdsFrontTurnsTheWheel) {
  StartSide();
  SetDay(0);
  Panel_Signin& p = OpenSignin();
  p.OnGetClick();
  EXPECT_EQ(RewardedRequests("SignInReward"), 1);
  EXPECT_EQ(p.videoClicks, 1);
  // Lets the requested video finish and pay; the wheel is still turning afterwards.
  SettleAds();
  EXPECT_TRUE(p.spinning);
  EXPECT_EQ(Count("get signin mutiple reward"), 1);
  FinishWheel(p);
  EXPECT_EQ(Player().nextsigninDay, 1);
}

TEST_F(SigninPanel, ADayOutsideTheSeriesCannotBeSigned) {
  StartSide();
  for (int day : {-1, 7, 12}) {
    SCOPED_TRACE("day " + std::to_string(day));
    // The date alone would allow signing, so the refusal comes from the index being outside 0 to
    // 6.
    SetDay(day);
    Panel_Signin& p = OpenSignin();
    EXPECT_FALSE(p.canSignToday);
    EXPECT_FALSE(p.IsRoutineRunning(Panel_Signin::kShakeRoutine));
    // Cells are drawn with the day clamped: none taken below the series, all taken past it.
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(p.dailyRewards[static_cast<std::size_t>(i)]->claimedMark->ActiveSelf(), day > 0);
    p.OnGetClick();
    p.OnSigninVideoRewarded();
    EXPECT_FALSE(p.spinning);
    p.OnNoThanksClick();
    EXPECT_FALSE(IsOpen(PanelType::Signin));
    EXPECT_EQ(RewardedRequests("SignInReward"), 0);
    EXPECT_EQ(RewardEnters(), 0);
    EXPECT_EQ(Player().nextsigninDay, day);
  }
}

TEST_F(SigninPanel, ARewardArrivingTwiceIsIgnored) {
  StartSide();
  SetDay(3);
  Panel_Signin& p = OpenSignin();
  p.OnSigninVideoRewarded();
  WaitReal(0.5);
  p.OnSigninVideoRewarded();  // while the wheel turns
  FinishWheel(p);
  // The day index is now 4 and the panel closed, yet a late reward must neither sign day 4 nor
  // count again.
  p.OnSigninVideoRewarded();  // after the day was signed
  Frames(2);
  EXPECT_FALSE(p.spinning);
  EXPECT_EQ(Player().nextsigninDay, 4);
  EXPECT_EQ(RewardEnters(), 1);
  EXPECT_EQ(Game().GetUseSignInAnalysis(), 1);
  EXPECT_EQ(Count("get signin mutiple reward"), 1);
}

// The close button is held too, since leaving now would drop a reward already earned by the video.
TEST_F(SigninPanel, ButtonsDoNothingWhileTheWheelTurns) {
  StartSide();
  SetDay(0);
  Panel_Signin& p = OpenSignin();
  p.OnSigninVideoRewarded();
  p.OnGetClick();
  p.OnNoThanksClick();
  p.OnCloseButtonClick();
  EXPECT_TRUE(IsOpen(PanelType::Signin));
  EXPECT_EQ(RewardedRequests("SignInReward"), 0);
  EXPECT_EQ(RewardEnters(), 0);
  FinishWheel(p);
  EXPECT_EQ(RewardEnters(), 1);
}

TEST_F(SigninPanel, AnExitWhileTheWheelTurnsStopsTheLoopingSpin) {
  StartSide();
  SetDay(0);
  Panel_Signin& p = OpenSignin();
  p.OnSigninVideoRewarded();
  WaitReal(0.5);
  ASSERT_TRUE(SpinLooping());
  // Closes through the manager, past the button's own refusal, so the exit itself has to end the
  // spin.
  Manager().CloseTopPanel();  // as the ads front does when no video came
  EXPECT_FALSE(SpinLooping());
  EXPECT_FALSE(p.spinning);
  // Longer than the latest stop, under 1.95 seconds, so a wheel routine that outlived the exit
  // would have signed the day by now.
  WaitReal(3);
  EXPECT_EQ(Player().nextsigninDay, 0);
  EXPECT_EQ(RewardEnters(), 0);
  // The panel is usable at its next enter.
  Panel_Signin& again = OpenSignin();
  again.OnSigninVideoRewarded();
  FinishWheel(again);
  EXPECT_EQ(Player().nextsigninDay, 1);
}

}  // namespace
}  // namespace sidetest
