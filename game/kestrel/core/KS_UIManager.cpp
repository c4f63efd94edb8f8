#include "game/kestrel/core/KS_UIManager.h"

KS_UIManager* KS_UIManager::Instance = nullptr;

void KS_UIManager::Awake() {
  Instance = this;
}

void KS_UIManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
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
