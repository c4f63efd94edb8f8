/*
 * Relays presses, drags and releases on the layer to the scratch panel that Awake finds among the
 * parents, as StartBrush, SetBrushPos and EndBrush with z 0. Without such a panel the events are
 * dropped.
 */
#include "game/kestrel/games/KS_GamePanel_Scratch_Mask.h"

#include "game/kestrel/games/KS_GamePanel_Scratch.h"

namespace {

engine::Vec3 At(const engine::PointerEvent& e) {
  return {e.position.x, e.position.y, 0};
}

}  // namespace

void KS_GamePanel_Scratch_Mask::Awake() {
  ownerPanel = GetComponentInParent<KS_GamePanel_Scratch>();
}

void KS_GamePanel_Scratch_Mask::OnPointerDown(const engine::PointerEvent& e) {
  if (ownerPanel) ownerPanel->StartBrush(At(e));
}

void KS_GamePanel_Scratch_Mask::OnDrag(const engine::PointerEvent& e) {
  if (ownerPanel) ownerPanel->SetBrushPos(At(e));
}

void KS_GamePanel_Scratch_Mask::OnPointerUp(const engine::PointerEvent& e) {
  if (ownerPanel) ownerPanel->EndBrush(At(e));
}
