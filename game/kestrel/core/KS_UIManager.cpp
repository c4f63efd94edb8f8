#include "game/kestrel/core/KS_UIManager.h"

#include "engine/scene/InstanceSlot.h"

KS_UIManager* KS_UIManager::Instance = nullptr;

void KS_UIManager::Awake() {
  engine::TakeInstance(Instance, this, "KS_UIManager");
}

void KS_UIManager::OnDestroy() {
  engine::ReleaseInstance(Instance, this);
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
