// The board screen: the roll's steps and refusals, the energy countdown, the money text and the
// daily reset (when it runs, what it clears and keeps, and that the record is saved at once).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/core/SaveManager.h"
#include "game/panels/PanelsFixture.h"

namespace paneltest {
namespace {

class BoardScreen : public PanelsFixture {
 protected:
  void SetUp() override { StartOnBoard(); }
};

TEST_F(BoardScreen, ARollSpendsEnergyCountsAndMovesTheGuideFlag) {
  Panel_Game& board = *Board();
  Store().SetString("is_show_guide", "0");
  EXPECT_EQ(board.text_Bonus->text.rfind("BONUS IN ", 0), 0u);
  const int energy = Game().GetEnergy();
  Tap("Canvas/PanelRoot/Panel_Game/diceObj/btn_Roll");
  EXPECT_EQ(Game().GetEnergy(), energy - 1);
  EXPECT_EQ(board.text_Energy->text, std::to_string(energy - 1) + "/50");
  EXPECT_FLOAT_EQ(board.sld_Energy->Value(), (energy - 1) / 50.0f);
  EXPECT_EQ(board.text_Bonus->text, "Bonus in <color=#ff4b4b>" +
                                        std::to_string(Game().GetTimeToBonus()) + "</color> rolls");
  EXPECT_FALSE(Game().canRollDice);  // the roll is under way
  EXPECT_EQ(Game().GetTaskThrowSieve(), 1);
  EXPECT_EQ(Game().GetOnClickRollTime(), 1);
  EXPECT_EQ(Game().GetDividendTotalDiceNum(), 1);
  EXPECT_EQ(Game().GetDividendDiceNum(), 1);
  EXPECT_EQ(Store().GetString("is_show_guide"), "1");
  EXPECT_EQ(board.sliderText->text, "1/41");
}

TEST_F(BoardScreen, ARollIsRefusedWhileBlockedAndWithoutEnergy) {
  Panel_Game& board = *Board();
  const std::string bonus = board.text_Bonus->text;
  Game().canRollDice = false;
  board.OnRollClick();
  EXPECT_EQ(Game().GetOnClickRollTime(), 0);
  Game().canRollDice = true;
  Game().Player().energy = 0;
  board.OnRollClick();
  EXPECT_TRUE(IsOpen(PanelType::BuyEnergy));
  EXPECT_EQ(board.text_Bonus->text, bonus);
  EXPECT_EQ(Game().GetOnClickRollTime(), 0);
  EXPECT_EQ(Game().GetTaskThrowSieve(), 0);
  EXPECT_TRUE(Game().canRollDice);
}

TEST_F(BoardScreen, TheAllMoneyLapHidesTheRollButtonWithTheDie) {
  Game().isAllMoney = true;
  Frames(1);
  engine::TapResult r =
      world->Get<engine::UiInput>().Tap("Canvas/PanelRoot/Panel_Game/diceObj/btn_Roll");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(Game().GetOnClickRollTime(), 0);
  Tap("Canvas/PanelRoot/Panel_Game/GoBtn");  // the go button takes its place
  Game().isAllMoney = false;
  Frames(1);
  Tap("Canvas/PanelRoot/Panel_Game/diceObj/btn_Roll");
  EXPECT_EQ(Game().GetOnClickRollTime(), 1);
}

TEST_F(BoardScreen, TheCountdownRefillsAtOneAndShowsMinutesAndSeconds) {
  Panel_Game& board = *Board();
  Game().Player().energy = 40;
  board.secondsToNextEnergy = 1;
  WaitReal(1.0);
  EXPECT_EQ(Game().GetEnergy(), 41);
  EXPECT_EQ(board.text_NextEnergy->text, "1 ROLL IN 15:0");
  EXPECT_EQ(board.text_Energy->text, "41/50");
  board.secondsToNextEnergy = 61;
  WaitReal(1.0);
  EXPECT_EQ(board.text_NextEnergy->text, "1 ROLL IN 1:0");
  Game().Player().energy = 50;
  board.secondsToNextEnergy = 1;
  WaitReal(1.0);
  EXPECT_EQ(Game().GetEnergy(), 50);
}

TEST(MoneyText, CentsAreShownWithTwoDecimals) {
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "0.00"},           {5, "0.05"},
      {7, "0.07"},           {42, "0.42"},
      {99, "0.99"},          {100, "1.00"},
      {123456, "1234.56"},   {-5, "-0.05"},
      {-123456, "-1234.56"}, {-2147483647 - 1, "-21474836.48"}};
  for (const auto& [cents, text] : cases) EXPECT_EQ(Panel_Game::CashText(cents), text) << cents;
}

TEST_F(BoardScreen, OutsideCashModeTheCashEntriesAreHidden) {
  Frames(1);
  Panel_Game& board = *Board();
  EXPECT_FALSE(board.DrawBtn->GetObject().ActiveSelf());
  EXPECT_FALSE(board.btn_task->GetObject().ActiveSelf());
  EXPECT_FALSE(board.OnLineBtn->ActiveSelf());
  EXPECT_EQ(board.img_cashIcon->sprite->name, "cashA");
  const std::size_t queued = KS_UIManager::Instance->popRequests.size();
  board.OnGoldClick();
  EXPECT_EQ(KS_UIManager::Instance->popRequests.size(), queued);
  Game().SetShowExchange(true);
  Frames(1);
  EXPECT_TRUE(board.DrawBtn->GetObject().ActiveSelf());
  board.OnGoldClick();
  EXPECT_EQ(KS_UIManager::Instance->popRequests.back().kind, KS_PopPanelType::ShopPanel);
}

// The entries the mode shows stand side by side, one pitch apart, centred on the screen; the
// strip of the cash ticker is drawn only under a notice.
TEST_F(BoardScreen, TheShownEntriesSitTogetherCentredAndTheTickerStripWaitsForText) {
  Panel_Game& board = *Board();
  auto centreX = [](const engine::Transform& t) {
    engine::Vec2 lo, hi;
    t.WorldRect(lo, hi);
    return (lo.x + hi.x) * 0.5f;
  };
  const float middle = centreX(board.GetTransform());
  engine::Object& onLine = *board.OnLineBtn->GetChild(0);  // the node inside the entry
  struct Case {
    bool cash;
    bool onLineLeft;  // the day's online-time rewards are not used up
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {false, true, {"btn_Signin", "btn_LD"}},
      {true, true, {"btn_Signin", "btn_task", "DrawBtn", "btn_dividend", "btn_LD", "OnLineNode"}},
      {true, false, {"btn_Signin", "btn_task", "DrawBtn", "btn_dividend", "btn_LD"}},
  };  // in this order: cash mode, once on, stays on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cash ? "cash" : "plain") + (c.onLineLeft ? "" : ", no online left"));
    Game().SetShowExchange(c.cash);
    onLine.SetActive(c.onLineLeft);  // the day's fifth reward hides the node, as its tap does
    Frames(1);
    std::vector<std::string> names;
    std::vector<float> xs;
    for (engine::Object* o :
         {&board.btn_Signin->GetObject(), &board.btn_task->GetObject(), &board.DrawBtn->GetObject(),
          &board.btn_dividend->GetObject(), &board.btn_LD->GetObject(), &onLine}) {
      if (!o->ActiveInHierarchy()) continue;
      names.push_back(o->Name());
      xs.push_back(centreX(o->GetTransform()));
    }
    EXPECT_EQ(names, c.shown);
    ASSERT_FALSE(xs.empty());
    for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 170, 0.01f) << i;
    EXPECT_NEAR((xs.front() + xs.back()) * 0.5f, middle, 0.01f);
  }
}

// --- the daily reset ---

class DailyReset : public PanelsFixture {
 protected:
  // A first day with counts in the record, quit cleanly.
  void PlayFirstDay() {
    StartOnBoard();
    EXPECT_TRUE(Board()->dailyResetRan);  // the very first start resets
    GameManager& g = Game();
    g.SetTaskThrowSieve(7);
    g.SetTaskWatchVideo(3);
    g.SetTaskGetCoins(900);
    g.SetTaskDiceMaxNum(30);
    g.SetDividendDiceNum(7);
    g.SetDividendEveryDayCash(210.5f);
    g.SetTaskGetThrowSieveReward(true);
    g.SetTaskFreeDraw(2);
    g.SetTaskGetFreeDrawReward(true);
    g.SetOnClickRollTime(20);
    g.SetOnClickTaskButton(4);
    world->Quit();
  }
  // A new world over the same folder, `days` later; `beforeStart` may touch the store.
  void StartAgain(double days, const std::function<void()>& beforeStart = {}) {
    MakeWorld();
    world->Clock().Set(kStart.AddDays(days));
    if (beforeStart) beforeStart();
    StartClassic();
  }
  void ExpectReset(bool reset) {
    GameManager& g = Game();
    EXPECT_EQ(Board()->dailyResetRan, reset);
    EXPECT_EQ(g.GetTaskThrowSieve(), reset ? 0 : 7);
    EXPECT_EQ(g.GetTaskWatchVideo(), reset ? 0 : 3);
    EXPECT_EQ(g.GetTaskGetCoins(), reset ? 0 : 900);
    EXPECT_EQ(g.GetTaskDiceMaxNum(), reset ? 0 : 30);
    EXPECT_EQ(g.GetDividendDiceNum(), reset ? 0 : 7);
    EXPECT_EQ(g.GetDividendEveryDayCash(), reset ? 0.0f : 210.5f);
    EXPECT_EQ(g.GetTaskGetThrowSieveReward(), !reset);
    EXPECT_EQ(Board()->dailyRolls, reset ? 0 : 7);
    // Kept on every day.
    EXPECT_EQ(g.GetTaskFreeDraw(), 2);
    EXPECT_TRUE(g.GetTaskGetFreeDrawReward());
    EXPECT_EQ(g.GetOnClickRollTime(), 20);
    EXPECT_EQ(g.GetOnClickTaskButton(), 4);
  }
  std::string Today() { return world->Clock().Now().ToStoredText(); }
};

TEST_F(DailyReset, RunsOnANewDayAndNotAgainTheSameDay) {
  PlayFirstDay();
  StartAgain(0.25);
  ExpectReset(false);
  world->Quit();
  StartAgain(1);
  ExpectReset(true);
  EXPECT_EQ(Store().GetString(Panel_Game::kResetStampKey), Today());
}

TEST_F(DailyReset, RunsOnItsOwnStampWhenTheDayTestWasUsedUpElsewhere) {
  PlayFirstDay();
  // Something else asked the Kestrel day test first today: it now answers "same day".
  StartAgain(1, [this] { Store().SetString("KS_GetOnLineTimes", Today()); });
  ExpectReset(true);
}

TEST_F(DailyReset, WithoutItsStampAnOlderInstallFollowsTheDayTestAlone) {
  PlayFirstDay();
  StartAgain(1, [this] {
    Store().SetString("KS_GetOnLineTimes", Today());
    Store().DeleteKey(Panel_Game::kResetStampKey);
  });
  ExpectReset(false);
}

TEST_F(DailyReset, TheResetRecordIsSavedAtOnce) {
  PlayFirstDay();
  StartAgain(1);
  ExpectReset(true);
  Game().SetTaskThrowSieve(1);
  // The run ends without a clean quit; the next start the same day finds the reset kept.
  StartAgain(1.1);
  EXPECT_FALSE(Board()->dailyResetRan);
  EXPECT_EQ(Game().GetTaskThrowSieve(), 0);
  EXPECT_EQ(Game().GetTaskWatchVideo(), 0);
}

}  // namespace
}  // namespace paneltest
