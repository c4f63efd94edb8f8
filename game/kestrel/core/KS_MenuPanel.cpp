#include "game/kestrel/core/KS_MenuPanel.h"

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/pops/KS_Pop_FlyReward.h"

void KS_MenuPanel::Init() {
  if (btn_ScratchOut) btn_ScratchOut->GetObject().SetActive(true);
}

engine::Sequence KS_MenuPanel::OnEnter() {
  return OneFrameSequence([this] {
    SetVisible(true);
    if (btn_ScratchOut) btn_ScratchOut->GetObject().SetActive(false);
  });
}

engine::Sequence KS_MenuPanel::OnExit() {
  return OneFrameSequence([this] { SetVisible(false); });
}

void KS_MenuPanel::FlyToTarget(engine::Vec3 start, KS_FlyRewardType kind, int count) {
  KS_Manager* ks = KS_Manager::Instance;
  if (!ks || !ks->KS_Fly) return;
  engine::Ref<KS_MenuPanel> self = this;
  ks->KS_Fly->FlyToTarget(start, GetFlyTargetPosition(kind), count, kind,
                          [self](KS_FlyRewardType arrived) {
                            if (self) self->OnFlyRewardArrived(arrived);
                          });
}

engine::Vec3 KS_MenuPanel::GetFlyTargetPosition(KS_FlyRewardType kind) const {
  auto it = dic_flytarget_transform.find(kind);
  if (it == dic_flytarget_transform.end() || !it->second) return {0, 0, 0};
  return it->second->GetTransform().Position();
}

void KS_MenuPanel::OnFlyRewardArrived(KS_FlyRewardType /*kind*/) {
  ++flyArrivals;
}

// The menu bar's displays and guides; built with the bar's template.
void KS_MenuPanel::SetKSState(bool inside) {
  isInKS = inside;
}

void KS_MenuPanel::CheckGuid() {}

void KS_MenuPanel::ShowForceGuid() {}

void KS_MenuPanel::UpdateBottomButtonState(KS_GamePanelType /*kind*/) {}

void KS_MenuPanel::SetSpecialToken(KS_SpecialTokenType /*kind*/) {}

void KS_MenuPanel::UpdateSpecialTokenText() {}

void KS_MenuPanel::UpdateScratchTicketText() {}

void KS_MenuPanel::UpdateGoldText() {}

void KS_MenuPanel::UpdateCashText() {}

void KS_MenuPanel::UpdateWheelRP() {}

void KS_MenuPanel::UpdateSignRP() {}

void KS_MenuPanel::UpdateAllTexts() {}
