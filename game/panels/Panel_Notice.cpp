/*
 * Shows the game manager's current notice each time it opens and, once closed, starts an extra
 * bonus that is due.
 */
#include "game/panels/Panel_Notice.h"

#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/panels/PanelManager.h"

void Panel_Notice::OnEnter() {
  PanelBase::OnEnter();
  SetVisible(true);
  if (text_msg && GameManager::Instance) text_msg->text = GameManager::Instance->notice;
}

void Panel_Notice::OnExit() {
  PanelBase::OnExit();
  SetVisible(false);
  GameManager* game = GameManager::Instance;
  if (game && game->canGetExtraBonus) {
    game->GetExtraBonus();
    // Cleared once used, so the next exit does not start the same bonus again.
    game->canGetExtraBonus = false;
  }
}

void Panel_Notice::OnCloseButtonClick() {
  PlayButtonSound();
  if (PanelManager::Instance) PanelManager::Instance->ClosePanel(PanelType::Notice);
}
