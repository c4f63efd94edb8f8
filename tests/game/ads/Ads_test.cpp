// The ads front: the interstitial interval in real time, placements and descriptions, the
// reward hand-off order, the wait for a video with its dots and its time-out, and the
// watch-video count.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/ads/ShowIntersitalAds.h"
#include "game/ads/ShowRewardedAds.h"
#include "game/core/PlatformManager.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_MenuPanel.h"
#include "game/panels/PanelsFixture.h"
#include "sdk/ads/AdsService.h"

namespace paneltest {
namespace {

class AdsFront : public PanelsFixture {
 protected:
  void SetUp() override {
    PlatformManager::interstialTimes = 60;
    StartOnBoard();
  }
  void TearDown() override {
    PlatformManager::interstialTimes = 60;
    PanelsFixture::TearDown();
  }
  ShowRewardedAds& Rewarded() { return *Front().GetComponent<ShowRewardedAds>(); }
  int Shown(sdk::AdKind kind) {
    int n = 0;
    for (const auto& r : Ads().Requests())
      n += r.kind == kind && r.outcome == sdk::AdOutcome::Shown;
    return n;
  }
  double Now() { return world->Time().RealtimeSinceStartup(); }
  void RunUntil(double realSeconds) {
    while (Now() < realSeconds) Frames(1);
  }
  std::string NoticeText() { return Front().NoticeLabel()->text; }
  bool NoticeShown() { return Front().notice->ActiveSelf(); }
};

TEST_F(AdsFront, InterstitialsKeepTheirIntervalInRealTimeSinceLaunch) {
  world->Time().SetTimeScale(2);
  int done = 0;
  auto action = [&done] { ++done; };
  // Within the first interval: nothing shown, the action runs at once.
  Front().ShowInterstialAd(action, "d", "Gold");
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Shown(sdk::AdKind::Interstitial), 0);
  EXPECT_EQ(Front().lastInterstitialTime, 0.0f);
  // After it, one is shown and the action waits for its close.
  RunUntil(61);
  const int watched = Game().watchVideoNum;
  Front().ShowInterstialAd(action, "d", "Gold");
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Ads().Requests().back().placement, "InterstitialGold");
  EXPECT_EQ(Game().watchVideoNum, watched + 1);
  SettleAds();
  EXPECT_EQ(done, 2);
  const float stamp = Front().lastInterstitialTime;
  EXPECT_GE(stamp, 61.0f);
  // Thirty seconds later: at once, and the stamp stays.
  RunUntil(stamp + 30);
  Front().ShowInterstialAd(action, "d", "Gold");
  EXPECT_EQ(done, 3);
  EXPECT_EQ(Front().lastInterstitialTime, stamp);
  EXPECT_EQ(Shown(sdk::AdKind::Interstitial), 1);
  // A request that finds nothing ready restarts the interval all the same.
  RunUntil(stamp + 61);
  Ads().SetInterstitialAvailable(false);
  Front().ShowInterstialAd(action, "d", "Gold");
  EXPECT_EQ(done, 4);
  EXPECT_GT(Front().lastInterstitialTime, stamp + 60);
  Ads().SetInterstitialAvailable(true);
  SettleAds();
  RunUntil(Now() + 10);
  Front().ShowInterstialAd(action, "d", "Gold");
  EXPECT_EQ(done, 5);
  EXPECT_EQ(Shown(sdk::AdKind::Interstitial), 1);
}

TEST_F(AdsFront, PlacementsAndDescriptionsReachTheServiceAndAnalytics) {
  struct Case {
    const char* placement;
    const char* shownAs;
  };
  const std::vector<Case> cases = {{"DiceGold", "RewardedVideoDiceGold"},
                                   {"DiceExtraBonusGold", "VideoDiceExtraBonusGold"},
                                   {"DiceExtraBonusCash", "VideoDiceExtraBonusCash"},
                                   {"GetFreeMutipleClaim", "VideoGetFreeMutipleClaim"},
                                   {"SignInReward", "RewardedVideoSignInReward"},
                                   {"OpenDiceGift", "RewardedVideoOpenDiceGift"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    const std::string des = std::string("des of ") + c.placement;
    const int rv = Count("RV");
    EXPECT_TRUE(Front().ShowRewardVideo([] {}, 1, des, c.placement));
    EXPECT_EQ(Ads().Requests().back().placement, c.shownAs);
    EXPECT_EQ(Count("StartClickRewardVideo-" + des), 1);
    EXPECT_EQ(Count("RV"), rv + 1);
    EXPECT_EQ(Front().adDes, des);
    SettleAds();
  }
  Front().lastInterstitialTime = -1000;
  Front().ShowInterstialAd(nullptr, "dice slots nothanks", "DiceSlots");
  EXPECT_EQ(Ads().Requests().back().placement, "InterstitialDiceSlots");
  EXPECT_EQ(Count("StartClickInterstialAd-dice slots nothanks"), 1);
  EXPECT_EQ(Count("INT"), 1);
  SettleAds();  // no action stored: nothing runs
}

TEST_F(AdsFront, TheRewardPaysOnlyWhenTheRewardEventComesBeforeTheClose) {
  int paid = 0;
  Front().onRewarded = [&paid] { ++paid; };
  // Rewarded, then closed: pays once.
  Rewarded().RewardedVideoAdRewardedEvent({});
  Rewarded().RewardedVideoAdClosedEvent();
  Rewarded().RewardedVideoAdClosedEvent();
  EXPECT_EQ(paid, 1);
  // Closed first: nothing; the late reward event is left over...
  Rewarded().RewardedVideoAdClosedEvent();
  Rewarded().RewardedVideoAdRewardedEvent({});
  EXPECT_EQ(paid, 1);
  // ...and never pays a later video that is closed without its own reward.
  Ads().SetSkipReward(true);
  EXPECT_TRUE(Front().ShowRewardVideo([&paid] { ++paid; }, 1, "d", "DiceGold"));
  SettleAds();
  EXPECT_EQ(paid, 1);
  Ads().SetSkipReward(false);
  EXPECT_TRUE(Front().ShowRewardVideo([&paid] { ++paid; }, 1, "d", "DiceGold"));
  SettleAds();
  EXPECT_EQ(paid, 2);
}

TEST_F(AdsFront, AnInterstitialActionRunsAtMostOnce) {
  int done = 0;
  Front().onInterstitialDone = [&done] { ++done; };
  Front().GetComponent<ShowIntersitalAds>()->InterstitialAdClosedEvent();
  Front().GetComponent<ShowIntersitalAds>()->InterstitialAdShowFailedEvent("late");
  EXPECT_EQ(done, 1);
}

// The wait counts real seconds whatever the time scale, also while the game is stopped (0).
TEST_F(AdsFront, TheWaitGrowsItsDotsAndGivesUpAfterSixSeconds) {
  Ads().SetRewardedAvailable(false);
  for (const float scale : {1.0f, 2.0f, 0.0f}) {
    SCOPED_TRACE(scale);
    world->Time().SetTimeScale(scale);
    int paid = 0;
    EXPECT_FALSE(Front().ShowRewardVideo([&paid] { ++paid; }, 1, "d", "DiceGold"));
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(NoticeText(), "Loading.");
    std::vector<std::string> seen;
    for (int s = 1; s <= 6; ++s) {
      WaitReal(1.0);
      seen.push_back(NoticeText());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading..", "Loading...", "Loading....",
                                              "Loading.....", "Loading......", "Loading......."}));
    EXPECT_FALSE(NoticeShown());
    EXPECT_FALSE(Front().IsWaiting());
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(KS_Manager::Instance->str_Tips.empty());  // a first tap gets no toast
    EXPECT_TRUE(IsOpen(PanelType::Game));
  }
}

TEST_F(AdsFront, ATimeOutAfterRepeatedTapsClosesTheTopOfTheShownLayerAndShowsTheToast) {
  Ads().SetRewardedAvailable(false);
  // Classic side: the reward panel on top closes.
  OpenReward(RewardType::Gold, 100, 2);
  EXPECT_FALSE(Front().ShowRewardVideo([] {}, 2, "d", "DiceGold"));
  WaitReal(6.1);
  EXPECT_FALSE(IsOpen(PanelType::Reward));
  EXPECT_EQ(KS_Manager::Instance->str_Tips, Ads::kNoVideoText);
  EXPECT_EQ(KS_Manager::Instance->time_Tips, 1.0f);
  // A Kestrel pop panel open: it is the one closed, whichever state the menu is in.
  for (bool inKS : {false, true}) {
    SCOPED_TRACE(inKS);
    engine::Object* menu = world->CreateObject("KS_MenuPanel");
    KS_UIManager::Instance->MenuPanel = menu->AddComponent<KS_MenuPanel>();
    KS_UIManager::Instance->MenuPanel->isInKS = inKS;
    KS_UIManager::Instance->openPopPanels = {KS_PopPanelType::Task};
    KS_UIManager::Instance->popRequests.clear();
    OpenReward(RewardType::Gold, 100, 2);
    EXPECT_FALSE(Front().ShowRewardVideo([] {}, 3, "d", "DiceGold"));
    // The pop queue takes a request up on the next frame, so look in the frame it is made.
    for (int i = 0; i < 400 && KS_UIManager::Instance->popRequests.empty(); ++i) Frames(1);
    EXPECT_TRUE(IsOpen(PanelType::Reward));
    ASSERT_EQ(KS_UIManager::Instance->popRequests.size(), 1u);
    EXPECT_EQ(KS_UIManager::Instance->popRequests.back().kind, KS_PopPanelType::Task);
    EXPECT_FALSE(KS_UIManager::Instance->popRequests.back().show);
    Manager().ClosePanel(PanelType::Reward);
  }
}

TEST_F(AdsFront, AVideoReadyDuringTheWaitIsShownUncountedAndPaysAtItsClose) {
  Ads().SetRewardedAvailable(false);
  int paid = 0;
  const int watched = Game().watchVideoNum;
  const int rv = Count("RV");
  EXPECT_FALSE(Front().ShowRewardVideo([&paid] { ++paid; }, 1, "d", "DiceGold"));
  WaitReal(2.5);
  Ads().SetRewardedAvailable(true);
  WaitReal(1.0);
  EXPECT_FALSE(NoticeShown());
  ASSERT_FALSE(Ads().Requests().empty());
  EXPECT_EQ(Ads().Requests().back().placement, "");
  SettleAds();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(Game().watchVideoNum, watched);
  EXPECT_EQ(Count("RV"), rv);
}

TEST_F(AdsFront, ANewRequestDuringAWaitReplacesIt) {
  Ads().SetRewardedAvailable(false);
  int first = 0, second = 0;
  EXPECT_FALSE(Front().ShowRewardVideo([&first] { ++first; }, 1, "a", "DiceGold"));
  WaitReal(3.0);
  EXPECT_FALSE(Front().ShowRewardVideo([&second] { ++second; }, 1, "b", "DiceGold"));
  EXPECT_EQ(world->Tasks().CountRunning(&Front(), Ads::kWaitRoutine), 1u);
  EXPECT_EQ(NoticeText(), "Loading.");  // the wait begins again
  WaitReal(4.0);
  EXPECT_TRUE(NoticeShown());  // the first wait would have ended by now
  Ads().SetRewardedAvailable(true);
  WaitReal(1.0);
  SettleAds();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(Ads().Requests().size(), 1u);
}

TEST_F(AdsFront, EveryShownVideoAndInterstitialCountsForTheDailyTask) {
  const int watched = Game().watchVideoNum;
  EXPECT_TRUE(Front().ShowRewardVideo([] {}, 1, "d", "DiceGold"));
  SettleAds();
  Front().lastInterstitialTime = -1000;
  Front().ShowInterstialAd(nullptr, "d", "Gold");
  SettleAds();
  EXPECT_EQ(Game().watchVideoNum, watched + 2);
  EXPECT_EQ(Game().GetTaskWatchVideo(), watched + 2);
}

}  // namespace
}  // namespace paneltest
