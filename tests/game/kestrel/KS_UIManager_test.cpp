#include "game/kestrel/core/KS_UIManager.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameFixture.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_MenuPanel.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_UIBase.h"

namespace {

// What the panels were told, in order: "enter Task", "pause menu", "exit-done Sign", ...
std::vector<std::string>* gEvents = nullptr;
void Note(const std::string& e) {
  if (gEvents) gEvents->push_back(e);
}

// A pop or game panel that opens and closes the standard way and notes every hook.
class NotingPanel : public KS_UIBase {
 public:
  std::string label;
  engine::Sequence enter, exit;
  engine::Sequence OnEnter() override {
    Note("enter " + label);
    enter = PopOpenSequence();
    enter.OnComplete([this] { Note("entered " + label); });
    return enter;
  }
  engine::Sequence OnExit() override {
    // The queue never closes a panel still opening.
    Note(std::string(enter.IsActive() ? "exit-while-entering " : "exit ") + label);
    exit = PopCloseSequence();
    exit.OnComplete([this] { Note("exited " + label); });
    return exit;
  }
  void OnPause() override { Note("pause " + label); }
  void OnResume() override { Note("resume " + label); }
  void Spin() { StartSpinSound(); }
};

class NotingMenu : public KS_MenuPanel {
 public:
  void OnPause() override { Note("pause menu"); }
  void OnResume() override { Note("resume menu"); }
};

class KS_UIManagerTest : public gametest::GameFixture {
 protected:
  void SetUp() override {
    gEvents = &events;
    StartGame();
    ui = KS_UIManager::Instance;
    ASSERT_NE(ui, nullptr);
    // Stand-ins for the panels this layer builds elsewhere: every kind with a path but the
    // scratch card, so one game kind lacks its template.
    for (const auto& [kind, path] : KS_UIManager::panelPaths) {
      if (kind == 0) continue;
      const std::string label = kind < 4 ? KS_Name(static_cast<KS_GamePanelType>(kind))
                                         : KS_Name(static_cast<KS_PopPanelType>(kind));
      world->RegisterTemplate(path, [this, label](engine::World& w, engine::Object* parent) {
        ++builds;
        engine::Object* o = w.CreateObject("KS_" + label, parent);
        o->AddComponent<engine::CanvasGroup>();
        w.CreateObject("Bg", o);
        w.CreateObject("Body", o);
        o->AddComponent<NotingPanel>()->label = label;
        return o;
      });
    }
    engine::Object* menu = world->CreateObject("KS_MenuPanel", ui->menuPanelRoot.get());
    menu->AddComponent<engine::CanvasGroup>();
    ui->MenuPanel = menu->AddComponent<NotingMenu>();
  }
  void TearDown() override {
    GameFixture::TearDown();
    gEvents = nullptr;
  }
  std::vector<std::string> Take() { return std::exchange(events, {}); }
  std::vector<KS_PopPanelType> Stack() const { return ui->openPopPanels; }
  bool Warned(const std::string& text) const {
    return world->GetLog().Contains(engine::LogLevel::Warning, text);
  }
  void Settle() { Frames(30); }

  KS_UIManager* ui = nullptr;
  std::vector<std::string> events;
  int builds = 0;
};

using P = KS_PopPanelType;
using Events = std::vector<std::string>;

TEST_F(KS_UIManagerTest, ShowsRunOneAfterAnotherOntoTheStackPausingWhatLiesBeneath) {
  ASSERT_TRUE(ui->ShowGamePanel(KS_GamePanelType::DicePanel));
  Settle();
  Take();
  ui->ShowPopPanelAsync(P::Task);
  ui->ShowPopPanelAsync(P::SignPanel);
  EXPECT_TRUE(Stack().empty());  // taken up from the next frame
  // Until then a clear cover in front of everything takes the taps.
  ASSERT_TRUE(ui->requestShield);
  EXPECT_TRUE(ui->requestShield->ActiveSelf());
  EXPECT_EQ(ui->requestShield.get(), ui->popPanelRoot->Children().back().get());
  Frames(1);
  EXPECT_FALSE(ui->requestShield->ActiveSelf());
  EXPECT_EQ(Take(), (Events{"pause menu", "pause DicePanel", "enter Task"}));
  EXPECT_EQ(Stack(), (std::vector<P>{P::Task}));
  Settle();
  EXPECT_EQ(Take(), (Events{"entered Task", "pause Task", "enter SignPanel", "entered SignPanel"}));
  EXPECT_EQ(Stack(), (std::vector<P>{P::Task, P::SignPanel}));
  EXPECT_FALSE(ui->IsRoutineRunning("RunPopQueue"));
  // The newest panel is drawn in front of its siblings and takes taps once open.
  KS_UIBase* sign = ui->Get_UIPanel(14);
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(&sign->GetObject(), ui->popPanelRoot->Children().back().get());
  EXPECT_FLOAT_EQ(sign->canvasGroup->alpha, 1.0f);
  EXPECT_TRUE(sign->canvasGroup->interactable);
  EXPECT_FLOAT_EQ(sign->GetObject().Children()[1]->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(KS_UIManagerTest, ClosingALowerPanelClosesTheUpperFirstAndResumesAfterEachStep) {
  ASSERT_TRUE(ui->ShowGamePanel(KS_GamePanelType::DicePanel));
  ui->ShowPopPanelAsync(P::Task);
  ui->ShowPopPanelAsync(P::SignPanel);
  Settle();
  Take();
  ui->ClosePopPanelAsync(P::Task);
  Settle();
  EXPECT_EQ(Take(), (Events{"exit SignPanel", "exited SignPanel", "resume Task", "exit Task",
                            "exited Task", "resume menu", "resume DicePanel"}));
  EXPECT_TRUE(Stack().empty());
  KS_UIBase* task = ui->Get_UIPanel(17);
  ASSERT_NE(task, nullptr);
  EXPECT_FLOAT_EQ(task->canvasGroup->alpha, 0.0f);
  EXPECT_FALSE(task->canvasGroup->blocksRaycasts);
  // Shown again, the kept panel is reused.
  const int built = builds;
  ui->ShowPopPanelAsync(P::Task);
  Settle();
  EXPECT_EQ(builds, built);
  EXPECT_EQ(Stack(), (std::vector<P>{P::Task}));
}

TEST_F(KS_UIManagerTest, ShowThenCloseInOneFrameWaitsForTheOpeningToEnd) {
  ui->ShowPopPanelAsync(P::GiftPanel);
  ui->ClosePopPanelAsync(P::GiftPanel);
  Settle();
  EXPECT_EQ(Take(), (Events{"pause menu", "enter GiftPanel", "entered GiftPanel", "exit GiftPanel",
                            "exited GiftPanel", "resume menu"}));
  EXPECT_TRUE(Stack().empty());
}

TEST_F(KS_UIManagerTest, RefusedRequestsWarnAndTheQueueGoesOn) {
  ui->ShowPopPanelAsync(P::Task);
  Settle();
  // A panel destroyed behind the framework's back.
  ui->ShowPopPanelAsync(P::Dividend);
  Settle();
  world->Destroy(&ui->Get_UIPanel(19)->GetObject());
  ui->ClosePopPanelAsync(P::Dividend);  // its entry stays: later requests meet it again
  Frames(2);
  Take();
  struct Case {
    P kind;
    bool show;
    const char* warning;
  } cases[] = {
      {P::Task, true, "Show KS_PopPanel-Task Error : panel has showed."},
      {P::ExchangePanel, true,
       "Show KS_PopPanel-ExchangePanel Error : panelPathDic content is null or empty."},
      {P::Random, true, "Show KS_PopPanel-Random Error : panelPathDic content is null or empty."},
      {static_cast<P>(16), true,
       "Show KS_PopPanel-16 Error : panelPathDic content is null or empty."},
      {P::GiftPanel, false, "Close KS_PopPanel-GiftPanel Error : panel has not loaded or show."},
      {P::Dividend, true,
       "Show KS_PopPanel-Dividend Error : loadedDic has key , but content is null."},
      {P::Dividend, false,
       "Close KS_PopPanel-Dividend Error : loadedDic has key , but content is null."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    world->GetLog().Clear();
    if (c.show)
      ui->ShowPopPanelAsync(c.kind);
    else
      ui->ClosePopPanelAsync(c.kind);
    ui->ShowPopPanelAsync(P::ShopPanel);  // still handled after the refusal
    Settle();
    EXPECT_TRUE(Warned(c.warning));
    EXPECT_EQ(Stack(), (std::vector<P>{P::Task, P::Dividend, P::ShopPanel}));
    ui->ClosePopPanelAsync(P::ShopPanel);
    Settle();
  }
  // A loaded panel that is not open cannot be closed.
  world->GetLog().Clear();
  ui->ClosePopPanelAsync(P::ShopPanel);
  Settle();
  EXPECT_TRUE(Warned("Close KS_PopPanel-ShopPanel Error : panel has not show."));
}

TEST_F(KS_UIManagerTest, AForcedGuideHoldsBackShowsAndTheRequestsQueuedBehindThem) {
  ui->ShowPopPanelAsync(P::Task);
  Settle();
  Take();
  KS_Manager::Instance->isGuid = true;
  ui->ShowPopPanelAsync(P::SignPanel);
  ui->ClosePopPanelAsync(P::Task);
  // The guide keeps its own taps: no cover goes up over it.
  EXPECT_FALSE(ui->requestShield && ui->requestShield->ActiveSelf());
  Settle();
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(Stack(), (std::vector<P>{P::Task}));
  EXPECT_EQ(ui->popRequests.size(), 1u);  // the close waits behind the show
  KS_Manager::Instance->isGuid = false;
  Settle();
  EXPECT_EQ(Take(),
            (Events{"pause Task", "enter SignPanel", "entered SignPanel", "exit SignPanel",
                    "exited SignPanel", "resume Task", "exit Task", "exited Task", "resume menu"}));
  EXPECT_TRUE(Stack().empty());
}

TEST_F(KS_UIManagerTest, CloseTopClosesTheFrontPanelOrQueuesNothing) {
  EXPECT_FALSE(ui->CloseTopPopPanelAsync());
  EXPECT_TRUE(ui->popRequests.empty());
  ui->ShowPopPanelAsync(P::Task);
  ui->ShowPopPanelAsync(P::FreeDraw);
  Settle();
  EXPECT_TRUE(ui->CloseTopPopPanelAsync());
  Settle();
  EXPECT_EQ(Stack(), (std::vector<P>{P::Task}));
}

TEST_F(KS_UIManagerTest, APanelWhoseCloseIsQueuedTakesNoTapsUntilItHasClosed) {
  ui->ShowPopPanelAsync(P::Task);
  ui->ShowPopPanelAsync(P::FreeDraw);
  ui->ShowPopPanelAsync(P::SignPanel);
  Settle();
  auto group = [this](P kind) {
    return ui->loadedPanels.at(static_cast<int>(kind))->canvasGroup->interactable;
  };
  ASSERT_TRUE(group(P::Task) && group(P::FreeDraw) && group(P::SignPanel));
  // Closing the middle one: it and the one above it stop taking taps at once, the one below
  // keeps them.
  ui->ClosePopPanelAsync(P::FreeDraw);
  EXPECT_TRUE(group(P::Task));
  EXPECT_FALSE(group(P::FreeDraw));
  EXPECT_FALSE(group(P::SignPanel));
  Settle();
  EXPECT_EQ(Stack(), (std::vector<P>{P::Task}));
  // Shown again, it takes taps once its opening has ended.
  ui->ShowPopPanelAsync(P::FreeDraw);
  Settle();
  EXPECT_TRUE(group(P::FreeDraw));
  // A panel shown in the same frame as the close of the one below it opens, but takes no taps
  // before the queue closes it.
  ui->ShowPopPanelAsync(P::SignPanel);
  ui->ClosePopPanelAsync(P::FreeDraw);
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    const auto open = Stack();
    if (std::find(open.begin(), open.end(), P::SignPanel) != open.end()) {
      EXPECT_FALSE(group(P::SignPanel)) << "frame " << i;
    }
  }
  EXPECT_EQ(Stack(), (std::vector<P>{P::Task}));
  ui->ShowPopPanelAsync(P::FreeDraw);
  Settle();
  EXPECT_TRUE(group(P::FreeDraw));
  // A close of a panel that is not open touches nothing.
  ui->ClosePopPanelAsync(P::SignPanel);
  EXPECT_TRUE(group(P::Task) && group(P::FreeDraw));
  Settle();
  EXPECT_TRUE(Warned("Close KS_PopPanel-SignPanel Error : panel has not show."));
}

TEST_F(KS_UIManagerTest, GamePanelsSwitchOneAtATimeAndTheLastKindIsStored) {
  ASSERT_TRUE(ui->ShowGamePanel(KS_GamePanelType::DicePanel));
  EXPECT_EQ(KS_SaveStore::GetGamePanel(*world), 1);
  EXPECT_EQ(Take(), (Events{"enter DicePanel"}));
  Settle();
  Take();
  // The current one again: refused, only the stored kind is written.
  KS_SaveStore::SetGamePanel(*world, 3);
  EXPECT_FALSE(ui->ShowGamePanel(KS_GamePanelType::DicePanel));
  EXPECT_EQ(KS_SaveStore::GetGamePanel(*world), 1);
  EXPECT_TRUE(Take().empty());
  // A switch runs the old exit and the new enter side by side, and keeps the old panel.
  ASSERT_TRUE(ui->ShowGamePanel(KS_GamePanelType::SlotsPanel));
  EXPECT_EQ(Take(), (Events{"exit DicePanel", "enter SlotsPanel"}));
  EXPECT_EQ(ui->currentGamePanel.get(), ui->Get_UIPanel(2));
  Settle();
  Take();
  const int built = builds;
  ASSERT_TRUE(ui->ShowGamePanel(KS_GamePanelType::DicePanel));
  EXPECT_EQ(builds, built);
  EXPECT_EQ(Take(), (Events{"exit SlotsPanel", "enter DicePanel"}));
  // The wheel is a game panel although it reads like a pop-up.
  ASSERT_TRUE(ui->ShowGamePanel(KS_GamePanelType::WheelPanel));
  Settle();
  Take();
  // No template: refused with a warning, the current panel stays, the kind is stored anyway.
  EXPECT_FALSE(ui->ShowGamePanel(KS_GamePanelType::ScratchPanel));
  EXPECT_TRUE(
      Warned("Show KS_GamePanel-ScratchPanel Error : panelPathDic content is null or empty."));
  EXPECT_EQ(KS_SaveStore::GetGamePanel(*world), 0);
  EXPECT_EQ(ui->currentGamePanel.get(), ui->Get_UIPanel(3));
  // A kept panel that was destroyed.
  world->Destroy(&ui->Get_UIPanel(1)->GetObject());
  EXPECT_FALSE(ui->ShowGamePanel(KS_GamePanelType::DicePanel));
  EXPECT_TRUE(
      Warned("Show KS_GamePanel-DicePanel Error : loadedDic has key , but content is null."));
  ui->CloseCurrentGamePanel();
  EXPECT_EQ(Take(), (Events{"exit WheelPanel"}));
  EXPECT_FALSE(ui->currentGamePanel);
  ui->CloseCurrentGamePanel();  // nothing to close
  EXPECT_TRUE(Take().empty());
}

TEST_F(KS_UIManagerTest, ClosingTheLastPopPanelResumesTheMenuAndTheGamePanel) {
  ASSERT_TRUE(ui->ShowGamePanel(KS_GamePanelType::SlotsPanel));
  ui->ShowPopPanelAsync(P::Rateus);
  Settle();
  Take();
  ui->ClosePopPanelAsync(P::Rateus);
  Settle();
  EXPECT_EQ(Take(), (Events{"exit Rateus", "exited Rateus", "resume menu", "resume SlotsPanel"}));
}

TEST_F(KS_UIManagerTest, APopPanelWhoseTemplateHasNoPanelResumesWhatItPaused) {
  // The shop's template builds a bare object: an authored fault, reported once per show.
  world->RegisterTemplate(KS_UIManager::panelPaths.at(static_cast<int>(P::ShopPanel)),
                          [](engine::World& w, engine::Object* parent) {
                            return w.CreateObject("KS_PopPanel_Shop", parent);
                          });
  ExpectError("Show KS_PopPanel-ShopPanel Error : template has no Kestrel panel.");
  ASSERT_TRUE(ui->ShowGamePanel(KS_GamePanelType::DicePanel));
  Settle();
  Take();
  struct Case {
    const char* what;
    std::function<void()> show;
  } cases[] = {
      {"queued", [this] { ui->ShowPopPanelAsync(P::ShopPanel); }},
      {"at once", [this] { ui->ShowPopPanel(P::ShopPanel); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.show();
    Settle();
    EXPECT_EQ(Take(), (Events{"pause menu", "pause DicePanel", "resume menu", "resume DicePanel"}));
    EXPECT_TRUE(Stack().empty());
  }
  // Over an open pop-up, that one is paused and resumed instead.
  ui->ShowPopPanelAsync(P::Task);
  Settle();
  Take();
  ui->ShowPopPanelAsync(P::ShopPanel);
  Settle();
  EXPECT_EQ(Take(), (Events{"pause Task", "resume Task"}));
  EXPECT_EQ(Stack(), (std::vector<P>{P::Task}));
}

TEST_F(KS_UIManagerTest, LookupsWarnForWhatIsNotThere) {
  EXPECT_EQ(ui->Get_UIPanel(17), nullptr);
  EXPECT_TRUE(Warned("Get KS_UIPanel Error : panel has not show."));
  EXPECT_EQ(ui->GetSpriteAtlas(5), nullptr);
  EXPECT_TRUE(Warned("Get KS_SpriteAtlas-5 Error : SAPathDic content is null or empty."));
  // The shop's atlas is loaded once and kept.
  const engine::SpriteAtlas* shop = ui->GetSpriteAtlas(7);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(ui->GetSpriteAtlas(7), shop);
  // An atlas whose file is missing is cached empty; the next ask drops it with a warning.
  world->Get<engine::Resources>().SetRoot(dataPath);
  EXPECT_EQ(ui->GetSpriteAtlas(8), nullptr);
  EXPECT_FALSE(Warned("Get KS_SpriteAtlas-8"));
  EXPECT_EQ(ui->GetSpriteAtlas(8), nullptr);
  EXPECT_TRUE(Warned("Get KS_SpriteAtlas-8 Error : loadedDic has key , but content is null."));
}

TEST_F(KS_UIManagerTest, TheMenuBarIsBuiltOnce) {
  ui->MenuPanel.reset();
  world->RegisterTemplate(KS_UIManager::MenuPanelPath, [](engine::World& w, engine::Object* p) {
    engine::Object* o = w.CreateObject("KS_MenuPanel", p);
    o->AddComponent<engine::CanvasGroup>()->alpha = 0;
    o->AddComponent<KS_MenuPanel>();
    return o;
  });
  ASSERT_TRUE(ui->ShowMenuPanel());
  ASSERT_TRUE(ui->MenuPanel);
  EXPECT_EQ(ui->MenuPanel->GetObject().Parent(), ui->menuPanelRoot.get());
  EXPECT_FLOAT_EQ(ui->MenuPanel->canvasGroup->alpha, 1.0f);
  EXPECT_FALSE(ui->ShowMenuPanel());
  EXPECT_TRUE(Warned("Show KS_MenuPanel Error : panel has show."));
}

TEST_F(KS_UIManagerTest, APopPanelsLoopingSpinStopsWhenItCloses) {
  ui->ShowPopPanelAsync(P::DiceSlotsPanel);
  Settle();
  auto* panel = static_cast<NotingPanel*>(ui->Get_UIPanel(5));
  panel->Spin();
  engine::AudioSource* spin = panel->spinSound.Source();
  ASSERT_NE(spin, nullptr);
  EXPECT_TRUE(spin->loop);
  ui->ClosePopPanelAsync(P::DiceSlotsPanel);
  Settle();
  EXPECT_FALSE(spin->isPlaying());
  EXPECT_FALSE(panel->spinSound);
}

TEST_F(KS_UIManagerTest, TheImmediateFormsActAtOnceWithoutGuideOrSequences) {
  KS_Manager::Instance->isGuid = true;
  ui->ShowPopPanel(P::Task);
  ui->ShowPopPanel(P::SignPanel);
  EXPECT_EQ(Stack(), (std::vector<P>{P::Task, P::SignPanel}));
  EXPECT_EQ(Take(), (Events{"pause menu", "pause Task"}));
  ui->ShowPopPanel(P::Task);
  EXPECT_TRUE(Warned("Show KS_PopPanel-Task Error : panel has showed."));
  ui->ClosePopPanel(P::Task);
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(Take(), (Events{"resume Task", "resume menu"}));
  ui->ClosePopPanel(P::Task);
  EXPECT_TRUE(Warned("Close KS_PopPanel-Task Error : panel has not show."));
  // A kept entry whose panel is gone is dropped by the show, and the next show builds anew.
  world->Destroy(&ui->Get_UIPanel(17)->GetObject());
  const int built = builds;
  ui->ShowPopPanel(P::Task);
  EXPECT_TRUE(Warned("Show KS_PopPanel-Task Error : loadedDic has key , but content is null."));
  EXPECT_TRUE(Stack().empty());
  ui->ShowPopPanel(P::Task);
  EXPECT_EQ(builds, built + 1);
  EXPECT_EQ(Stack(), (std::vector<P>{P::Task}));
  KS_Manager::Instance->isGuid = false;
}

}  // namespace
