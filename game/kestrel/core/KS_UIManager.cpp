/*
 * Shows and hides the Kestrel panels: the menu bar, one current game panel, and a stack of pop
 * panels whose last entry is the front. Built panels stay in loadedPanels under their number and
 * are reused by later shows. Game panels switch at once, while the asynchronous pop calls add to
 * popRequests, which a single routine works through in order, waiting for each panel's enter or
 * exit sequence. Init supplies the parents and has to run before panels are shown. The remaining
 * methods look up panels and atlases or pass updates on, doing nothing when the target is absent.
 */
#include "game/kestrel/core/KS_UIManager.h"

#include <algorithm>

#include "engine/resources/Resources.h"
#include "engine/scene/InstanceSlot.h"
#include "engine/scene/World.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_MenuPanel.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_UIBase.h"
#include "game/kestrel/games/KS_GamePanel_Dice.h"
#include "game/kestrel/games/KS_GamePanel_Scratch.h"
#include "game/kestrel/games/KS_GamePanel_Slots.h"
#include "game/kestrel/games/KS_PopPanel_Wheel.h"

KS_UIManager* KS_UIManager::Instance = nullptr;

// Game and pop panels share these keys, as they share loadedPanels. Kinds 4, 8 and 16 have no row,
// so a show of one of them is refused with a warning.
const std::map<int, std::string> KS_UIManager::panelPaths = {
    {0, "KS_Prefabs/KS_GamePanels/KS_GamePanel_Scratch"},
    {1, "KS_Prefabs/KS_GamePanels/KS_GamePanel_Dice"},
    {2, "KS_Prefabs/KS_GamePanels/KS_GamePanel_Slots"},
    {3, "KS_Prefabs/KS_GamePanels/KS_GamePanel_Wheel"},
    {5, "KS_Prefabs/KS_PopPanels/KS_PopPanel_DiceSlots"},
    {6, "KS_Prefabs/KS_PopPanels/KS_PopPanel_ExtraReward"},
    {7, "KS_Prefabs/KS_PopPanels/KS_PopPanel_Shop"},
    {9, "KS_Prefabs/KS_PopPanels/KS_PopPanel_DiceBuyEnergy"},
    {10, "KS_Prefabs/KS_PopPanels/KS_PopPanel_Rateus"},
    {11, "KS_Prefabs/KS_PopPanels/KS_PopPanel_Reward"},
    {12, "KS_Prefabs/KS_PopPanels/KS_PopPanel_CashReward"},
    {13, "KS_Prefabs/KS_PopPanels/KS_PopPanel_Gift"},
    {14, "KS_Prefabs/KS_PopPanels/KS_PopPanel_Sign"},
    {15, "KS_Prefabs/KS_PopPanels/KS_PopPanel_Goto"},
    {17, "KS_Prefabs/KS_PopPanels/KS_PopPanel_Task"},
    {18, "KS_Prefabs/KS_PopPanels/KS_PopPanel_Draw"},
    {19, "KS_Prefabs/KS_PopPanels/KS_PopPanel_Dividend"},
    {20, "KS_Prefabs/KS_PopPanels/KS_PopPanel_Fortune"},
};

const std::map<int, std::string> KS_UIManager::atlasPaths = {
    {0, "KS_SpriteAltas/KS_GamePanel_Scratch"}, {1, "KS_SpriteAltas/KS_GamePanel_Dice"},
    {2, "KS_SpriteAltas/KS_GamePanel_Slots"},   {3, "KS_SpriteAltas/KS_GamePanel_Wheel"},
    {7, "KS_SpriteAltas/KS_PopPanel_Shop"},     {8, "KS_SpriteAltas/KS_PopPanel_Random"},
    {11, "KS_SpriteAltas/KS_PopPanel_Reward"},  {12, "KS_SpriteAltas/KS_PopPanel_CashReward"},
    {14, "KS_SpriteAltas/KS_PopPanel_Sign"},    {17, "KS_SpriteAltas/KS_PopPanel_Task"},
    {18, "KS_SpriteAltas/KS_PopPanel_Draw"},    {19, "KS_SpriteAltas/KS_PopPanel_Dividend"},
    {20, "KS_SpriteAltas/KS_PopPanel_Fortune"},
};

namespace {

// The template of a kind when one is registered, else null.
const std::string* TemplateOf(const engine::World& world, int kind) {
  auto it = KS_UIManager::panelPaths.find(kind);
  if (it == KS_UIManager::panelPaths.end() || it->second.empty()) return nullptr;
  return world.HasTemplate(it->second) ? &it->second : nullptr;
}

// Builds `path` under `parent` and gives its panel component; a copy without one is an authored
// fault: it is removed with an error line naming `what`.
KS_UIBase* Build(engine::World& world, const std::string& path, engine::Object* parent,
                 const std::string& what) {
  engine::Object* copy = world.Instantiate(path, parent);
  if (!copy) return nullptr;
  if (auto* panel = copy->GetComponent<KS_UIBase>()) return panel;
  world.GetLog().Error(what + " Error : template has no Kestrel panel.");
  world.Destroy(copy);
  return nullptr;
}

}  // namespace

void KS_UIManager::Awake() {
  engine::TakeInstance(Instance, this, "KS_UIManager");
}

void KS_UIManager::OnDestroy() {
  engine::ReleaseInstance(Instance, this);
}

void KS_UIManager::Init(engine::Object* gameRoot, engine::Object* menuRoot,
                        engine::Object* popRoot) {
  gamePanelRoot = gameRoot;
  menuPanelRoot = menuRoot;
  popPanelRoot = popRoot;
  engine::TakeInstance(Instance, this, "KS_UIManager");
}

void KS_UIManager::Warn(const std::string& text) {
  GetWorld().GetLog().Warning(text);
}

bool KS_UIManager::ShowMenuPanel() {
  if (MenuPanel) {
    Warn("Show KS_MenuPanel Error : panel has show.");
    return false;
  }
  engine::World& world = GetWorld();
  if (!world.HasTemplate(MenuPanelPath)) {
    Warn("Show KS_MenuPanel Error : panelPathDic content is null or empty.");
    return false;
  }
  engine::Object* copy = world.Instantiate(MenuPanelPath, menuPanelRoot.get());
  auto* menu = copy ? copy->GetComponent<KS_MenuPanel>() : nullptr;
  if (!menu) {
    if (copy) {
      world.GetLog().Error("Show KS_MenuPanel Error : template has no menu bar.");
      world.Destroy(copy);
    }
    return false;
  }
  // Set before OnEnter, so a forwarder called while the bar is entering already reaches it.
  MenuPanel = menu;
  (void)menu->OnEnter();
  return true;
}

// ----------------------------------------------------------------------------- game panels

bool KS_UIManager::ShowGamePanel(KS_GamePanelType kind) {
  engine::World& world = GetWorld();
  const int k = static_cast<int>(kind);
  KS_SaveStore::SetGamePanel(world, k);
  if (auto it = loadedPanels.find(k); it != loadedPanels.end()) {
    KS_UIBase* panel = it->second.get();
    if (!panel) {
      Warn("Show KS_GamePanel-" + KS_Name(kind) +
           " Error : loadedDic has key , but content is null.");
      return false;
    }
    if (panel == currentGamePanel.get()) return false;
    if (currentGamePanel) (void)currentGamePanel->OnExit();
    (void)panel->OnEnter();
    // Changed only after OnEnter: during that call IsCurrentGamePanel is still false for the new
    // panel, and during OnExit it is still true for the old one. The sequences are not waited for,
    // so exit and enter can overlap.
    currentGamePanel = panel;
    return true;
  }
  const std::string* path = TemplateOf(world, k);
  if (!path) {
    Warn("Show KS_GamePanel-" + KS_Name(kind) + " Error : panelPathDic content is null or empty.");
    return false;
  }
  // Built before the old panel exits, so a failed build leaves the old one on screen and current.
  KS_UIBase* panel = Build(world, *path, gamePanelRoot.get(), "Show KS_GamePanel-" + KS_Name(kind));
  if (!panel) return false;
  if (currentGamePanel) (void)currentGamePanel->OnExit();
  panel->GetObject().SetAsLastSibling();
  (void)panel->OnEnter();
  loadedPanels[k] = panel;
  currentGamePanel = panel;
  return true;
}

void KS_UIManager::CloseCurrentGamePanel() {
  if (!currentGamePanel) return;
  (void)currentGamePanel->OnExit();
  currentGamePanel.reset();
}

// ------------------------------------------------------------------------------ pop panels

void KS_UIManager::ShowPopPanelAsync(KS_PopPanelType kind) {
  popRequests.push_back(PopPanelRequest{kind, true});
  StartPopQueue();
  // Once the queue is under way, each of its waits is on a panel's own sequence, and that panel
  // takes the taps; only the frame before the queue's first step needs the cover. A forced guide
  // on screen keeps its own taps: the queue waits for it anyway.
  if (!popQueueUnderWay_ && !(KS_Manager::Instance && KS_Manager::Instance->isGuid))
    SetRequestShield(true);
}

// The shield is built at the first need and then only switched on and off. Without a pop root
// there is no shield, but the request still goes ahead.
void KS_UIManager::SetRequestShield(bool up) {
  if (!up) {
    if (requestShield) requestShield->SetActive(false);
    return;
  }
  if (!requestShield) {
    if (!popPanelRoot) return;
    engine::Object* cover = GetWorld().CreateObject("PopRequestShield", popPanelRoot.get());
    engine::Transform& t = cover->GetTransform();
    t.SetAnchors({0, 0}, {1, 1});
    t.SetSizeDelta({0, 0});
    t.SetAnchoredPosition({0, 0});
    // Clear, but it still takes taps.
    cover->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0);
    requestShield = cover;
  }
  requestShield->SetActive(true);
  // Raised each time, because PushPopPanel moves panels to the end of the same parent.
  requestShield->SetAsLastSibling();
}

void KS_UIManager::ClosePopPanelAsync(KS_PopPanelType kind) {
  // The queue takes the close up from the next frame; until then the panel and those above it,
  // which close with it, take no more taps. A second tap on a close button would ask for a
  // second close, and a tap on a video button would start a wait that outlives the panel and,
  // at its time-out, closes whatever is in front by then.
  if (auto at = std::find(openPopPanels.begin(), openPopPanels.end(), kind);
      at != openPopPanels.end()) {
    // With Shop, Reward and Gift open, a close of Reward turns off Reward and Gift and leaves Shop
    // alone. Only interactable changes; blocksRaycasts stays as it was.
    for (; at != openPopPanels.end(); ++at) {
      KS_UIBase* panel = PanelOf(*at);
      if (panel && panel->canvasGroup) panel->canvasGroup->interactable = false;
    }
  }
  // A kind that is not open is queued too, since a show ahead of it may open it by its turn;
  // otherwise Refusal turns it down then.
  popRequests.push_back(PopPanelRequest{kind, false});
  StartPopQueue();
}

// Asked by PopOpenSequence at its end, so a panel whose close is already waiting does not become
// interactable again.
bool KS_UIManager::CloseQueuedFor(const KS_UIBase* panel) const {
  auto at = std::find_if(openPopPanels.begin(), openPopPanels.end(),
                         [&](KS_PopPanelType k) { return PanelOf(k) == panel; });
  if (at == openPopPanels.end()) return false;
  for (const PopPanelRequest& r : popRequests) {
    if (r.show) continue;
    // The search runs from the bottom of the stack up to and including this panel, as a close
    // takes everything above its kind along. With Shop below Reward, a queued close of Shop counts
    // for Reward, but a queued close of Reward does not count for Shop.
    if (std::find(openPopPanels.begin(), at + 1, r.kind) != at + 1) return true;
  }
  return false;
}

bool KS_UIManager::CloseTopPopPanelAsync() {
  if (openPopPanels.empty()) return false;
  ClosePopPanelAsync(openPopPanels.back());
  return true;
}

void KS_UIManager::StartPopQueue() {
  // One routine at a time: a second would take requests from the same queue and run its sequences
  // across the first one's. A running routine finds the new request by itself.
  if (popQueueRoutine && GetWorld().Tasks().IsRunning(popQueueRoutine)) return;
  popQueueRoutine = StartRoutine("RunPopQueue", RunPopQueue());
}

KS_UIBase* KS_UIManager::PanelOf(int kind) const {
  auto it = loadedPanels.find(kind);
  return it == loadedPanels.end() ? nullptr : it->second.get();
}

// A panel counts as open from PushPopPanel, before its opening has played, and stops counting when
// its exit starts.
bool KS_UIManager::IsOpen(KS_PopPanelType kind) const {
  return std::find(openPopPanels.begin(), openPopPanels.end(), kind) != openPopPanels.end();
}

// Has to run before the new kind is pushed, since the stack's state picks who is paused: the menu
// bar and game panel under the first pop panel, or the pop panel that was in front.
void KS_UIManager::PauseUnderneath() {
  if (openPopPanels.empty()) {
    if (MenuPanel) MenuPanel->OnPause();
    if (currentGamePanel) currentGamePanel->OnPause();
  } else if (KS_UIBase* top = PanelOf(openPopPanels.back())) {
    top->OnPause();
  }
}

// The mirror of PauseUnderneath, to be called after the closed kind has left the stack, so that
// back() is the panel now uncovered.
void KS_UIManager::ResumeUnderneath() {
  if (openPopPanels.empty()) {
    if (MenuPanel) MenuPanel->OnResume();
    if (currentGamePanel) currentGamePanel->OnResume();
  } else if (KS_UIBase* top = PanelOf(openPopPanels.back())) {
    top->OnResume();
  }
}

std::string KS_UIManager::RequestName(const PopPanelRequest& request) {
  return (request.show ? "Show KS_PopPanel-" : "Close KS_PopPanel-") + KS_Name(request.kind);
}

// Returns the warning text, or an empty string when the request may go ahead. It changes nothing,
// so the queue can ask again after a wait.
std::string KS_UIManager::Refusal(const PopPanelRequest& request) const {
  const KS_PopPanelType kind = request.kind;
  const bool loaded = loadedPanels.count(static_cast<int>(kind)) > 0;
  const std::string name = RequestName(request);
  if (loaded && !PanelOf(kind)) return name + " Error : loadedDic has key , but content is null.";
  if (request.show) {
    if (loaded && IsOpen(kind)) return name + " Error : panel has showed.";
    // A template is needed only for a first build; a loaded panel is reused.
    if (!loaded && !TemplateOf(GetWorld(), static_cast<int>(kind)))
      return name + " Error : panelPathDic content is null or empty.";
    return {};
  }
  if (!loaded) return name + " Error : panel has not loaded or show.";
  if (!IsOpen(kind)) return name + " Error : panel has not show.";
  return {};
}

// Expects that Refusal has just passed the show: the template pointer is dereferenced below
// without a test. OnEnter is left to the caller.
KS_UIBase* KS_UIManager::PushPopPanel(KS_PopPanelType kind) {
  PauseUnderneath();
  KS_UIBase* panel = PanelOf(kind);
  const int k = static_cast<int>(kind);
  if (!panel) {
    panel = Build(GetWorld(), *TemplateOf(GetWorld(), k), popPanelRoot.get(),
                  RequestName({kind, true}));
    if (!panel) {
      // Nothing opened over what was paused: it goes on as before.
      ResumeUnderneath();
      return nullptr;
    }
    loadedPanels[k] = panel;
  }
  panel->GetObject().SetAsLastSibling();
  // In the stack before the caller runs OnEnter, so CloseQueuedFor can find the panel when its
  // opening ends.
  openPopPanels.push_back(kind);
  return panel;
}

// The immediate path: it skips the queue and its wait for a forced guide, and plays no enter
// sequence.
void KS_UIManager::ShowPopPanel(KS_PopPanelType kind) {
  const PopPanelRequest request{kind, true};
  if (const std::string why = Refusal(request); !why.empty()) {
    Warn(why);
    // A kept entry whose panel is gone is dropped, so the next show builds a fresh one.
    if (auto it = loadedPanels.find(static_cast<int>(kind));
        it != loadedPanels.end() && !it->second)
      loadedPanels.erase(it);
    return;
  }
  (void)PushPopPanel(kind);
}

void KS_UIManager::ClosePopPanel(KS_PopPanelType kind) {
  const PopPanelRequest request{kind, false};
  if (const std::string why = Refusal(request); !why.empty()) {
    Warn(why);
    return;
  }
  // With Shop below Reward, closing Shop first drops Reward and resumes Shop, then drops Shop and
  // resumes the menu bar and game panel. No exit sequence runs on this path.
  while (!openPopPanels.empty()) {
    const KS_PopPanelType top = openPopPanels.back();
    openPopPanels.pop_back();
    ResumeUnderneath();
    if (top == kind) break;
  }
}

engine::Routine KS_UIManager::RunPopQueue() {
  // Requests made in one frame are taken up from the next one, in the order they came.
  popQueueUnderWay_ = false;
  // While this frame passes, popQueueUnderWay_ is false, which is what lets ShowPopPanelAsync
  // raise the shield.
  co_await engine::NextFrame();
  // From here the panel a request opens takes input itself, from its first step.
  popQueueUnderWay_ = true;
  SetRequestShield(false);
  // Tested anew after each request, so those added during a wait are served by this same run.
  while (!popRequests.empty()) {
    // Copied, because pop_front destroys the entry. It leaves the queue before it is carried out,
    // so CloseQueuedFor sees only requests still waiting.
    const PopPanelRequest request = popRequests.front();
    popRequests.pop_front();
    const KS_PopPanelType kind = request.kind;
    // Judged at its turn and not when asked, so a show and a close of the same panel queued
    // together can both pass.
    if (const std::string why = Refusal(request); !why.empty()) {
      Warn(why);
      continue;
    }
    if (request.show) {
      // A forced guide on screen holds every new pop panel back.
      co_await engine::WaitWhile(
          [] { return KS_Manager::Instance && KS_Manager::Instance->isGuid; });
      // The wait may have outlasted the panel or seen it opened another way.
      if (const std::string why = Refusal(request); !why.empty()) {
        Warn(why);
        continue;
      }
      KS_UIBase* panel = PushPopPanel(kind);
      if (!panel) continue;
      engine::Sequence enter = panel->OnEnter();
      co_await enter;
      continue;
    }
    // Panels above the requested one close first, each resuming the one below it.
    while (!openPopPanels.empty()) {
      const KS_PopPanelType top = openPopPanels.back();
      openPopPanels.pop_back();
      // A destroyed panel has no exit to play, but it is still taken off and the one below
      // resumed.
      if (KS_UIBase* panel = PanelOf(top)) {
        engine::Sequence exit = panel->OnExit();
        co_await exit;
      }
      // Only after the exit has finished, so the panel below stays paused while the one above is
      // still closing.
      ResumeUnderneath();
      if (top == kind) break;
    }
  }
  // Lowered again so that the first show of the next run gets its shield.
  popQueueUnderWay_ = false;
  popQueueRoutine = {};
}

// --------------------------------------------------------------------------------- lookups

KS_UIBase* KS_UIManager::Get_UIPanel(int kind) {
  auto it = loadedPanels.find(kind);
  if (it == loadedPanels.end()) {
    Warn("Get KS_UIPanel Error : panel has not show.");
    return nullptr;
  }
  return it->second.get();
}

const engine::SpriteAtlas* KS_UIManager::GetSpriteAtlas(int kind) {
  engine::World& world = GetWorld();
  if (auto it = loadedAtlases.find(kind); it != loadedAtlases.end()) {
    if (it->second) return it->second;
    // A failed load is remembered as null: the next call drops it, warns and returns null, and the
    // call after that loads again.
    loadedAtlases.erase(it);
    Warn("Get KS_SpriteAtlas-" + std::to_string(kind) +
         " Error : loadedDic has key , but content is null.");
    return nullptr;
  }
  auto path = atlasPaths.find(kind);
  if (path == atlasPaths.end() || path->second.empty()) {
    Warn("Get KS_SpriteAtlas-" + std::to_string(kind) +
         " Error : SAPathDic content is null or empty.");
    return nullptr;
  }
  const engine::SpriteAtlas* atlas = world.Get<engine::Resources>().LoadAtlas(path->second);
  loadedAtlases[kind] = atlas;
  return atlas;
}

const engine::SpriteAtlas* KS_UIManager::GetMenuSpriteAtlas() {
  if (!menuAtlas) menuAtlas = GetWorld().Get<engine::Resources>().LoadAtlas(MenuAtlasPath);
  return menuAtlas;
}

// ------------------------------------------------------------------------------ forwarders

void KS_UIManager::FlyEffectTo_MenuTarget(engine::Vec3 start, KS_FlyRewardType kind, int count) {
  if (MenuPanel) MenuPanel->FlyToTarget(start, kind, count);
}

void KS_UIManager::UpdateMenuPanel_GoldText() {
  if (MenuPanel) MenuPanel->UpdateGoldText();
}

void KS_UIManager::UpdateMenuPanel_CashText() {
  if (MenuPanel) MenuPanel->UpdateCashText();
}

void KS_UIManager::UpdateMenuPanel_SpecialTokenText() {
  if (MenuPanel) MenuPanel->UpdateSpecialTokenText();
}

void KS_UIManager::UpdateSignRP() {
  if (MenuPanel) MenuPanel->UpdateSignRP();
}

void KS_UIManager::UpdateWheelRP() {
  if (MenuPanel) MenuPanel->UpdateWheelRP();
}

void KS_UIManager::UpdateButtonState(KS_GamePanelType kind) {
  if (MenuPanel) MenuPanel->UpdateBottomButtonState(kind);
}

void KS_UIManager::SetMenuSpecialToken(KS_SpecialTokenType kind) {
  if (MenuPanel) MenuPanel->SetSpecialToken(kind);
}

void KS_UIManager::SetMenuPanelKSState(bool inside) {
  if (GameManager::Instance) GameManager::Instance->isGamePanel = false;
  if (MenuPanel) MenuPanel->SetKSState(inside);
}

void KS_UIManager::Update_ScratchTicketText() {
  if (MenuPanel) MenuPanel->UpdateScratchTicketText();
  // Looks in loadedPanels, so a loaded panel is refreshed even while hidden; the cast gives null
  // for one not loaded.
  if (auto* scratch = dynamic_cast<KS_GamePanel_Scratch*>(PanelOf(KS_GamePanelType::ScratchPanel)))
    scratch->UpdateScratchTicketNumText();
}

void KS_UIManager::UpdateSlotsPanel_FruitText() {
  if (auto* slots = dynamic_cast<KS_GamePanel_Slots*>(PanelOf(KS_GamePanelType::SlotsPanel)))
    slots->UpdateFruitNumText();
}

void KS_UIManager::UpdateSlotsSpinButton(int gold) {
  // Goes by the current panel, unlike the fruit text above, so the button is touched only while
  // the slots panel is the one shown.
  if (auto* slots = dynamic_cast<KS_GamePanel_Slots*>(currentGamePanel.get()))
    slots->UpdateSpinButtonState(gold);
}

void KS_UIManager::UpdateDicePanel_DiceLifeText() {
  if (auto* dice = dynamic_cast<KS_GamePanel_Dice*>(PanelOf(KS_GamePanelType::DicePanel)))
    dice->UpdateDiceLifeAndGiftStepText();
}

void KS_UIManager::UpdateWheelTicketText() {
  if (auto* wheel = dynamic_cast<KS_PopPanel_Wheel*>(PanelOf(KS_GamePanelType::WheelPanel)))
    wheel->UpdateWheelTicketShow();
}
