// The Kestrel menu bar built from its own template on the board scene: the game switch and its
// refusals while a game is busy, the two states, the counts and red dots, the forced guides of
// the cash-out variant, the layout rule, the scratch-out gate, the fly-target pulse and the
// force-guide hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/KeyValueStore.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/GameFixture.h"
#include "game/kestrel/KS_StandIn.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_MenuPanel.h"
#include "game/kestrel/core/KS_MenuPanelTemplates.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_UIBase.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/pops/KS_Pop_FlyReward.h"

namespace {

using G = KS_GamePanelType;
using engine::Vec3;

std::string SpriteName(const engine::Image* img) {
  return img && img->sprite ? img->sprite->name : "";
}

class KS_MenuPanelTest : public gametest::GameFixture {
 protected:
  void SetUp() override { Boot(); }
  // The board with the menu bar's template and stand-in games.
  void Boot() {
    KS_MenuPanelTemplates::Register(*world);
    for (int kind = 0; kind < 4; ++kind) {
      world->RegisterTemplate(KS_UIManager::panelPaths.at(kind),
                              [](engine::World& w, engine::Object* parent) {
                                engine::Object* o = w.CreateObject("Game", parent);
                                o->AddComponent<engine::CanvasGroup>();
                                o->AddComponent<kstest::InstantStandIn>();
                                return o;
                              });
    }
    StartGame();
    ks = KS_Manager::Instance;
    ui = KS_UIManager::Instance;
    ASSERT_TRUE(ks && ui && ui->MenuPanel);
    menu = ui->MenuPanel.get();
  }

  // Quits (which saves) and starts the same game again on a new world, loading ended.
  void Reboot(bool cashOut) {
    testsupport::WorldFixture::Restart(60);
    Boot();
    LoadingEnds(cashOut);
  }
  // Loading ends with the cash-out variant on or off (the bar reads it once, here).
  void LoadingEnds(bool cashOut) {
    Game().SetShowExchange(cashOut);
    ks->OnLoadingEnd();
  }
  // The game kind on screen, or -1.
  int CurrentGame() const {
    for (const auto& [kind, panel] : ui->loadedPanels)
      if (panel && panel == ui->currentGamePanel) return kind;
    return -1;
  }
  std::vector<std::string> ButtonSprites() const {
    std::vector<std::string> names;
    for (const auto& img : menu->gameButtonImages) names.push_back(SpriteName(img.get()));
    return names;
  }
  bool ShopRequested() const {
    for (const auto& r : ui->popRequests)
      if (r.kind == KS_PopPanelType::ShopPanel) return true;
    return false;
  }
  static bool Shown(const engine::Ref<engine::Object>& o) { return o && o->ActiveSelf(); }
  template <typename T>
  static bool ShownOwner(const engine::Ref<T>& c) {
    return c && c->GetObject().ActiveSelf();
  }
  static float ScaleX(const engine::Object& o) { return o.GetTransform().LocalScale().x; }
  float ScaleX(const engine::Ref<engine::Button>& b) const { return ScaleX(b->GetObject()); }
  engine::KeyValueStore& Kv() { return world->Get<engine::KeyValueStore>(); }

  KS_Manager* ks = nullptr;
  KS_UIManager* ui = nullptr;
  KS_MenuPanel* menu = nullptr;
};

// ------------------------------------------------------------------------- start and states

TEST_F(KS_MenuPanelTest, StartsOutsideTheLayerWithTheShortcutHiddenUntilLoadingEnds) {
  EXPECT_EQ(menu->GetObject().Parent(), ui->menuPanelRoot.get());
  EXPECT_FALSE(menu->isInKS);
  EXPECT_FLOAT_EQ(menu->canvasGroup->alpha, 1.0f);
  EXPECT_FALSE(ShownOwner(menu->btn_ScratchOut));
  for (const auto* b : {&menu->btn_Back, &menu->btn_Gold, &menu->btn_Cash, &menu->btn_SpecialToken})
    EXPECT_FALSE(ShownOwner(*b));
  EXPECT_FALSE(Shown(menu->go_bottom));
  EXPECT_FALSE(Shown(menu->go_scratchRP));
  EXPECT_FALSE(ks->background->ActiveSelf());
  // A second show is refused.
  EXPECT_FALSE(ui->ShowMenuPanel());

  LoadingEnds(false);
  EXPECT_TRUE(ShownOwner(menu->btn_ScratchOut));
  EXPECT_EQ(SpriteName(menu->img_CashIcon.get()), "KS_Sprite_Menu_CashA");
  EXPECT_FALSE(Shown(menu->go_cashoutTips_cash));
  EXPECT_FALSE(Shown(menu->go_cashoutTips_special));
  EXPECT_EQ(menu->text_ScratchOutTicketNum->text, std::to_string(ks->Get_Save_ScratchTicket()));
}

TEST_F(KS_MenuPanelTest, TheCashOutVariantIsReadWhenLoadingEnds) {
  LoadingEnds(true);
  EXPECT_TRUE(menu->isCashOutVariant);
  EXPECT_EQ(SpriteName(menu->img_CashIcon.get()), "KS_Sprite_Menu_CashB");
  EXPECT_TRUE(Shown(menu->go_cashoutTips_cash));
  EXPECT_TRUE(Shown(menu->go_cashoutTips_special));
  // Switched off later, the bar keeps what it read.
  Game().SetShowExchange(false);
  menu->SetSpecialToken(KS_SpecialTokenType::DiceToken);
  EXPECT_TRUE(Shown(menu->go_SpecialToken));
}

TEST_F(KS_MenuPanelTest, ScratchOutEntersTheLayerAndBackLeavesIt) {
  LoadingEnds(false);
  Game().AddGold(250);
  Game().isGamePanel = true;
  menu->btn_ScratchOut->Click();
  EXPECT_TRUE(menu->isInKS);
  EXPECT_FALSE(Game().isGamePanel);
  EXPECT_EQ(CurrentGame(), static_cast<int>(G::ScratchPanel));
  EXPECT_EQ(KS_SaveStore::GetGamePanel(*world), static_cast<int>(G::ScratchPanel));
  for (const auto* b : {&menu->btn_Back, &menu->btn_Gold, &menu->btn_Cash, &menu->btn_SpecialToken})
    EXPECT_TRUE(ShownOwner(*b));
  EXPECT_TRUE(Shown(menu->go_bottom));
  EXPECT_FALSE(ShownOwner(menu->btn_ScratchOut));
  EXPECT_TRUE(ks->background->ActiveSelf());
  EXPECT_EQ(menu->text_Gold->text, "250");  // the texts are refreshed on the way in
  EXPECT_EQ(ButtonSprites()[0], "KS_Sprite_Menu_ScratchOn");

  menu->btn_Back->Click();
  EXPECT_FALSE(menu->isInKS);
  EXPECT_EQ(ui->currentGamePanel.get(), nullptr);
  EXPECT_TRUE(ShownOwner(menu->btn_ScratchOut));
  EXPECT_FALSE(Shown(menu->go_bottom));
  EXPECT_FALSE(ks->background->ActiveSelf());
  // The forwarder enters and leaves the state too.
  ui->SetMenuPanelKSState(true);
  EXPECT_TRUE(menu->isInKS);
  ui->SetMenuPanelKSState(false);
  EXPECT_FALSE(menu->isInKS);
}

// ----------------------------------------------------------------------------- game switch

TEST_F(KS_MenuPanelTest, EachGameButtonShowsItsGameLightsItselfAndShowsItsToken) {
  LoadingEnds(true);
  KS_SaveStore::SetSpecialToken777(*world, 7);
  KS_SaveStore::SetSlotsToken(*world, 12);
  KS_SaveStore::SetDiceToken(*world, 3);
  menu->btn_ScratchOut->Click();
  struct Row {
    engine::Ref<engine::Button> KS_MenuPanel::*button;
    G kind;
    const char* token;
    const char* count;
  };
  const Row rows[] = {
      {&KS_MenuPanel::btn_Dice, G::DicePanel, "KS_Sprite_Menu_DiceToken", "3"},
      {&KS_MenuPanel::btn_Slots, G::SlotsPanel, "KS_Sprite_Menu_SlotsToken", "12"},
      {&KS_MenuPanel::btn_Wheel, G::WheelPanel, "KS_Sprite_Menu_DiceToken", "3"},
      {&KS_MenuPanel::btn_Scratch, G::ScratchPanel, "KS_Sprite_Menu_ScratchToken", "7"},
  };
  const char* names[] = {"Scratch", "Dice", "Slots", "Wheel"};
  for (const Row& row : rows) {
    SCOPED_TRACE(KS_Name(row.kind));
    (menu->*row.button)->Click();
    EXPECT_EQ(CurrentGame(), static_cast<int>(row.kind));
    std::vector<std::string> want;
    for (int i = 0; i < 4; ++i)
      want.push_back(std::string("KS_Sprite_Menu_") + names[i] +
                     (i == static_cast<int>(row.kind) ? "On" : "Off"));
    EXPECT_EQ(ButtonSprites(), want);
    EXPECT_TRUE(Shown(menu->go_SpecialToken));
    EXPECT_EQ(SpriteName(menu->img_SpecialToken.get()), row.token);
    EXPECT_EQ(menu->text_SpecialToken->text, row.count);
  }
  // The counted clicks reach the player record; slots and wheel each add a guide step.
  EXPECT_EQ(Game().GetOnClickScratchButton(), 1);
  EXPECT_EQ(Game().GetOnClickSlotsButton(), 1);
  EXPECT_EQ(Game().GetOnClickWheelButton(), 1);
  EXPECT_EQ(Game().guideStep, 2);
  EXPECT_TRUE(
      world->GetLog().Contains(engine::LogLevel::Info, "KS_Manager.Instance.guideStep3 ========1"));
  // A kind outside the four changes no button.
  menu->UpdateBottomButtonState(static_cast<G>(7));
  EXPECT_EQ(ButtonSprites()[0], "KS_Sprite_Menu_ScratchOn");
}

TEST_F(KS_MenuPanelTest, WhileAGameIsBusyNoMenuButtonActs) {
  LoadingEnds(true);
  menu->btn_ScratchOut->Click();
  menu->btn_Dice->Click();
  ks->canChangeGame = false;
  const std::vector<std::string> sprites = ButtonSprites();
  for (auto button :
       {&KS_MenuPanel::btn_Scratch, &KS_MenuPanel::btn_Slots, &KS_MenuPanel::btn_Wheel,
        &KS_MenuPanel::btn_Signin, &KS_MenuPanel::btn_Back, &KS_MenuPanel::btn_Gold,
        &KS_MenuPanel::btn_Cash, &KS_MenuPanel::btn_SpecialToken}) {
    (menu->*button)->Click();
    EXPECT_EQ(CurrentGame(), static_cast<int>(G::DicePanel));
    EXPECT_TRUE(menu->isInKS);
    EXPECT_EQ(ButtonSprites(), sprites);
    EXPECT_TRUE(ui->popRequests.empty());
  }
  EXPECT_EQ(Game().GetOnClickScratchButton(), 0);
  EXPECT_EQ(Game().guideStep, 0);
  // The same from outside: the shortcut does not enter.
  ks->canChangeGame = true;
  menu->btn_Back->Click();
  ks->canChangeGame = false;
  menu->btn_ScratchOut->Click();
  EXPECT_FALSE(menu->isInKS);
  // Free again, the top bar opens the shop in the cash-out variant, and sign-in its pop-up.
  ks->canChangeGame = true;
  menu->btn_Gold->Click();
  EXPECT_TRUE(ShopRequested());
  menu->btn_Signin->Click();
  EXPECT_EQ(ui->popRequests.back().kind, KS_PopPanelType::SignPanel);
}

TEST_F(KS_MenuPanelTest, OutsideTheCashOutVariantTheTopBarNeverOpensTheShopOrShowsGiftTokens) {
  LoadingEnds(false);
  KS_SaveStore::SetSlotsToken(*world, 4);
  menu->btn_ScratchOut->Click();
  EXPECT_FALSE(Shown(menu->go_SpecialToken));  // lucky sevens: cash-out only
  for (auto button :
       {&KS_MenuPanel::btn_Gold, &KS_MenuPanel::btn_Cash, &KS_MenuPanel::btn_SpecialToken})
    (menu->*button)->Click();
  EXPECT_FALSE(ShopRequested());
  struct Row {
    KS_SpecialTokenType kind;
    bool shown;
  };
  for (Row row :
       {Row{KS_SpecialTokenType::DiceToken, false}, Row{KS_SpecialTokenType::WheelToken, false},
        Row{KS_SpecialTokenType::SlotsToken, true}}) {
    menu->SetSpecialToken(row.kind);
    EXPECT_EQ(Shown(menu->go_SpecialToken), row.shown) << KS_Name(row.kind);
  }
  EXPECT_EQ(menu->text_SpecialToken->text, "4");
  // Null leaves the display as it was.
  menu->SetSpecialToken(KS_SpecialTokenType::Null);
  EXPECT_TRUE(Shown(menu->go_SpecialToken));
}

// ----------------------------------------------------------------------------- texts and dots

TEST_F(KS_MenuPanelTest, TextsAndRedDotsFollowTheStore) {
  LoadingEnds(false);
  Game().AddCash(123456);
  Game().AddGold(42);
  KS_SaveStore::SetScratchTicket(*world, 9);
  KS_SaveStore::SetWheelTicket(*world, 0);
  // Signed today: no dot.
  KS_SaveStore::SetLastSignDate(*world, world->Clock().Now());
  ui->UpdateMenuPanel_CashText();
  ui->UpdateMenuPanel_GoldText();
  ui->Update_ScratchTicketText();
  ui->UpdateWheelRP();
  ui->UpdateSignRP();
  EXPECT_EQ(menu->text_Cash->text, "1234.56");
  EXPECT_EQ(menu->text_Gold->text, "42");
  EXPECT_EQ(menu->text_ScratchTicketNum->text, "9");
  EXPECT_EQ(menu->text_ScratchOutTicketNum->text, "9");
  EXPECT_FALSE(Shown(menu->go_wheelRP));
  EXPECT_FALSE(Shown(menu->go_signRP));
  // A ticket to spin and a sign-in due yesterday light both dots.
  KS_SaveStore::SetWheelTicket(*world, 1);
  KS_SaveStore::SetLastSignDate(*world, world->Clock().Now().AddHours(-24));
  menu->UpdateAllTexts();
  EXPECT_TRUE(Shown(menu->go_wheelRP));
  EXPECT_TRUE(Shown(menu->go_signRP));
}

// ----------------------------------------------------------------------------- layout rule

TEST_F(KS_MenuPanelTest, ATallScreenLowersTheTopBarFromTheTopEdgeAndRaisesTheGuideFrame) {
  struct Row {
    int width, height;
    engine::Vec2 top;
    float guideY;
  };
  const engine::Vec2 templatePos = menu->rect_Top->GetTransform().AnchoredPosition();
  for (Row row : {Row{1080, 2340, {0, -87}, 600}, Row{1080, 1920, templatePos, 513},
                  Row{1080, 2160, {0, -87}, 600}, Row{1080, 2159, templatePos, 513},
                  Row{1080, 2000, templatePos, 513}}) {
    SCOPED_TRACE(row.height);
    engine::Object* copy = world->Instantiate(KS_UIManager::MenuPanelPath, ui->menuPanelRoot.get());
    auto* bar = copy->GetComponent<KS_MenuPanel>();
    bar->ApplyLayout(row.width, row.height);
    EXPECT_EQ(bar->rect_Top->GetTransform().AnchoredPosition(), row.top);
    EXPECT_FLOAT_EQ(bar->guideBaseY, row.guideY);
    EXPECT_EQ(bar->trans_guidBase->GetTransform().LocalPosition(), (Vec3{0, row.guideY, 0}));
    world->Destroy(copy);
  }
  // The game's own canvas is 1080 x 1920.
  EXPECT_FLOAT_EQ(menu->guideBaseY, 513);
}

// -------------------------------------------------------------------------- scratch-out gate

TEST_F(KS_MenuPanelTest, TheScratchOutGateOpensOnceTheNewPlayerStepsAreDone) {
  struct Row {
    const char* showGuide;
    const char* newGame;
    int rolls;
    bool open;
  };
  // nullptr: the entry is absent.
  const Row rows[] = {
      {nullptr, nullptr, 0, false}, {nullptr, nullptr, 3, false}, {nullptr, "0", 0, false},
      {nullptr, "0", 1, true},      {"", "0", 1, true},           {"", "", 1, false},
      {"0", "0", 0, false},         {"0", "0", 1, true},          {"0", nullptr, 9, false},
      {"1", nullptr, 0, true},      {"2", "", 0, true},
  };
  LoadingEnds(false);
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.showGuide ? row.showGuide : "absent") + "/" +
                 (row.newGame ? row.newGame : "absent") + "/" + std::to_string(row.rolls));
    for (auto [key, value] :
         {std::pair{"is_show_guide", row.showGuide}, std::pair{"is_new_game", row.newGame}}) {
      if (value)
        Kv().SetString(key, value);
      else
        Kv().DeleteKey(key);
    }
    Game().SetOnClickRollTime(row.rolls);
    Frames(1);
    EXPECT_EQ(menu->btn_ScratchOut->interactable, row.open);
    EXPECT_FLOAT_EQ(menu->scratchOutGroup->alpha, row.open ? 1.0f : 0.0f);
    // Shut, it stays active so that the hand's check still sees it.
    EXPECT_TRUE(ShownOwner(menu->btn_ScratchOut));
  }
}

TEST_F(KS_MenuPanelTest, AClassicPanelClosedInsideTheLayerLeavesTheShortcutHidden) {
  LoadingEnds(false);
  // The board screen alone on the stack, as after loading and the welcome gift.
  PanelManager& panels = *PanelManager::Instance;
  panels.ClosePanel(PanelType::Loading);
  panels.ShowPanel(PanelType::Game);  // which opens the welcome gift over it
  panels.ClosePanel(PanelType::Reward);
  ASSERT_TRUE(ShownOwner(menu->btn_ScratchOut));
  // Outside: hidden while a classic panel is open over the board screen, shown after.
  panels.ShowPanel(PanelType::Setting);
  EXPECT_FALSE(ShownOwner(menu->btn_ScratchOut));
  panels.ClosePanel(PanelType::Setting);
  EXPECT_TRUE(ShownOwner(menu->btn_ScratchOut));
  // Inside (the online-time rewards open over the board from the layer): it stays hidden.
  menu->btn_ScratchOut->Click();
  panels.ShowPanel(PanelType::Setting);
  panels.ClosePanel(PanelType::Setting);
  EXPECT_FALSE(ShownOwner(menu->btn_ScratchOut));
  panels.ShowPanel(PanelType::Notice);
  panels.CloseTopPanel();
  EXPECT_FALSE(ShownOwner(menu->btn_ScratchOut));
  menu->btn_Back->Click();
  EXPECT_TRUE(ShownOwner(menu->btn_ScratchOut));
}

// ----------------------------------------------------------------------------------- guides

TEST_F(KS_MenuPanelTest, OutsideTheCashOutVariantAPendingGuideWaitsOffScreen) {
  LoadingEnds(false);
  ks->next_GuidType = KS_GuidType::DiceGuid;
  menu->CheckGuid();
  EXPECT_FALSE(ks->isGuid);
  EXPECT_FALSE(Shown(menu->trans_guidMask));
  EXPECT_EQ(ks->next_GuidType, KS_GuidType::DiceGuid);
  EXPECT_FALSE(KS_SaveStore::GetGuidDice(*world));
  // With the switch off nothing happens either, even in the variant.
  Game().SetShowExchange(true);
  ks->NeedForceCashoutGuid = false;
  menu->CheckGuid();
  EXPECT_FALSE(ks->isGuid);
  // Switched on, the same pending guide shows at the next check.
  ks->NeedForceCashoutGuid = true;
  menu->CheckGuid();
  EXPECT_TRUE(ks->isGuid);
  EXPECT_TRUE(Shown(menu->trans_guidMask));
}

// The guide's first second is a real one, also while the game's time is stopped.
TEST_F(KS_MenuPanelTest, TheGuidesFirstSecondIsRealWhateverTheTimeScale) {
  LoadingEnds(true);
  menu->btn_ScratchOut->Click();
  world->Time().SetTimeScale(0);
  ks->next_GuidType = KS_GuidType::DiceGuid;
  menu->CheckGuid();
  ASSERT_TRUE(ks->isGuid);
  Frames(30);
  EXPECT_FALSE(menu->guideAcceptsTap);
  Frames(31);
  EXPECT_TRUE(menu->guideAcceptsTap);
}

TEST_F(KS_MenuPanelTest, ADiceGuideLeftPendingByARestartIsAskedForAgainAndShownOnce) {
  // Three dice plays outside the cash-out variant: the guide waits, unseen and not flagged.
  LoadingEnds(false);
  ks->Add_Save_DiceTotalTimes(3);
  ASSERT_EQ(ks->next_GuidType, KS_GuidType::DiceGuid);
  menu->CheckGuid();
  EXPECT_FALSE(ks->isGuid);
  // The pending guide lives in memory only; the next play after a restart asks for it again.
  Reboot(true);
  EXPECT_EQ(ks->next_GuidType, KS_GuidType::Null);
  menu->CheckGuid();
  EXPECT_FALSE(ks->isGuid);
  ks->Add_Save_DiceTotalTimes(1);
  ASSERT_EQ(ks->next_GuidType, KS_GuidType::DiceGuid);
  menu->CheckGuid();
  ASSERT_TRUE(ks->isGuid);
  EXPECT_TRUE(Shown(menu->trans_guidMask));
  EXPECT_EQ(menu->trans_guidMask->Parent(), menu->rect_Top.get());
  EXPECT_EQ(SpriteName(menu->img_guidIcon.get()), "KS_Sprite_Menu_Guid_Paypal");
  EXPECT_TRUE(menu->IsRoutineRunning(KS_MenuPanel::kGuideRoutine));
  // Both steps tapped through: the guide is over and stays over after the next restart.
  WaitReal(1.05);
  menu->OnGuideMaskClick();
  Frames(1);
  WaitReal(1.05);
  menu->OnGuideMaskClick();
  Frames(1);
  ASSERT_FALSE(ks->isGuid);
  Reboot(true);
  EXPECT_TRUE(KS_SaveStore::GetGuidDice(*world));
  ks->Add_Save_DiceTotalTimes(1);
  EXPECT_EQ(ks->next_GuidType, KS_GuidType::Null);
  menu->CheckGuid();
  EXPECT_FALSE(ks->isGuid);
  EXPECT_FALSE(Shown(menu->trans_guidMask));
}

TEST_F(KS_MenuPanelTest, AGuideCutOffByARestartIsCountedAsSeenAndHoldsNothingBack) {
  struct Row {
    KS_GuidType type;
    bool (*flag)(engine::World&);
  };
  LoadingEnds(true);
  for (Row row : {Row{KS_GuidType::DiceGuid, &KS_SaveStore::GetGuidDice},
                  Row{KS_GuidType::ScratchGuid, &KS_SaveStore::GetGuidScratch},
                  Row{KS_GuidType::SlotsGuid, &KS_SaveStore::GetGuidSlots}}) {
    SCOPED_TRACE(KS_Name(row.type));
    ks->next_GuidType = row.type;
    menu->CheckGuid();
    ASSERT_TRUE(ks->isGuid);
    Frames(5);
    // Quit with the guide on screen, before its tap.
    Reboot(true);
    EXPECT_TRUE(row.flag(*world));
    EXPECT_FALSE(ks->isGuid);
    EXPECT_EQ(ks->next_GuidType, KS_GuidType::Null);
    EXPECT_FALSE(Shown(menu->trans_guidMask));
    EXPECT_EQ(menu->trans_guidMask->Parent(), &menu->GetObject());
    // The top bar and the pop queue are free: the gold button asks for the shop.
    menu->btn_ScratchOut->Click();
    menu->btn_Gold->Click();
    EXPECT_TRUE(ShopRequested());
    ui->popRequests.clear();
    menu->btn_Back->Click();
  }
  // The dice guide's trigger finds it seen.
  ks->Add_Save_DiceTotalTimes(3);
  EXPECT_EQ(ks->next_GuidType, KS_GuidType::Null);
}

TEST_F(KS_MenuPanelTest, TheDiceGuideRunsTwoStepsEachIgnoringTapsForItsFirstSecond) {
  LoadingEnds(true);
  menu->btn_ScratchOut->Click();
  ks->next_GuidType = KS_GuidType::DiceGuid;
  menu->CheckGuid();
  ASSERT_TRUE(ks->isGuid);
  engine::Object* top = menu->rect_Top.get();
  EXPECT_EQ(menu->trans_guidMask->Parent(), top);
  // The cash button is drawn above the mask, the mask above the rest of the top bar.
  EXPECT_EQ(top->GetChild(top->ChildCount() - 1), &menu->btn_Cash->GetObject());
  EXPECT_EQ(top->GetChild(top->ChildCount() - 2), menu->trans_guidMask.get());
  EXPECT_EQ(menu->text_guidDes->text,
            "<size=70><color=#FFF408>You'have won cash!</color></size>\nOnce you get up to "
            "specified amount\nyou can cash out with PayPal.");
  EXPECT_EQ(SpriteName(menu->img_guidIcon.get()), "KS_Sprite_Menu_Guid_Paypal");
  EXPECT_EQ(SpriteName(menu->img_guidBG.get()), "KS_Sprite_Menu_Guid_B");
  EXPECT_FLOAT_EQ(ScaleX(*menu->trans_guidBase), -1);
  EXPECT_FLOAT_EQ(ScaleX(menu->text_guidDes->GetObject()), -1);
  EXPECT_TRUE(KS_SaveStore::GetGuidDice(*world));
  // The guide sits where it was before the move: the mask keeps its world position.
  EXPECT_EQ(menu->trans_guidBase->GetTransform().LocalPosition().y, 513);

  // Within the first second a tap neither counts nor opens the shop.
  Frames(30);
  menu->btn_Gold->Click();
  EXPECT_FALSE(menu->guideTapped);
  EXPECT_FALSE(ShopRequested());
  Frames(31);
  ASSERT_TRUE(menu->guideAcceptsTap);
  // After it, a tap ends the step without opening the shop in the same tap.
  menu->btn_Cash->Click();
  EXPECT_FALSE(ShopRequested());
  Frames(1);
  EXPECT_EQ(menu->text_guidDes->text,
            "<size=70><color=#FFF408>Win the big prize</color></size>\nOnce you meet the "
            "requirements,\nyou can get a huge bonus");
  EXPECT_EQ(SpriteName(menu->img_guidIcon.get()), "KS_Sprite_Menu_Guid_Amazon");
  EXPECT_EQ(SpriteName(menu->img_guidBG.get()), "KS_Sprite_Menu_Guid_O");
  EXPECT_FLOAT_EQ(ScaleX(*menu->trans_guidBase), 1);
  EXPECT_EQ(top->GetChild(top->ChildCount() - 1), &menu->btn_SpecialToken->GetObject());
  EXPECT_FALSE(menu->guideAcceptsTap);
  EXPECT_TRUE(ks->isGuid);
  // Step two waits its second too; then a tap on the mask ends the guide.
  menu->OnGuideMaskClick();
  WaitReal(1.05);
  EXPECT_FALSE(menu->guideTapped);
  menu->OnGuideMaskClick();
  Frames(1);
  EXPECT_FALSE(ks->isGuid);
  EXPECT_EQ(ks->next_GuidType, KS_GuidType::Null);
  EXPECT_FALSE(Shown(menu->trans_guidMask));
  EXPECT_EQ(menu->trans_guidMask->Parent(), &menu->GetObject());
  // With no guide left the top bar opens the shop again.
  menu->btn_Gold->Click();
  EXPECT_TRUE(ShopRequested());
}

TEST_F(KS_MenuPanelTest, TheScratchAndSlotsGuidesRunOneStep) {
  struct Row {
    KS_GuidType type;
    const char* background;
    const char* heading;
    bool (*flag)(engine::World&);
  };
  LoadingEnds(true);
  menu->btn_ScratchOut->Click();
  for (Row row : {Row{KS_GuidType::ScratchGuid, "KS_Sprite_Menu_Guid_B", "Lucky Seven Day",
                      &KS_SaveStore::GetGuidScratch},
                  Row{KS_GuidType::SlotsGuid, "KS_Sprite_Menu_Guid_G", "Redeem gifts",
                      &KS_SaveStore::GetGuidSlots}}) {
    SCOPED_TRACE(KS_Name(row.type));
    ks->next_GuidType = row.type;
    menu->CheckGuid();
    ASSERT_TRUE(ks->isGuid);
    engine::Object* top = menu->rect_Top.get();
    EXPECT_EQ(top->GetChild(top->ChildCount() - 1), &menu->btn_SpecialToken->GetObject());
    EXPECT_EQ(SpriteName(menu->img_guidIcon.get()), "KS_Sprite_Menu_Guid_Cashout");
    EXPECT_EQ(SpriteName(menu->img_guidBG.get()), row.background);
    EXPECT_NE(menu->text_guidDes->text.find(row.heading), std::string::npos);
    EXPECT_FLOAT_EQ(ScaleX(*menu->trans_guidBase), 1);
    EXPECT_TRUE(row.flag(*world));
    WaitReal(1.05);
    menu->btn_SpecialToken->Click();
    Frames(1);
    EXPECT_FALSE(ks->isGuid);
    EXPECT_EQ(ks->next_GuidType, KS_GuidType::Null);
    EXPECT_FALSE(Shown(menu->trans_guidMask));
  }
}

TEST_F(KS_MenuPanelTest, WhileAGuideIsUpTheMaskTakesTheTapsMeantForTheRestOfTheBar) {
  LoadingEnds(true);
  menu->btn_ScratchOut->Click();
  Frames(2);
  ks->next_GuidType = KS_GuidType::ScratchGuid;
  menu->CheckGuid();
  Frames(2);
  const std::string bar = "KS_Manager/KS_MenuPanelRoot/KS_MenuPanel/";
  engine::TapResult gold = world->Get<engine::UiInput>().Tap(bar + "rect_Top/btn_Gold");
  EXPECT_FALSE(gold.ok);
  WaitReal(1.05);
  // The highlighted button stands above the mask and takes its tap.
  Tap(bar + "rect_Top/btn_SpecialToken");
  Frames(1);
  EXPECT_FALSE(ks->isGuid);
}

// ------------------------------------------------------------------------- fly-target pulse

TEST_F(KS_MenuPanelTest, EightCashIconsRestartThePulseAndTheLastOneRefreshesTheText) {
  LoadingEnds(false);
  menu->btn_ScratchOut->Click();
  Game().AddCash(800);  // paid before the effect, shown by it
  const std::string before = menu->text_Cash->text;
  ASSERT_NE(before, "8.00");
  ui->FlyEffectTo_MenuTarget({540, 900, 0}, KS_FlyRewardType::Cash, 8);
  EXPECT_EQ(ks->KS_Fly->flyTargetPosition, menu->btn_Cash->GetObject().GetTransform().Position());
  float highest = 0;
  int frames = 0;
  while ((ks->KS_Fly->IsRoutineRunning("FlyIcons") || menu->IsRoutineRunning("PulseFlyTarget")) &&
         frames < 300) {
    Frames(1);
    ++frames;
    highest = std::max(highest, ScaleX(menu->btn_Cash));
    // Every arrival but the last cuts its pulse short, before its peak.
    if (menu->flyArrivals < 8) {
      EXPECT_EQ(menu->text_Cash->text, before);
    }
  }
  EXPECT_EQ(menu->flyArrivals, 8);
  EXPECT_EQ(menu->text_Cash->text, "8.00");
  EXPECT_GE(highest, 1.3f);
  EXPECT_EQ(menu->btn_Cash->GetObject().GetTransform().LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(KS_MenuPanelTest, APulseCutShortPutsItsButtonBackToItsOwnSize) {
  LoadingEnds(false);
  menu->OnFlyRewardArrived(KS_FlyRewardType::OneGold);
  Frames(3);
  ASSERT_GT(ScaleX(menu->btn_Gold), 1.15f);
  // A new pulse elsewhere stops this one; the gold button does not stay grown.
  menu->OnFlyRewardArrived(KS_FlyRewardType::Cash);
  EXPECT_FLOAT_EQ(ScaleX(menu->btn_Gold), 1);
  // A new pulse of the same target starts from its own size.
  Frames(3);
  menu->OnFlyRewardArrived(KS_FlyRewardType::Cash);
  EXPECT_NEAR(ScaleX(menu->btn_Cash), 1.05f, 1e-4f);
}

TEST_F(KS_MenuPanelTest, APulseRefreshesItsTargetsDisplayAtItsPeak) {
  LoadingEnds(true);
  menu->btn_ScratchOut->Click();
  menu->btn_Wheel->Click();
  ASSERT_EQ(menu->text_SpecialToken->text, "0");
  KS_SaveStore::SetDiceToken(*world, 2);  // a gift card won
  menu->OnFlyRewardArrived(KS_FlyRewardType::Amazon);
  Frames(4);
  EXPECT_EQ(menu->text_SpecialToken->text, "0");  // still growing
  Frames(2);
  EXPECT_EQ(menu->text_SpecialToken->text, "2");
  // Kinds without a target end at once; fruit and wheel tickets never pulse.
  for (KS_FlyRewardType kind :
       {KS_FlyRewardType::DiceImg, KS_FlyRewardType::Cherry, KS_FlyRewardType::WheelTicket}) {
    menu->OnFlyRewardArrived(kind);
    EXPECT_FALSE(menu->IsRoutineRunning("PulseFlyTarget")) << KS_Name(kind);
  }
  EXPECT_EQ(menu->GetFlyTargetPosition(KS_FlyRewardType::DiceImg), (Vec3{0, 0, 0}));
}

TEST_F(KS_MenuPanelTest, AScratchTicketLandingOutsideTheScratchGameLightsItsDot) {
  LoadingEnds(false);
  menu->btn_ScratchOut->Click();
  // On the scratch game the ticket needs no dot; on the dice board it does.
  menu->OnFlyRewardArrived(KS_FlyRewardType::ScratchTicket);
  Frames(20);
  EXPECT_FALSE(Shown(menu->go_scratchRP));
  menu->btn_Dice->Click();
  menu->OnFlyRewardArrived(KS_FlyRewardType::ScratchTicket);
  Frames(11);
  EXPECT_FALSE(Shown(menu->go_scratchRP));  // only once the pulse is over
  Frames(9);
  EXPECT_TRUE(Shown(menu->go_scratchRP));
  menu->btn_Scratch->Click();
  EXPECT_FALSE(Shown(menu->go_scratchRP));
  // The shortcut hides it too.
  menu->btn_Dice->Click();
  menu->OnFlyRewardArrived(KS_FlyRewardType::ScratchTicket);
  Frames(20);
  ASSERT_TRUE(Shown(menu->go_scratchRP));
  menu->btn_Back->Click();
  menu->btn_ScratchOut->Click();
  EXPECT_FALSE(Shown(menu->go_scratchRP));
}

TEST_F(KS_MenuPanelTest, AnEffectReplacedBeforeItsIconsLandRefreshesTheirCountOnce) {
  LoadingEnds(false);
  menu->btn_ScratchOut->Click();
  Game().AddGold(300);
  ASSERT_EQ(menu->text_Gold->text, "0");
  ui->FlyEffectTo_MenuTarget({540, 900, 0}, KS_FlyRewardType::OneGold, 5);
  Frames(10);  // still bursting: nothing has landed
  ui->FlyEffectTo_MenuTarget({540, 900, 0}, KS_FlyRewardType::Cash, 2);
  EXPECT_EQ(menu->text_Gold->text, "300");
  EXPECT_EQ(menu->flyArrivals, 0);
}

// --------------------------------------------------------------------------- force-guide hand

TEST_F(KS_MenuPanelTest, TheHandSweepsRightOfTheShortcutUntilTheShortcutIsTapped) {
  // Before loading ends the shortcut is hidden: no hand.
  ks->ShowForceGuid();
  EXPECT_FALSE(Shown(menu->go_forceGuid));
  EXPECT_FALSE(menu->IsRoutineRunning("MoveForceGuideHand"));
  LoadingEnds(false);
  ks->ShowForceGuid();
  ASSERT_TRUE(Shown(menu->go_forceGuid));
  engine::Transform& hand = menu->trans_forceGuidKS->GetTransform();
  EXPECT_EQ(hand.LocalPosition(), (Vec3{84, menu->handY, 0}));
  WaitReal(0.5);
  EXPECT_NEAR(hand.LocalPosition().x, 184, 1.0);
  // A second request starts the path over; one mover, at one speed.
  ks->ShowForceGuid();
  EXPECT_EQ(hand.LocalPosition().x, 84);
  WaitReal(0.5);
  EXPECT_NEAR(hand.LocalPosition().x, 184, 1.0);
  // It turns at the far end and at the near end, staying on its path.
  float lo = 1000, hi = 0;
  for (int f = 0; f < 240; ++f) {
    Frames(1);
    lo = std::min(lo, hand.LocalPosition().x);
    hi = std::max(hi, hand.LocalPosition().x);
  }
  EXPECT_NEAR(hi, 277, 4.0);
  EXPECT_NEAR(lo, 83, 4.0);
  EXPECT_FLOAT_EQ(hand.LocalPosition().y, menu->handY);
  // The tap that goes in hides it for good.
  menu->btn_ScratchOut->Click();
  EXPECT_FALSE(Shown(menu->go_forceGuid));
  EXPECT_FALSE(menu->IsRoutineRunning("MoveForceGuideHand"));
  EXPECT_TRUE(KS_SaveStore::GetGuidKS(*world));
  menu->btn_Back->Click();
  ks->ShowForceGuid();
  EXPECT_FALSE(Shown(menu->go_forceGuid));
}

TEST_F(KS_MenuPanelTest, InsideTheLayerTheHandIsNotShown) {
  LoadingEnds(false);
  menu->btn_ScratchOut->Click();
  menu->ShowForceGuid();
  EXPECT_FALSE(Shown(menu->go_forceGuid));
  // A hand already moving goes out of sight with the shortcut when the layer is entered some
  // other way, and is back with it on the way out.
  menu->btn_Back->Click();
  menu->ShowForceGuid();
  ui->SetMenuPanelKSState(true);
  EXPECT_FALSE(menu->trans_forceGuidKS->ActiveInHierarchy());
  ui->SetMenuPanelKSState(false);
  EXPECT_TRUE(menu->trans_forceGuidKS->ActiveInHierarchy());
  EXPECT_TRUE(menu->IsRoutineRunning("MoveForceGuideHand"));
}

}  // namespace
