// The board screen's new-player guide and dividend collect box, and the withdrawal-notice
// ticker: who counts as a guide player, when the guide and the box show, the bar's climb, the
// day's pool, the claim's fly and its delayed pop-up, and the made-up ticker lines.
#include <algorithm>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/pops/KS_SmallPopTemplates.h"
#include "game/panels/PanelsFixture.h"
#include "game/panels/SpinNotice.h"

namespace paneltest {
namespace {

class BoardGuide : public PanelsFixture {
 protected:
  void SetUp() override {
    StartOnBoard();
    KS_SmallPopTemplates::Register(*world);
  }
  bool Shown(const engine::Ref<engine::Object>& o) const { return o && o->ActiveSelf(); }
  // Rolls once from the board and lets the piece finish its move.
  void Roll() {
    Game().canRollDice = true;
    Board()->OnRollClick();
    for (int i = 0; i < 900 && !Game().canRollDice; ++i) {
      Frames(1);
      if (IsOpen(PanelType::Reward)) Manager().ClosePanel(PanelType::Reward);
      if (IsOpen(PanelType::Jackpot)) Manager().ClosePanel(PanelType::Jackpot);
    }
  }
  bool DividendQueued() const {
    const KS_UIManager* ui = KS_UIManager::Instance;
    for (const auto& r : ui->popRequests)
      if (r.kind == KS_PopPanelType::Dividend && r.show) return true;
    for (KS_PopPanelType k : ui->openPopPanels)
      if (k == KS_PopPanelType::Dividend) return true;
    return false;
  }
};

TEST_F(BoardGuide, AFirstRunIsMarkedAndOnlyAPlayerBelow6600CentsIsLedByTheGuide) {
  EXPECT_EQ(Store().GetString("is_new_game"), "0");
  struct Case {
    int cents;
    bool guide;
  };
  for (const Case c : {Case{6599, true}, Case{6600, false}, Case{0, true}}) {
    SCOPED_TRACE(c.cents);
    Game().Player().cash = c.cents;
    Game().SetGuideStepNum(5);
    Board()->InitGuideStep();
    EXPECT_EQ(Game().isGuidePlayer, c.guide);
    EXPECT_EQ(Game().GetGuideStepNum(), c.guide ? 0 : 5);
  }
}

TEST_F(BoardGuide, TheGuidePanelShowsUntilTheFirstRollOrUntilTheGuidesClaimWasRolled) {
  struct Case {
    const char* showGuide;  // nullptr: absent
    int rolls;
    const char* newGame;
    bool shown;
  };
  const Case cases[] = {
      {nullptr, 0, "0", true}, {nullptr, 1, "0", false}, {"0", 0, "0", true},  {"0", 3, "0", false},
      {"0", 3, "", true},      {"1", 0, "", false},      {"1", 0, "0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.showGuide ? c.showGuide : "absent") + " " + std::to_string(c.rolls) +
                 " '" + c.newGame + "'");
    if (c.showGuide)
      Store().SetString("is_show_guide", c.showGuide);
    else
      Store().DeleteKey("is_show_guide");
    Store().SetString("is_new_game", c.newGame);
    Game().SetOnClickRollTime(c.rolls);
    Frames(1);
    EXPECT_EQ(Shown(Board()->GuideoPanel), c.shown);
  }
}

TEST_F(BoardGuide, TheCollectBoxShowsAtItsRollsAndItsBarClimbsARollAFrame) {
  Panel_Game& board = *Board();
  Game().SetDividendDiceNum(5);
  board.dailyRolls = 5;
  Roll();
  EXPECT_TRUE(Shown(board.CollectPanel));
  EXPECT_EQ(board.sliderText->text, "6/41");
  Roll();
  EXPECT_FALSE(Shown(board.CollectPanel));
  EXPECT_EQ(board.sliderText->text, "7/41");

  // Shown at 14 with the bar at 0: fourteen frames to 14/41, and no further.
  Game().SetDividendDiceNum(14);
  board.dividendShown = 0;
  board.CollectPanel->SetActive(true);
  for (int i = 1; i <= 16; ++i) {
    Frames(1);
    EXPECT_FLOAT_EQ(board.dividendShown, static_cast<float>(std::min(i, 14))) << i;
  }
  EXPECT_FLOAT_EQ(board.scaleSlider->Value(), 14 / 41.0f);
  // Hidden, the bar stands still.
  board.CollectPanel->SetActive(false);
  Game().SetDividendDiceNum(20);
  Frames(3);
  EXPECT_FLOAT_EQ(board.dividendShown, 14.0f);
}

TEST_F(BoardGuide, TheCollectBoxPopsUpOnTheDaysSixthFourteenthTwentyThirdThirtyFourthAndLastRoll) {
  Panel_Game& board = *Board();
  struct Case {
    int roll;  // of the day
    bool shown;
  };
  const Case cases[] = {{1, false},  {5, false},  {6, true},  {7, false},  {13, false}, {14, true},
                        {15, false}, {22, false}, {23, true}, {24, false}, {33, false}, {34, true},
                        {35, false}, {40, false}, {41, true}, {42, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    Game().SetDividendDiceNum(c.roll - 1);
    board.dailyRolls = c.roll - 1;
    board.CollectPanel->SetActive(!c.shown);  // each roll decides afresh
    Player().energy = 50;
    Roll();
    EXPECT_EQ(Game().GetDividendDiceNum(), c.roll);
    EXPECT_EQ(Shown(board.CollectPanel), c.shown);
    EXPECT_EQ(board.sliderText->text, std::to_string(c.roll) + "/41");
  }
}

TEST_F(BoardGuide, WhileTheBoxShowsTheRollButtonTakesTheTapAndTheNextRollHidesTheBox) {
  Panel_Game& board = *Board();
  // The day's roll that brought the box up; the tap is the next one.
  for (const int shownAt : {6, 14}) {
    SCOPED_TRACE(shownAt);
    Game().SetDividendDiceNum(shownAt - 1);
    board.dailyRolls = shownAt - 1;
    Player().energy = 50;
    Roll();
    ASSERT_TRUE(Shown(board.CollectPanel));
    Frames(1);
    // A finger on the roll button reaches it, not the box.
    Game().canRollDice = true;
    Tap("Canvas/PanelRoot/Panel_Game/diceObj/btn_Roll");
    EXPECT_EQ(Game().GetDividendDiceNum(), shownAt + 1);
    EXPECT_FALSE(Shown(board.CollectPanel));
    for (int i = 0; i < 900 && !Game().canRollDice; ++i) {
      Frames(1);
      if (IsOpen(PanelType::Reward)) Manager().ClosePanel(PanelType::Reward);
      if (IsOpen(PanelType::Jackpot)) Manager().ClosePanel(PanelType::Jackpot);
    }
  }
}

TEST_F(BoardGuide, TheDaysPoolIsDrawnOnceToTheCentAndShownInItsShortestForm) {
  EXPECT_FLOAT_EQ(Panel_Game::RoundToCents(200.004f), 200.0f);
  EXPECT_FLOAT_EQ(Panel_Game::RoundToCents(215.456f), 215.46f);
  EXPECT_EQ(Panel_Game::ShortestText(215.5f), "215.5");
  EXPECT_EQ(Panel_Game::ShortestText(204.0f), "204");
  EXPECT_EQ(Panel_Game::ShortestText(210.53f), "210.53");

  // The first enter of the day drew one: between 200 and 221, to the cent, shown as stored.
  const float pool = Game().GetDividendEveryDayCash();
  EXPECT_GE(pool, 200.0f);
  EXPECT_LE(pool, 220.99f);
  EXPECT_FLOAT_EQ(Panel_Game::RoundToCents(pool), pool);
  EXPECT_EQ(Board()->dividendCashText->text, "$" + Panel_Game::ShortestText(pool));
  EXPECT_EQ(Board()->DescText->text, "Participate to collect bonus of $200!");
  // Entering again the same day keeps it.
  Board()->RefreshDividendCash();
  EXPECT_FLOAT_EQ(Game().GetDividendEveryDayCash(), pool);
  Game().SetDividendEveryDayCash(215.5f);
  Board()->RefreshDividendCash();
  EXPECT_EQ(Board()->dividendCashText->text, "$215.5");
}

TEST_F(BoardGuide, ANewDayAfterTheGuideOpensTheBoxAtStartAndClosingItEndsTheNewDay) {
  Store().SetString("is_show_guide", "1");
  world->Quit();
  MakeWorld();
  world->Clock().Set(kStart.AddDays(1));
  StartOnBoard();
  ASSERT_TRUE(Game().NewTomorrowTime);
  EXPECT_TRUE(Shown(Board()->CollectPanel));
  Tap("Canvas/PanelRoot/Panel_Game/CollectPanel/CloseBtn");
  EXPECT_FALSE(Game().NewTomorrowTime);
  EXPECT_FALSE(Shown(Board()->CollectPanel));

  // While the guide is not over, a new day leaves the box hidden.
  Store().SetString("is_show_guide", "0");
  world->Quit();
  MakeWorld();
  world->Clock().Set(kStart.AddDays(2));
  StartOnBoard();
  EXPECT_FALSE(Shown(Board()->CollectPanel));
}

TEST_F(BoardGuide, AClaimFliesTheCoinsToTheButtonAndOpensTheDividendLater) {
  Panel_Game& board = *Board();
  board.CollectPanel->SetActive(true);
  Game().NewTomorrowTime = true;
  Tap("Canvas/PanelRoot/Panel_Game/CollectPanel/ClaimBtn");
  EXPECT_FALSE(Shown(board.CollectPanel));
  EXPECT_TRUE(Shown(board.FlyCoin));
  // The pop-up waits 2.3 s of game time, 1.15 real seconds, whenever the coins arrive.
  WaitReal(1.1);
  EXPECT_FALSE(DividendQueued());
  EXPECT_TRUE(Game().NewTomorrowTime);
  WaitReal(0.1);
  EXPECT_TRUE(DividendQueued());
  EXPECT_FALSE(Game().NewTomorrowTime);
  // The coins close in a tenth of the way a frame and vanish at the button.
  WaitReal(1);
  EXPECT_FALSE(Shown(board.FlyCoin));
  const engine::Vec3 at = board.CoinsNode->GetTransform().Position();
  const engine::Vec3 target = board.btn_dividend->GetTransform().Position();
  EXPECT_LT((at - target).Length(), 0.1f);
}

// --- the ticker ---

class Ticker : public PanelsFixture {
 protected:
  void SetUp() override {
    StartOnBoard();
    // The board shows the ticker at its enter in cash mode only; it starts once shown.
    Board()->noticeNode->SetActive(true);
    Frames(1);
    spin = Board()->noticeNode->GetComponent<SpinNotice>();
    ASSERT_NE(spin, nullptr);
  }
  SpinNotice* spin = nullptr;
};

TEST_F(Ticker, EveryLineHasAMaskedAddressAndNamesThePoolOrAnExchangePrize) {
  const std::regex address(
      "Congratulations! ID:[0-9a-zA-Z]{2}\\*\\*\\*\\*[0-9a-zA-Z]@"
      "(gmail\\.com|yahoo\\.com|outlook\\.com|hotmail\\.com|aol\\.com|icloud\\.com|mail\\.com|"
      "gmx\\.com) successfully (grabbed the dividend and gained|exchanged)");
  SpinNoticeNode& line = *spin->node1;
  line.noticeType = 0;
  Game().SetDividendEveryDayCash(215.5f);
  int kinds[2] = {0, 0};
  for (int i = 0; i < 60; ++i) {
    line.UpdateData();
    EXPECT_TRUE(std::regex_match(line.contentTxt->text, address)) << line.contentTxt->text;
    ++kinds[line.lineKind];
    if (line.lineKind == 1) {
      EXPECT_EQ(line.moneyTxt->text, "$ 215.5 income!");
    } else {
      // The amount is the one paired with the icon shown.
      const auto icon = std::find(line.sprites.begin(), line.sprites.end(), line.iconImg->sprite);
      ASSERT_NE(icon, line.sprites.end());
      const int paired = line.moneyValues[static_cast<std::size_t>(icon - line.sprites.begin())];
      EXPECT_EQ(line.moneyTxt->text, "$ " + std::to_string(paired) + " dollars!");
    }
  }
  EXPECT_GT(kinds[0], 0);
  EXPECT_GT(kinds[1], 0);
  EXPECT_EQ(line.RandomWord(0), "");
  EXPECT_EQ(line.RandomWord(-3), "");
  EXPECT_EQ(line.RandomWord(5).size(), 5u);
}

TEST_F(Ticker, ExchangeLinesDrawOnlyPairedPrizesAndWithoutAnyKeepTheIconAndAHundred) {
  SpinNoticeNode& line = *spin->node1;
  // More icons than amounts: only the paired ones are drawn.
  line.moneyValues = {7};
  const engine::SpritePtr first = line.sprites.front();
  for (int i = 0; i < 40; ++i) {
    line.UpdateData();
    if (line.lineKind == 1) continue;
    EXPECT_EQ(line.iconImg->sprite, first);
    EXPECT_EQ(line.moneyTxt->text, "$ 7 dollars!");
  }
  // No pair at all: the icon stays as it was and the amount reads "$ 100".
  line.moneyValues.clear();
  line.iconImg->sprite = line.sprites.back();
  for (int i = 0; i < 40; ++i) {
    line.UpdateData();
    if (line.lineKind == 1) continue;
    EXPECT_EQ(line.iconImg->sprite, line.sprites.back());
    EXPECT_EQ(line.moneyTxt->text, "$ 100");
  }
  // A notice type other than 0 shows "$ 100" for every exchange.
  line.moneyValues = {50, 100, 20};
  line.noticeType = 1;
  for (int i = 0; i < 20; ++i) {
    line.UpdateData();
    if (line.lineKind == 0) {
      EXPECT_EQ(line.moneyTxt->text, "$ 100");
    }
  }
}

TEST_F(Ticker, ALineCrossesInTwentyRealSecondsThenWaitsHalfASecondRefilled) {
  // The ticker has run since the board was built; wait for a line to come back.
  engine::Transform& one = spin->node1->GetTransform();
  for (int i = 0; i < 60 * 25 && one.LocalPosition().x != SpinNotice::kStartX; ++i) Frames(1);
  ASSERT_FLOAT_EQ(one.LocalPosition().x, SpinNotice::kStartX);
  const std::string refilled = spin->node1->contentTxt->text;
  EXPECT_FALSE(refilled.empty());
  EXPECT_FLOAT_EQ(spin->node2->GetTransform().LocalPosition().x, SpinNotice::kStartX);
  // Half a real second later node1 moves again, at 2909 canvas pixels in 20 real seconds.
  WaitReal(0.6);
  EXPECT_LT(one.LocalPosition().x, SpinNotice::kStartX);
  WaitReal(10);
  const float expected =
      SpinNotice::kStartX + (SpinNotice::kEndX - SpinNotice::kStartX) * (10.1f / 20.0f);
  EXPECT_NEAR(one.LocalPosition().x, expected, 40);
  EXPECT_FLOAT_EQ(spin->node2->GetTransform().LocalPosition().x, SpinNotice::kStartX);
  WaitReal(10);
  EXPECT_FLOAT_EQ(one.LocalPosition().x, SpinNotice::kStartX);
}

}  // namespace
}  // namespace paneltest
