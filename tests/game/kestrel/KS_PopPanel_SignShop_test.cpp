/*
 * Drives the sign-in and shop pop-ups through a running game and checks what they display, store
 * and request. The fixture starts the game, takes the two manager singletons and registers the
 * panel templates, after which each test seeds saved values, opens a panel through the UI manager
 * and lets frames run. Panels fill their widgets when they open, so values have to be in place
 * before that moment. Signing is checked in two places: the reward fields left on the game
 * manager, and the count and video marks in the store. Several tests hold on to one panel
 * reference while the panel is closed and opened again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/pops/KS_PopPanel_Shop.h"
#include "game/kestrel/pops/KS_PopPanel_Sign.h"
#include "game/kestrel/pops/KS_SignShopTemplates.h"

namespace {

using Store = KS_SaveStore;
using P = KS_PopPanelType;
using Sign = KS_PopPanel_Sign;
using Bg = Sign::Background;
using Icon = Sign::Icon;

class KS_SignShopTest : public gametest::GameFixture {
 protected:
  // The managers are read only after StartGame, and the templates are registered before a test can
  // ask for a panel to be shown.
  void SetUp() override {
    StartGame();
    ks = KS_Manager::Instance;
    ui = KS_UIManager::Instance;
    ASSERT_TRUE(ks && ui);
    KS_SignShopTemplates::Register(*world);
  }
  // Showing is asynchronous, so twenty frames run before the panel is looked up by the numeric
  // value of its kind. The cast also checks that the kind maps to the expected class.
  template <class T>
  T& OpenPop(P kind) {
    ui->ShowPopPanelAsync(kind);
    Frames(20);
    auto* panel = dynamic_cast<T*>(ui->Get_UIPanel(static_cast<int>(kind)));
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  // Looks for a matching entry anywhere in the request list, whatever its position; show set to
  // false stands for a request to close.
  bool Queued(P kind, bool show) const {
    for (const auto& r : ui->popRequests)
      if (r.kind == kind && r.show == show) return true;
    return false;
  }
  // A reward is handed over as fields on the manager, with the base amount and the multiple kept
  // apart: day 1 by video is 2000 and 3, not 6000.
  void Request(KS_RewardPanelType claim, KS_RewardType kind, int amount, float multiple) {
    EXPECT_EQ(ks->RewardPanelType, claim);
    EXPECT_EQ(ks->RewardType, kind);
    EXPECT_EQ(ks->RewardNum, amount);
    EXPECT_FLOAT_EQ(ks->RewardMutiple, multiple);
  }
  engine::KeyValueStore& Kv() { return world->Get<engine::KeyValueStore>(); }
  KS_Manager* ks = nullptr;
  KS_UIManager* ui = nullptr;
};

// ------------------------------------------------------------------------------ sign-in

TEST_F(KS_SignShopTest, TheWeekShowsWhatEachDayGaveAndWhatIsStillToCome) {
  struct Cell {
    Bg bg;
    Icon icon;
    bool claimed;
    const char* amount;
  };
  // The state holds one character per day of the current week, where 1 marks a day signed by
  // video. In "1011010" day 1 shows 2000 x 3 = 6000, day 3 shows 2000 x 1.5 = 3000 and day 4 shows
  // 2000 x 5 = 10000, while day 2 keeps its plain 1.00. The count wraps after seven, so 8 means
  // one claimed day in a new week. With canSign false, the next day still appears as a coming one.
  struct Case {
    const char* name;
    int signIns;
    const char* state;
    bool canSign;
    std::vector<Cell> cells;
  } cases[] = {
      {"first run",
       0,
       "0000000",
       true,
       {{Bg::Today, Icon::Gold, false, "2000"},
        {Bg::Tomorrow, Icon::Cash, false, "?"},
        {Bg::Tomorrow, Icon::Gold, false, "2000"},
        {Bg::Tomorrow, Icon::Gold, false, "2000"},
        {Bg::Tomorrow, Icon::Cash, false, "?"},
        {Bg::Tomorrow, Icon::Cash, false, "?"},
        {Bg::Tomorrow7, Icon::FinalReward, false, "?"}}},
      {"day 1 by video, same day",
       1,
       "1000000",
       false,
       {{Bg::Yesterday, Icon::Gold, true, "6000"},
        {Bg::Tomorrow, Icon::Cash, false, "?"},
        {Bg::Tomorrow, Icon::Gold, false, "2000"},
        {Bg::Tomorrow, Icon::Gold, false, "2000"},
        {Bg::Tomorrow, Icon::Cash, false, "?"},
        {Bg::Tomorrow, Icon::Cash, false, "?"},
        {Bg::Tomorrow7, Icon::FinalReward, false, "?"}}},
      {"six days, every kind of day",
       6,
       "1011010",
       true,
       {{Bg::Yesterday, Icon::Gold, true, "6000"},
        {Bg::Yesterday, Icon::Cash, true, "1.00"},
        {Bg::Yesterday, Icon::Gold, true, "3000"},
        {Bg::Yesterday, Icon::Gold, true, "10000"},
        {Bg::Yesterday, Icon::Cash, true, "1.00"},
        {Bg::Yesterday, Icon::Cash, true, "1.50"},
        {Bg::Today7, Icon::FinalReward, false, "?"}}},
      {"eighth sign-in by video, then the ticket week",
       8,
       "1000000",
       true,
       {{Bg::Yesterday, Icon::ScratchTicket, true, "5"},
        {Bg::Today, Icon::ScratchTicket, false, "?"},
        {Bg::Tomorrow, Icon::ScratchTicket, false, "?"},
        {Bg::Tomorrow, Icon::ScratchTicket, false, "?"},
        {Bg::Tomorrow, Icon::ScratchTicket, false, "?"},
        {Bg::Tomorrow, Icon::ScratchTicket, false, "?"},
        {Bg::Tomorrow7, Icon::ScratchTicket, false, "?"}}},
      // Damaged: a negative count is the first day; a short state has no video days.
      {"negative count",
       -4,
       "1",
       true,
       {{Bg::Today, Icon::Gold, false, "2000"},
        {Bg::Tomorrow, Icon::Cash, false, "?"},
        {Bg::Tomorrow, Icon::Gold, false, "2000"},
        {Bg::Tomorrow, Icon::Gold, false, "2000"},
        {Bg::Tomorrow, Icon::Cash, false, "?"},
        {Bg::Tomorrow, Icon::Cash, false, "?"},
        {Bg::Tomorrow7, Icon::FinalReward, false, "?"}}},
      {"short state",
       2,
       "1",
       true,
       {{Bg::Yesterday, Icon::Gold, true, "6000"},
        {Bg::Yesterday, Icon::Cash, true, "1.00"},
        {Bg::Today, Icon::Gold, false, "2000"},
        {Bg::Tomorrow, Icon::Gold, false, "2000"},
        {Bg::Tomorrow, Icon::Cash, false, "?"},
        {Bg::Tomorrow, Icon::Cash, false, "?"},
        {Bg::Tomorrow7, Icon::FinalReward, false, "?"}}},
  };
  // The panel is opened only to have an instance to call: count, state and canSign are all passed
  // to DayViews, so the save does not need to match each case.
  const Sign& table = OpenPop<Sign>(P::SignPanel);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto views = table.DayViews(c.signIns, c.state, c.canSign);
    for (std::size_t i = 0; i < views.size(); ++i) {
      SCOPED_TRACE("cell " + std::to_string(i + 1));
      EXPECT_EQ(views[i].background, c.cells[i].bg);
      EXPECT_EQ(views[i].icon, c.cells[i].icon);
      EXPECT_EQ(views[i].claimed, c.cells[i].claimed);
      EXPECT_EQ(views[i].amount, c.cells[i].amount);
    }
  }
}

TEST_F(KS_SignShopTest, StoredSignValuesReadSafely) {
  // A stored state shorter than a week is filled up with zeros on the right, so the marks already
  // there keep their days.
  Kv().SetString("KS_SignState", "10");
  EXPECT_EQ(Store::GetSignState(*world), "1000000");
  Kv().SetString("KS_SignState", "");
  EXPECT_EQ(Store::GetSignState(*world), "0000000");
  Kv().SetInt("KS_CurrentSignDay", -3);
  EXPECT_EQ(Store::GetCurrentSignDay(*world), 0);
  // Storing a sign date also adds one to the count. The negative count is treated as 0 first,
  // which gives 1 and not -2.
  Store::SetLastSignDate(*world, world->Clock().Now());
  EXPECT_EQ(Store::GetCurrentSignDay(*world), 1);
}

TEST_F(KS_SignShopTest, SigningByVideoPaysTheDaysMultipleAndMarksTheDay) {
  Sign& sign = OpenPop<Sign>(P::SignPanel);
  // Today is open: the cells are filled and the no-thanks and close buttons wait hidden.
  EXPECT_EQ(sign.list_alldays[0]->text_amount->text, "2000");
  EXPECT_EQ(sign.list_alldays[0]->img_bg->sprite, sign.sprite_today);
  EXPECT_EQ(sign.list_alldays[1]->text_amount->text, "?");
  EXPECT_FLOAT_EQ(sign.cg_nothanks->alpha, 0.0f);
  EXPECT_FALSE(sign.img_close->raycastTarget);
  sign.SignWithMultiple();
  Request(KS_RewardPanelType::FreeMutipleClaim, KS_RewardType::Gold, 2000, 3);
  EXPECT_TRUE(Queued(P::SignPanel, false));
  EXPECT_EQ(Store::GetCurrentSignDay(*world), 1);
  EXPECT_EQ(Store::GetSignState(*world), "1000000");
  // This getter tells whether signing is still open today, so it turns false once the day is
  // signed.
  EXPECT_FALSE(ks->Get_Save_WetherSign());

  // A second video ending the same day signs nothing more.
  ks->RewardNum = 0;
  // RewardNum was set to 0 just before, so a second payout would show up here as a non-zero
  // amount.
  sign.SignWithMultiple();
  EXPECT_EQ(ks->RewardNum, 0);
  EXPECT_EQ(Store::GetCurrentSignDay(*world), 1);

  // Reopened the same day: cell 1 claimed with its video amount, the buttons shown at once.
  Frames(20);
  // The frames before this let the queued close finish, so this is a real reopening that fills the
  // cells again.
  ui->ShowPopPanelAsync(P::SignPanel);
  Frames(3);
  EXPECT_TRUE(sign.list_alldays[0]->go_claimed->ActiveSelf());
  EXPECT_EQ(sign.list_alldays[0]->text_amount->text, "6000");
  EXPECT_FLOAT_EQ(sign.cg_nothanks->alpha, 1.0f);
  EXPECT_TRUE(sign.img_close->raycastTarget);
  // Both sign buttons now only say so.
  sign.OnSignClick();
  EXPECT_EQ(ks->str_Tips, "You have signed today.");
  EXPECT_FLOAT_EQ(ks->time_Tips, 1.0f);
  EXPECT_EQ(Store::GetCurrentSignDay(*world), 1);
}

// The count before signing picks the day: 6 is the seventh day, so its video mark lands in the
// last character and turns "1000000" into "1000001". A count of 7 starts the next week, and its
// mark is in the first character again. Signing without the video leaves the marks as they were
// and pays a multiple of 1.
TEST_F(KS_SignShopTest, SigningWithoutTheVideoPaysThePlainAmountOnceTheButtonShows) {
  struct Case {
    int signIns;
    KS_RewardType kind;
    int amount;
    bool withVideo;
    float multiple;
    const char* state;
  } cases[] = {
      {1, KS_RewardType::Cash, 100, false, 1, "1000000"},
      {6, KS_RewardType::Cash, 100, true, 5, "1000001"},
      {7, KS_RewardType::ScratchTicket, 1, true, 5, "1000000"},
      {8, KS_RewardType::ScratchTicket, 1, false, 1, "1000000"},
  };
  Sign& sign = OpenPop<Sign>(P::SignPanel);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signIns);
    Kv().SetInt("KS_CurrentSignDay", c.signIns);
    Kv().SetString("KS_SignState", "1000000");
    // A last sign date of yesterday opens today for signing; without it, every case after the
    // first would be refused as already signed.
    Store::SetLastSignDate(*world, world->Clock().Now().AddDays(-1));
    // Storing the date has just raised the count by one, so the case's own value is written again.
    Kv().SetInt("KS_CurrentSignDay", c.signIns);
    if (c.withVideo)
      sign.SignWithMultiple();
    else
      sign.SignWithoutAd();
    Request(KS_RewardPanelType::FreeMutipleClaim, c.kind, c.amount, c.multiple);
    EXPECT_EQ(Store::GetCurrentSignDay(*world), c.signIns + 1);
    EXPECT_EQ(Store::GetSignState(*world), c.state);
  }
}

TEST_F(KS_SignShopTest, TheNoThanksButtonFadesInASecondAfterTheOpening) {
  Sign& sign = OpenPop<Sign>(P::SignPanel);
  EXPECT_FALSE(sign.cg_nothanks->blocksRaycasts);
  WaitReal(0.6);  // the opening took a tenth of a second, the wait is one more
  EXPECT_FLOAT_EQ(sign.cg_nothanks->alpha, 0.0f);
  // Together the two waits give at least 1.6 seconds, enough for both the delay and the fade to
  // end.
  WaitReal(1);
  EXPECT_TRUE(sign.cg_nothanks->blocksRaycasts);
  EXPECT_FLOAT_EQ(sign.cg_nothanks->alpha, 1.0f);
  EXPECT_FLOAT_EQ(sign.img_close->color.a, 1.0f);
  EXPECT_TRUE(sign.img_close->raycastTarget);
  // The tap goes through the button's path in the scene instead of calling the handler, so it also
  // shows that the faded-in button really takes input.
  Tap("KS_Manager/KS_PopPanels/KS_PopPanel_Sign/Box/NoThanks/btn_Nothanks");
  Request(KS_RewardPanelType::FreeMutipleClaim, KS_RewardType::Gold, 2000, 1);
  // The state stays all zeros although the day was signed, because it records videos and not
  // sign-ins.
  EXPECT_EQ(Store::GetSignState(*world), "0000000");
}

TEST_F(KS_SignShopTest, ACellCountOtherThanSevenLeavesTheCellsAlone) {
  // The expected error is declared ahead of the reopening that logs it; the first opening still
  // has seven cells.
  ExpectError("Set KS_Sign Reward Error : exist is not match config.");
  Sign& sign = OpenPop<Sign>(P::SignPanel);
  ui->ClosePopPanel(P::SignPanel);
  sign.list_alldays.pop_back();
  // A marker text: filling the cells on this fresh save would replace it with "2000".
  sign.list_alldays[0]->text_amount->text = "kept";
  ui->ShowPopPanelAsync(P::SignPanel);
  Frames(3);
  EXPECT_EQ(sign.list_alldays[0]->text_amount->text, "kept");
}

// ------------------------------------------------------------------------------ shop

TEST_F(KS_SignShopTest, TheShopShowsEachRowsHoldingAgainstItsTarget) {
  // Cash is held in hundredths, so 5623 is displayed as 56.23.
  Player().cash = 5623;
  ks->Add_Save_Diamond(7000000);
  ks->Add_Save_777(150);
  ks->Add_Save_Fruits(50);
  auto& shop = OpenPop<KS_PopPanel_Shop>(P::ShopPanel);
  // The text shows the holding uncut, while the slider is holding divided by target, capped at 1:
  // 50 of 200 fruits gives 0.25, and 7000000 of 5000000 gems gives 1. Rows are matched by index,
  // so this table must follow the panel's order and cover kRows entries.
  struct Row {
    const char* des;
    const char* progress;
    float slider;
  } rows[] = {
      {"5M Gems=$50", "<color=#F34518>7000000</color>/5000000", 1.0f},  // 1.4, shown full
      {"100 Dollar=$100", "<color=#F34518>56.23</color>/100", 0.5623f},
      {"100 Cards=$500", "<color=#F34518>0</color>/100", 0.0f},
      {"150 Lukcy=$1000", "<color=#F34518>150</color>/150", 1.0f},
      {"200 Fruits=$10,000", "<color=#F34518>50</color>/200", 0.25f},
  };
  for (int i = 0; i < KS_PopPanel_Shop::kRows; ++i) {
    SCOPED_TRACE(i);
    const KS_PopPanel_Shop_Item* item = shop.items[static_cast<std::size_t>(i)].get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text_des->text, rows[i].des);
    EXPECT_EQ(item->text_progress->text, rows[i].progress);
    EXPECT_NEAR(item->slider_progress->Value(), rows[i].slider, 1e-5f);
    EXPECT_TRUE(item->img_icon->sprite && item->img_rewardIcon->sprite);
  }
  // Only an opening refreshes the rows.
  Player().cash = 10000;
  Frames(5);
  // A refresh would have picked up the new cash of 10000, which is the full 100 dollars.
  EXPECT_EQ(shop.items[1]->text_progress->text, "<color=#F34518>56.23</color>/100");
}

// The gems and the 777 count are at or above their targets here (6000000 of 5000000, 150 of 150),
// so the refusal is shown to apply to reached rows as well.
TEST_F(KS_SignShopTest, EveryExchangeAnswersNotEnoughAndChangesNothing) {
  ks->Add_Save_777(150);
  ks->Add_Save_Diamond(6000000);
  auto& shop = OpenPop<KS_PopPanel_Shop>(P::ShopPanel);
  for (int i = 0; i < KS_PopPanel_Shop::kRows; ++i) {
    // Cleared for each row, so that the message checked below can only come from this tap.
    ks->str_Tips.clear();
    Tap("KS_Manager/KS_PopPanels/KS_PopPanel_Shop/Body/Row" + std::to_string(i) + "/btn_get" +
        std::to_string(i));
    EXPECT_EQ(ks->str_Tips, "Not enough money to exchange.") << i;
    EXPECT_FLOAT_EQ(ks->time_Tips, 1.0f);
    WaitReal(1.5);  // the toast takes the taps that land on it while it shows
  }
  EXPECT_EQ(ks->Get_Save_777(), 150);
  EXPECT_EQ(ks->Get_Save_Diamond(), 6000000);
  Tap("KS_Manager/KS_PopPanels/KS_PopPanel_Shop/Body/rect_Top/btn_back");
  EXPECT_TRUE(Queued(P::ShopPanel, false));
  Frames(5);
  EXPECT_FLOAT_EQ(shop.canvasGroup->alpha, 0.0f);
}

// The normal 1080 x 1920 layout is applied first because the tall one moves the bar. The starting
// height must not be zero, or the later move to the origin would prove nothing.
TEST_F(KS_SignShopTest, OnATallScreenTheTopBarSitsAtTheOrigin) {
  auto& shop = OpenPop<KS_PopPanel_Shop>(P::ShopPanel);
  const engine::Vec2 kept = shop.rect_Top->GetTransform().AnchoredPosition();
  shop.ApplyScreenLayout(1080, 1920);
  EXPECT_EQ(shop.rect_Top->GetTransform().AnchoredPosition().y, kept.y);
  EXPECT_NE(kept.y, 0.0f);
  shop.ApplyScreenLayout(1080, 2340);
  EXPECT_EQ(shop.rect_Top->GetTransform().AnchoredPosition().x, 0.0f);
  EXPECT_EQ(shop.rect_Top->GetTransform().AnchoredPosition().y, 0.0f);
}

}  // namespace
