/*
 * Entering the prompt plays a sound and clears the request flag; a tap on the button runs
 * Panel_Game's own handler and then asks the UI manager to close the prompt.
 */
#include "game/kestrel/pops/KS_PopPanel_GotoDrawPhone.h"

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/kestrel/core/KS_AudioManager.h"
#include "game/kestrel/core/KS_PopPanelType.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/panels/PanelManager.h"
#include "game/panels/PanelType.h"
#include "game/panels/Panel_Game.h"

void KS_PopPanel_GotoDrawPhone::OnInit() {
  KS_UIBase::OnInit();
  if (btn_go) btn_go->AddListener([this] { OnGoDrawClick(); });
}

engine::Sequence KS_PopPanel_GotoDrawPhone::OnEnter() {
  if (KS_AudioManager::Instance) KS_AudioManager::Instance->PlayOneShot(KS_AudioType::Effect);
  // Shown once per request: whoever wants it again sets the flag anew.
  if (GameManager::Instance) GameManager::Instance->needShowGotoPhone = false;
  return PopOpenSequence();
}

engine::Sequence KS_PopPanel_GotoDrawPhone::OnExit() {
  return PopCloseSequence();
}

void KS_PopPanel_GotoDrawPhone::OnGoDrawClick() {
  if (PanelManager::Instance) {
    // The board panel may be absent or carry no Panel_Game component. The tap then starts no draw,
    // but the close below is still requested.
    engine::Object* panel = PanelManager::Instance->GetPanel(PanelType::Game);
    if (auto* game = panel ? panel->GetComponent<Panel_Game>() : nullptr) game->OnLDButtonClick();
  }
  if (KS_UIManager::Instance)
    KS_UIManager::Instance->ClosePopPanelAsync(KS_PopPanelType::GotoDrawPhone);
}
