// The online-time node on the real board screen in cash mode: the countdown to each of the
// day's five rewards, the toast for an early tap, what each drawn kind pays and where it
// switches the Kestrel layer, and the day's reset.
#include "game/panels/OnLineNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Text.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/games/KS_ScratchTemplates.h"
#include "game/panels/PanelsFixture.h"

namespace {

using K = KS_SlotsRewardType;

constexpr const char* kReady = "Canvas/PanelRoot/Panel_Game/OnLineBtn/OnLineNode/btn_red";
constexpr const char* kWaiting = "Canvas/PanelRoot/Panel_Game/OnLineBtn/OnLineNode/btn_red1";

class OnLineNodeTest : public paneltest::PanelsFixture {
 protected:
  void SetUp() override { Begin(); }
  void Begin() {
    StartOnBoard();
    KS_ScratchTemplates::Register(*world);
    Game().SetShowExchange(true);
    Frames(1);
  }
  OnLineNode& Node() {
    auto* n = Board()->OnLineBtn->GetComponentInChildren<OnLineNode>(true);
    EXPECT_NE(n, nullptr);
    return *n;
  }
  bool Shown(const engine::Ref<engine::Button>& b) {
    return b && b->GetObject().ActiveInHierarchy();
  }
  bool Queued(KS_PopPanelType kind) {
    const auto& q = KS_UIManager::Instance->popRequests;
    return std::any_of(q.begin(), q.end(), [kind](const auto& r) { return r.kind == kind; });
  }
  // Taps the ready node; the claim pop-ups are another screen, so their requests are dropped,
  // and a Kestrel game it switched to is left again for the board.
  void Claim() {
    KS_UIManager::Instance->popRequests.clear();
    Tap(kReady);
    KS_UIManager::Instance->popRequests.clear();
    KS_UIManager::Instance->CloseCurrentGamePanel();
    Frames(2);
  }
  // Waits out the current countdown until the node is ready (bounded by the longest wait).
  void WaitReady() {
    for (int i = 0; i < 2000 && !Shown(Node().btn_red); ++i) WaitReal(1);
  }
};

TEST_F(OnLineNodeTest, AFreshRecordIsReadyAfterASecondAndEachTapStartsTheNextWait) {
  EXPECT_TRUE(Game().GetOnLineGetReward());
  WaitReal(1.05);
  OnLineNode& node = Node();
  EXPECT_TRUE(Shown(node.btn_red));
  EXPECT_FALSE(Shown(node.btn_red1));
  EXPECT_TRUE(node.trans_bgLight->ActiveSelf());
  Claim();
  EXPECT_EQ(Game().GetOnLineIndex(), 1);
  EXPECT_EQ(Game().GetOnLineIndexTime(), KS_Manager::Instance->Get_Config_NextOnLineTime(1));
  EXPECT_FALSE(Game().GetOnLineGetReward());
  EXPECT_EQ(Game().GetOnClickOnlineButton(), 1);
  EXPECT_TRUE(Game().isGamePanel || KS_SaveStore::GetGamePanel(*world) >= 0);
  const int wait = node.remainingSeconds;
  // The first step only waits; each later one counts a second off.
  WaitReal(3.05);
  EXPECT_EQ(node.remainingSeconds, wait - 3);
  EXPECT_EQ(node.timeText->text, OnLineNode::TimeText(wait - 3));
  EXPECT_TRUE(Shown(node.btn_red1));
  EXPECT_FALSE(Shown(node.btn_red));
}

TEST_F(OnLineNodeTest, ATapLeavesTheCountdownTextForOneStepThenCountsTheNewWait) {
  for (auto& row : KS_Manager::Instance->configAsset->KS_OnLine_Configs) row.timeValue = 4;
  OnLineNode& node = Node();
  // The first and the second reward of the day: the wait begins with its first step, a real
  // second after the tap, and only that step writes the text.
  for (int index : {1, 2}) {
    SCOPED_TRACE(index);
    WaitReady();
    const std::string ready = node.timeText->text;
    EXPECT_EQ(ready, "00:00:00");
    Claim();
    EXPECT_EQ(Game().GetOnLineIndex(), index);
    EXPECT_EQ(node.timeText->text, ready);
    WaitReal(0.85);
    EXPECT_EQ(node.timeText->text, ready);
    WaitReal(0.2);
    EXPECT_EQ(node.timeText->text, OnLineNode::TimeText(3));
  }
}

TEST_F(OnLineNodeTest, AnEarlyTapShowsTheToastAndTheCountdownRunsOn) {
  WaitReal(1.05);
  Claim();
  WaitReal(2.05);
  OnLineNode& node = Node();
  const int left = node.remainingSeconds;
  std::string toast;
  KS_Manager::Instance->onTipsShown = [&toast](const std::string& t, float s) {
    toast = t + " " + std::to_string(static_cast<int>(s));
  };
  Game().isGamePanel = false;
  Tap(kWaiting);
  EXPECT_EQ(toast, "Time is not up, please wait patiently！ 1");
  EXPECT_TRUE(Game().isGamePanel);
  EXPECT_EQ(Game().GetOnLineIndex(), 1);
  EXPECT_TRUE(KS_UIManager::Instance->popRequests.empty());
  WaitReal(1.05);
  EXPECT_EQ(node.remainingSeconds, left - 1);
}

TEST_F(OnLineNodeTest, TheFifthRewardOfTheDayHidesTheNodeAndANewDayBringsItBack) {
  // Short waits: the day's five rewards in a few seconds.
  for (auto& row : KS_Manager::Instance->configAsset->KS_OnLine_Configs) row.timeValue = 3;
  OnLineNode& node = Node();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    WaitReady();
    EXPECT_TRUE(node.GetObject().ActiveSelf());
    Claim();
  }
  EXPECT_EQ(Game().GetOnLineIndex(), 5);
  EXPECT_FALSE(node.GetObject().ActiveSelf());
  // The next start on the same day keeps it hidden; on the next day it begins again at 0.
  testsupport::WorldFixture::Restart(60);
  Begin();
  EXPECT_FALSE(Node().GetObject().ActiveSelf());
  testsupport::WorldFixture::Restart(86400);
  Begin();
  EXPECT_EQ(Game().GetOnLineIndex(), 0);
  OnLineNode& again = Node();
  EXPECT_TRUE(again.GetObject().ActiveSelf());
  WaitReal(1.05);  // the flag was left unset by the last tap: one step finds the wait over
  EXPECT_TRUE(Shown(again.btn_red));
}

TEST_F(OnLineNodeTest, ARestartDuringAWaitBeginsItAgainFromItsFullLength) {
  WaitReal(1.05);
  Claim();
  WaitReal(30);
  const int full = Game().GetOnLineIndexTime();
  const int before = Node().remainingSeconds;
  EXPECT_LE(before, full - 25);
  testsupport::WorldFixture::Restart(5);
  Begin();
  // Only the seconds of this start's loading have gone since.
  EXPECT_GT(Node().remainingSeconds, full - 15);
  EXPECT_LE(Node().remainingSeconds, full);
}

TEST_F(OnLineNodeTest, AHiddenNodesCountdownStandsStillAndGoesOnWhenItIsShownAgain) {
  WaitReal(1.05);
  Claim();
  WaitReal(3.05);
  OnLineNode& node = Node();
  const int left = node.remainingSeconds;
  ASSERT_LT(left, Game().GetOnLineIndexTime());
  // Hiding the node stops its routines, the countdown with them.
  node.GetObject().SetActive(false);
  EXPECT_FALSE(node.IsRoutineRunning(OnLineNode::kCountdownRoutine));
  WaitReal(5);
  EXPECT_EQ(node.remainingSeconds, left);
  // Shown again it counts on from where it stood, a second off each real second.
  node.GetObject().SetActive(true);
  EXPECT_TRUE(node.IsRoutineRunning(OnLineNode::kCountdownRoutine));
  WaitReal(3.05);
  EXPECT_EQ(node.remainingSeconds, left - 3);
  EXPECT_EQ(node.timeText->text, OnLineNode::TimeText(left - 3));
  EXPECT_TRUE(Shown(node.btn_red1));
  EXPECT_FALSE(Shown(node.btn_red));
}

TEST_F(OnLineNodeTest, EachDrawnKindPaysThroughItsPopUpAndSwitchesTheGameItBelongsTo) {
  using P = KS_RewardPanelType;
  using R = KS_RewardType;
  struct Case {
    K kind;
    KS_PopPanelType popUp;
    P claim;
    R reward;
    int amount;  // what the pop-up is asked to pay for a draw of 120
    int game;    // the Kestrel game switched to, -1 none
  };
  constexpr int kNone = -1, kSlots = 2, kScratch = 0;
  constexpr auto kMost = KS_PopPanelType::MostRewardPanel;
  const Case cases[] = {
      {K::Gold, kMost, P::AdDouble, R::Gold, 120, kNone},
      {K::Diamond, kMost, P::AdRandom, R::Diamond, 120, kSlots},
      {K::Cash, KS_PopPanelType::CashRewardPanel, P::AdRandom, R::Gold, 120, kNone},
      {K::Cherry, kMost, P::AdRandom, R::Cherry, 120, kSlots},
      {K::Orange, kMost, P::AdRandom, R::Orange, 120, kSlots},
      {K::Watermalen, kMost, P::AdRandom, R::Watermalen, 120, kSlots},
      {K::SSS, kMost, P::AdRandom, R::SSS, 120, kScratch},
      {K::Null, kMost, P::AdRandom, R::Diamond, 50, kSlots},
      {K::SS_Other, kMost, P::AdRandom, R::SSS, 1, kScratch},
  };
  KS_Manager& ks = *KS_Manager::Instance;
  for (const Case& c : cases) {
    SCOPED_TRACE(KS_Name(c.kind));
    KS_UIManager::Instance->popRequests.clear();
    KS_SaveStore::SetGamePanel(*world, 1);
    Node().Grant(c.kind, 120);
    EXPECT_TRUE(Queued(c.popUp));
    if (c.popUp == kMost) {
      EXPECT_EQ(ks.RewardType, c.reward);
    }
    EXPECT_EQ(ks.RewardPanelType, c.claim);
    EXPECT_EQ(ks.RewardNum, c.amount);
    EXPECT_FLOAT_EQ(ks.RewardMutiple, 1);
    EXPECT_EQ(KS_SaveStore::GetGamePanel(*world), c.game == kNone ? 1 : c.game);
  }
  // A gift draw goes to the gift pop-up.
  KS_UIManager::Instance->popRequests.clear();
  Node().Grant(K::Gift, 1);
  EXPECT_TRUE(Queued(KS_PopPanelType::GiftPanel));
}

TEST(OnLineNodeText, ShowsHoursMinutesAndSecondsInTwoDigits) {
  EXPECT_EQ(OnLineNode::TimeText(3725), "01:02:05");
  EXPECT_EQ(OnLineNode::TimeText(307), "00:05:07");
  EXPECT_EQ(OnLineNode::TimeText(36000), "10:00:00");
  EXPECT_EQ(OnLineNode::TimeText(0), "00:00:00");
}

}  // namespace
