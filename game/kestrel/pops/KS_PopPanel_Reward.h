// The most-reward pop-up: every Kestrel reward but cash that the player takes by hand. It
// copies the reward request from KS_Manager when it is entered and offers it in one of five
// modes: by video (a revealed random multiple for gold, the plain amount, or the amount twice),
// with a ladder of free first wins for fruits, gift cards and lucky sevens, or for free. The
// reward is paid through the manager's adders with the fly effect towards the menu bar.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"
#include "engine/tween/Sequence.h"
#include "game/kestrel/core/KS_Types.h"
#include "game/kestrel/core/KS_UIBase.h"
#include "game/kestrel/pops/KS_ClaimFlow.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class KS_PopPanel_Reward : public KS_UIBase {
 public:
  // Set by the template.
  engine::Ref<engine::Image> img_rewardIcon;  // where the fly effect starts
  engine::Ref<engine::Text> text_rewardNum;
  engine::Ref<engine::Text> text_buttonText;
  engine::Ref<engine::Text> text_claim;
  engine::Ref<engine::Text> text_claimUnderline;
  engine::Ref<engine::Text> text_title;
  engine::Ref<engine::Button> btn_;       // the main button
  engine::Ref<engine::Button> btn_claim;  // the secondary button, inside the no-thanks group
  engine::Ref<engine::Object> go_adIcon;  // the video mark on the main button
  engine::Ref<engine::CanvasGroup> cg_nothanks;

  engine::Ref<engine::Object> trans_btn;  // the main button's object, cached at set-up
  engine::Vec2 freeButtonPos{0, -682.9f};
  engine::Vec2 adButtonPos{0, -682.9f};

  // The request as copied when entered.
  KS_RewardType rewardType = KS_RewardType::Gold;
  KS_RewardPanelType rewardPanelType = KS_RewardPanelType::AdClaim;
  int rewardNum = 1;
  float rewardMutiple = 1;

  int clickAdTime = 0;  // video taps since the last grant or close
  bool isClaimed = false;
  bool needShowNothanks = false;
  bool needAd = false;

  static constexpr const char* kFadeRoutine = "FadeInNoThanks";

  void OnInit() override;
  engine::Sequence OnEnter() override;
  void OnPause() override {}
  void OnResume() override {}
  engine::Sequence OnExit() override;

  void OnClaimClick();
  void OnNoThanksClick();
  // Pays rewardNum x rewardMutiple of the kind once per showing and asks for the close.
  void GrantReward();
  // After the gold video of the random mode: shows the amount times the multiple for a free tap.
  void RevealRandomMultiple();
  // The decline's interstitial has ended: the plain amount, decided by the closing.
  void CloseWithBaseMultiple();

  // The first-wins ladder's layout for `times` earlier wins of the kind: 3 free, 2 free, 2 by
  // video, then the request's amount by video.
  void SetClaimButtonByTimes(int times);

  // The showing the callbacks are tied to.
  const KS_ClaimShowing& Showing() const { return showing_; }

 private:
  void LayOutMode();
  void ApplyFirstWinsLadder();
  void SetAmountText(int amount);
  void SetMainButton(bool ad, const char* label);
  void SetNoThanksShown(bool shown);
  void StartFadeInNoThanks();
  engine::Routine FadeInNoThanks();
  std::string KindName() const;
  std::string ModeName() const;

  KS_ClaimShowing showing_;
};
