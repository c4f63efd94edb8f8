// The classic screens as a player sees them, drawn headless at the phone's 540 x 960: a modal's
// dim leaves nothing of the board that competes with the panel, and the reward panel's buttons
// stay clear of the board's roll button beneath. To look at the pictures:
// ROLLHAVEN_KEEP_SHOTS=/some/folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/GameRunner.h"
#include "engine/io/KeyValueStore.h"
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
#include "game/kestrel/pops/KS_PopPanel_DiceSlots.h"
#include "game/kestrel/pops/KS_PopPanel_FreeDraw.h"
#include "game/luckydraw/LD_Main.h"
#include "game/luckydraw/LD_Pop.h"
#include "game/panels/LookBook.h"
#include "game/panels/PanelManager.h"
#include "support/TempFolder.h"

namespace {

class ScreensTest : public ::testing::Test {
 protected:
  ScreensTest() {
    options.headless = true;
    options.dataDir = folder / "data";
    options.seed = 5;
    runner = std::make_unique<app::GameRunner>(options);
    runner->UseScriptedHttp();
    runner->AddHttpReply("https://", 404, "none");
    std::string error;
    EXPECT_TRUE(runner->Prepare(&error)) << error;
    EXPECT_TRUE(runner->Start(&error)) << error;
    runner->Frames(720);  // past the loading screen; the welcome gift is open
    PanelManager::Instance->ClosePanel(PanelType::Reward);
    runner->Frames(60);
  }

  // The screenshot's pixels, kept in ROLLHAVEN_KEEP_SHOTS as NAME.png when that is set.
  std::vector<uint8_t> Shot(const std::string& name) {
    const std::string shot = folder / (name + ".png");
    std::string error;
    EXPECT_TRUE(runner->Screenshot(shot, &error)) << error;
    if (const char* keep = std::getenv("ROLLHAVEN_KEEP_SHOTS")) {
      std::filesystem::copy_file(shot, std::string(keep) + "/" + name + ".png",
                                 std::filesystem::copy_options::overwrite_existing);
    }
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    EXPECT_TRUE(engine::PngWriter::Read(shot, w, h, px, &error)) << error;
    EXPECT_EQ(w, options.width);
    EXPECT_EQ(h, options.height);
    return px;
  }

  // The highest contrast between two pixels of the screen's top strip, over the gold and cash
  // counters and the settings button (outside every panel's card).
  float TopStripContrast(const std::vector<uint8_t>& px) const {
    return Contrast(px, 0, 5, 400, 80);
  }

  // The highest contrast between two pixels of a box of the screenshot (pixels, from the top).
  float Contrast(const std::vector<uint8_t>& px, int x0, int y0, int x1, int y1) const {
    float lo = 1, hi = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const uint8_t* p = &px[(static_cast<std::size_t>(y) * options.width + x) * 4];
        const float l = lookbook::Luminance({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1});
        lo = std::min(lo, l);
        hi = std::max(hi, l);
      }
    }
    return (hi + 0.05f) / (lo + 0.05f);
  }

  testsupport::TempFolder folder;
  app::Options options;
  std::unique_ptr<app::GameRunner> runner;
};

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
    engine::Vec2 amin, amax, bmin, bmax;
    a.GetTransform().WorldRect(amin, amax);
    b.GetTransform().WorldRect(bmin, bmax);
    return amin.x < bmax.x && bmin.x < amax.x && amin.y < bmax.y && bmin.y < amax.y;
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
  };
  const Screen screens[] = {
      {"ks_reward_video",
       [&ks] { ks.Show_MostRewardPanel(Mode::AdRandom, KS_RewardType::Gold, 500, 3); }},
      {"ks_reward_free",
       [&ks] { ks.Show_MostRewardPanel(Mode::FreeClaim, KS_RewardType::Diamond, 8, 1); }},
      {"ks_cash_video", [&ks] { ks.Show_CashRewardPanel(Mode::AdRandom, 99, 2.5f); }},
      {"ks_cash_free", [&ks] { ks.Show_CashRewardPanel(Mode::FreeClaim, 35, 1); }},
      {"ks_gift", [&ks] { ks.Random_DiceOrExtraReward(KS_DiceRewardType::Extra); }},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    screen.open();
    runner->Frames(120);  // open, with the decline faded in
    ASSERT_EQ(ui.openPopPanels.size(), 1u);
    EXPECT_LT(TopStripContrast(Shot(screen.name)), 1.5f);
    ui.ClosePopPanel(ui.openPopPanels.back());
    runner->Frames(30);
  }
}

}  // namespace
