/*
 * Shows and closes panels by turning a kind into a live copy and running the panel hooks in stack
 * order. ShowPanel takes the copy from panelObjects or has Load build it, then Push pauses the old
 * top before the new panel enters; ClosePanel unwinds the same stack from the back. Hooks may
 * destroy their own panel, so dead handles are swept out before the stack's back or size is relied
 * on. The stack's depth also drives the scratch shortcut: two or more open panels hide it, and a
 * close that leaves exactly one asks for it again.
 */
#include "game/panels/PanelManager.h"

#include <algorithm>

#include "engine/resources/Resources.h"
#include "engine/scene/InstanceSlot.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/kestrel/core/KS_MenuPanel.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/panels/PanelBase.h"
#include "game/panels/PanelTemplates.h"
#include "game/panels/SidePanelTemplates.h"

PanelManager* PanelManager::Instance = nullptr;

namespace {
constexpr const char* kNoPanelBase = "面板没有挂载panelBase脚本";
}  // namespace

// These names are part of the template paths built in the constructor as well as of the log lines,
// so changing one changes which template Load looks for.
const char* PanelTypeName(PanelType type) {
  switch (type) {
    case PanelType::Jackpot:
      return "Jackpot";
    case PanelType::Notice:
      return "Notice";
    case PanelType::Loading:
      return "Loading";
    case PanelType::Game:
      return "Game";
    case PanelType::Reward:
      return "Reward";
    case PanelType::BuyEnergy:
      return "BuyEnergy";
    case PanelType::Setting:
      return "Setting";
    case PanelType::Exchange:
      return "Exchange";
    case PanelType::Signin:
      return "Signin";
    case PanelType::RateUs:
      return "RateUs";
  }
  return "Unknown";
}

PanelManager::PanelManager() {
  // The loop relies on RateUs having the highest value. A kind numbered after it would get no path
  // and ShowPanel would refuse it; a kind inside the range but without a case above would get
  // "Panel/Panel_Unknown".
  for (int i = 0; i <= static_cast<int>(PanelType::RateUs); ++i) {
    const auto kind = static_cast<PanelType>(i);
    panelPaths[kind] = std::string("Panel/Panel_") + PanelTypeName(kind);
  }
}

void PanelManager::Awake() {
  engine::World& world = GetWorld();
  PanelTemplates::RegisterMissing(world);
  SidePanelTemplates::RegisterMissing(world);
  engine::TakeInstance(Instance, this, "PanelManager");
}

void PanelManager::OnDestroy() {
  engine::ReleaseInstance(Instance, this);
}

std::string PanelManager::CopyName(PanelType kind) const {
  auto it = copyNames_.find(kind);
  return it == copyNames_.end() ? std::string() : it->second;
}

PanelBase* PanelManager::PanelOf(PanelType kind) const {
  engine::Object* object = GetPanel(kind);
  // The search includes inactive children. Null covers three cases: not loaded, copy destroyed,
  // and copy without a PanelBase.
  return object ? object->GetComponentInChildren<PanelBase>(true) : nullptr;
}

engine::Object* PanelManager::GetPanel(PanelType kind) const {
  auto it = panelObjects.find(kind);
  return it == panelObjects.end() ? nullptr : it->second.get();
}

bool PanelManager::IsOpen(PanelType kind) const {
  PanelBase* panel = PanelOf(kind);
  // Without this test a null panel would match any dead handle still in the stack and count as
  // open.
  if (!panel) return false;
  return std::any_of(panelStack.begin(), panelStack.end(),
                     [panel](const engine::Ref<PanelBase>& p) { return p.get() == panel; });
}

void PanelManager::DropDeadPanels() {
  // A panel destroyed while open (the loading panel during its own exit) leaves a dead handle.
  std::erase_if(panelStack, [](const engine::Ref<PanelBase>& p) { return !p; });
}

void PanelManager::SetScratchOut(bool shown) {
  KS_UIManager* ks = KS_UIManager::Instance;
  if (!ks || !ks->MenuPanel || !ks->MenuPanel->btn_ScratchOut) return;
  // Inside the Kestrel layer the shortcut stays hidden: the menu bar shows it on the way out.
  if (shown && ks->MenuPanel->isInKS) return;
  ks->MenuPanel->btn_ScratchOut->GetObject().SetActive(shown);
}

engine::Object* PanelManager::Load(PanelType kind) {
  engine::World& world = GetWorld();
  const std::string& path = panelPaths[kind];
  if (!world.HasTemplate(path)) {
    world.GetLog().Error(std::string("加载") + PanelTypeName(kind) +
                         "面板路径错误，路径 : " + path);
    return nullptr;
  }
  engine::Object* copy = world.Instantiate(path, panelRoot.get());
  if (!copy) return nullptr;
  // The entry is made only after a successful build, so a failed load can be tried again. The name
  // is stored beside it because a destroyed copy can no longer be asked for it in an error line.
  panelObjects[kind] = copy;
  copyNames_[kind] = copy->Name();
  return copy;
}

void PanelManager::Push(PanelBase* panel) {
  DropDeadPanels();
  // The sweep above makes the back a live panel, so the hook can be called without a null test.
  if (!panelStack.empty()) panelStack.back()->OnPause();
  panelStack.emplace_back(panel);
}

void PanelManager::ShowPanel(PanelType kind) {
  engine::World& world = GetWorld();
  if (panelObjects.count(kind)) {
    // Loaded: a copy that is gone, or one without a panel, is reported and nothing is pushed.
    PanelBase* panel = PanelOf(kind);
    if (!panel) {
      world.GetLog().Error(CopyName(kind) + kNoPanelBase);
      return;
    }
    if (IsOpen(kind)) {
      world.GetLog().Error("已经显示" + CopyName(kind) + "面板了");
      return;
    }
    Push(panel);
    GetPanel(kind)->SetAsLastSibling();
    panel->OnEnter();
  } else {
    auto path = panelPaths.find(kind);
    if (path == panelPaths.end() || path->second.empty()) {
      world.GetLog().Error(std::string("加载") + PanelTypeName(kind) +
                           "面板错误，没有配置该面板的路径");
      return;
    }
    engine::Object* object = Load(kind);
    if (!object) return;
    PanelBase* panel = object->GetComponentInChildren<PanelBase>(true);
    if (!panel) {
      world.GetLog().Error(CopyName(kind) + kNoPanelBase);
      return;
    }
    Push(panel);
    // Entering may destroy the copy, so it is held through a weak handle and moved to the front
    // only if it still exists.
    engine::Ref<engine::Object> keep = object;
    panel->OnEnter();
    if (keep) keep->SetAsLastSibling();
  }
  DropDeadPanels();
  if (panelStack.size() >= 2) SetScratchOut(false);
}

void PanelManager::ShowPanel(PanelType kind, float delayTime) {
  // The lambda captures nothing and takes its values as parameters: parameters are copied into the
  // coroutine's frame, while captures would die with the temporary lambda at the first wait.
  StartRoutine([](PanelManager* self, PanelType k, float delay) -> engine::Routine {
    co_await engine::WaitGame(static_cast<double>(delay) * 2.0);
    self->ShowPanel(k);
  }(this, kind, delayTime));
}

void PanelManager::ClosePanel(PanelType kind) {
  engine::World& world = GetWorld();
  DropDeadPanels();
  if (!panelObjects.count(kind)) {
    world.GetLog().Error("从未实例化过该面板，也没有显示过");
    return;
  }
  PanelBase* panel = PanelOf(kind);
  if (!panel) {
    // There is no return here, so the sweep and the shortcut update at the end still run for a
    // panel that destroyed itself.
    world.GetLog().Error(CopyName(kind) + kNoPanelBase);
  } else if (!IsOpen(kind)) {
    world.GetLog().Error(std::string(PanelTypeName(kind)) + "面板没有显示，关闭失败");
    return;
  } else {
    // With Game, Reward and Setting stacked in that order, closing Reward exits Setting, resumes
    // Reward, exits Reward, resumes Game and stops. A panel in the middle is therefore resumed
    // just before its own exit.
    while (!panelStack.empty()) {
      // Compared by address taken before the exit: the exit may destroy the panel (the loading
      // panel does), after which its handle reads null.
      PanelBase* top = panelStack.back().get();
      // Popped before the exit hook, so IsOpen is already false for this panel while the hook
      // runs.
      panelStack.pop_back();
      if (top) top->OnExit();
      DropDeadPanels();
      if (!panelStack.empty()) panelStack.back()->OnResume();
      if (top == panel) break;
      if (panelStack.empty())
        world.GetLog().Error("这是不可能出现的错误，如果出现了那就是代码的问题了");
    }
  }
  DropDeadPanels();
  if (panelStack.size() == 1) SetScratchOut(true);
}

void PanelManager::CloseTopPanel() {
  DropDeadPanels();
  if (panelStack.empty()) return;
  PanelBase* top = panelStack.back().get();
  // The top is live after the sweep, so a board screen that is not loaded, which reads as null,
  // cannot match it.
  if (top == PanelOf(PanelType::Game)) {
    // The board screen stays under everything for the whole run.
    GetWorld().GetLog().Error(
        "CloseTopPanel Error : the board screen is the top panel; it stays open.");
    return;
  }
  panelStack.pop_back();
  top->OnExit();
  DropDeadPanels();
  if (panelStack.size() == 1) SetScratchOut(true);
}

void PanelManager::PreLoadPanel(PanelType kind) {
  if (panelObjects.count(kind)) return;
  engine::World& world = GetWorld();
  auto path = panelPaths.find(kind);
  if (path == panelPaths.end() || path->second.empty()) {
    world.GetLog().Error(std::string("尚未配置加载路径，预加载失败，面板：") + PanelTypeName(kind));
    return;
  }
  engine::Object* copy = Load(kind);
  if (!copy) return;
  // Only a group on the copy's root object is found. The copy stays active and counts as loaded,
  // so the later ShowPanel skips Load and leaves it to OnEnter to make the panel visible.
  if (auto* group = copy->GetComponent<engine::CanvasGroup>()) {
    group->alpha = 0;
    group->blocksRaycasts = false;
  }
}

void PanelManager::ReleasePanel(PanelType kind) {
  engine::World& world = GetWorld();
  if (!panelObjects.count(kind)) {
    world.GetLog().Error(std::string(PanelTypeName(kind)) + "面板没有添加到字典中或者没有加载过");
    return;
  }
  if (IsOpen(kind)) {
    world.GetLog().Error(std::string(PanelTypeName(kind)) + "面板正在被使用");
    return;
  }
  // Destroyed before the entry is erased, since GetPanel finds the copy through that entry. The
  // path stays, so the next ShowPanel builds a fresh copy.
  world.Destroy(GetPanel(kind));
  panelObjects.erase(kind);
  copyNames_.erase(kind);
  world.Get<engine::Resources>().ClearCache();
}

void PanelManager::ClearAllPanel() {
  engine::World& world = GetWorld();
  // Unlike ClosePanel, this calls no OnExit or OnResume, and it takes the board screen down too.
  for (auto& [kind, object] : panelObjects) world.Destroy(object.get());
  panelStack.clear();
  panelObjects.clear();
  copyNames_.clear();
  world.Get<engine::Resources>().ClearCache();
}
