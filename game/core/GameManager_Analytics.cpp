// GameManager: the gameplay analytics senders (button taps, guide steps, feature use and the
// inventory that follows it).
#include "game/core/GameManager.h"

#include "engine/scene/World.h"
#include "game/ads/AnalysisManager.h"
#include "game/core/PlayerInfo.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/luckydraw/LD_SaveStore.h"

// ---------------------------------------------------------------- analytics senders

namespace {
// The value goes out as decimal text under one event name and one key. Without an AnalysisManager
// the call does nothing, but the argument has already been worked out by then, so callers read the
// player record either way.
void Param(const char* event, const char* key, int value) {
  if (AnalysisManager::Instance)
    AnalysisManager::Instance->LogEventParam(event, key, std::to_string(value));
}
}  // namespace

// This and the other click senders report the running total from the player record and do not
// raise it. A tap is included only if its counter was raised before the call.
void GameManager::SendClickDividendButtonEvent() {
  Param("user_weidu_fenhong", "onClickDividend", Player().onClickDividendButton);
}
void GameManager::SendClickWheelButtonEvent() {
  Param("user_weidu_zhuanpan", "onClickWheel", Player().onClickWheelButton);
}
void GameManager::SendClickOnlineButtonEvent() {
  Param("user_weidu_zaixian", "onClickOnline", Player().onClickOnLineButton);
}
void GameManager::SendClickScratchButtonEvent() {
  Param("user_weidu_guaguale", "onClickScratch", Player().onClickScratchButton);
}
void GameManager::SendClickSignButtonEvent() {
  Param("user_weidu_qiandao", "onClickSignIn", Player().onClickSignButton);
}
void GameManager::SendClickSlotsButtonEvent() {
  Param("user_weidu_laohuji", "onClickSlots", Player().onClickSlotsButton);
}
void GameManager::SendClickDrawButtonEvent() {
  Param("user_weidu_choujiang", "onClickDraw", Player().onClickDrawButton);
}
void GameManager::SendClickTaskButtonEvent() {
  Param("user_weidu_renwu", "onClickTask", Player().onClickTaskButton);
}

// The step number becomes part of the event name: the prefix "xinshou_qiandao_" at guide step 3
// logs "xinshou_qiandao_3". Players outside the guide and steps above 10 log nothing. The step is
// read here, not advanced.
void GameManager::SendGuideStep(const char* prefix) {
  if (!isGuidePlayer || Player().guideStepNum > 10 || !AnalysisManager::Instance) return;
  AnalysisManager::Instance->LogEventOnce(prefix + std::to_string(Player().guideStepNum), "0");
}
void GameManager::SendGuideStepSign() {
  SendGuideStep("xinshou_qiandao_");
}
void GameManager::SendGuideStepWheel() {
  SendGuideStep("xinshou_zhuanpan_");
}
void GameManager::SendGuideStepOnLine() {
  SendGuideStep("xinshou_zaixian_");
}
void GameManager::SendGuideStepTask() {
  SendGuideStep("xinshou_renwu_");
}
void GameManager::SendGuideStepSlots() {
  SendGuideStep("xinshou_laohuji_");
}
void GameManager::SendGuideStepDraw() {
  SendGuideStep("xinshou_choujiang_");
}
void GameManager::SendGuideStepScratch() {
  SendGuideStep("xinshou_guaguale_");
}

// Sends a snapshot of balances, one event per item, after each feature-use report. Cash and the
// dice total come from this class, the other four from KS_Manager.
void GameManager::SendInventory() {
  KS_Manager* ks = KS_Manager::Instance;
  // Without a KS_Manager the item is reported as 0 rather than left out, so a zero in the reports
  // can also mean that the manager was absent.
  Param("user_inventory_zuanshi", "diamondCount", ks ? ks->Get_Save_Diamond() : 0);
  Param("user_inventory_xianjin", "cashCount", GetCash());
  Param("user_inventory_yamaxun", "amazonCount", ks ? ks->Get_Save_Amazon() : 0);
  Param("user_inventory_sanqi", "777Count", ks ? ks->Get_Save_777() : 0);
  Param("user_inventory_shuiguo", "fruitsCount", ks ? ks->Get_Save_Fruits() : 0);
  Param("user_shendu_shaizi", "diceTotalCount", GetOnClickRollTime());
}

// The feature-use senders share one order: load the save store, send the feature's own counter,
// then the inventory. Keep the load first, so that everything read after it reflects the loaded
// state.
void GameManager::SendUseSignInAnalysisEvent() {
  LD_SaveStore::LoadData(GetWorld());
  Param("user_shendu_qiandao", "useSignIn", Player().useSignInAnalysis);
  SendInventory();
}
void GameManager::SendUseScratchAnalysisEvent() {
  LD_SaveStore::LoadData(GetWorld());
  Param("user_shendu_guaguale", "useScratch", Player().useScratchAnalysis);
  SendInventory();
}
void GameManager::SendUseDrawAnalysisEvent() {
  LD_SaveStore::LoadData(GetWorld());
  Param("user_shendu_choujiang", "useDraw", Player().useDrawAnalysis);
  SendInventory();
}
void GameManager::SendUseWheelAnalysisEvent() {
  LD_SaveStore::LoadData(GetWorld());
  Param("user_shendu_zhuanpan", "useWheel", Player().useWheelAnalysis);
  SendInventory();
}
// Six task counters share one event name and are told apart by key, so each goes out as a separate
// call. The inventory follows once, after the last of them.
void GameManager::SendUseTaskAnalysisEvent() {
  LD_SaveStore::LoadData(GetWorld());
  const PlayerInfo& p = Player();
  Param("user_shendu_renwu", "useTask_signIn", p.useTaskAnalysis);
  Param("user_shendu_renwu", "useTask_rollTime", p.useTaskRollAnalysis);
  Param("user_shendu_renwu", "useTask_watchVideo", p.useTaskVideoAnalysis);
  Param("user_shendu_renwu", "useTask_getCoin", p.useTaskCoinAnalysis);
  Param("user_shendu_renwu", "useTask_getScratch", p.useTaskScratchAnalysis);
  Param("user_shendu_renwu", "useTask_getWheel", p.useTaskWheelAnalysis);
  SendInventory();
}
// Carries no count: each call logs one occurrence, unlike the senders above that report a stored
// total.
void GameManager::SendAFDiceEvent() {
  if (AnalysisManager::Instance) AnalysisManager::Instance->LogEvent("RollDiceTime");
}
void GameManager::SendAFAdsEvent() {
  if (AnalysisManager::Instance) AnalysisManager::Instance->LogEvent("ShowAdsTime");
}
// Goes through KS_Manager instead of AnalysisManager. RollDice calls it after its own checks, so a
// refused roll is not reported.
void GameManager::SendAdjustDiceEvent() {
  if (KS_Manager::Instance) KS_Manager::Instance->SendAdjustDiceEvent();
}
