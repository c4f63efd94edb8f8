// Screens shot at the phone's two sizes, 540 x 960 and 1080 x 1920, with the layout checks a
// player would make of them: every text inside its box as the renderer lays it out, nothing
// over the counters' digits, no plate that lets what is under it show through, rows and cards
// holding their content with even margins and no large empty band.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/platform/sdl2/SceneRenderer.h"
#include "engine/render/MeshDrawers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerInfo.h"
#include "game/core/RewardType.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_MenuPanel.h"
#include "game/kestrel/core/KS_PopPanelType.h"
#include "game/kestrel/core/KS_Types.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/games/KS_GamePanel_Slots.h"
#include "game/kestrel/games/KS_PopPanel_Wheel.h"
#include "game/kestrel/pops/KS_PopPanel_DiceSlots.h"
#include "game/kestrel/pops/KS_PopPanel_Dividend.h"
#include "game/kestrel/pops/KS_PopPanel_Fortune.h"
#include "game/kestrel/pops/KS_PopPanel_Shop.h"
#include "game/kestrel/pops/KS_PopPanel_Tips.h"
#include "game/kestrel/pops/KS_Pop_FlyReward.h"
#include "game/luckydraw/LD_Items.h"
#include "game/luckydraw/LD_Main.h"
#include "game/panels/LookBook.h"
#include "game/panels/PanelManager.h"
#include "game/panels/Panel_Game.h"
#include "game/panels/Panel_Reward.h"

namespace {

using screentest::Box;
using screentest::Drawn;

struct Size {
  int width, height;
};

void PrintTo(const Size& s, std::ostream* os) {
  *os << s.width << "x" << s.height;
}

std::string SizeName(const ::testing::TestParamInfo<Size>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// The game of a player paid in cash (every screen of the two layers is reachable), shot at
// the size the test is given.
class ScreenLayout : public screentest::ScreensTest, public ::testing::WithParamInterface<Size> {
 protected:
  ScreenLayout() : ScreensTest(true, GetParam().width, GetParam().height) {}

  std::vector<uint8_t> ShotAtSize(const std::string& name) {
    return Shot(name + "_" + std::to_string(options.width));
  }

  // The box the text's lines fill as the renderer lays them out.
  Box Extent(const engine::Text& text) {
    engine::TextMeasure m;
    EXPECT_TRUE(runner->MeasureText(text, m)) << text.GetObject().Name();
    return {m.min.x, m.min.y, m.max.x, m.max.y};
  }

  // Every shown text under `root` lays out inside its own box (give or take `slack` canvas
  // pixels): no word wraps past its bottom or runs past its sides.
  void ExpectTextsInTheirBoxes(const engine::Object& root, const std::string& what,
                               float slack = 2) {
    int seen = 0;
    for (const auto& part : Walk(root).texts) {
      const auto& text = *part.object->GetComponent<engine::Text>();
      const Box box = screentest::WorldBox(*part.object), ink = Extent(text);
      ++seen;
      EXPECT_TRUE(ink.Inside(box, slack))
          << what << ": \"" << text.PlainText() << "\" in " << part.object->Name() << " fills ("
          << ink.x0 << ", " << ink.y0 << ")-(" << ink.x1 << ", " << ink.y1 << ") of its (" << box.x0
          << ", " << box.y0 << ")-(" << box.x1 << ", " << box.y1 << ")";
    }
    EXPECT_GT(seen, 0) << what;
  }

  // The tallest band of `area` (canvas pixels) that nothing shown under
  // `root` reaches into: no text's laid-out lines, no button, no picture other than ones as
  // large as the area itself (its card, a dim).
  float LargestEmptyBand(const engine::Object& root, const Box& area) {
    std::vector<std::pair<float, float>> spans;
    const Parts parts = Walk(root);
    auto add = [&](const Box& b) {
      if (b.Empty() || !b.Overlaps(area)) return;
      if (b.x1 - b.x0 >= (area.x1 - area.x0) * 0.98f && b.y1 - b.y0 >= (area.y1 - area.y0) * 0.98f)
        return;
      spans.emplace_back(std::max(b.y0, area.y0), std::min(b.y1, area.y1));
    };
    for (const Part& p : parts.texts) add(Extent(*p.object->GetComponent<engine::Text>()));
    for (const Part& p : parts.buttons) add(Drawn(*p.object));
    // Pictures count down to a faint glow (the fixture's walk keeps the solid ones only).
    std::function<void(const engine::Object&)> pictures = [&](const engine::Object& o) {
      if (!o.ActiveInHierarchy() || engine::CanvasGroup::EffectiveAlpha(o) < 0.1f) return;
      if (const auto* i = o.GetComponent<engine::Image>();
          i && i->Enabled() && i->sprite && i->EffectiveColor().a > 0.2f) {
        // A turned picture (a light that spins) covers the box round its four corners.
        const screentest::Outline turned = screentest::Turned(o);
        Box b{1e9f, 1e9f, -1e9f, -1e9f};
        for (const engine::Vec2& p : turned.p)
          b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
        add(b);
      }
      for (const auto& child : o.Children()) pictures(*child);
    };
    pictures(root);
    std::sort(spans.begin(), spans.end());
    float reached = area.y0, largest = 0;
    for (const auto& [lo, hi] : spans) {
      largest = std::max(largest, lo - reached);
      reached = std::max(reached, hi);
    }
    largest = std::max(largest, area.y1 - reached);
    return largest;
  }

  // The screen pixel under a canvas point.
  const uint8_t* PixelAt(const std::vector<uint8_t>& px, float cx, float cy) const {
    const float scale = static_cast<float>(options.width) / 1080.0f;
    const int x = std::clamp(static_cast<int>(cx * scale), 0, options.width - 1);
    const int y =
        std::clamp(options.height - 1 - static_cast<int>(cy * scale), 0, options.height - 1);
    return &px[(static_cast<std::size_t>(y) * options.width + x) * 4];
  }
};

INSTANTIATE_TEST_SUITE_P(BothSizes, ScreenLayout,
                         ::testing::Values(Size{540, 960}, Size{1080, 1920}), SizeName);

// A toast over a pop-up: its plate is drawn in the plate's own colour everywhere outside its
// text, so nothing of the pop-up beneath reads through it.
TEST_P(ScreenLayout, TheToastsPlateHidesWhatIsUnderIt) {
  KS_Manager& ks = *KS_Manager::Instance;
  KS_UIManager& ui = *KS_UIManager::Instance;
  // Short of 575 rolls the pop-up's get button answers with a toast over the pop-up's lock.
  ui.ShowPopPanelAsync(KS_PopPanelType::Dividend);
  runner->Frames(150);
  auto* dividend = dynamic_cast<KS_PopPanel_Dividend*>(
      ui.Get_UIPanel(static_cast<int>(KS_PopPanelType::Dividend)));
  ASSERT_NE(dividend, nullptr);
  ASSERT_TRUE(dividend->totalImg->ActiveInHierarchy());
  dividend->OnGetClick();
  runner->Frames(20);
  ASSERT_TRUE(ks._Tips->SecondsLeft());
  const engine::Object& tips = ks._Tips->GetObject();
  const engine::Object& plate = *tips.GetChild(0);
  const auto* text = tips.GetComponentInChildren<engine::Text>();
  ASSERT_NE(text, nullptr);
  const std::vector<uint8_t> px = ShotAtSize("toast_over_dividend");
  ExpectTextsInTheirBoxes(tips, "the toast");
  const engine::Color want = lookbook::Colour(runner->World(), "plate");
  const Box p = Drawn(plate), words = Extent(*text);
  int samples = 0, off = 0;
  // A grid over the plate, clear of its rounded corners and of the words.
  for (float y = p.y0 + 30; y < p.y1 - 30; y += 6) {
    for (float x = p.x0 + 40; x < p.x1 - 40; x += 6) {
      if (words.Contains(x, y)) continue;
      const uint8_t* c = PixelAt(px, x, y);
      ++samples;
      off += std::abs(c[0] - want.r * 255) + std::abs(c[1] - want.g * 255) +
                 std::abs(c[2] - want.b * 255) >
             9;
    }
  }
  EXPECT_GT(samples, 50);
  EXPECT_EQ(off, 0) << "of " << samples << " points of the plate, " << off
                    << " show what lies under it";
}

// The shop's rows: each row's content sits with even margins, the exchange button as far from
// the row's right edge as the icon is from its left, and every text in its box.
TEST_P(ScreenLayout, TheShopsRowsKeepEvenMargins) {
  KS_UIManager& ui = *KS_UIManager::Instance;
  ui.ShowPopPanelAsync(KS_PopPanelType::ShopPanel);
  runner->Frames(150);
  auto* shop =
      dynamic_cast<KS_PopPanel_Shop*>(ui.Get_UIPanel(static_cast<int>(KS_PopPanelType::ShopPanel)));
  ASSERT_NE(shop, nullptr);
  (void)ShotAtSize("shop");
  ExpectTextsInTheirBoxes(shop->GetObject(), "the shop");
  for (int i = 0; i < KS_PopPanel_Shop::kRows; ++i) {
    SCOPED_TRACE(i);
    const engine::Object& button = shop->btn_get[static_cast<std::size_t>(i)]->GetObject();
    const engine::Object& row = *button.Parent();
    const engine::Object* icon = row.Find("img_icon");
    ASSERT_NE(icon, nullptr);
    const Box r = Drawn(row), b = Drawn(button), ic = Drawn(*icon);
    const float left = ic.x0 - r.x0, right = r.x1 - b.x1;
    EXPECT_GE(right, 16) << "the button ends " << right << " from the row's edge";
    EXPECT_NEAR(left, right, 4) << "margins " << left << " left, " << right << " right";
  }
}

// The coins of the board's gold effect and the icons of the Kestrel fly land on their
// counter's icon: at no frame of their flight does one cover the counter's digits.
TEST_P(ScreenLayout, FlyingRewardsLandBesideTheCountersDigits) {
  engine::World& world = runner->World();
  GameManager& game = *GameManager::Instance;
  auto* board = world.Find("Canvas/PanelRoot/Panel_Game")->GetComponent<Panel_Game>();
  ASSERT_NE(board, nullptr);
  game.Player().gold = 140;
  board->RefreshGold();
  struct Flight {
    const char* name;
    std::function<void()> start;
    std::function<std::vector<const engine::Object*>()> shown;
    const engine::Text* digits;
    const engine::Object* icon;
  };
  KS_Manager& ks = *KS_Manager::Instance;
  KS_MenuPanel& menu = *KS_UIManager::Instance->MenuPanel;
  menu.Init();
  runner->Frames(10);
  const engine::Object& bar = *world.Find("Canvas/PanelRoot/Panel_Game/TopBar/btn_Gold/icon");
  const Flight flights[] = {
      {"board_coins",
       [&] {
         game.coinCollectIsGold = true;
         game.coinCollect->SetActive(true);
       },
       [&] {
         std::vector<const engine::Object*> out;
         if (game.coinCollect->ActiveInHierarchy())
           for (const auto& coin : game.coinCollect->Children()) out.push_back(coin.get());
         return out;
       },
       board->text_Gold.get(), &bar},
      {"ks_fly",
       [&] {
         // Inside the layer, where the menu bar's counters are up.
         menu.OnScratchOutButtonClick();
         menu.OnDiceButtonClick();
         runner->Frames(60);
         ASSERT_TRUE(menu.text_Gold->GetObject().ActiveInHierarchy());
         KS_UIManager::Instance->FlyEffectTo_MenuTarget({540, 960, 0}, KS_FlyRewardType::OneGold,
                                                        8);
       },
       [&] {
         std::vector<const engine::Object*> out;
         for (const auto& icon : ks.KS_Fly->flyIcons)
           if (icon && icon->ActiveInHierarchy() &&
               icon->GetComponent<engine::Image>()->color.a > 0.1f)
             out.push_back(icon.get());
         return out;
       },
       menu.text_Gold.get(), menu.btn_Gold->GetObject().Find("icon")},
  };
  for (const Flight& f : flights) {
    SCOPED_TRACE(f.name);
    ASSERT_NE(f.icon, nullptr);
    f.start();
    int seen = 0;
    for (int frame = 0; frame < 240; ++frame) {
      runner->Frames(1);
      const Box digits = Extent(*f.digits);
      for (const engine::Object* o : f.shown()) {
        ++seen;
        const Box b = Drawn(*o);
        EXPECT_FALSE(b.Overlaps(digits))
            << o->Name() << " at frame " << frame << " covers \"" << f.digits->PlainText()
            << "\": (" << b.x0 << ", " << b.y0 << ")-(" << b.x1 << ", " << b.y1 << ")";
      }
      if (frame == 45) (void)ShotAtSize(std::string(f.name) + "_flying");
    }
    EXPECT_GT(seen, 0);
  }
}

// The sign-in reward's amount with its multiple: the line fits its box, its figures sit on
// the coin's middle beside it, and the large multiple stays under the light's ring.
TEST_P(ScreenLayout, TheRewardAmountSitsOnItsIconsMiddleUnderTheLight) {
  engine::World& world = runner->World();
  GameManager& game = *GameManager::Instance;
  game.nextRewardType = RewardType::SigninGold;
  game.nextRewardNum = 2000;
  game.nextRewardMutiple = 3;
  PanelManager::Instance->ShowPanel(PanelType::Reward);
  runner->Frames(90);
  auto* panel = world.Find("Canvas/PanelRoot/Panel_Reward")->GetComponent<Panel_Reward>();
  ASSERT_NE(panel, nullptr);
  engine::Text& amount = *panel->text_rewardNum;
  ASSERT_EQ(amount.text, "2000  <size=150><color=#FFE100>x3</color></size>");
  const std::vector<uint8_t> px = ShotAtSize("reward_signin");
  ExpectTextsInTheirBoxes(panel->GetObject(), "the sign-in reward");
  // The figures' ink: the screen with the amount hidden differs in their columns only where
  // they are drawn.
  amount.SetEnabled(false);
  const std::vector<uint8_t> without = Shot("without_amount", false);
  amount.SetEnabled(true);
  const Box icon = Drawn(panel->img_rewardicon->GetObject()), line = Extent(amount);
  float top = -1, bottom = 1e9f;
  for (float y = line.y0; y <= line.y1; y += 1) {
    for (float x = line.x0; x < line.x0 + 120; x += 2) {
      const uint8_t *a = PixelAt(px, x, y), *b = PixelAt(without, x, y);
      if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60) {
        top = std::max(top, y);
        bottom = std::min(bottom, y);
      }
    }
  }
  ASSERT_GT(top, bottom) << "no figures drawn";
  const float iconMiddle = (icon.y0 + icon.y1) / 2, figuresMiddle = (top + bottom) / 2;
  EXPECT_NEAR(figuresMiddle, iconMiddle, 10) << "figures " << bottom << ".." << top;
  // The light's ring is the circle its picture holds: no pixel of the amount is drawn in it.
  const engine::Transform& light = panel->trans_bgLight->GetTransform();
  const engine::Vec3 centre = light.Position();
  const float r = light.RectSize().x * std::abs(light.LossyScale().x) / 2;
  int inLight = 0;
  for (float y = line.y0; y <= line.y1; y += 2) {
    for (float x = line.x0; x <= line.x1; x += 2) {
      const uint8_t *a = PixelAt(px, x, y), *b = PixelAt(without, x, y);
      const float dx = x - centre.x, dy = y - centre.y;
      inLight += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60 &&
                 dx * dx + dy * dy < r * r;
    }
  }
  EXPECT_EQ(inLight, 0) << "points of the amount in the light's ring " << centre.x << ","
                        << centre.y << " r " << r;
  PanelManager::Instance->ClosePanel(PanelType::Reward);
}

// The lucky draw's dial: each cell's words lay out inside it, clear of its bottom edge, and
// the prize row's title stands clear of the row's card and of the dial above it.
TEST_P(ScreenLayout, TheLuckyDrawsDialCellsAndPrizeTitleKeepInside) {
  engine::World& world = runner->World();
  ASSERT_TRUE(world.Get<engine::UiInput>().Tap("Canvas/PanelRoot/Panel_Game/LeftColumn/btn_LD").ok);
  runner->Frames(60);
  ASSERT_NE(LD_Main::Instance, nullptr);
  LD_Main& ld = *LD_Main::Instance;
  (void)ShotAtSize("luckydraw_dial");
  int puzzles = 0;
  for (const auto& item : ld.list_part1Items) {
    const engine::Text& text = *item->text_des;
    SCOPED_TRACE(text.text);
    puzzles += text.text.find("Puzzle") != std::string::npos;
    const Box cell = Drawn(item->GetObject()), words = Extent(text);
    EXPECT_TRUE(words.Inside(screentest::WorldBox(text.GetObject()), 2));
    EXPECT_GE(words.y0 - cell.y0, 8)
        << "the words end " << words.y0 - cell.y0 << " above the cell's bottom";
    EXPECT_TRUE(words.Inside(cell, 0));
  }
  EXPECT_GT(puzzles, 0);
  const Box title = Extent(*ld.text_prizeTitle);
  const Box card = Drawn(ld.item_prize->GetObject());
  const Box dial = Drawn(*world.Find("LD_Canvas/LD_Main/Dial"));
  EXPECT_GE(title.y0 - card.y1, 4) << "\"" << ld.text_prizeTitle->text << "\" on the card's edge";
  EXPECT_GE(dial.y0 - title.y1, 4) << "\"" << ld.text_prizeTitle->text << "\" under the dial";
}

// The slot machine's and the dice-slots pop-up's spin button: one face, its caption picture
// filling the button, and the video mark on it exactly while a tap plays a video (the ad spin,
// and the dice slots' spin again after a miss).
TEST_P(ScreenLayout, TheSpinButtonsHaveOneFaceAndMarkAVideoSpin) {
  KS_UIManager& ui = *KS_UIManager::Instance;
  auto expectOneFace = [&](const engine::Button& button, const engine::Image& caption, bool video,
                           const std::string& what) {
    SCOPED_TRACE(what);
    const Box b = Drawn(button.GetObject()), c = Drawn(caption.GetObject());
    EXPECT_TRUE(c.Inside(b, 4) && b.Inside(c, 4))
        << "caption (" << c.x0 << ", " << c.y0 << ")-(" << c.x1 << ", " << c.y1 << ") on button ("
        << b.x0 << ", " << b.y0 << ")-(" << b.x1 << ", " << b.y1 << ")";
    const auto* face = button.GetObject().GetComponent<engine::Image>();
    EXPECT_TRUE(!face || face->EffectiveColor().a < 0.05f || &caption == face)
        << "the button draws a face of its own under its caption";
    const engine::Object* mark = caption.GetObject().Find("videoMark");
    const bool marked =
        mark && mark->ActiveInHierarchy() && mark->GetComponent<engine::Image>()->sprite &&
        mark->GetComponent<engine::Image>()->sprite->look.shape == engine::SpriteShape::Play &&
        Drawn(*mark).Inside(c, 0);
    EXPECT_EQ(marked, video) << (video ? "a video spin without the video mark"
                                       : "a free spin with the video mark");
  };
  ASSERT_TRUE(ui.ShowGamePanel(KS_GamePanelType::SlotsPanel));
  runner->Frames(30);
  auto* slots = dynamic_cast<KS_GamePanel_Slots*>(ui.currentGamePanel.get());
  ASSERT_NE(slots, nullptr);
  GameManager::Instance->Player().gold = 5000;
  slots->UpdateSpinButtonState(5000);
  runner->Frames(2);
  (void)ShotAtSize("slots_spin");
  expectOneFace(*slots->btn_Spin, *slots->img_ButtonText, false, "spin");
  GameManager::Instance->Player().gold = 10;
  slots->UpdateSpinButtonState(10);
  runner->Frames(2);
  ASSERT_TRUE(slots->adSpinMode);
  (void)ShotAtSize("slots_adspin");
  expectOneFace(*slots->btn_Spin, *slots->img_ButtonText, true, "ad spin");

  ui.ShowPopPanelAsync(KS_PopPanelType::DiceSlotsPanel);
  runner->Frames(30);
  auto* pop = dynamic_cast<KS_PopPanel_DiceSlots*>(
      ui.Get_UIPanel(static_cast<int>(KS_PopPanelType::DiceSlotsPanel)));
  ASSERT_NE(pop, nullptr);
  expectOneFace(*pop->btn_Spin, *pop->img_buttonText, false, "dice slots, first spin");
  // Its first spin is free; the next one plays a video.
  pop->OnSpinClick();
  runner->Frames(400);
  for (int i = 0; i < 4 && ui.openPopPanels.back() != KS_PopPanelType::DiceSlotsPanel; ++i) {
    ui.ClosePopPanelAsync(ui.openPopPanels.back());
    runner->Frames(30);
  }
  ASSERT_EQ(pop->img_buttonText->sprite, pop->againSprite);
  (void)ShotAtSize("diceslots_again");
  expectOneFace(*pop->btn_Spin, *pop->img_buttonText, true, "dice slots, again");
}

// The board after a roll: the thrown die, once landed, waits beside the roll button with the
// number drawn, covering no brick and not the button, which nothing covers; no other die shows
// on the board screen.
TEST_P(ScreenLayout, TheLandedDieLeavesTheBricksClearAndIsTheOnlyDie) {
  engine::World& world = runner->World();
  GameManager& game = *GameManager::Instance;
  auto* board = world.Find("Canvas/PanelRoot/Panel_Game")->GetComponent<Panel_Game>();
  ASSERT_NE(board, nullptr);
  // The board's meshes as they are framed for the screen.
  auto frame = [&](std::vector<engine::MeshItem>& items, engine::MeshView& view) {
    items.clear();
    std::function<void(const engine::Object&)> walk = [&](const engine::Object& o) {
      if (!o.ActiveInHierarchy()) return;
      if (const auto* mr = o.GetComponent<engine::MeshRenderer>())
        items.push_back({mr, o.GetTransform().Position()});
      for (const auto& child : o.Children()) walk(*child);
    };
    for (const auto& root : world.Roots()) walk(*root);
    world.Get<engine::MeshDrawers>().GetFraming()(items, view);
  };
  for (int roll = 0; roll < 3; ++roll) {
    SCOPED_TRACE(roll);
    board->OnRollClick();
    runner->Frames(40);  // in the air
    runner->Frames(560);
    for (PanelType kind : {PanelType::Reward, PanelType::Jackpot, PanelType::Notice})
      if (PanelManager::Instance->IsOpen(kind)) PanelManager::Instance->ClosePanel(kind);
    for (int i = 0; i < 4 && !KS_UIManager::Instance->openPopPanels.empty(); ++i) {
      KS_UIManager::Instance->ClosePopPanelAsync(KS_UIManager::Instance->openPopPanels.back());
      runner->Frames(30);
    }
    runner->Frames(30);
    const std::vector<uint8_t> px = ShotAtSize("board_landed_" + std::to_string(roll));
    // The roll button shows its own red all round its word: nothing lies over it.
    const Box rb = Drawn(board->btn_Roll->GetObject());
    const float cx = (rb.x0 + rb.x1) / 2, cy = (rb.y0 + rb.y1) / 2, r = (rb.x1 - rb.x0) / 2;
    for (const auto& [dx, dy] :
         {std::pair{0.0f, 0.6f}, {0.0f, -0.6f}, {0.75f, 0.0f}, {-0.75f, 0.0f}}) {
      const uint8_t* c = PixelAt(px, cx + dx * r, cy + dy * r);
      EXPECT_TRUE(c[0] > 150 && c[1] < 100 && c[2] < 100)
          << "the roll button is covered at (" << cx + dx * r << ", " << cy + dy * r
          << "): " << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
    }
    std::vector<engine::MeshItem> items;
    engine::MeshView view;
    frame(items, view);
    ASSERT_TRUE(game.dice_Trans->ActiveInHierarchy());
    const engine::Vec2 d = view.ToCanvas(game.dice_Trans->GetTransform().Position());
    const float half = view.unit * 0.5f;
    const Box die{d.x - half, d.y - half, d.x + half, d.y + half};
    int bricks = 0;
    for (const engine::MeshItem& it : items) {
      if (it.renderer->mesh != "Cube") continue;
      ++bricks;
      const engine::Vec2 c = view.ToCanvas(it.position);
      const Box brick{c.x - half, c.y - half, c.x + half, c.y + half};
      EXPECT_FALSE(die.Overlaps(brick)) << "the die at (" << d.x << ", " << d.y
                                        << ") covers the brick at (" << c.x << ", " << c.y << ")";
    }
    EXPECT_GT(bricks, 20);
    const Box rollBox = Drawn(board->btn_Roll->GetObject());
    EXPECT_FALSE(die.Overlaps(rollBox))
        << d.x << "," << d.y << " half " << half << " roll " << rollBox.x0 << "," << rollBox.y0
        << "-" << rollBox.x1 << "," << rollBox.y1;
  }
  // No picture of a die on the board screen's interface.
  std::function<void(const engine::Object&)> walk = [&](const engine::Object& o) {
    if (const auto* img = o.GetComponent<engine::Image>(); img && img->sprite) {
      EXPECT_NE(img->sprite->name, "dice") << o.Name() << " shows a die that is not thrown";
    }
    for (const auto& child : o.Children()) walk(*child);
  };
  walk(board->GetObject());
}

// Cards sized to their content: the settings card has no empty lower third, the slot machine
// fills the room between the menu bars, and the lucky cards' shelf marks its three places
// before anything is picked.
TEST_P(ScreenLayout, CardsAreSizedToTheirContent) {
  // Taller than this, a band of a card with nothing in it reads as a hole (80 pixels at 540).
  constexpr float kEmptyBand = 160;
  engine::World& world = runner->World();
  PanelManager::Instance->ShowPanel(PanelType::Setting);
  runner->Frames(90);
  const engine::Object& setting = *world.Find("Canvas/PanelRoot/Panel_Setting");
  (void)ShotAtSize("settings");
  const float settingsBand = LargestEmptyBand(setting, Drawn(*setting.Find("Box")));
  EXPECT_LE(settingsBand, kEmptyBand)
      << "the settings card has an empty band " << settingsBand << " high";
  ExpectTextsInTheirBoxes(setting, "settings");
  PanelManager::Instance->ClosePanel(PanelType::Setting);
  runner->Frames(60);

  // The reward card in its three layouts: with the multiplier wheel, without it, the gift.
  GameManager& game = *GameManager::Instance;
  for (RewardType kind : {RewardType::Gold, RewardType::SigninGold, RewardType::ExtraBonusGold}) {
    SCOPED_TRACE(RewardTypeName(kind));
    game.nextRewardType = kind;
    game.nextRewardNum = 2000;
    game.nextRewardMutiple = 3;
    PanelManager::Instance->ShowPanel(PanelType::Reward);
    runner->Frames(150);
    const engine::Object& reward = *world.Find("Canvas/PanelRoot/Panel_Reward");
    (void)ShotAtSize(std::string("reward_") + RewardTypeName(kind));
    const float band = LargestEmptyBand(reward, Drawn(*reward.Find("Card")));
    EXPECT_LE(band, kEmptyBand) << "the reward card has an empty band " << band << " high";
    ExpectTextsInTheirBoxes(reward, "the reward card");
    PanelManager::Instance->ClosePanel(PanelType::Reward);
    runner->Frames(60);
  }

  // The Kestrel claim pop-ups, free and by video, the decline fading in under the latter.
  KS_Manager& ks = *KS_Manager::Instance;
  KS_UIManager& ui = *KS_UIManager::Instance;
  using Mode = KS_RewardPanelType;
  const std::pair<const char*, std::function<void()>> claims[] = {
      {"ks_reward_free",
       [&ks] { ks.Show_MostRewardPanel(Mode::FreeClaim, KS_RewardType::Diamond, 8, 1); }},
      {"ks_reward_video",
       [&ks] { ks.Show_MostRewardPanel(Mode::AdRandom, KS_RewardType::Gold, 500, 3); }},
      {"ks_cash_free", [&ks] { ks.Show_CashRewardPanel(Mode::FreeClaim, 35, 1); }},
      {"ks_cash_video", [&ks] { ks.Show_CashRewardPanel(Mode::AdRandom, 99, 2.5f); }},
  };
  for (const auto& [name, open] : claims) {
    SCOPED_TRACE(name);
    open();
    runner->Frames(150);
    ASSERT_EQ(ui.openPopPanels.size(), 1u);
    const engine::Object& pop =
        ui.Get_UIPanel(static_cast<int>(ui.openPopPanels.back()))->GetObject();
    (void)ShotAtSize(name);
    const engine::Object* card = pop.Find("Box/Card");
    ASSERT_NE(card, nullptr);
    const float band = LargestEmptyBand(pop, Drawn(*card));
    EXPECT_LE(band, kEmptyBand) << "the claim card has an empty band " << band << " high";
    ui.ClosePopPanel(ui.openPopPanels.back());
    runner->Frames(30);
  }

  KS_MenuPanel& menu = EnterTheLayerOn(&KS_MenuPanel::OnSlotsButtonClick);
  auto* slots = dynamic_cast<KS_GamePanel_Slots*>(ui.currentGamePanel.get());
  ASSERT_NE(slots, nullptr);
  (void)ShotAtSize("slots_between_bars");
  const Box top = Drawn(*menu.rect_Top), bottom = Drawn(*menu.go_bottom);
  const Box machine = Drawn(*slots->GetObject().Find("Machine"));
  const Box room{0, bottom.y1, 1080, top.y0};
  EXPECT_LE(machine.y0 - room.y0, 0.06f * (room.y1 - room.y0)) << "room under the machine";
  EXPECT_LE(room.y1 - machine.y1, 0.06f * (room.y1 - room.y0)) << "room over the machine";
  EXPECT_TRUE(machine.Inside(room, 0));
  const float machineBand = LargestEmptyBand(slots->GetObject(), machine);
  EXPECT_LE(machineBand, kEmptyBand) << "the machine has an empty band " << machineBand << " high";
  ExpectTextsInTheirBoxes(slots->GetObject(), "slots");

  ui.ShowPopPanelAsync(KS_PopPanelType::FortuneCard);
  runner->Frames(150);
  auto* fortune = dynamic_cast<KS_PopPanel_Fortune*>(
      ui.Get_UIPanel(static_cast<int>(KS_PopPanelType::FortuneCard)));
  ASSERT_NE(fortune, nullptr);
  const std::vector<uint8_t> px = ShotAtSize("fortune_shelf");
  const engine::Object& shelf = *fortune->GetObject().Find("Box/PickedRow");
  const uint8_t* tray = PixelAt(px, Drawn(shelf).x0 + 8, (Drawn(shelf).y0 + Drawn(shelf).y1) / 2);
  for (const auto& pos : fortune->pokerPos) {
    const engine::Vec3 at = pos->GetTransform().Position();
    const uint8_t* c = PixelAt(px, at.x, at.y);
    EXPECT_GT(std::abs(c[0] - tray[0]) + std::abs(c[1] - tray[1]) + std::abs(c[2] - tray[2]), 30)
        << "the shelf shows nothing where a pick comes to rest at (" << at.x << ", " << at.y << ")";
  }
}

// The lucky wheel at rest: along every line where two segments meet, from the hub out to the
// amounts, each pixel takes the colour of one side or the other; none shows what lies under
// the wheel.
TEST_P(ScreenLayout, TheWheelsSegmentsMeetWithoutASeam) {
  KS_UIManager& ui = *KS_UIManager::Instance;
  EnterTheLayerOn(&KS_MenuPanel::OnWheelButtonClick);
  auto* wheel = dynamic_cast<KS_PopPanel_Wheel*>(ui.currentGamePanel.get());
  ASSERT_NE(wheel, nullptr);
  const std::vector<uint8_t> px = ShotAtSize("wheel");
  const engine::Transform& t = wheel->rect_wheel->GetTransform();
  const engine::Vec3 c = t.Position();
  const float turn = t.EulerAngles().z;
  const float scale = static_cast<float>(options.width) / 1080.0f;
  auto diff = [](const uint8_t* a, const uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
  };
  int seams = 0, samples = 0;
  for (int k = 0; k < 12; ++k) {
    const float a = (15.0f + 30.0f * static_cast<float>(k) + turn) * engine::kPi / 180.0f;
    const float ux = std::cos(a), uy = std::sin(a);
    // One screen pixel to either side, across the line.
    const float side = 2.0f / scale;
    for (float r = 90; r < 190; r += 1.0f / scale) {
      const float x = c.x + ux * r, y = c.y + uy * r;
      const uint8_t* on = PixelAt(px, x, y);
      const uint8_t* left = PixelAt(px, x - uy * side, y + ux * side);
      const uint8_t* right = PixelAt(px, x + uy * side, y - ux * side);
      ++samples;
      seams += std::min(diff(on, left), diff(on, right)) > 40;
    }
  }
  EXPECT_GT(samples, 500);
  EXPECT_EQ(seams, 0) << "pixels on the segments' boundaries that neither segment draws";
}

}  // namespace
