#include "game/kestrel/core/KS_UIManager.h"

#include "engine/resources/Resources.h"
#include "engine/scene/InstanceSlot.h"
#include "engine/scene/World.h"

KS_UIManager* KS_UIManager::Instance = nullptr;

void KS_UIManager::Awake() {
  engine::TakeInstance(Instance, this, "KS_UIManager");
}

void KS_UIManager::OnDestroy() {
  engine::ReleaseInstance(Instance, this);
}

const std::map<int, std::string> KS_UIManager::atlasPaths = {
    {0, "KS_SpriteAltas/KS_GamePanel_Scratch"}, {1, "KS_SpriteAltas/KS_GamePanel_Dice"},
    {2, "KS_SpriteAltas/KS_GamePanel_Slots"},   {3, "KS_SpriteAltas/KS_GamePanel_Wheel"},
    {7, "KS_SpriteAltas/KS_PopPanel_Shop"},     {8, "KS_SpriteAltas/KS_PopPanel_Random"},
    {11, "KS_SpriteAltas/KS_PopPanel_Reward"},  {12, "KS_SpriteAltas/KS_PopPanel_CashReward"},
    {14, "KS_SpriteAltas/KS_PopPanel_Sign"},    {17, "KS_SpriteAltas/KS_PopPanel_Task"},
    {18, "KS_SpriteAltas/KS_PopPanel_Draw"},    {19, "KS_SpriteAltas/KS_PopPanel_Dividend"},
    {20, "KS_SpriteAltas/KS_PopPanel_Fortune"},
};

void KS_UIManager::Init(engine::Object* gameRoot, engine::Object* menuRoot,
                        engine::Object* popRoot) {
  gamePanelRoot = gameRoot;
  menuPanelRoot = menuRoot;
  popPanelRoot = popRoot;
  engine::TakeInstance(Instance, this, "KS_UIManager");
}

const engine::SpriteAtlas* KS_UIManager::GetSpriteAtlas(int kind) {
  engine::World& world = GetWorld();
  if (auto it = loadedAtlases.find(kind); it != loadedAtlases.end()) {
    if (it->second) return it->second;
    loadedAtlases.erase(it);
    world.GetLog().Warning("Get KS_SpriteAtlas-" + std::to_string(kind) +
                           " Error : loadedDic has key , but content is null.");
    return nullptr;
  }
  auto path = atlasPaths.find(kind);
  if (path == atlasPaths.end() || path->second.empty()) {
    world.GetLog().Warning("Get KS_SpriteAtlas-" + std::to_string(kind) +
                           " Error : SAPathDic content is null or empty.");
    return nullptr;
  }
  const engine::SpriteAtlas* atlas = world.Get<engine::Resources>().LoadAtlas(path->second);
  loadedAtlases[kind] = atlas;
  return atlas;
}

void KS_UIManager::ShowPopPanelAsync(KS_PopPanelType kind) {
  popRequests.push_back(PopPanelRequest{kind, true});
}

void KS_UIManager::ClosePopPanelAsync(KS_PopPanelType kind) {
  popRequests.push_back(PopPanelRequest{kind, false});
}

bool KS_UIManager::CloseTopPopPanelAsync() {
  if (openPopPanels.empty()) return false;
  ClosePopPanelAsync(openPopPanels.back());
  return true;
}
