// The classic panel stack: show, close and resume order, the scratch-out button, the loading
// panel's hand-over, and the refusals (a copy without a panel, a copy that is gone, the board
// screen under CloseTopPanel).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_MenuPanel.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/panels/PanelsFixture.h"

namespace paneltest {
namespace {

// Runs the real panel manager on small recording panels that write their hooks to this one list,
// so a test can compare the exact order of enter, pause, resume and exit. Templates named after a
// kind decide what the manager builds, and a recording panel may call back into the manager from
// its exit. The list outlives a single test, so set-up empties it, and several tests empty it
// again after their opening shows. The loading tests at the end use no recording panels and check
// progress against real time.
std::vector<std::string> events;

// Records its hooks in `events`; may show another kind from its exit.
class OrderPanel : public PanelBase {
 public:
  std::string tag;
  // An int rather than a PanelType, so that -1 can mean "show nothing".
  int showOnExit = -1;
  void OnEnter() override {
    PanelBase::OnEnter();
    SetVisible(true);
    events.push_back("enter " + tag);
  }
  void OnExit() override {
    SetVisible(false);
    events.push_back("exit " + tag);
    // Runs while the manager is still inside its close call, so it re-enters the manager. The exit
    // is logged first, which keeps the log in true order.
    if (showOnExit >= 0) PanelManager::Instance->ShowPanel(static_cast<PanelType>(showOnExit));
  }
  void OnPause() override { events.push_back("pause " + tag); }
  void OnResume() override { events.push_back("resume " + tag); }
};

class PanelStack : public PanelsFixture {
 protected:
  void SetUp() override {
    events.clear();
    StartOnBoard();
    for (PanelType kind : {PanelType::Jackpot, PanelType::Notice, PanelType::Setting})
      Register(kind);
  }
  // Registering a kind again replaces its template, but that helps only before the kind's first
  // show or preload: the manager reuses a copy it has built.
  void Register(PanelType kind, int showOnExit = -1) {
    world->RegisterTemplate(std::string("Panel/Panel_") + PanelTypeName(kind),
                            [this, kind, showOnExit](engine::World& w, engine::Object* parent) {
                              ++builds;
                              engine::Object* o = w.CreateObject(
                                  std::string("Panel_") + PanelTypeName(kind), parent);
                              o->AddComponent<engine::CanvasGroup>();
                              auto* p = o->AddComponent<OrderPanel>();
                              // Set before the object is handed back, so the first enter already
                              // logs the right tag.
                              p->tag = PanelTypeName(kind);
                              p->showOnExit = showOnExit;
                              return o;
                            });
  }
  // Bottom of the stack first. A destroyed panel is listed as "<dead>" instead of being
  // dereferenced.
  std::vector<std::string> Stack() {
    std::vector<std::string> names;
    for (const auto& p : Manager().panelStack) names.push_back(p ? p->Name() : "<dead>");
    return names;
  }
  // Template runs of all kinds together, not per kind; each test has its own fixture and starts
  // from 0.
  int builds = 0;
};

TEST_F(PanelStack, LoadingHandsOverToTheBoardAndIsGoneForGood) {
  EXPECT_EQ(Stack(), std::vector<std::string>{"Panel_Game"});
  EXPECT_TRUE(Game().loadEnd);
  EXPECT_EQ(world->FindByName("Panel_Loading"), nullptr);
  EXPECT_EQ(Manager().GetPanel(PanelType::Loading), nullptr);
  EXPECT_EQ(Manager().panelObjects.count(PanelType::Loading), 1u);  // the entry stays
  // A copy that is gone counts as a copy without a panel: both refuse, nothing is rebuilt.
  ExpectError("Panel_Loading面板没有挂载panelBase脚本");
  Manager().ShowPanel(PanelType::Loading);
  Manager().ClosePanel(PanelType::Loading);
  Frames(2);
  EXPECT_EQ(Stack(), std::vector<std::string>{"Panel_Game"});
  EXPECT_EQ(world->FindByName("Panel_Loading"), nullptr);
}

TEST_F(PanelStack, ShowingAnOpenKindChangesNothing) {
  Manager().ShowPanel(PanelType::Jackpot);
  events.clear();
  ExpectError("已经显示Panel_Jackpot面板了");
  Manager().ShowPanel(PanelType::Jackpot);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Panel_Game", "Panel_Jackpot"}));
}

TEST_F(PanelStack, ClosingAKindUnderTwoOthersExitsTopFirstAndResumesEachNewTop) {
  Manager().ShowPanel(PanelType::Jackpot);
  Manager().ShowPanel(PanelType::Notice);
  Manager().ShowPanel(PanelType::Setting);
  EXPECT_EQ(events, (std::vector<std::string>{"enter Jackpot", "pause Jackpot", "enter Notice",
                                              "pause Notice", "enter Setting"}));
  events.clear();
  Manager().ClosePanel(PanelType::Jackpot);
  // A covered panel is resumed just before its own exit, because each exit makes the next one the
  // top. The board is the last new top, but its hooks do not write to the list.
  EXPECT_EQ(events, (std::vector<std::string>{"exit Setting", "resume Notice", "exit Notice",
                                              "resume Jackpot", "exit Jackpot"}));
  EXPECT_EQ(Stack(), std::vector<std::string>{"Panel_Game"});
}

TEST_F(PanelStack, AnExitThatShowsAnotherPanelEntersItThenResumesIt) {
  Register(PanelType::Jackpot, static_cast<int>(PanelType::Setting));
  Manager().ShowPanel(PanelType::Jackpot);
  events.clear();
  Manager().ClosePanel(PanelType::Jackpot);
  // Setting is pushed during Jackpot's exit, so the close finds it, not the board, as the new top
  // and resumes it although it has only just entered.
  EXPECT_EQ(events, (std::vector<std::string>{"exit Jackpot", "enter Setting", "resume Setting"}));
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Panel_Game", "Panel_Setting"}));
}

TEST_F(PanelStack, AKindWithoutAPanelComponentIsReportedAndNeverPushed) {
  world->RegisterTemplate("Panel/Panel_Notice", [this](engine::World& w, engine::Object* parent) {
    ++builds;
    engine::Object* o = w.CreateObject("Panel_Notice", parent);
    o->AddComponent<engine::CanvasGroup>();
    return o;
  });
  ExpectError("Panel_Notice面板没有挂载panelBase脚本");
  Manager().ShowPanel(PanelType::Notice);
  Manager().ShowPanel(PanelType::Notice);
  Manager().ClosePanel(PanelType::Notice);
  // The refused copy is kept: two shows and a close build it once.
  EXPECT_EQ(builds, 1);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Stack(), std::vector<std::string>{"Panel_Game"});
}

TEST_F(PanelStack, CloseTopNeverClosesTheBoardAndDoesNotResume) {
  ExpectError("CloseTopPanel Error");
  Manager().CloseTopPanel();
  EXPECT_EQ(Stack(), std::vector<std::string>{"Panel_Game"});
  Manager().ShowPanel(PanelType::Jackpot);
  Manager().ShowPanel(PanelType::Notice);
  events.clear();
  Manager().CloseTopPanel();
  // Jackpot is the top again but gets no "resume", unlike after ClosePanel.
  EXPECT_EQ(events, std::vector<std::string>{"exit Notice"});
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Panel_Game", "Panel_Jackpot"}));
}

TEST_F(PanelStack, TheScratchOutButtonFollowsTheStackDepth) {
  engine::Object* menu = world->CreateObject("KS_MenuPanel");
  auto* menuPanel = menu->AddComponent<KS_MenuPanel>();
  engine::Object* button = world->CreateObject("btn_ScratchOut", menu);
  menuPanel->btn_ScratchOut = button->AddComponent<engine::Button>();
  KS_UIManager::Instance->MenuPanel = menuPanel;
  Manager().ShowPanel(PanelType::Jackpot);
  // Depth 2, board and Jackpot: hidden. The button returns only when a close leaves the board
  // alone, by either way of closing.
  EXPECT_FALSE(button->ActiveSelf());
  Manager().ShowPanel(PanelType::Notice);
  Manager().ClosePanel(PanelType::Notice);  // two left: untouched
  EXPECT_FALSE(button->ActiveSelf());
  Manager().ClosePanel(PanelType::Jackpot);  // one left
  EXPECT_TRUE(button->ActiveSelf());
  Manager().ShowPanel(PanelType::Jackpot);
  Manager().CloseTopPanel();
  EXPECT_TRUE(button->ActiveSelf());
}

TEST_F(PanelStack, TwoDelayedShowsBothFireAndThePreloadedCopyIsReused) {
  Manager().PreLoadPanel(PanelType::Jackpot);
  auto* group = Manager().GetPanel(PanelType::Jackpot)->GetComponent<engine::CanvasGroup>();
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(group->blocksRaycasts);
  Manager().ShowPanel(PanelType::Jackpot, 0.3f);
  Manager().ShowPanel(PanelType::Jackpot, 0.3f);
  // The delay counts real seconds: still closed at 0.25, open by 0.35.
  WaitReal(0.25);
  EXPECT_FALSE(IsOpen(PanelType::Jackpot));
  // The second request is neither merged nor cancelled; it fires on a kind that is open by then
  // and is refused.
  ExpectError("已经显示Panel_Jackpot面板了");
  WaitReal(0.1);
  EXPECT_TRUE(IsOpen(PanelType::Jackpot));
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(group->alpha, 1.0f);
}

// --- the loading panel on its own ---

class Loading : public PanelsFixture {};

TEST_F(Loading, RunsSlowlyForTenSecondsThenFastAndHandsOverOnce) {
  StartClassic();
  auto* panel = Manager().GetPanel(PanelType::Loading)->GetComponent<Panel_Loading>();
  WaitReal(5);
  // Progress is in tenths of a percent. At speed 1 it gains about 60 a second, so five seconds
  // give about 300, shown as "30%".
  EXPECT_GT(panel->progress, 280);
  EXPECT_LT(panel->progress, 310);
  EXPECT_EQ(panel->speed, 1);
  EXPECT_EQ(panel->loadNum->text, std::to_string(panel->progress / 10) + "%");
  EXPECT_TRUE(panel->notice->text.empty());
  WaitReal(5.1);
  EXPECT_EQ(panel->speed, 50);
  // About 600 of 1000 was filled slowly, and the tenth of a second at speed 50 is too short to
  // finish the rest.
  EXPECT_FALSE(IsOpen(PanelType::Game));
  FinishLoading();
  EXPECT_TRUE(IsOpen(PanelType::Game));
  EXPECT_TRUE(KS_Manager::Instance->loadEnd);
}

TEST_F(Loading, CashModeSwitchedOnWhileFillingSpeedsUpAndShowsTheDisclaimer) {
  StartClassic();
  auto* panel = Manager().GetPanel(PanelType::Loading)->GetComponent<Panel_Loading>();
  Frames(30);
  Game().SetShowExchange(true);
  Frames(1);
  EXPECT_EQ(panel->speed, 10);
  EXPECT_EQ(panel->notice->text, Panel_Loading::kDisclaimer);
  // From about 30, ten a frame adds some 600 a second, so two seconds are enough to fill the bar.
  WaitReal(2);
  EXPECT_EQ(panel->loadSlider->Value(), 1.0f);
}

}  // namespace
}  // namespace paneltest
