// The Kestrel layer's menu bar. This part holds what the rest of the game touches: the Kestrel
// state flag, the scratch-out shortcut that the classic panel stack hides while a panel is open
// over the board screen, and the targets of the reward fly effect. Made once by the Kestrel UI
// manager and kept for the run; the pop queue pauses and resumes it, which changes nothing.
#pragma once

#include <map>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "game/kestrel/core/KS_Types.h"
#include "game/kestrel/core/KS_UIBase.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

class KS_MenuPanel : public KS_UIBase {
 public:
  bool isInKS = false;                         // the player is inside the Kestrel layer
  engine::Ref<engine::Button> btn_ScratchOut;  // shortcut into the scratch card, outside only
  // Where each fly kind's icons land; a kind without an entry flies to the zero position.
  std::map<KS_FlyRewardType, engine::Ref<engine::Object>> dic_flytarget_transform;
  int flyArrivals = 0;  // icons that have reached the bar this run

  // Set-up once loading has ended: shows the scratch-out shortcut.
  void Init();

  // Shown at once; the shortcut stays hidden until Init.
  engine::Sequence OnEnter() override;
  engine::Sequence OnExit() override;
  void OnPause() override {}
  void OnResume() override {}

  // Enters (true) or leaves the Kestrel state: which top-bar buttons show, the layer's
  // background, the texts.
  void SetKSState(bool inside);
  // Shows the pending forced guide, if any (cash-out variant only).
  void CheckGuid();
  // Shows the hand that points at the scratch-out shortcut, while the shortcut is active.
  void ShowForceGuid();
  // The chosen game's button shows its selected sprite, the other three their unselected ones.
  void UpdateBottomButtonState(KS_GamePanelType kind);
  // The special-token display for a game's token.
  void SetSpecialToken(KS_SpecialTokenType kind);
  void UpdateSpecialTokenText();
  void UpdateScratchTicketText();
  void UpdateGoldText();
  void UpdateCashText();
  void UpdateWheelRP();
  void UpdateSignRP();
  void UpdateAllTexts();

  // Runs the reward fly effect from `start` to the kind's target.
  void FlyToTarget(engine::Vec3 start, KS_FlyRewardType kind, int count);
  // The kind's target in world space; the zero vector when it has none.
  engine::Vec3 GetFlyTargetPosition(KS_FlyRewardType kind) const;
  // One icon of the kind has arrived.
  void OnFlyRewardArrived(KS_FlyRewardType kind);
};
