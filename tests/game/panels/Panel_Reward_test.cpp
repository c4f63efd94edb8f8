// The reward panel: each way to take a reward and what it pays, the multiplier wheel's stop,
// a multiple that is not on the wheel, the spin sound on exit, and the exit chain's order.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/panels/PanelsFixture.h"

namespace paneltest {
namespace {

constexpr const char* kView = "Canvas/PanelRoot/Panel_Reward/RewardView/";
constexpr const char* kGift = "Canvas/PanelRoot/Panel_Reward/GiftView/";

class RewardPanel : public PanelsFixture {
 protected:
  void SetUp() override { StartOnBoard(); }
};

enum class Way { Video, Decline, OpenGiftThenClaim, Claim, None };

struct WayCase {
  const char* name;
  RewardType kind;
  int amount;
  float multiple;
  Way way;
  int gold;  // paid
  int cash;
};

TEST_F(RewardPanel, EachWayPaysWhatItShould) {
  const std::vector<WayCase> cases = {
      {"cash by video", RewardType::Cash, 100, 2, Way::Video, 0, 200},
      {"gold by video", RewardType::Gold, 500, 3, Way::Video, 1500, 0},
      {"gold declined", RewardType::Gold, 500, 3, Way::Decline, 500, 0},
      {"cash declined", RewardType::Cash, 100, 2, Way::Decline, 0, 0},
      {"gold gift", RewardType::ExtraBonusGold, 300, 1, Way::OpenGiftThenClaim, 300, 0},
      {"cash gift", RewardType::ExtraBonusCash, 40, 1, Way::OpenGiftThenClaim, 0, 40},
      {"sign-in gold", RewardType::SigninGold, 2000, 3, Way::Claim, 6000, 0},
      {"sign-in cash", RewardType::SigninCash, 100, 1.5f, Way::Claim, 0, 150},
      {"null closes at once", RewardType::Null, 100, 1, Way::None, 0, 0},
      {"jackpot closes at once", RewardType::Jackpot, 100, 1, Way::None, 0, 0},
  };
  for (const WayCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int gold = Game().GetGold();
    const int cash = Game().GetCash();
    OpenReward(c.kind, c.amount, c.multiple);
    Frames(1);
    switch (c.way) {
      case Way::Video:
        Tap(std::string(kView) + "btn_adGet");
        break;
      case Way::Decline:
        if (c.kind == RewardType::Gold) {
          WaitReal(0.6);  // the close button comes after half a second
          Tap("Canvas/PanelRoot/Panel_Reward/btn_close");
        } else {
          Tap(std::string(kView) + "text_nothanks1");
        }
        break;
      case Way::OpenGiftThenClaim:
        Tap(std::string(kGift) + "btn_adOpen");
        SettleAds();
        Tap(std::string(kView) + "btn_get");
        break;
      case Way::Claim:
        Tap(std::string(kView) + "btn_get");
        break;
      case Way::None:
        break;
    }
    SettleAds();
    EXPECT_EQ(Game().GetGold() - gold, c.gold);
    EXPECT_EQ(Game().GetCash() - cash, c.cash);
    EXPECT_FALSE(IsOpen(PanelType::Reward));
    EXPECT_TRUE(Game().canRollDice);
  }
}

TEST_F(RewardPanel, TheWheelStopsOnTheChosenSlotAfterThreeRounds) {
  for (int k = 0; k < 5; ++k) {
    const float multiple = Panel_Reward::multiplierSlots[static_cast<std::size_t>(k)];
    SCOPED_TRACE(multiple);
    Panel_Reward& panel = OpenReward(RewardType::Gold, 100, multiple);
    const int gold = Game().GetGold();
    panel.OnAdMultiplierClick();
    SettleAds();
    EXPECT_EQ(panel.wheelTicks, 15 + k);
    EXPECT_EQ(panel.trans_handle->GetTransform().LocalPosition().x,
              Panel_Reward::handlePositions[static_cast<std::size_t>(k)]);
    EXPECT_EQ(Game().GetGold() - gold, Panel_Reward::MultipliedAmount(multiple, 100));
    EXPECT_EQ(panel.MutipleNum->text, "x 2");  // whatever the multiple
  }
}

TEST_F(RewardPanel, TapsAfterTheVideoPaidDoNothing) {
  Panel_Reward& panel = OpenReward(RewardType::Gold, 100, 2);
  const int gold = Game().GetGold();
  panel.OnAdMultiplierClick();
  for (int i = 0; i < 10 && !panel.adWatched; ++i) Frames(1);
  ASSERT_TRUE(panel.adWatched);
  panel.OnNoThanksClick();
  panel.OnClaimClick();
  panel.OnAdMultiplierClick();
  SettleAds();
  EXPECT_EQ(Game().GetGold() - gold, 200);
  EXPECT_EQ(Ads().Requests().size(), 1u);
}

// A second tap on the video while the first video is on screen starts a wait, and the wait
// shows the next video once the first has ended; when that one pays, the panel has granted,
// closed and opened again for the next reward, which it must not multiply for free.
TEST_F(RewardPanel, AVideoAskedForInOneVisitPaysNothingInTheNext) {
  Ads().SetShowSeconds(3);
  Panel_Reward& panel = OpenReward(RewardType::Gold, 100, 2);
  const int gold = Game().GetGold();
  const int cash = Game().GetCash();
  panel.OnAdMultiplierClick();
  panel.OnAdMultiplierClick();
  WaitReal(5.8);  // the first video has paid, the wheel has stopped and the panel closed
  EXPECT_EQ(Game().GetGold() - gold, 200);
  EXPECT_FALSE(IsOpen(PanelType::Reward));
  ASSERT_TRUE(Ads().Showing().active);  // the wait's late show
  OpenReward(RewardType::Cash, 100, 3);
  WaitReal(4);
  EXPECT_TRUE(IsOpen(PanelType::Reward));
  EXPECT_FALSE(panel.adWatched);
  EXPECT_EQ(panel.MutipleNum->text, "x ?");
  EXPECT_EQ(Game().GetCash(), cash);
  EXPECT_EQ(Game().GetGold() - gold, 200);
}

TEST_F(RewardPanel, AMultipleOffTheWheelIsReportedThenPaidAsConfiguredAndReleasesTheRoll) {
  ExpectError("倍率配置错误 : 3.5");
  Panel_Reward& panel = OpenReward(RewardType::Gold, 100, 3.5f);
  const int gold = Game().GetGold();
  panel.OnAdMultiplierClick();
  SettleAds();
  EXPECT_EQ(Game().GetGold() - gold, 350);
  EXPECT_FALSE(IsOpen(PanelType::Reward));
  EXPECT_TRUE(Game().canRollDice);
}

TEST_F(RewardPanel, PaysAreClampedToTheInt32Range) {
  struct Case {
    float multiple;
    int amount;
    int expected;
  };
  const std::vector<Case> cases = {{1.5f, 100, 150},
                                   {3.5f, 7, 24},
                                   {5, 2147483647, 2147483647},
                                   {-5, 2147483647, -2147483647 - 1},
                                   {2, -3, -6}};
  for (const Case& c : cases)
    EXPECT_EQ(Panel_Reward::MultipliedAmount(c.multiple, c.amount), c.expected) << c.multiple;
}

TEST_F(RewardPanel, LeavingMidSpinStopsTheSpinSound) {
  Panel_Reward& panel = OpenReward(RewardType::Gold, 100, 5);
  panel.OnAdMultiplierClick();
  for (int i = 0; i < 20 && !panel.spinSound; ++i) Frames(1);
  engine::Ref<engine::AudioSource> spin = panel.spinSound.Source();
  ASSERT_TRUE(spin);
  EXPECT_TRUE(spin->isPlaying());
  Manager().ClosePanel(PanelType::Reward);
  EXPECT_FALSE(spin->isPlaying());
  EXPECT_FALSE(panel.IsRoutineRunning("StartSliding"));
}

TEST_F(RewardPanel, TheExitHandsOnInOrder) {
  // A due extra bonus comes first: the panel opens again and the roll stays blocked.
  Game().canGetExtraBonus = true;
  Game().needRateUs = true;
  Panel_Reward& panel = OpenReward(RewardType::SigninGold, 10, 1);
  panel.OnClaimClick();
  EXPECT_TRUE(IsOpen(PanelType::Reward));
  EXPECT_TRUE(panel.rewardKind == RewardType::ExtraBonusGold ||
              panel.rewardKind == RewardType::ExtraBonusCash);
  EXPECT_FALSE(Game().canGetExtraBonus);
  EXPECT_FALSE(Game().canRollDice);
  // Then the rate-us panel, which releases the roll itself later.
  panel.OnClaimClick();
  EXPECT_TRUE(IsOpen(PanelType::RateUs));
  EXPECT_FALSE(Game().canRollDice);
  Manager().ClosePanel(PanelType::RateUs);
  // Otherwise the go-to-draw pop-up is queued and the roll released.
  Game().needRateUs = false;
  Game().needShowGotoPhone = true;
  OpenReward(RewardType::SigninGold, 10, 1).OnClaimClick();
  ASSERT_FALSE(KS_UIManager::Instance->popRequests.empty());
  EXPECT_EQ(KS_UIManager::Instance->popRequests.back().kind, KS_PopPanelType::GotoDrawPhone);
  EXPECT_TRUE(Game().canRollDice);
}

TEST_F(RewardPanel, TheFirstCashGiftIsFreeAndLaterOnesNeedAVideo) {
  Game().Player().firstLogin = true;
  Panel_Reward& panel = OpenReward(RewardType::ExtraBonusCash, 40, 1);
  auto* open = panel.btn_adOpen->GetObject().GetComponent<engine::Image>();
  EXPECT_EQ(open->sprite->name, "adfreeopen");
  EXPECT_FALSE(panel.go_adOpenMark->ActiveSelf());  // no video, no video mark
  panel.OnAdOpenClick();
  EXPECT_EQ(panel.rewardCG->alpha, 1.0f);
  EXPECT_TRUE(Ads().Requests().empty());
  panel.OnClaimClick();
  OpenReward(RewardType::ExtraBonusCash, 40, 1);
  EXPECT_EQ(open->sprite->name, "adopen");
  EXPECT_TRUE(panel.go_adOpenMark->ActiveSelf());
  panel.OnAdOpenClick();
  EXPECT_EQ(Ads().Requests().size(), 1u);
  EXPECT_EQ(Ads().Requests().back().placement, "RewardedVideoOpenDiceGift");
  SettleAds();
  EXPECT_EQ(panel.rewardCG->alpha, 1.0f);
}

TEST_F(RewardPanel, SigninAmountsAreShownMultiplied) {
  Panel_Reward& gold = OpenReward(RewardType::SigninGold, 2000, 3);
  EXPECT_EQ(gold.text_rewardNum->text, "2000  <size=150><color=#FFE100>x3</color></size>");
  gold.OnClaimClick();
  Panel_Reward& cash = OpenReward(RewardType::SigninCash, 100, 1.5f);
  EXPECT_EQ(cash.text_rewardNum->text, "1.50");
  cash.OnClaimClick();
}

}  // namespace
}  // namespace paneltest
