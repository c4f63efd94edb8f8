// The gift box: a reward of gold or cash already drawn into KS_Manager's request, shown closed.
// A rewarded video opens it into a free claim pop-up (one of the day's gifts used up); an
// interstitial gives it up, after which the next step of a closed claim runs.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"
#include "engine/tween/Sequence.h"
#include "game/kestrel/core/KS_Types.h"
#include "game/kestrel/core/KS_UIBase.h"
#include "game/kestrel/pops/KS_ClaimFlow.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class KS_PopPanel_Gift : public KS_UIBase {
 public:
  // Set by the template.
  engine::Ref<engine::Text> text_remaining;
  engine::Ref<engine::Text> text_button;
  engine::Ref<engine::Button> btn_open;
  engine::Ref<engine::Button> btn_giveup;
  engine::Ref<engine::Object> trans_light;  // turns behind the box
  engine::Ref<engine::Object> go_adIcon;

  engine::Ref<engine::Image> img_giveup;  // the give-up button's image, cached at set-up
  bool isGiveup = false;
  int clickAdTime = 0;  // open taps of the whole run; never cleared
  // The content this showing offers, taken from the reward request as the box opens: the
  // request is shared, and another reward may be asked for while the video plays.
  KS_RewardType rewardType = KS_RewardType::Gold;
  int rewardNum = 0;

  static constexpr const char* kFadeRoutine = "FadeInNoThanks";
  static constexpr const char* kLightRoutine = "RotateLight";
  // Degrees a real second, clockwise.
  static constexpr float kLightDegreesPerSecond = 4;

  void OnInit() override;
  engine::Sequence OnEnter() override;
  void OnPause() override {}
  void OnResume() override {}
  engine::Sequence OnExit() override;

  void OnOpenGiftClick();
  void OnGiveUpClick();
  // The video was watched: the box closes and its content is offered for free.
  void OpenGift();
  // The give-up's interstitial has ended: the box closes as given up.
  void CloseAsGivenUp();

  const KS_ClaimShowing& Showing() const { return showing_; }

 private:
  engine::Routine RotateLight();

  KS_ClaimShowing showing_;
};
