/*
 * The rated flag is stored on entry, before either button can be tapped, so it stays set however
 * the pop-up is left. Both button handlers end in the same close request, and the yes handler
 * tries to open a page first.
 */
#include "game/kestrel/pops/KS_PopPanel_Rateus.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/kestrel/core/KS_PopPanelType.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/panels/Panel_RateUs.h"

namespace {
void Close() {
  if (KS_UIManager::Instance) KS_UIManager::Instance->ClosePopPanelAsync(KS_PopPanelType::Rateus);
}
}  // namespace

void KS_PopPanel_Rateus::OnInit() {
  KS_UIBase::OnInit();
  if (btn_yes) btn_yes->AddListener([this] { OnRateYesClick(); });
  if (btn_no) btn_no->AddListener([this] { OnRateNoClick(); });
}

engine::Sequence KS_PopPanel_Rateus::OnEnter() {
  // Asked once: the flag is set whichever button the player chooses.
  KS_SaveStore::SetRateus(GetWorld(), true);
  return PopOpenSequence();
}

engine::Sequence KS_PopPanel_Rateus::OnExit() {
  return PopCloseSequence();
}

void KS_PopPanel_Rateus::OnRateYesClick() {
  PlayButtonSound();
  // The same store page as the classic rate-us panel.
  const std::string url = Panel_RateUs::StoreUrl(GetWorld());
  // An empty address means there is no page to open, and the pop-up closes all the same.
  if (!url.empty()) GetWorld().Get<engine::Application>().OpenURL(url);
  Close();
}

void KS_PopPanel_Rateus::OnRateNoClick() {
  PlayButtonSound();
  Close();
}
