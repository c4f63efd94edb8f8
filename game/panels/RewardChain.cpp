/*
 * Offers at most one follow-up, the pop-up going before the force guide, and releases the roll
 * either way, even when there is no UI manager.
 */
#include "game/panels/RewardChain.h"

#include "game/core/GameManager.h"
#include "game/kestrel/core/KS_PopPanelType.h"
#include "game/kestrel/core/KS_UIManager.h"

namespace rewardchain {

void ShowGotoDrawOrGuideThenReleaseRoll(GameManager& game) {
  if (game.needShowGotoPhone) {
    if (KS_UIManager::Instance)
      KS_UIManager::Instance->ShowPopPanelAsync(KS_PopPanelType::GotoDrawPhone);
  } else {
    game.CheckShowForceKSGuid();
  }
  game.canRollDice = true;
}

}  // namespace rewardchain
