// The Kestrel layer's screens as a player sees them (see ScreenFixture.h), each in the states it
// shows: no text or button overlapping another, off the screen, off its plate, covered or
// illegible.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/core/GameManager.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_MenuPanel.h"
#include "game/kestrel/core/KS_PopPanelType.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_Types.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/games/KS_GamePanel_Dice.h"
#include "game/kestrel/games/KS_GamePanel_Scratch.h"
#include "game/kestrel/games/KS_PopPanel_Wheel.h"
#include "game/kestrel/pops/KS_PopPanel_Dividend.h"
#include "game/kestrel/pops/KS_PopPanel_Sign.h"
#include "game/kestrel/pops/KS_PopPanel_Tips.h"
#include "game/kestrel/pops/KS_Pop_FlyReward.h"

namespace {

using screentest::Box;
using screentest::CashScreensTest;
using screentest::Drawn;
using Store = KS_SaveStore;

// The claim pop-ups a play opened, closed so the game beneath shows, the ones still due too (a
// play's claim comes a moment after its end).
void CloseThePopUps(app::GameRunner& runner) {
  KS_UIManager& ui = *KS_UIManager::Instance;
  for (int i = 0; i < 8; ++i) {
    runner.Frames(60);
    if (ui.openPopPanels.empty() && ui.popRequests.empty()) break;
    if (!ui.openPopPanels.empty()) ui.ClosePopPanelAsync(ui.openPopPanels.back());
  }
  runner.Frames(30);
  ASSERT_TRUE(ui.openPopPanels.empty());
  ASSERT_TRUE(ui.popRequests.empty());
}

// Into the Kestrel layer through the menu bar, as a player goes: the scratch-out button, then
// the game's own button.
template <class Panel>
Panel* Enter(app::GameRunner& runner, void (KS_MenuPanel::*button)()) {
  KS_UIManager& ui = *KS_UIManager::Instance;
  Store::SetGuidScratch(runner.World(), true);
  ui.MenuPanel->OnScratchOutButtonClick();
  runner.Frames(10);
  if (button) (ui.MenuPanel.get()->*button)();
  runner.Frames(60);
  return dynamic_cast<Panel*>(ui.currentGamePanel.get());
}

// The toast, with the longest line the game shows, over the dice board: its text reads on its
// plate, inside it, clear of the menu bar's buttons. Then the fly effect: the icons spread
// out on the screen, then fly to the menu bar's gold counter.
TEST_F(CashScreensTest, TheKestrelToastAndTheFlyEffect) {
  KS_Manager& ks = *KS_Manager::Instance;
  KS_UIManager& ui = *KS_UIManager::Instance;
  ASSERT_NE(Enter<KS_GamePanel_Dice>(*runner, &KS_MenuPanel::OnDiceButtonClick), nullptr);
  ks.Show_PopTipsPanel("No Video is ready , please try again later.", 2);
  runner->Frames(10);
  const engine::Object& tips = ks._Tips->GetObject();
  const std::vector<uint8_t> px = Shot("ks_toast");
  ExpectClearLayout(tips, px, "toast", 1);
  const engine::Object& plate = *tips.GetChild(0);
  const auto menuButtons = Walk(ui.MenuPanel->GetObject()).buttons;
  ASSERT_GE(menuButtons.size(), 3u);  // the bar is up
  for (const auto& button : menuButtons)
    EXPECT_FALSE(screentest::Overlap(plate, *button.object)) << button.object->Name();
  ExpectTextInItsBox(*ks._Tips->GetObject().GetComponentInChildren<engine::Text>(), px, "toast");
  runner->Frames(180);
  EXPECT_FALSE(ks._Tips->SecondsLeft());

  // Eight coins from the middle of the screen to the gold counter.
  ui.FlyEffectTo_MenuTarget({540, 960, 0}, KS_FlyRewardType::OneGold, 8);
  const Box gold = Drawn(ui.MenuPanel->btn_Gold->GetObject());
  auto shownIcons = [&] {
    std::vector<const engine::Object*> shown;
    for (const auto& icon : ks.KS_Fly->flyIcons)
      if (icon && icon->ActiveInHierarchy() && icon->GetComponent<engine::Image>()->color.a > 0.1f)
        shown.push_back(icon.get());
    return shown;
  };
  runner->Frames(30);  // spread out, waiting
  (void)Shot("ks_fly_spread");
  ASSERT_EQ(shownIcons().size(), 8u);
  for (const engine::Object* icon : shownIcons()) {
    EXPECT_TRUE(Drawn(*icon).Inside({0, 0, 1080, 1920}, 0)) << icon->Name();
    EXPECT_NE(icon->GetComponent<engine::Image>()->sprite, nullptr);
  }
  runner->Frames(40);  // the first ones on their way
  (void)Shot("ks_fly_flying");
  int onTheWay = 0, arrived = 0;
  for (const engine::Object* icon : shownIcons()) {
    const engine::Vec3 at = icon->GetTransform().Position();
    EXPECT_TRUE(Drawn(*icon).Inside({0, 0, 1080, 1920}, 0)) << icon->Name();
    onTheWay += at.y > 970 && !gold.Contains(at.x, at.y);
    arrived += gold.Contains(at.x, at.y);
  }
  EXPECT_GT(onTheWay + arrived, 0);
  EXPECT_TRUE(gold.Contains(ks.KS_Fly->flyTargetPosition.x, ks.KS_Fly->flyTargetPosition.y));
}

// The dice board alone, at rest and after a roll: the start brick's label reads beside the
// piece standing on the brick, and fits its box.
TEST_F(CashScreensTest, TheKestrelDiceBoardAtRestAndAfterARoll) {
  auto* dice = Enter<KS_GamePanel_Dice>(*runner, &KS_MenuPanel::OnDiceButtonClick);
  ASSERT_NE(dice, nullptr);
  const engine::Object& panel = dice->GetObject();
  ASSERT_EQ(Store::GetDiceStep(runner->World()), 0);
  const std::vector<uint8_t> px = Shot("ks_dice_rest");
  ExpectClearLayout(panel, px, "at rest", 4);
  ExpectTapTargets(panel, "the dice board", 1);
  ExpectLegibleType(panel, "the dice board");
  ExpectClearOf(panel, KS_UIManager::Instance->MenuPanel->GetObject(), "at rest");
  engine::Object* label =
      runner->World().Find("KS_Manager/KS_GamePanels/KS_GamePanel_Dice/Board/StartLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(screentest::Overlap(*label, *dice->trans_CurrentStep));
  ExpectTextInItsBox(*label->GetComponent<engine::Text>(), px, "at rest");

  dice->OnRollClick();
  runner->Frames(600);
  CloseThePopUps(*runner);
  ASSERT_GT(Store::GetDiceStep(runner->World()), 0);
  ExpectClearLayout(panel, Shot("ks_dice_rolled"), "after a roll", 4);
}

// The lucky wheel at rest, spinning, locked after its third spin with the countdown across
// it, and without tickets; the scratch card fresh, a row scratched, revealed, the next card
// and locked after its fifth card. Under a lock only the lock is checked: it dims the game on
// purpose.
TEST_F(CashScreensTest, TheKestrelWheelAndScratchCardInTheirStates) {
  engine::World& world = runner->World();
  auto* wheel = Enter<KS_PopPanel_Wheel>(*runner, &KS_MenuPanel::OnWheelButtonClick);
  ASSERT_NE(wheel, nullptr);
  const engine::Object& wheelPanel = wheel->GetObject();
  std::vector<uint8_t> px = Shot("ks_wheel_rest");
  ExpectClearLayout(wheelPanel, px, "wheel at rest", 13);
  ExpectTapTargets(wheelPanel, "the wheel", 1);
  ExpectLegibleType(wheelPanel, "the wheel");
  ExpectClearOf(wheelPanel, KS_UIManager::Instance->MenuPanel->GetObject(), "wheel");
  for (const auto& amount : wheel->text_AllTexts) ExpectTextInItsBox(*amount, px, "wheel at rest");
  engine::Object* title = world.Find("KS_Manager/KS_GamePanels/KS_GamePanel_Wheel/Title");
  ASSERT_NE(title, nullptr);
  ExpectTextInItsBox(*title->GetComponent<engine::Text>(), px, "wheel at rest");
  wheel->OnSpinClick();
  runner->Frames(20);
  ASSERT_TRUE(wheel->spinning);
  ExpectClearLayout(wheelPanel, Shot("ks_wheel_spinning"), "wheel spinning", 13);
  runner->Frames(600);
  ASSERT_FALSE(wheel->spinning);
  CloseThePopUps(*runner);

  const std::vector<const engine::Object*> turning = {wheel->rect_wheel.get()};
  Store::SetWheelTotalPlayTimes(world, 3);
  wheel->CheckWheelLock();
  runner->Frames(10);
  ASSERT_TRUE(wheel->isLocked);
  px = Shot("ks_wheel_locked");
  ExpectClearLayout(wheelPanel, px, "wheel locked", 3, turning);
  ExpectTextInItsBox(*wheel->text_locktime, px, "wheel locked");
  Store::SetWheelTicket(world, 0);
  wheel->UpdateWheelTicketShow();
  wheel->CheckWheelLock();
  runner->Frames(10);
  px = Shot("ks_wheel_noticket");
  ExpectClearLayout(wheelPanel, px, "wheel without tickets", 2, turning);
  ExpectTextInItsBox(*wheel->text_locktime, px, "wheel without tickets");

  auto* scratch = Enter<KS_GamePanel_Scratch>(*runner, &KS_MenuPanel::OnScratchButtonClick);
  ASSERT_NE(scratch, nullptr);
  const engine::Object& card = scratch->GetObject();
  ExpectClearLayout(card, Shot("ks_scratch_fresh"), "fresh card", 3);
  ExpectTapTargets(card, "the scratch card", 0);
  ExpectLegibleType(card, "the scratch card");
  ExpectClearOf(card, KS_UIManager::Instance->MenuPanel->GetObject(), "scratch card");
  // The finger along the top row, then along the other two.
  auto stroke = [&](float y) {
    scratch->StartBrush({275, y, 0});
    for (float x = 275; x <= 805; x += 53) {
      scratch->SetBrushPos({x, y, 0});
      runner->Frames(1);
    }
    scratch->EndBrush({805, y, 0});
  };
  stroke(1060);
  runner->Frames(5);
  ExpectClearLayout(card, Shot("ks_scratch_half"), "a row scratched", 3);
  stroke(795);
  stroke(530);
  runner->Frames(5);
  ExpectClearLayout(card, Shot("ks_scratch_revealed"), "revealed", 3);
  runner->Frames(240);
  CloseThePopUps(*runner);
  ExpectClearLayout(card, Shot("ks_scratch_next"), "the next card", 3);
  Store::SetScratchTotalPlayTimes(world, 5);
  scratch->CheckScratchLock();
  runner->Frames(10);
  ASSERT_TRUE(scratch->isLocked);
  px = Shot("ks_scratch_locked");
  std::vector<const engine::Object*> underLock;
  for (const auto& cell : scratch->cardTransforms) underLock.push_back(cell.get());
  underLock.push_back(scratch->go_SpecialRewardCard.get());
  underLock.push_back(scratch->maskRect.get());
  ExpectClearLayout(card, px, "locked", 3, underLock);
  ExpectTextInItsBox(*scratch->text_LockTime, px, "locked");
}

// The sign-in pop-up before and after today's sign-in and in its ticket-a-day week, the
// dividend pop-up with its rule and failure panels and at 575 rolls, and the small pop-ups.
TEST_F(CashScreensTest, TheKestrelPopUpsInTheirStates) {
  engine::World& world = runner->World();
  KS_UIManager& ui = *KS_UIManager::Instance;
  GameManager& game = *GameManager::Instance;
  auto panelOf = [&](KS_PopPanelType kind) { return ui.Get_UIPanel(static_cast<int>(kind)); };
  struct Screen {
    const char* name;
    KS_PopPanelType kind;
    std::function<void()> before, after;  // before it opens, once it is open
    std::size_t minTexts;
  };
  const Screen screens[] = {
      {"ks_sign_unsigned", KS_PopPanelType::SignPanel, {}, {}, 14},
      {"ks_sign_signed",
       KS_PopPanelType::SignPanel,
       [&] {
         Store::SetLastSignDate(world, world.Clock().Now());
         Store::SetSignState(world, "1000000");
       },
       {},
       14},
      {"ks_sign_tickets",
       KS_PopPanelType::SignPanel,
       [&] {
         world.Get<engine::KeyValueStore>().SetInt("KS_CurrentSignDay", 9);
         Store::SetSignState(world, "1011010");
         world.Get<engine::KeyValueStore>().SetString("KS_LastSignDate", "");
       },
       {},
       14},
      {"ks_dividend", KS_PopPanelType::Dividend, {}, {}, 4},
      {"ks_dividend_rule",
       KS_PopPanelType::Dividend,
       {},
       [&] {
         dynamic_cast<KS_PopPanel_Dividend*>(panelOf(KS_PopPanelType::Dividend))->OnRuleClick();
       },
       2},
      {"ks_dividend_failed",
       KS_PopPanelType::Dividend,
       {},
       [&] {
         dynamic_cast<KS_PopPanel_Dividend*>(panelOf(KS_PopPanelType::Dividend))
             ->OnDividendVideoRewarded();
       },
       2},
      {"ks_dividend_575",
       KS_PopPanelType::Dividend,
       [&] {
         game.SetDividendTotalDiceNum(575);
         game.SetDividendDiceNum(41);
       },
       {},
       4},
      {"ks_energy", KS_PopPanelType::BuyDiceEnergy, {}, {}, 2},
      {"ks_rateus", KS_PopPanelType::Rateus, {}, {}, 2},
      {"ks_gotodraw", KS_PopPanelType::GotoDrawPhone, {}, {}, 2},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    if (screen.before) screen.before();
    ui.ShowPopPanelAsync(screen.kind);
    runner->Frames(150);  // open, with the decline faded in
    ASSERT_FALSE(ui.openPopPanels.empty());
    ASSERT_EQ(ui.openPopPanels.back(), screen.kind);
    if (screen.after) {
      screen.after();
      runner->Frames(5);
    }
    const engine::Object& pop = panelOf(screen.kind)->GetObject();
    // The rule and failure panels stand over the pop-up's card: only they are checked then.
    const engine::Object* front = &pop;
    for (const char* over : {"RulePanel", "failedPanel"})
      for (const auto& child : pop.Children())
        if (child->Name() == over && child->ActiveSelf()) front = child.get();
    const std::vector<uint8_t> px = Shot(screen.name);
    EXPECT_LT(TopStripContrast(px), 1.5f);
    ExpectClearLayout(*front, px, screen.name, screen.minTexts);
    // The player closes a rule or failure panel by its own button before the pop-up.
    if (auto* dividend = dynamic_cast<KS_PopPanel_Dividend*>(panelOf(screen.kind));
        dividend && front != &pop) {
      dividend->OnRuleCloseClick();
      dividend->OnFailCloseClick();
    }
    ui.ClosePopPanelAsync(screen.kind);
    runner->Frames(30);
  }
}

}  // namespace

namespace {

// A pop-up asked for by a tap takes the taps of that same frame and of the next: a second tap,
// on a button it covers, reaches nothing, so nothing else opens over or under it.
TEST_F(CashScreensTest, APopUpAskedForTakesTheTapsFromTheFrameOfItsRequest) {
  engine::World& world = runner->World();
  engine::UiInput& input = world.Get<engine::UiInput>();
  KS_UIManager& ui = *KS_UIManager::Instance;
  const std::string board = "Canvas/PanelRoot/Panel_Game/LeftColumn/";
  auto menuPath = [&](engine::Ref<engine::Button> KS_MenuPanel::*b) {
    return (ui.MenuPanel.get()->*b)->GetObject().Path();
  };
  struct Case {
    bool inLayer;  // the taps are made inside the Kestrel layer (on the dice board)
    std::string opener, second;
    KS_PopPanelType kind;
  };
  const std::vector<Case> cases = {
      {false, board + "btn_task", board + "btn_Signin", KS_PopPanelType::Task},
      {false, board + "DrawBtn", board + "btn_dividend", KS_PopPanelType::FreeDraw},
      {true, menuPath(&KS_MenuPanel::btn_Signin), menuPath(&KS_MenuPanel::btn_Gold),
       KS_PopPanelType::SignPanel},
  };
  for (const Case& c : cases) {
    if (c.inLayer && !ui.currentGamePanel) {
      ASSERT_NE(Enter<KS_GamePanel_Dice>(*runner, &KS_MenuPanel::OnDiceButtonClick), nullptr);
    }
    for (int framesBetween : {0, 1}) {
      SCOPED_TRACE(c.opener + " then " + c.second +
                   ", frames between: " + std::to_string(framesBetween));
      ASSERT_TRUE(ui.openPopPanels.empty());
      const engine::TapResult first = input.Tap(c.opener);
      ASSERT_TRUE(first.ok) << first.reason;
      runner->Frames(framesBetween);
      const engine::TapResult second = input.Tap(c.second);
      EXPECT_FALSE(second.ok) << "the second tap reached " << c.second;
      runner->Frames(60);
      EXPECT_EQ(ui.openPopPanels, std::vector<KS_PopPanelType>{c.kind});
      EXPECT_FALSE(PanelManager::Instance->IsOpen(PanelType::Signin));
      CloseThePopUps(*runner);
    }
  }
}

}  // namespace
