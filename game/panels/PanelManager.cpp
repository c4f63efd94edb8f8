#include "game/panels/PanelManager.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/panels/PanelBase.h"

PanelManager* PanelManager::Instance = nullptr;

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
  for (int i = 0; i <= static_cast<int>(PanelType::RateUs); ++i) {
    const auto kind = static_cast<PanelType>(i);
    panelPaths[kind] = std::string("Panel/Panel_") + PanelTypeName(kind);
  }
}

void PanelManager::Awake() {
  Instance = this;
}

void PanelManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

PanelBase* PanelManager::PanelOf(engine::Object* object) const {
  return object ? object->GetComponentInChildren<PanelBase>(true) : nullptr;
}

engine::Object* PanelManager::GetPanel(PanelType kind) const {
  auto it = panelObjects.find(kind);
  return it == panelObjects.end() ? nullptr : it->second.get();
}

bool PanelManager::IsOpen(PanelType kind) const {
  PanelBase* panel = PanelOf(GetPanel(kind));
  if (!panel) return false;
  return std::any_of(panelStack.begin(), panelStack.end(),
                     [panel](const engine::Ref<PanelBase>& p) { return p.get() == panel; });
}

engine::Object* PanelManager::Load(PanelType kind, const char* /*failPrefix*/) {
  engine::World& world = GetWorld();
  auto path = panelPaths.find(kind);
  if (path == panelPaths.end() || path->second.empty()) {
    world.GetLog().Error(std::string("加载") + PanelTypeName(kind) +
                         "面板错误，没有配置该面板的路径");
    return nullptr;
  }
  if (!world.HasTemplate(path->second)) {
    world.GetLog().Error(std::string("加载") + PanelTypeName(kind) +
                         "面板路径错误，路径 : " + path->second);
    return nullptr;
  }
  engine::Object* copy = world.Instantiate(path->second, panelRoot.get());
  if (copy) panelObjects[kind] = copy;
  return copy;
}

void PanelManager::ShowPanel(PanelType kind) {
  engine::World& world = GetWorld();
  // Destroyed panels (the loading panel destroys itself) leave dead handles; drop them.
  std::erase_if(panelStack, [](const engine::Ref<PanelBase>& p) { return !p; });
  auto loaded = panelObjects.find(kind);
  if (loaded != panelObjects.end() && loaded->second) {
    engine::Object* object = loaded->second.get();
    PanelBase* panel = PanelOf(object);
    if (!panel) {
      world.GetLog().Error(object->Name() + "面板没有挂载panelBase脚本");
      return;
    }
    if (IsOpen(kind)) {
      world.GetLog().Error("已经显示" + object->Name() + "面板了");
      return;
    }
    if (!panelStack.empty()) panelStack.back()->OnPause();
    panelStack.emplace_back(panel);
    object->SetAsLastSibling();
    panel->OnEnter();
    return;
  }
  engine::Object* object = Load(kind, "show");
  if (!object) return;
  PanelBase* panel = PanelOf(object);
  if (!panel) {
    world.GetLog().Error(object->Name() + "面板没有挂载panelBase脚本");
    return;
  }
  if (!panelStack.empty()) panelStack.back()->OnPause();
  panelStack.emplace_back(panel);
  panel->OnEnter();
  object->SetAsLastSibling();
}

void PanelManager::ShowPanel(PanelType kind, float delayTime) {
  // A routine per request: two delayed shows of one kind both fire.
  StartRoutine([](PanelManager* self, PanelType k, float delay) -> engine::Routine {
    co_await engine::WaitReal(delay);
    self->ShowPanel(k);
  }(this, kind, delayTime));
}

void PanelManager::ClosePanel(PanelType kind) {
  engine::World& world = GetWorld();
  std::erase_if(panelStack, [](const engine::Ref<PanelBase>& p) { return !p; });
  auto loaded = panelObjects.find(kind);
  if (loaded == panelObjects.end()) {
    world.GetLog().Error("从未实例化过该面板，也没有显示过");
    return;
  }
  PanelBase* panel = PanelOf(loaded->second.get());
  if (!panel) {
    world.GetLog().Error((loaded->second ? loaded->second->Name() : std::string()) +
                         "面板没有挂载panelBase脚本");
    return;
  }
  if (!IsOpen(kind)) {
    world.GetLog().Error(std::string(PanelTypeName(kind)) + "面板没有显示，关闭失败");
    return;
  }
  while (!panelStack.empty()) {
    engine::Ref<PanelBase> top = panelStack.back();
    panelStack.pop_back();
    if (top) top->OnExit();
    if (!panelStack.empty() && panelStack.back()) panelStack.back()->OnResume();
    if (top.get() == panel) break;
    if (panelStack.empty()) {
      world.GetLog().Error("这是不可能出现的错误，如果出现了那就是代码的问题了");
    }
  }
}

void PanelManager::CloseTopPanel() {
  if (panelStack.empty()) return;
  engine::Ref<PanelBase> top = panelStack.back();
  panelStack.pop_back();
  if (top) top->OnExit();
}

void PanelManager::PreLoadPanel(PanelType kind) {
  if (panelObjects.count(kind)) return;
  engine::World& world = GetWorld();
  auto path = panelPaths.find(kind);
  if (path == panelPaths.end() || path->second.empty()) {
    world.GetLog().Error(std::string("尚未配置加载路径，预加载失败，面板：") + PanelTypeName(kind));
    return;
  }
  engine::Object* copy = Load(kind, "preload");
  if (!copy) return;
  if (auto* group = copy->GetComponent<engine::CanvasGroup>()) {
    group->alpha = 0;
    group->blocksRaycasts = false;
  }
}
