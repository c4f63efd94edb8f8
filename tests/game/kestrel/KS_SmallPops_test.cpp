// The Kestrel layer's small pop-ups on the real board screen: the dice dividend and its slider,
// the dice-energy video with its late close button, the rate-us request and the prompt towards
// the lucky draw.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/pops/KS_PopPanel_BuyEnergy.h"
#include "game/kestrel/pops/KS_PopPanel_Dividend.h"
#include "game/kestrel/pops/KS_PopPanel_GotoDrawPhone.h"
#include "game/kestrel/pops/KS_PopPanel_Rateus.h"
#include "game/kestrel/pops/KS_PopPanel_Tips.h"
#include "game/kestrel/pops/KS_SmallPopTemplates.h"
#include "game/panels/PanelsFixture.h"

namespace paneltest {
namespace {

// Opens each pop-up through the UI manager's queue on a started board, taps its buttons by object
// path and checks the panel's fields, the game's values and the list of open pop-ups. Waits in
// real time let openings, closings and fades finish, while single frames are stepped where the
// dividend slider's climb matters. Panel objects outlive their closing, so a reference from one
// opening is used again to check what the next one resets.
class KS_SmallPops : public PanelsFixture {
 protected:
  void SetUp() override {
    // Scheme and host are set before the board starts; they form the front of the store address
    // that the rate-us test expects.
    world->Get<engine::Settings>().Set("store.scheme", "https");
    world->Get<engine::Settings>().Set("store.host", "play.store.example");
    StartOnBoard();
    KS_SmallPopTemplates::Register(*world);
    // Read after the start of the board, since the manager's instance is expected to exist by
    // then.
    ui = KS_UIManager::Instance;
    ASSERT_NE(ui, nullptr);
  }
  // Shows a pop panel through the queue and runs its opening to the end.
  template <class T>
  T& Open(KS_PopPanelType kind) {
    // The request only queues the panel, so time has to pass before its opening is complete. T
    // must be the class that belongs to kind, or the cast gives null and there is no panel to
    // return.
    ui->ShowPopPanelAsync(kind);
    WaitReal(0.3);
    T* panel = dynamic_cast<T*>(ui->Get_UIPanel(static_cast<int>(kind)));
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  // Looks in the manager's list of open pop-ups, because finding the panel object would not show
  // whether it is open.
  bool IsPopOpen(KS_PopPanelType kind) const {
    for (KS_PopPanelType k : ui->openPopPanels)
      if (k == kind) return true;
    return false;
  }
  std::string Toast() const { return KS_Manager::Instance->str_Tips; }

  KS_UIManager* ui = nullptr;
};

// 575 rolls in all decide which button appears: at 574 the get button and totalImg show, at 575
// the video button takes their place.
TEST_F(KS_SmallPops, TheDividendShowsTodayAndAllRollsAndItsSliderClimbsTwoAFrame) {
  struct Case {
    int today, total;
    float cash;
    const char *todayText, *totalText, *cashText;
    bool video;
    float shownAtRest;  // where the slider stops: the first even number not below today's rolls
  };
  // The slider moves in steps of 2 until it is not below today's rolls, so 13 rests at 14 and the
  // bar shows 14/41, while the text still says 13/41. Cash is printed without padding, as in $0.5
  // and $0.
  const Case cases[] = {
      {12, 600, 205.37f, "12/41", "600/575", "$205.37", true, 12},
      {13, 574, 0.5f, "13/41", "574/575", "$0.5", false, 14},
      {0, 575, 0, "0/41", "575/575", "$0", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.todayText);
    Game().SetDividendDiceNum(c.today);
    Game().SetDividendTotalDiceNum(c.total);
    Game().SetDividendEveryDayCash(c.cash);
    auto& p = Open<KS_PopPanel_Dividend>(KS_PopPanelType::Dividend);
    EXPECT_EQ(p.sameDiceNum->text, c.todayText);
    EXPECT_EQ(p.totalDiceNum->text, c.totalText);
    EXPECT_EQ(p.cashText->text, c.cashText);
    EXPECT_EQ(p.btn_video->GetObject().ActiveSelf(), c.video);
    EXPECT_EQ(p.btn_get->GetObject().ActiveSelf(), !c.video);
    EXPECT_EQ(p.totalImg->ActiveSelf(), !c.video);
    EXPECT_FLOAT_EQ(p.dividendShown, c.shownAtRest);
    EXPECT_FLOAT_EQ(p.scaleSlider->Value(), c.shownAtRest / 41.0f);
    // Closed at the end of every row, so the next one goes through a full opening with its own
    // values.
    Tap("KS_Manager/KS_PopPanels/KS_PopPanel_Dividend/Box/btn_close");
    WaitReal(0.3);
    EXPECT_FALSE(IsPopOpen(KS_PopPanelType::Dividend));
  }
}

TEST_F(KS_SmallPops, TheSliderStepsFromZeroAtEachOpening) {
  Game().SetDividendDiceNum(12);
  auto& p = Open<KS_PopPanel_Dividend>(KS_PopPanelType::Dividend);
  // Opening has already run the slider to its end, so it is put back to zero and started again to
  // watch it frame by frame.
  p.dividendShown = 0;
  p.RefreshDividend();
  float seen[7];
  for (float& v : seen) {
    Frames(1);
    v = p.dividendShown;
  }
  // 12 is reached on the sixth frame, and the seventh shows that the slider then stays put.
  const float climbed[7] = {2, 4, 6, 8, 10, 12, 12};
  for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(seen[i], climbed[i]) << "frame " << i;
}

TEST_F(KS_SmallPops, TheDividendsGetButtonSaysWhatItTakesAndItsVideoOnlyEverFails) {
  // 100 rolls are below the 575 needed, so the get button is the one on show and its tap answers
  // with the requirement.
  Game().SetDividendTotalDiceNum(100);
  auto& p = Open<KS_PopPanel_Dividend>(KS_PopPanelType::Dividend);
  Tap("KS_Manager/KS_PopPanels/KS_PopPanel_Dividend/Box/btn_get");
  EXPECT_EQ(Toast(), "Complete to roll dice 575 times!");
  EXPECT_FLOAT_EQ(KS_Manager::Instance->time_Tips, 1.0f);

  // Past 575 rolls the video shows; a video watched to its end pays nothing.
  Game().SetDividendTotalDiceNum(600);
  Game().SetDividendEveryDayCash(12.5f);
  // The panel is already open, so it must be refreshed to swap the get button for the video
  // button.
  p.RefreshDividend();
  // Taken before the video, to show afterwards that neither cash nor gold was paid out.
  const int cash = Game().GetCash(), gold = Game().GetGold();
  Tap("KS_Manager/KS_PopPanels/KS_PopPanel_Dividend/Box/btn_video");
  SettleAds();
  EXPECT_TRUE(p.failedPanel->ActiveSelf());
  EXPECT_EQ(p.rvClickCount, 1);
  EXPECT_EQ(Game().GetCash(), cash);
  EXPECT_EQ(Game().GetGold(), gold);
  EXPECT_EQ(Game().GetDividendTotalDiceNum(), 600);
  EXPECT_FLOAT_EQ(Game().GetDividendEveryDayCash(), 12.5f);
  // Trying again only hides the failure.
  Tap("KS_Manager/KS_PopPanels/KS_PopPanel_Dividend/failedPanel/Card/btn_failTry");
  EXPECT_FALSE(p.failedPanel->ActiveSelf());
  // Still the single request from the first tap: trying again does not ask for another video.
  EXPECT_EQ(Ads().Requests().size(), 1u);

  Tap("KS_Manager/KS_PopPanels/KS_PopPanel_Dividend/Box/btn_rule");
  EXPECT_TRUE(p.RulePanel->ActiveSelf());
  Tap("KS_Manager/KS_PopPanels/KS_PopPanel_Dividend/RulePanel/Card/btn_ruleClose");
  EXPECT_FALSE(p.RulePanel->ActiveSelf());
}

TEST_F(KS_SmallPops, BuyingEnergyAddsTenUpToTheCapAndCloses) {
  // 15 plus 10 would be 25, so the result of 20 shows the cap at work.
  KS_SaveStore::SetDiceLife(*world, 15);
  auto& p = Open<KS_PopPanel_BuyEnergy>(KS_PopPanelType::BuyDiceEnergy);
  Tap("KS_Manager/KS_PopPanels/KS_PopPanel_DiceBuyEnergy/Box/btn_Buy");
  SettleAds();
  WaitReal(0.3);
  EXPECT_EQ(KS_SaveStore::GetDiceLife(*world), 20);
  // A video watched successfully leaves the tap count at zero.
  EXPECT_EQ(p.rvClickCount, 0);
  EXPECT_FALSE(IsPopOpen(KS_PopPanelType::BuyDiceEnergy));
}

TEST_F(KS_SmallPops, TheEnergyCloseButtonTakesNoTapForItsFirstSecondThenFadesIn) {
  auto& p = Open<KS_PopPanel_BuyEnergy>(KS_PopPanelType::BuyDiceEnergy);
  const std::string close = "KS_Manager/KS_PopPanels/KS_PopPanel_DiceBuyEnergy/Box/btn_close";
  EXPECT_FLOAT_EQ(p.closeButtonImage->color.a, 0.0f);
  // The opening took 0.3 seconds, so the button is still within its first second and the tap must
  // be refused, not merely unseen.
  EXPECT_FALSE(world->Get<engine::UiInput>().Tap(close).ok);
  EXPECT_TRUE(IsPopOpen(KS_PopPanelType::BuyDiceEnergy));
  // Together with the opening this makes 1.9 seconds, enough for both the wait and the fade to
  // end.
  WaitReal(1.6);
  EXPECT_FLOAT_EQ(p.closeButtonImage->color.a, 1.0f);
  EXPECT_TRUE(p.closeButtonImage->raycastTarget);
  Tap(close);
  WaitReal(0.3);
  EXPECT_FALSE(IsPopOpen(KS_PopPanelType::BuyDiceEnergy));

  // Closed during the wait: the fade stops with the panel, and the next opening hides the button
  // again and counts its taps from zero.
  p.rvClickCount = 3;
  Open<KS_PopPanel_BuyEnergy>(KS_PopPanelType::BuyDiceEnergy);
  // p is still the same panel object, so the 3 planted before this opening must have been reset by
  // it.
  EXPECT_EQ(p.rvClickCount, 0);
  ui->ClosePopPanelAsync(KS_PopPanelType::BuyDiceEnergy);
  // Long enough for the fade to have finished had it survived the closing; an alpha still at 0
  // shows that it did not run on.
  WaitReal(2);
  EXPECT_FALSE(p.IsRoutineRunning("FadeInCloseButton"));
  EXPECT_FLOAT_EQ(p.closeButtonImage->color.a, 0.0f);
}

TEST_F(KS_SmallPops, RateUsMarksTheGameRatedWhicheverButtonAndYesOpensTheStorePage) {
  for (const char* button : {"btn_no", "btn_yes"}) {
    SCOPED_TRACE(button);
    // Reset for each button, or the mark left by the first pass would satisfy the second.
    KS_SaveStore::SetRateus(*world, false);
    Open<KS_PopPanel_Rateus>(KS_PopPanelType::Rateus);
    // Checked before any tap: opening the panel is what marks the game as rated, so the choice of
    // button cannot matter.
    EXPECT_TRUE(KS_SaveStore::GetRateus(*world));
    Tap(std::string("KS_Manager/KS_PopPanels/KS_PopPanel_Rateus/Box/") + button);
    WaitReal(0.3);
    EXPECT_FALSE(IsPopOpen(KS_PopPanelType::Rateus));
  }
  const auto& urls = world->Get<engine::Application>().OpenedUrls();
  // Both buttons were used, yet one address was opened, so btn_no opens none.
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0], "https://play.store.example/store/apps/details?id=com.rollhaven.client");
}

TEST_F(KS_SmallPops, TheDrawPromptClearsItsRequestAndItsButtonClosesItLeavingTheBoard) {
  Game().needShowGotoPhone = true;
  Open<KS_PopPanel_GotoDrawPhone>(KS_PopPanelType::GotoDrawPhone);
  // The request is dropped as soon as the prompt opens, before its button is used.
  EXPECT_FALSE(Game().needShowGotoPhone);
  Tap("KS_Manager/KS_PopPanels/KS_PopPanel_Goto/Box/btn_go");
  WaitReal(0.3);
  EXPECT_FALSE(IsPopOpen(KS_PopPanelType::GotoDrawPhone));
  // The prompt's button just closes it: the board stays open and the dice can be rolled again.
  EXPECT_TRUE(IsOpen(PanelType::Game));
  EXPECT_TRUE(Game().canRollDice);
}

}  // namespace
}  // namespace paneltest
