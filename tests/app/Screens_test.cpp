// The classic screens as a player sees them (see ScreenFixture.h): a modal's dim leaves nothing
// of the board that competes with the panel, and the reward panel's buttons stay clear of the
// board's roll button beneath.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "app/GameRunner.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/PictureDrawers.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerInfo.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_MenuPanel.h"
#include "game/kestrel/core/KS_Types.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/games/KS_GamePanel_Slots.h"
#include "game/kestrel/games/KS_Slots_ButtonAnimation.h"
#include "game/kestrel/pops/KS_PopPanel_DiceSlots.h"
#include "game/kestrel/pops/KS_PopPanel_FreeDraw.h"
#include "game/luckydraw/LD_Main.h"
#include "game/luckydraw/LD_Pop.h"
#include "game/panels/LookBook.h"
#include "game/panels/PanelManager.h"
#include "game/panels/Panel_Game.h"
#include "game/panels/SpinNotice.h"

namespace {

using screentest::Box;
using screentest::CashScreensTest;
using screentest::Drawn;
using screentest::ScreensTest;

// One style for every pop-up's frame. Its title: a word in the title colour, its middle 80 canvas
// pixels under the top of the card (the frame's second child, after its dim; the first of a
// pop-up that is its own dim), whether the frame writes it or the pop-up shows it as a
// see-through look's label. Screens built on their own frame (the shop, with its top bar) are
// left out: false for them.
bool ExpectTitleAtTheTop(const engine::Object& root) {
  auto titled = [](const engine::Object* o) {
    bool has = false;
    for (const auto& child : o->Children()) has |= child->Name() == "Title";
    return has;
  };
  const engine::Object* framed = root.ChildCount() > 1 ? root.GetChild(1) : nullptr;
  if ((!framed || !titled(framed)) && root.GetComponent<engine::Image>() && root.ChildCount() > 0)
    framed = root.GetChild(0);
  if (!framed || !titled(framed)) return false;
  const engine::Object& card = *framed;
  const engine::Color title = lookbook::Colour(root.GetWorld(), "title");
  const Box top = Drawn(card);
  float best = 1e9f;
  std::function<void(const engine::Object&)> walk = [&](const engine::Object& o) {
    if (!o.ActiveInHierarchy()) return;
    const auto* t = o.GetComponent<engine::Text>();
    const auto* i = o.GetComponent<engine::Image>();
    const bool titled = (t && !t->PlainText().empty() && t->color == title) ||
                        (i && i->sprite && i->sprite->look.color.a <= 0 &&
                         !i->sprite->look.label.empty() && i->sprite->look.labelColor == title);
    if (titled) {
      const Box b = Drawn(o);
      best = std::min(best, top.y1 - (b.y0 + b.y1) / 2);
    }
    for (const auto& child : o.Children()) walk(*child);
  };
  walk(card);
  EXPECT_NEAR(best, 80, 12) << root.Name() << ": no title in its place";
  // The main actions, the free and the video one, are buttons of one height (the buttons of a
  // row, narrower, are the row's; a slot machine's spin button is the machine's).
  engine::World& world = root.GetWorld();
  const engine::SpritePtr main[] = {lookbook::Look(world, "buttonPrimary"),
                                    lookbook::Look(world, "buttonAd")};
  std::function<void(const engine::Object&)> buttons = [&](const engine::Object& o) {
    if (!o.ActiveInHierarchy()) return;
    const auto* i = o.GetComponent<engine::Image>();
    if (o.GetComponent<engine::Button>() && !o.GetComponent<KS_Slots_ButtonAnimation>() && i &&
        (i->sprite == main[0] || i->sprite == main[1])) {
      const Box b = Drawn(o);
      if (b.x1 - b.x0 >= 400) {
        EXPECT_NEAR(b.y1 - b.y0, 150, 0.5f) << root.Name() << ": " << o.Name();
      }
    }
    for (const auto& child : o.Children()) buttons(*child);
  };
  buttons(card);
  return true;
}

TEST_F(ScreensTest, AModalsDimLeavesNothingOfTheBoardThatCompetes) {
  // Without a modal the counters' texts stand out on the top bar.
  EXPECT_GT(TopStripContrast(Shot("board")), 4.5f);
  GameManager::Instance->notice = "Not enough gold";
  for (PanelType kind :
       {PanelType::Reward, PanelType::Signin, PanelType::Setting, PanelType::BuyEnergy,
        PanelType::RateUs, PanelType::Notice, PanelType::Jackpot, PanelType::Exchange}) {
    SCOPED_TRACE(PanelTypeName(kind));
    PanelManager::Instance->ShowPanel(kind);
    runner->Frames(90);
    ASSERT_TRUE(PanelManager::Instance->IsOpen(kind));
    EXPECT_LT(TopStripContrast(Shot(std::string("panel_") + PanelTypeName(kind))), 1.5f);
    // Every classic pop-up has its title in the one place.
    EXPECT_TRUE(ExpectTitleAtTheTop(
        *runner->World().Find(std::string("Canvas/PanelRoot/Panel_") + PanelTypeName(kind))));
    const engine::Object* shown =
        runner->World().Find(std::string("Canvas/PanelRoot/Panel_") + PanelTypeName(kind));
    ExpectTapTargets(*shown, PanelTypeName(kind));
    ExpectLegibleType(*shown, PanelTypeName(kind));
    PanelManager::Instance->ClosePanel(kind);
    runner->Frames(60);
  }
}

TEST_F(ScreensTest, TheRewardPanelsButtonsStayClearOfTheRollButton) {
  engine::World& world = runner->World();
  engine::Object* roll = world.Find("Canvas/PanelRoot/Panel_Game/diceObj/btn_Roll");
  ASSERT_NE(roll, nullptr);
  engine::Vec2 rollMin, rollMax;
  roll->GetTransform().WorldRect(rollMin, rollMax);
  PanelManager::Instance->ShowPanel(PanelType::Reward);
  runner->Frames(60);
  for (const char* path :
       {"RewardView/btn_adGet", "RewardView/btn_get", "RewardView/text_nothanks1",
        "GiftView/btn_adOpen", "GiftView/text_nothanks2", "btn_close"}) {
    SCOPED_TRACE(path);
    engine::Object* o = world.Find(std::string("Canvas/PanelRoot/Panel_Reward/") + path);
    ASSERT_NE(o, nullptr);
    engine::Vec2 min, max;
    o->GetTransform().WorldRect(min, max);
    const bool overlap =
        min.x < rollMax.x && rollMin.x < max.x && min.y < rollMax.y && rollMin.y < max.y;
    EXPECT_FALSE(overlap);
  }
}

// Every Kestrel pop-up that has its template, opened through the queue over the board: its dim
// leaves nothing of the board that competes with it.
TEST_F(ScreensTest, EveryKestrelPopUpIsDrawnOverItsDim) {
  engine::World& world = runner->World();
  KS_UIManager* ui = KS_UIManager::Instance;
  ASSERT_NE(ui, nullptr);
  int shown = 0;
  for (const auto& [kind, path] : KS_UIManager::panelPaths) {
    if (kind < 4 || !world.HasTemplate(path)) continue;  // game panels fill the screen
    const auto pop = static_cast<KS_PopPanelType>(kind);
    SCOPED_TRACE(KS_Name(pop));
    ui->ShowPopPanelAsync(pop);
    runner->Frames(60);
    ASSERT_FALSE(ui->openPopPanels.empty());
    EXPECT_EQ(ui->openPopPanels.back(), pop);
    EXPECT_LT(TopStripContrast(Shot("ks_pop_" + KS_Name(pop))), 1.5f);
    ExpectTitleAtTheTop(ui->Get_UIPanel(kind)->GetObject());
    ExpectTapTargets(ui->Get_UIPanel(kind)->GetObject(), KS_Name(pop));
    ExpectLegibleType(ui->Get_UIPanel(kind)->GetObject(), KS_Name(pop));
    ui->ClosePopPanelAsync(pop);
    runner->Frames(60);
    ++shown;
  }
  EXPECT_GT(shown, 0);
}

// The slot machine and the dice-slots pop-up: each reel shows its symbol in the window's
// middle (a red seven at rest), the lock's overlay darkens the reels, and the pop-up's reels
// stand clear of its dim.
TEST_F(ScreensTest, TheSlotMachineShowsItsReelsAndItsLock) {
  engine::World& world = runner->World();
  KS_UIManager* ui = KS_UIManager::Instance;
  ASSERT_TRUE(ui && ui->ShowGamePanel(KS_GamePanelType::SlotsPanel));
  runner->Frames(5);
  auto* slots = dynamic_cast<KS_GamePanel_Slots*>(ui->currentGamePanel.get());
  ASSERT_NE(slots, nullptr);
  // The reel's middle third as drawn: the share of its pixels in the seven's red, and their
  // mean luminance.
  struct Look {
    float red = 0, luminance = 0;
  };
  auto middle = [this](const std::vector<uint8_t>& px, const engine::Image* reel) {
    engine::Vec2 min, max;
    reel->GetTransform().WorldRect(min, max);
    const float scale = static_cast<float>(options.width) / 1080.0f;
    const float h = max.y - min.y;
    const int x0 = static_cast<int>(min.x * scale), x1 = static_cast<int>(max.x * scale);
    const int y0 = options.height - static_cast<int>((max.y - h / 3) * scale);
    const int y1 = options.height - static_cast<int>((min.y + h / 3) * scale);
    Look look;
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x, ++n) {
        const uint8_t* p = &px[(static_cast<std::size_t>(y) * options.width + x) * 4];
        const engine::Color c{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
        look.red += c.r > 0.6f && c.g < 0.35f && c.b < 0.35f;
        look.luminance += lookbook::Luminance(c);
      }
    }
    look.red /= static_cast<float>(std::max(n, 1));
    look.luminance /= static_cast<float>(std::max(n, 1));
    return look;
  };
  auto isSeven = [&](const std::vector<uint8_t>& px, const engine::Image* reel) {
    return middle(px, reel).red > 0.2f;
  };
  std::vector<uint8_t> px = Shot("slots_idle");
  for (const engine::Image* reel : {slots->img_L.get(), slots->img_M.get(), slots->img_R.get()})
    EXPECT_TRUE(isSeven(px, reel));

  GameManager::Instance->Player().gold = 1000;
  slots->OnSpinClick();
  runner->Frames(30);
  ASSERT_TRUE(slots->spinning);
  (void)Shot("slots_spinning");
  runner->Frames(300);
  ASSERT_FALSE(slots->spinning);
  // The spin's claim pop-up, if its result asked for one, is closed so the reels show.
  for (int i = 0; i < 4 && !ui->openPopPanels.empty(); ++i) {
    ui->ClosePopPanelAsync(ui->openPopPanels.back());
    runner->Frames(30);
  }
  ASSERT_TRUE(ui->openPopPanels.empty());
  runner->Frames(120);  // the claim's fly icons, if any, land before the reels are judged

  auto& kv = world.Get<engine::KeyValueStore>();
  kv.SetInt("KS_SlotsTotalPlayTimes", 5);
  kv.SetInt("KS_SlotsUnlockPlayTimes", 4);
  slots->CheckSpinLock();
  runner->Frames(2);
  px = Shot("slots_locked");
  for (const engine::Image* reel : {slots->img_L.get(), slots->img_M.get(), slots->img_R.get()})
    EXPECT_LT(middle(px, reel).luminance, 0.15f);

  ui->ShowPopPanelAsync(KS_PopPanelType::DiceSlotsPanel);
  runner->Frames(30);
  auto it = ui->loadedPanels.find(static_cast<int>(KS_PopPanelType::DiceSlotsPanel));
  ASSERT_NE(it, ui->loadedPanels.end());
  auto* pop = dynamic_cast<KS_PopPanel_DiceSlots*>(it->second.get());
  ASSERT_NE(pop, nullptr);
  px = Shot("diceslots");
  for (const engine::Image* reel : {pop->img_L.get(), pop->img_M.get(), pop->img_R.get()})
    EXPECT_TRUE(isSeven(px, reel));
}

// The lucky draw as the board's button opens it: no two of its texts and no two of its buttons
// share pixels, on the dial, with the pop-up up, and with days signed.
TEST_F(ScreensTest, TheLuckyDrawsTextsAndButtonsKeepClearOfEachOther) {
  engine::World& world = runner->World();
  ASSERT_TRUE(world.Get<engine::UiInput>().Tap("Canvas/PanelRoot/Panel_Game/LeftColumn/btn_LD").ok);
  runner->Frames(60);
  ASSERT_NE(LD_Main::Instance, nullptr);
  engine::Object& panel = LD_Main::Instance->GetObject();
  auto overlaps = [](const engine::Object& a, const engine::Object& b) {
    return screentest::WorldBox(a).Overlaps(screentest::WorldBox(b));
  };
  auto check = [&](const engine::Object& root, const char* what, std::size_t minTexts) {
    std::vector<const engine::Object*> texts, buttons;
    std::function<void(const engine::Object&)> walk = [&](const engine::Object& o) {
      if (!o.ActiveInHierarchy()) return;
      if (const auto* t = o.GetComponent<engine::Text>(); t && !t->text.empty())
        texts.push_back(&o);
      if (o.GetComponent<engine::Button>()) buttons.push_back(&o);
      for (const auto& child : o.Children()) walk(*child);
    };
    walk(root);
    EXPECT_GE(texts.size(), minTexts) << what;  // the walk found the screen
    for (const auto* list : {&texts, &buttons})
      for (std::size_t i = 0; i < list->size(); ++i)
        for (std::size_t j = i + 1; j < list->size(); ++j)
          EXPECT_FALSE(overlaps(*(*list)[i], *(*list)[j]))
              << what << ": " << (*list)[i]->Name() << " and " << (*list)[j]->Name();
  };
  check(panel, "dial", 30);
  (void)Shot("luckydraw_dial");
  LD_Main::Instance->OnSignInClick();
  runner->Frames(60);
  check(LD_Pop::Instance->GetObject(), "pop-up", 3);
  (void)Shot("luckydraw_pop");
  ASSERT_TRUE(world.Get<engine::UiInput>().Tap("LD_Canvas/LD_Pop/Box/btn_claim").ok);
  runner->Frames(10);
  check(panel, "signed", 30);
  (void)Shot("luckydraw_signed");
}

// The Kestrel menu bar over the board and inside the layer, and its first forced guide: the
// counters read on the bar, and the guide's text reads on its frame over the mask.
TEST_F(ScreensTest, TheKestrelMenuBarAndItsGuideRead) {
  KS_UIManager* ui = KS_UIManager::Instance;
  ASSERT_TRUE(ui && ui->MenuPanel && KS_Manager::Instance);
  KS_MenuPanel& menu = *ui->MenuPanel;
  GameManager::Instance->SetShowExchange(true);
  menu.Init();  // as when loading ends in the cash-out variant
  runner->Frames(10);
  (void)Shot("ks_menu_board");
  // Past the new-player steps the shortcut shows, with the hand pointing at it.
  runner->World().Get<engine::KeyValueStore>().SetString("is_show_guide", "1");
  menu.ShowForceGuid();
  runner->Frames(20);
  (void)Shot("ks_menu_hand");
  menu.OnScratchOutButtonClick();
  menu.OnDiceButtonClick();
  runner->Frames(60);
  EXPECT_GT(TopStripContrast(Shot("ks_menu_inside")), 4.5f);
  KS_Manager::Instance->next_GuidType = KS_GuidType::DiceGuid;
  menu.CheckGuid();
  runner->Frames(10);
  // The frame's text box, just under the top bar (the screenshot is half the canvas).
  EXPECT_GT(Contrast(Shot("ks_menu_guide"), 150, 160, 480, 290), 4.5f);
  runner->Frames(70);
  menu.OnCashButtonClick();
  runner->Frames(10);
  (void)Shot("ks_menu_guide2");
}

// The raffle while codes are collected, with a new code, at its result, and the daily tasks:
// each covers the board as the classic modals do.
TEST_F(ScreensTest, TheRaffleAndTheTasksCoverTheBoard) {
  KS_UIManager& ui = *KS_UIManager::Instance;
  GameManager& game = *GameManager::Instance;
  ui.ShowPopPanelAsync(KS_PopPanelType::FreeDraw);
  runner->Frames(60);
  auto* raffle = dynamic_cast<KS_PopPanel_FreeDraw*>(ui.Get_UIPanel(18));
  ASSERT_NE(raffle, nullptr);
  // Its code button plays a video, and carries the video mark as every such button does.
  bool marked = false;
  for (const auto& child : raffle->btn_video->GetObject().Children())
    if (const auto* i = child->GetComponent<engine::Image>();
        i && child->ActiveInHierarchy() && i->sprite == lookbook::Look(runner->World(), "video"))
      marked = true;
  EXPECT_TRUE(marked);
  for (int i = 0; i < 3; ++i) raffle->AddDrawCode();
  runner->Frames(2);
  EXPECT_LT(TopStripContrast(Shot("ks_raffle_new_code")), 1.5f);
  raffle->CloseGotCodePanel();
  runner->Frames(2);
  EXPECT_LT(TopStripContrast(Shot("ks_raffle_collecting")), 1.5f);
  raffle->EndRound();
  runner->Frames(2);
  EXPECT_LT(TopStripContrast(Shot("ks_raffle_result")), 1.5f);
  raffle->CloseFailedPanel();
  runner->Frames(2);
  EXPECT_LT(TopStripContrast(Shot("ks_raffle_history")), 1.5f);
  ui.ClosePopPanelAsync(KS_PopPanelType::FreeDraw);
  runner->Frames(60);
  game.SetTaskThrowSieve(12);
  game.SetTaskGetCoins(7500);
  game.SetTaskPlayWheel(5);
  ui.ShowPopPanelAsync(KS_PopPanelType::Task);
  runner->Frames(60);
  EXPECT_LT(TopStripContrast(Shot("ks_tasks")), 1.5f);
}

TEST_F(ScreensTest, TheKestrelClaimPopUpsCoverTheBoardInTheirFreeAndVideoLayouts) {
  KS_Manager& ks = *KS_Manager::Instance;
  KS_UIManager& ui = *KS_UIManager::Instance;
  using Mode = KS_RewardPanelType;
  struct Screen {
    const char* name;
    std::function<void()> open;
    bool video;  // the main button plays a video
  };
  const Screen screens[] = {
      {"ks_reward_video",
       [&ks] { ks.Show_MostRewardPanel(Mode::AdRandom, KS_RewardType::Gold, 500, 3); }, true},
      {"ks_reward_free",
       [&ks] { ks.Show_MostRewardPanel(Mode::FreeClaim, KS_RewardType::Diamond, 8, 1); }, false},
      {"ks_cash_video", [&ks] { ks.Show_CashRewardPanel(Mode::AdRandom, 99, 2.5f); }, true},
      {"ks_cash_free", [&ks] { ks.Show_CashRewardPanel(Mode::FreeClaim, 35, 1); }, false},
      {"ks_gift", [&ks] { ks.Random_DiceOrExtraReward(KS_DiceRewardType::Extra); }, true},
  };
  // The main button's face, sampled left of its caption, by the look it is nearest to: the
  // book's video face for a claim that plays a video, its main face otherwise, as on the
  // classic screens.
  engine::World& world = runner->World();
  const engine::Color adFace = lookbook::Look(world, "buttonAd")->look.color;
  const engine::Color mainFace = lookbook::Look(world, "buttonPrimary")->look.color;
  auto faceIsVideo = [&](const std::vector<uint8_t>& px, const engine::Object& button) {
    const Box b = Drawn(button);
    const float scale = static_cast<float>(options.width) / 1080.0f;
    const int x = static_cast<int>((b.x0 + (b.x1 - b.x0) * 0.08f) * scale);
    const int y = options.height - static_cast<int>((b.y0 + b.y1) * 0.5f * scale);
    const uint8_t* p = &px[(static_cast<std::size_t>(y) * options.width + x) * 4];
    auto distance = [p](engine::Color c) {
      const float dr = p[0] / 255.0f - c.r, dg = p[1] / 255.0f - c.g, db = p[2] / 255.0f - c.b;
      return dr * dr + dg * dg + db * db;
    };
    return distance(adFace) < distance(mainFace);
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    screen.open();
    runner->Frames(120);  // open, with the decline faded in
    ASSERT_EQ(ui.openPopPanels.size(), 1u);
    const std::vector<uint8_t> px = Shot(screen.name);
    EXPECT_LT(TopStripContrast(px), 1.5f);
    const engine::Object* main = nullptr;
    const auto kind = static_cast<int>(ui.openPopPanels.back());
    std::function<void(const engine::Object&)> find = [&](const engine::Object& o) {
      for (const char* name : {"btn_", "btn_get", "btn_open"})
        if (o.Name() == name && o.ActiveInHierarchy()) main = &o;
      for (const auto& child : o.Children()) find(*child);
    };
    find(ui.Get_UIPanel(kind)->GetObject());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(faceIsVideo(px, *main), screen.video);
    ui.ClosePopPanel(ui.openPopPanels.back());
    runner->Frames(30);
  }
}

// The board of a player paid in cash, on the first run: the guide's hand points at the roll
// button, a line of the withdrawal ticker crosses its strip, the online-time node ends the
// row of entries. After the day's sixth roll the dividend collect box is up; its claim flies
// a coin to the dividend button, and the dividend pop-up follows.
TEST_F(CashScreensTest, TheClassicBoardInCashModeWithItsGuideCollectBoxAndCoinFly) {
  engine::World& world = runner->World();
  ASSERT_TRUE(GameManager::Instance->GetShowExchange());
  engine::Object* root = world.Find("Canvas/PanelRoot/Panel_Game");
  ASSERT_NE(root, nullptr);
  auto* board = root->GetComponent<Panel_Game>();
  ASSERT_TRUE(board->GuideoPanel->ActiveInHierarchy());
  ASSERT_TRUE(board->noticeNode->ActiveInHierarchy());
  ASSERT_TRUE(board->OnLineBtn->ActiveInHierarchy());
  auto* ticker = board->noticeNode->GetComponent<SpinNotice>();
  ASSERT_NE(ticker, nullptr);
  // A line is longer than the strip: it is shot when its amount and prize icon have come in
  // whole, with the end of its message before them.
  const Box strip = Drawn(*board->noticeNode);
  auto wholly = [&](const SpinNoticeNode& line) {
    for (const engine::Object* o : {&line.iconImg->GetObject(), &line.moneyTxt->GetObject()})
      if (!screentest::WorldBox(*o).Inside(strip, 0)) return false;
    return true;
  };
  const SpinNoticeNode* shown = nullptr;
  for (int i = 0; i < 100 && !shown; ++i) {
    runner->Frames(30);
    for (const SpinNoticeNode* line : {ticker->node1.get(), ticker->node2.get()})
      if (wholly(*line)) shown = line;
  }
  ASSERT_NE(shown, nullptr) << "no line of the ticker came in";
  std::vector<uint8_t> px = Shot("cash_board_guide");
  ExpectClearLayout(*root, px, "the board with the guide", 12);
  ExpectTapTargets(*root, "the board", 8);
  ExpectLegibleType(*root, "the board");
  for (engine::Text* text :
       {shown->contentTxt.get(), shown->moneyTxt.get(), board->dividendCashText.get(),
        board->text_Bonus.get(), board->text_NextEnergy.get()})
    ExpectTextInItsBox(*text, px, "the board with the guide");
  engine::Object* online = world.Find("Canvas/PanelRoot/Panel_Game/OnLineBtn/OnLineNode/timeText");
  ASSERT_NE(online, nullptr);
  ExpectTextInItsBox(*online->GetComponent<engine::Text>(), px, "the board with the guide");
  engine::Object* hint = world.Find("Canvas/PanelRoot/Panel_Game/GuideoPanel/GuideText");
  ASSERT_NE(hint, nullptr);
  ExpectTextInItsBox(*hint->GetComponent<engine::Text>(), px, "the board with the guide");

  // The day's sixth roll brings the collect box up.
  board->dailyRolls = 5;
  board->OnRollClick();
  ASSERT_TRUE(board->CollectPanel->ActiveSelf());
  runner->Frames(600);
  for (int i = 0; i < 4; ++i) {
    for (PanelType kind : {PanelType::Reward, PanelType::Jackpot, PanelType::Notice})
      if (PanelManager::Instance->IsOpen(kind)) PanelManager::Instance->ClosePanel(kind);
    KS_UIManager& ui = *KS_UIManager::Instance;
    if (!ui.openPopPanels.empty()) ui.ClosePopPanelAsync(ui.openPopPanels.back());
    runner->Frames(60);
  }
  ASSERT_TRUE(board->CollectPanel->ActiveInHierarchy());
  EXPECT_FALSE(board->GuideoPanel->ActiveInHierarchy());
  // The Kestrel shortcut the first roll brings up keeps clear of the board's texts and
  // buttons (the ticker's among them).
  const engine::Object& menu = KS_UIManager::Instance->MenuPanel->GetObject();
  ASSERT_TRUE(KS_UIManager::Instance->MenuPanel->btn_ScratchOut->GetObject().ActiveInHierarchy());
  ExpectClearOf(*root, menu, "the board after a roll");
  px = Shot("cash_board_collect");
  ExpectClearLayout(*board->CollectPanel, px, "the collect box", 5);
  ExpectTextInItsBox(*board->DescText, px, "the collect box");
  EXPECT_EQ(board->sliderText->text, "6/41");
  // The box leaves the roll button in sight and in reach: the next roll hides it.
  const Box box = Drawn(*board->CollectPanel);
  const Box roll = Drawn(board->btn_Roll->GetObject());
  EXPECT_TRUE(box.Inside({0, 0, 1080, 1920}, 0));
  EXPECT_FALSE(box.Overlaps(roll));
  const engine::Object* hit = runner->World().Get<engine::UiInput>().HitTest(
      {(roll.x0 + roll.x1) / 2, (roll.y0 + roll.y1) / 2});
  EXPECT_TRUE(hit && (hit == &board->btn_Roll->GetObject() ||
                      hit->IsChildOf(&board->btn_Roll->GetObject())));

  // The claim: the coin stack leaves the box for the dividend button.
  board->OnCollectClaimClick();
  runner->Frames(16);
  ASSERT_TRUE(board->FlyCoin->ActiveInHierarchy());
  (void)Shot("cash_coin_fly");
  const engine::Object& coins = *board->CoinsNode;
  const Box target = Drawn(board->btn_dividend->GetObject());
  EXPECT_TRUE(Drawn(coins).Inside({0, 0, 1080, 1920}, 0));
  EXPECT_NE(coins.GetComponent<engine::Image>()->sprite, nullptr);
  const engine::Vec3 aim = board->btn_dividend->GetTransform().Position();
  const float before = (aim - coins.GetTransform().Position()).Length();
  runner->Frames(3);
  EXPECT_LT((aim - coins.GetTransform().Position()).Length(), before);
  EXPECT_FALSE(
      target.Contains(coins.GetTransform().Position().x, coins.GetTransform().Position().y));
  runner->Frames(150);
  EXPECT_FALSE(board->FlyCoin->ActiveInHierarchy());
  ASSERT_FALSE(KS_UIManager::Instance->openPopPanels.empty());
  EXPECT_EQ(KS_UIManager::Instance->openPopPanels.back(), KS_PopPanelType::Dividend);
}

// The guide's hand, through its whole loop, stays off the roll button's word, and at its press
// its fingertip reaches the button's rim: it points at the button from beside it.
TEST_F(CashScreensTest, TheGuidesHandPointsAtTheRollButtonFromBesideIt) {
  auto* board = runner->World().Find("Canvas/PanelRoot/Panel_Game")->GetComponent<Panel_Game>();
  ASSERT_TRUE(board->GuideoPanel->ActiveInHierarchy());
  const Box roll = Drawn(board->btn_Roll->GetObject());
  const float cx = (roll.x0 + roll.x1) / 2, cy = (roll.y0 + roll.y1) / 2;
  const float radius = (roll.x1 - roll.x0) / 2;
  // The word's line across the button's middle.
  const Box word{cx - radius * 0.7f, cy - radius * 0.3f, cx + radius * 0.7f, cy + radius * 0.3f};
  float nearest = 1e9f;
  for (int frame = 0; frame < 400; ++frame) {
    runner->Frames(1);
    const Box hand = Drawn(*board->hander);
    EXPECT_FALSE(hand.Overlaps(word)) << "frame " << frame;
    // The fingertip is the hand's upper-left corner.
    nearest = std::min(nearest, std::hypot(hand.x0 - cx, hand.y1 - cy));
  }
  (void)Shot("cash_board_hand");
  EXPECT_LT(nearest, radius * 1.2f);
}

// The menu bar's game buttons each show a picture and a word, every word of one size, inside
// its button and reading on its plate, the chosen game's too.
TEST_F(ScreensTest, TheMenuBarsButtonsShowAPictureAndAWordOfOneSize) {
  KS_MenuPanel& menu = EnterTheLayerOnDice();
  const std::vector<uint8_t> px = Shot("ks_menu_bar");
  std::vector<int> sizes;
  for (engine::Button* b : {menu.btn_Scratch.get(), menu.btn_Dice.get(), menu.btn_Slots.get(),
                            menu.btn_Wheel.get(), menu.btn_Signin.get()}) {
    const engine::Object& o = b->GetObject();
    SCOPED_TRACE(o.Name());
    const engine::Text* word = nullptr;
    const engine::Image* picture = nullptr;
    for (const auto& child : o.Children()) {
      if (const auto* t = child->GetComponent<engine::Text>()) word = t;
      if (const auto* i = child->GetComponent<engine::Image>(); i && i->sprite && !picture)
        picture = i;
    }
    ASSERT_NE(word, nullptr);
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(runner->World().Get<engine::PictureDrawers>().Find(picture->sprite->look.picture),
              nullptr)
        << "'" << picture->sprite->look.picture << "'";
    EXPECT_FALSE(Drawn(picture->GetObject()).Overlaps(Drawn(word->GetObject())));
    sizes.push_back(word->fontSize);
    const float under = BackgroundLuminance(px, Drawn(word->GetObject()));
    const float ink = lookbook::Luminance(word->color);
    EXPECT_GE((std::max(under, ink) + 0.05f) / (std::min(under, ink) + 0.05f), 3.0f);
  }
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(std::count(sizes.begin(), sizes.end(), sizes.front()),
            static_cast<std::ptrdiff_t>(sizes.size()));
  ExpectClearLayout(*menu.go_bottom, px, "the menu bar", 5);
}

// On a phone every control a player taps is at least a finger's tap target and every word is
// legible: on the lucky draw, the shop, the jackpot and the menu's top bar with a game's token.
TEST_F(ScreensTest, ControlsAreTapTargetsAndWordsLegibleOnAPhone) {
  engine::World& world = runner->World();
  KS_UIManager& ui = *KS_UIManager::Instance;
  ASSERT_TRUE(world.Get<engine::UiInput>().Tap("Canvas/PanelRoot/Panel_Game/LeftColumn/btn_LD").ok);
  runner->Frames(60);
  ASSERT_NE(LD_Main::Instance, nullptr);
  const engine::Object& draw = LD_Main::Instance->GetObject();
  // No control that shows nothing when tapped: the help button has no help to show.
  EXPECT_FALSE(LD_Main::Instance->btn_help->GetObject().ActiveInHierarchy());
  (void)Shot("luckydraw_sizes");
  ExpectTapTargets(draw, "the lucky draw", 5);
  ExpectLegibleType(draw, "the lucky draw");
  LD_Main::Instance->GetObject().SetActive(false);
  runner->Frames(2);

  ui.ShowPopPanelAsync(KS_PopPanelType::ShopPanel);
  runner->Frames(60);
  const engine::Object& shop =
      ui.Get_UIPanel(static_cast<int>(KS_PopPanelType::ShopPanel))->GetObject();
  ExpectLegibleType(shop, "the shop");
  ExpectClearLayout(shop, Shot("ks_shop_sizes"), "the shop", 10);
  ui.ClosePopPanelAsync(KS_PopPanelType::ShopPanel);
  runner->Frames(60);

  PanelManager::Instance->ShowPanel(PanelType::Jackpot);
  runner->Frames(90);
  const engine::Object* jackpot = world.Find("Canvas/PanelRoot/Panel_Jackpot");
  ASSERT_NE(jackpot, nullptr);
  ExpectTapTargets(*jackpot, "the jackpot", 2);
  PanelManager::Instance->ClosePanel(PanelType::Jackpot);
  runner->Frames(60);

  KS_MenuPanel& menu = EnterTheLayerOnDice();
  ASSERT_TRUE(menu.go_SpecialToken->ActiveInHierarchy());
  (void)Shot("ks_menu_sizes");
  ExpectTapTargets(*menu.rect_Top, "the menu's top bar", 4);
  ExpectLegibleType(*menu.rect_Top, "the menu's top bar");
  ExpectTapTargets(*menu.go_bottom, "the menu's bottom bar", 5);
  ExpectLegibleType(*menu.go_bottom, "the menu's bottom bar");
}

}  // namespace
