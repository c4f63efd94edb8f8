// The Kestrel layer's menu bar. Outside the layer, while the classic board screen is in front,
// it shows only the scratch-out shortcut; inside (the Kestrel state) it shows the top bar's
// back, gold, cash and special-token buttons and the bottom bar of game buttons. It keeps the
// counts and red dots current, owns the targets of the reward fly effect and pulses a target
// when an icon lands, runs the forced guides of the cash-out variant and the hand that points
// at the shortcut, and every frame lets the shortcut be used only once the board's new-player
// steps are done. Made once by the Kestrel UI manager and kept for the run; the pop queue
// pauses and resumes it, which changes nothing.
#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"
#include "game/kestrel/core/KS_Types.h"
#include "game/kestrel/core/KS_UIBase.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class SpriteAtlas;
class Text;
}  // namespace engine

class KS_MenuPanel : public KS_UIBase {
 public:
  // Routine names: the pulse and the hand are started and stopped by them.
  static constexpr const char* kPulseRoutine = "PulseFlyTarget";
  static constexpr const char* kHandRoutine = "MoveForceGuideHand";
  static constexpr const char* kGuideRoutine = "GuideRoutine";
  // Layout: a screen at least twice as tall as wide moves the top bar and the guide frame.
  static constexpr engine::Vec2 kTallTopBarPos{0, -87};
  static constexpr float kTallGuideBaseY = 600;
  static constexpr float kGuideBaseY = 513;
  // The pulse grows and shrinks the target at 3 per real second up to 1.3 times its size; a
  // frame of 0.4 s or longer (a stall) counts as 0.02 s.
  static constexpr float kPulseRate = 3;
  static constexpr float kPulsePeak = 1.3f;
  static constexpr float kStallFrame = 0.4f;
  static constexpr float kStallStep = 0.02f;
  static constexpr float kHandSpeed = 200;  // local units per real second

  // --- set by the template ---
  engine::Ref<engine::Button> btn_Back, btn_Gold, btn_Cash, btn_SpecialToken;
  engine::Ref<engine::Button> btn_Scratch, btn_Dice, btn_Slots, btn_Wheel;
  engine::Ref<engine::Button> btn_Signin;
  engine::Ref<engine::Button> btn_ScratchOut;        // shortcut into the scratch card, outside only
  engine::Ref<engine::CanvasGroup> scratchOutGroup;  // the shortcut's own group (the gate)
  engine::Ref<engine::Text> text_Gold, text_Cash;
  engine::Ref<engine::Text> text_ScratchTicketNum, text_ScratchOutTicketNum;
  engine::Ref<engine::Object> go_SpecialToken;
  engine::Ref<engine::Image> img_SpecialToken;
  engine::Ref<engine::Text> text_SpecialToken;
  engine::Ref<engine::Image> img_CashIcon;
  engine::Ref<engine::Object> rect_Top;        // the top bar
  engine::Ref<engine::Object> trans_guidMask;  // the guide's dark mask; its button takes a tap
  engine::Ref<engine::Object> trans_guidBase;  // the guide frame, a child of the mask
  engine::Ref<engine::Image> img_guidBG, img_guidIcon;
  engine::Ref<engine::Text> text_guidDes;
  engine::Ref<engine::Object> trans_forceGuidKS;  // the hand; its parent is go_forceGuid
  engine::Ref<engine::Object> go_wheelRP, go_signRP, go_scratchRP;
  engine::Ref<engine::Object> go_cashoutTips_cash, go_cashoutTips_special;
  engine::Ref<engine::Object> go_bottom;  // the bottom bar, inside only

  // --- own state ---
  // The game buttons' images, in the order of KS_GamePanelType, and their on and off looks.
  std::array<engine::Ref<engine::Image>, 4> gameButtonImages;
  std::array<engine::SpritePtr, 4> gameOnSprites, gameOffSprites;
  engine::SpritePtr scratchTokenSprite, slotsTokenSprite, diceTokenSprite;
  const engine::SpriteAtlas* menuAtlas = nullptr;
  int scratchClicks = 0, wheelClicks = 0, slotsClicks = 0;
  bool isCashOutVariant = false;  // read once, when loading ends
  // Where each fly kind's icons land; a kind without an entry flies to the zero position.
  std::map<KS_FlyRewardType, engine::Ref<engine::Object>> dic_flytarget_transform;
  int flyArrivals = 0;  // icons that have reached the bar this run
  float guideBaseY = kGuideBaseY;
  bool guideTapped = false;
  bool guideAcceptsTap = false;
  bool isInKS = false;  // the player is inside the Kestrel layer
  float handMinX = 83, handMaxX = 277, handY = 0;
  engine::Ref<engine::Object> go_forceGuid;  // the hand's parent
  engine::Ref<engine::Object> pulseTarget;   // the target of the running pulse, if any

  void OnInit() override;
  void Update() override;

  // Set-up once loading has ended: the variant, the cash icon, the hints, the shortcut.
  void Init();

  // Shown at once, outside the Kestrel state; the shortcut stays hidden until Init.
  engine::Sequence OnEnter() override;
  engine::Sequence OnExit() override;
  void OnPause() override {}
  void OnResume() override {}

  // The layout rule for a screen of this size: places the top bar and the guide frame.
  void ApplyLayout(int screenWidth, int screenHeight);

  // Enters (true) or leaves the Kestrel state: which top-bar buttons show, the layer's
  // background, the texts.
  void SetKSState(bool inside);
  // Shows the pending forced guide, if any (cash-out variant only).
  void CheckGuid();
  // Shows the hand that points at the scratch-out shortcut, while the shortcut is active; a
  // hand already moving starts over.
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
  // One icon of the kind has arrived: the fruits and wheel tickets refresh their own texts,
  // every other kind pulses its target.
  void OnFlyRewardArrived(KS_FlyRewardType kind);
  // Refreshes the display the kind's icons land on.
  void RefreshFlyTarget(KS_FlyRewardType kind);

  // --- button handlers ---
  void OnScratchOutButtonClick();
  void OnScratchButtonClick();
  void OnDiceButtonClick();
  void OnSlotsButtonClick();
  void OnWheelButtonClick();
  void OnSigninButtonClick();
  void OnBackButtonClick();
  void OnGoldButtonClick();
  void OnCashButtonClick();
  void OnSpecialTokenButtonClick();
  void OnGuideMaskClick();

  // Whether the scratch-out shortcut may be used now, from the board's two new-player entries
  // ("is_show_guide", "is_new_game"; empty when absent) and the player's roll count.
  static bool ScratchOutOpen(const std::string& showGuide, const std::string& newGame, int rolls);

 private:
  // One step of a guide: a real second in which taps do not count, then a wait for a tap.
  engine::Routine GuideStep();
  engine::Routine DiceGuideRoutine();
  engine::Routine SingleGuideRoutine();
  engine::Routine FlyTargetPulseRoutine(KS_FlyRewardType kind);
  engine::Routine ForceGuideHandRoutine();
  // Dresses the guide frame: scale sign, icon, background, text.
  void DressGuide(float flip, const char* icon, const char* background, const char* text);
  void FinishGuide();
  // The top-bar taps: counts a guide tap, then opens the shop when nothing is in the way.
  void OnTopBarButtonClick();
  // The sound, then whether the menu may act (no game is busy).
  static bool ClickAllowed();
  // Stops the running pulse, putting its target back to its own size.
  void StopPulse();
  engine::SpritePtr MenuSprite(const std::string& name) const;
  float RealFrameTime() const;
};
