#include "game/kestrel/core/KS_Manager.h"

#include <string>

#include "engine/scene/InstanceSlot.h"
#include "engine/scene/World.h"
#include "game/ads/AnalysisManager.h"
#include "game/core/GameManager.h"
#include "game/kestrel/core/KS_MenuPanel.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/luckydraw/LD_SaveStore.h"

KS_Manager* KS_Manager::Instance = nullptr;

void KS_Manager::Awake() {
  engine::TakeInstance(Instance, this, "KS_Manager");
}

void KS_Manager::OnDestroy() {
  engine::ReleaseInstance(Instance, this);
}

int KS_Manager::Get_Save_Amazon() const {
  return KS_SaveStore::GetDiceToken(GetWorld());
}
int KS_Manager::Get_Save_Diamond() const {
  return KS_SaveStore::GetSlotsToken(GetWorld());
}
int KS_Manager::Get_Save_777() const {
  return KS_SaveStore::GetSpecialToken777(GetWorld());
}
int KS_Manager::Get_Save_Fruits() const {
  return KS_SaveStore::GetSpecialTokenFruits(GetWorld());
}

void KS_Manager::ShowForceGuid() {
  if (KS_SaveStore::GetGuidKS(GetWorld())) return;
  // The menu bar shows the hand when it exists; until then the request waits here.
  forceGuidPending = true;
}

void KS_Manager::SendAdjustDiceEvent() {
  auto record = LD_SaveStore::LoadData(GetWorld());
  AnalysisManager* analysis = AnalysisManager::Instance;
  if (!record || !analysis) return;
  const int cash = GameManager::Instance ? GameManager::Instance->GetCash() : 0;
  const int gold = GameManager::Instance ? GameManager::Instance->GetGold() : 0;
  const int dice = record->diceRollCount;
  auto send = [&](const char* event, const char* key, int value) {
    analysis->LogEventParam(event, key, std::to_string(value));
  };
  send("GameData", "cashCount", cash);
  send("GameData", "coinCount", gold);
  send("GameData", "diceTotalCount", dice);
  send("GameData", "diamondCount", Get_Save_Diamond());
  send("GameData", "777Count", Get_Save_777());
  send("GameData", "amazonCount", Get_Save_Amazon());
  send("GameData", "fruitsCount", Get_Save_Fruits());
  send("user_inventory_zuanshi", "diamondCount", Get_Save_Diamond());
  send("user_inventory_xianjin", "cashCount", cash);
  send("user_inventory_yamaxun", "amazonCount", Get_Save_Amazon());
  send("user_inventory_sanqi", "777Count", Get_Save_777());
  send("user_inventory_shuiguo", "fruitsCount", Get_Save_Fruits());
  send("user_shendu_shaizi", "diceTotalCount", dice);
}

void KS_Manager::OnLoadingEnd() {
  loadEnd = true;
  if (KS_UIManager::Instance && KS_UIManager::Instance->MenuPanel)
    KS_UIManager::Instance->MenuPanel->Init();
}

void KS_Manager::Show_PopTipsPanel(const std::string& text, float seconds) {
  str_Tips = text;
  time_Tips = seconds;
  if (onTipsShown) onTipsShown(text, seconds);
}
