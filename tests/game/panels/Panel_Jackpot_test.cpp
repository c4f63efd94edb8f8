#include "game/panels/Panel_Jackpot.h"

#include <vector>

#include "SidePanelFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kestrel/core/KS_UIManager.h"

namespace sidetest {
namespace {

class JackpotPanel : public SidePanelFixture {
 protected:
  // Every cash row draws only `kind` (Gold, Cash or Null) from a pool of one amount.
  void DrawOnly(RewardType kind, int amount) {
    for (JackpotConfig& row : Game().config.JackpotConfigConfigs) {
      row.noRewardRate = kind == RewardType::Null ? 1.0f : 0.0f;
      row.goldRewardRate = kind == RewardType::Gold ? 1.0f : 0.0f;
      row.cashRewardRate = kind == RewardType::Cash ? 1.0f : 0.0f;
      row.goldPool = {amount};
      row.cashPool = {amount};
    }
  }
  Panel_Jackpot& OpenJackpot() {
    Game().canRollDice = false;  // a landing holds the roll
    return Open<Panel_Jackpot>(PanelType::Jackpot);
  }
  // Frames until the spin has ended (bounded to ten real seconds).
  void FinishSpin(Panel_Jackpot& p) {
    for (int i = 0; i < 600 && p.spinning; ++i) Frames(1);
  }
  // The icon each reel shows in the win row, or -1.
  static int WinRowIcon(const std::vector<engine::Ref<engine::Object>>& icons) {
    for (std::size_t i = 0; i < icons.size(); ++i) {
      const engine::Vec3 p = icons[i]->GetTransform().LocalPosition();
      if (p.y == Panel_Jackpot::winRowPos.y) return static_cast<int>(i);
    }
    return -1;
  }
  float SpinY(Panel_Jackpot& p) { return p.btn_Spin->GetTransform().LocalPosition().y; }
};

TEST_F(JackpotPanel, ReelsStopOnTheIconOfTheDrawnPrize) {
  StartSide();
  struct Case {
    RewardType kind;
    int amount;
    int icon;
  };
  const Case cases[] = {{RewardType::Cash, 5, 0},     {RewardType::Gold, 500, 1},
                        {RewardType::Gold, 0, 2},     {RewardType::Cash, 25, 3},
                        {RewardType::Gold, 10000, 4}, {RewardType::Cash, 50, 5},
                        {RewardType::Gold, 1000, 6},  {RewardType::Cash, 100, 7},
                        {RewardType::Gold, 5000, 8},  {RewardType::Cash, 10, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.amount) + (c.kind == RewardType::Gold ? " gold" : " cents"));
    EXPECT_EQ(Panel_Jackpot::IconFor(c.kind, c.amount), c.icon);
    DrawOnly(c.kind, c.amount);
    Panel_Jackpot& p = OpenJackpot();
    const int entersBefore = RewardEnters();
    p.OnSpinClick();
    FinishSpin(p);
    EXPECT_EQ(WinRowIcon(p.left_Icons), c.icon);
    EXPECT_EQ(WinRowIcon(p.mid_Icons), c.icon);
    EXPECT_EQ(WinRowIcon(p.right_Icons), c.icon);
    // A win: the jackpot closes, the reward panel opens with the prize handed over and the
    // roll stays held for the reward panel's exit.
    EXPECT_FALSE(IsOpen(PanelType::Jackpot));
    EXPECT_EQ(RewardEnters(), entersBefore + 1);
    EXPECT_EQ(Game().nextRewardType, c.kind);
    EXPECT_EQ(Game().nextRewardNum, c.amount);
    EXPECT_FALSE(Game().canRollDice);
    Manager().ClosePanel(PanelType::Reward);
  }
}

TEST_F(JackpotPanel, ReelsStopLeftMiddleRightAndTheResultFollowsOneSecondLater) {
  StartSide();
  DrawOnly(RewardType::Gold, 1000);
  Panel_Jackpot& p = OpenJackpot();
  const float restY = SpinY(p);
  p.OnSpinClick();
  EXPECT_TRUE(SpinLooping());
  EXPECT_FLOAT_EQ(SpinY(p), restY - 1);
  auto stopped = [&](const std::vector<engine::Ref<engine::Object>>& icons) {
    return WinRowIcon(icons) == 6;
  };
  WaitReal(0.95);
  EXPECT_FALSE(stopped(p.left_Icons));
  WaitReal(0.1);  // 1.05 s
  EXPECT_TRUE(stopped(p.left_Icons));
  EXPECT_FALSE(stopped(p.mid_Icons));
  WaitReal(0.4);  // 1.45 s
  EXPECT_TRUE(stopped(p.mid_Icons));
  EXPECT_FALSE(stopped(p.right_Icons));
  WaitReal(0.4);  // 1.85 s
  EXPECT_TRUE(stopped(p.right_Icons));
  EXPECT_FALSE(SpinLooping());
  EXPECT_TRUE(IsOpen(PanelType::Jackpot));
  WaitReal(0.9);
  EXPECT_TRUE(IsOpen(PanelType::Jackpot));
  WaitReal(0.2);
  EXPECT_FALSE(IsOpen(PanelType::Jackpot));
  EXPECT_FLOAT_EQ(SpinY(p), restY);
}

TEST_F(JackpotPanel, LossNeedsAVideoFadesTheCloseInAndTheCloseReleasesTheRoll) {
  StartSide();
  DrawOnly(RewardType::Null, 0);
  // First pair equal: the right reel is drawn again until it differs.
  world->Rand().QueueInts({4, 4, 4, 4, 7});
  Panel_Jackpot& p = OpenJackpot();
  EXPECT_FALSE(p.closeText->raycastTarget);
  p.OnSpinClick();
  EXPECT_EQ(p.leftStop, 4);
  EXPECT_EQ(p.midStop, 4);
  EXPECT_EQ(p.rightStop, 7);
  FinishSpin(p);
  EXPECT_TRUE(IsOpen(PanelType::Jackpot));
  EXPECT_TRUE(p.needsAd);
  EXPECT_EQ(p.spinImage->sprite, p.adSpinSprite);
  EXPECT_EQ(WinRowIcon(p.right_Icons), 7);
  EXPECT_FALSE(p.closeText->raycastTarget);
  WaitReal(3);
  EXPECT_TRUE(p.closeText->raycastTarget);
  EXPECT_FLOAT_EQ(p.closeText->color.a, 1);

  // Any number of losing spins never shows three equal icons.
  for (int spin = 0; spin < 12; ++spin) {
    p.StartSpin();
    FinishSpin(p);
    EXPECT_FALSE(p.leftStop == p.midStop && p.midStop == p.rightStop);
  }
  // A paid spin goes through a video.
  p.OnSpinClick();
  EXPECT_EQ(RewardedRequests("DiceSlotsSpin"), 1);
  SettleAds();
  EXPECT_TRUE(p.spinning);
  FinishSpin(p);

  EXPECT_FALSE(Game().canRollDice);
  p.OnCloseButtonClick();
  EXPECT_FALSE(IsOpen(PanelType::Jackpot));
  EXPECT_TRUE(Game().canRollDice);
  EXPECT_EQ(RewardEnters(), 0);
}

TEST_F(JackpotPanel, ExitHandsOnToTheGoToDrawPopUpOrAPendingExtraBonus) {
  StartSide();
  DrawOnly(RewardType::Null, 0);
  Panel_Jackpot& p = OpenJackpot();
  Game().needShowGotoPhone = true;
  Manager().ClosePanel(PanelType::Jackpot);
  ASSERT_FALSE(KS_UIManager::Instance->popRequests.empty());
  EXPECT_EQ(KS_UIManager::Instance->popRequests.back().kind, KS_PopPanelType::GotoDrawPhone);
  EXPECT_TRUE(Game().canRollDice);

  // A due extra bonus is shown next and the roll stays held for it.
  Game().needShowGotoPhone = false;
  OpenJackpot();
  Game().canGetExtraBonus = true;
  Manager().ClosePanel(PanelType::Jackpot);
  EXPECT_FALSE(Game().canGetExtraBonus);
  EXPECT_EQ(RewardEnters(), 1);
  EXPECT_FALSE(Game().canRollDice);
  (void)p;
}

TEST_F(JackpotPanel, OutcomeWithoutAnIconIsLoggedAndPaidAsAWin) {
  StartSide();
  ExpectError("jackpot 奖励配置错误");
  DrawOnly(RewardType::Gold, 777);
  Panel_Jackpot& p = OpenJackpot();
  const float restY = SpinY(p);
  p.OnSpinClick();
  EXPECT_FALSE(p.spinning);
  EXPECT_FALSE(SpinLooping());
  EXPECT_FLOAT_EQ(SpinY(p), restY);
  EXPECT_FALSE(IsOpen(PanelType::Jackpot));
  EXPECT_EQ(RewardEnters(), 1);
  EXPECT_EQ(Game().nextRewardType, RewardType::Gold);
  EXPECT_EQ(Game().nextRewardNum, 777);
}

TEST_F(JackpotPanel, ASecondRewardWhileTheReelsTurnIsIgnored) {
  StartSide();
  DrawOnly(RewardType::Null, 0);
  Panel_Jackpot& p = OpenJackpot();
  const float restY = SpinY(p);
  p.StartSpin();
  const int stops[3] = {p.leftStop, p.midStop, p.rightStop};
  WaitReal(0.5);
  p.StartSpin();
  EXPECT_EQ(Count("dice slots spin"), 1);
  EXPECT_EQ(p.leftStop, stops[0]);
  EXPECT_EQ(p.midStop, stops[1]);
  EXPECT_EQ(p.rightStop, stops[2]);
  EXPECT_FLOAT_EQ(SpinY(p), restY - 1);
  FinishSpin(p);
  EXPECT_FLOAT_EQ(SpinY(p), restY);
}

// A second tap on a paid spin while the first video is on screen finds no video ready and
// waits; the wait shows the next video once the first has ended, and that one pays the same
// spin again, by then for a panel that the first spin's win has closed.
TEST_F(JackpotPanel, AVideoThatPaysAfterTheWinClosedThePanelSpinsNothing) {
  StartSide();
  Ads().SetShowSeconds(4);
  DrawOnly(RewardType::Null, 0);
  Panel_Jackpot& p = OpenJackpot();
  p.OnSpinClick();
  FinishSpin(p);
  ASSERT_TRUE(p.needsAd);
  DrawOnly(RewardType::Gold, 500);
  p.OnSpinClick();
  ASSERT_TRUE(Ads().Showing().active);
  p.OnSpinClick();  // the second tap, before the video covers the screen
  WaitReal(8);      // the first video has paid, the reels have stopped on the win
  EXPECT_FALSE(IsOpen(PanelType::Jackpot));
  EXPECT_TRUE(IsOpen(PanelType::Reward));
  EXPECT_EQ(RewardEnters(), 1);
  ASSERT_TRUE(Ads().Showing().active);  // the wait's late show
  DrawOnly(RewardType::Gold, 1000);
  WaitReal(8);
  EXPECT_EQ(Count("dice slots spin"), 2);  // the free spin and the one paid spin
  EXPECT_FALSE(p.spinning);
  EXPECT_FALSE(SpinLooping());
  EXPECT_EQ(RewardEnters(), 1);
  EXPECT_TRUE(IsOpen(PanelType::Reward));
  EXPECT_EQ(Game().nextRewardNum, 500);  // the open reward panel's prize stays as it was drawn
}

TEST_F(JackpotPanel, AnExitDuringTheSpinStopsTheLoopingSpin) {
  StartSide();
  DrawOnly(RewardType::Gold, 500);
  Panel_Jackpot& p = OpenJackpot();
  const float restY = SpinY(p);
  p.OnSpinClick();
  WaitReal(0.5);
  ASSERT_TRUE(SpinLooping());
  Manager().CloseTopPanel();  // as the ads front does when no video came
  EXPECT_FALSE(SpinLooping());
  EXPECT_FALSE(p.spinning);
  EXPECT_FLOAT_EQ(SpinY(p), restY);
  EXPECT_TRUE(Game().canRollDice);
  WaitReal(3);
  EXPECT_EQ(RewardEnters(), 0);  // the stopped reels never pay
  // The next visit starts fresh.
  Panel_Jackpot& again = OpenJackpot();
  again.OnSpinClick();
  EXPECT_TRUE(again.spinning);
  FinishSpin(again);
  EXPECT_EQ(RewardEnters(), 1);
}

TEST_F(JackpotPanel, IconSpritesTakeTheCashModeOfTheirCreation) {
  GameManager& game = StartSide();
  game.SetShowExchange(true);
  Panel_Jackpot& p = OpenJackpot();
  EXPECT_EQ(p.left_Icons[0]->GetComponent<engine::Image>()->sprite->name, "0B");
  EXPECT_EQ(p.left_Icons[1]->GetComponent<engine::Image>()->sprite->name, "1");
  EXPECT_EQ(p.right_Icons[9]->GetComponent<engine::Image>()->sprite->name, "9B");
  game.SetShowExchange(false);
  Manager().ClosePanel(PanelType::Jackpot);
  Panel_Jackpot& again = OpenJackpot();
  EXPECT_EQ(again.left_Icons[3]->GetComponent<engine::Image>()->sprite->name, "3B");
}

}  // namespace
}  // namespace sidetest
