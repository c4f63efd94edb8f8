// The cash claim pop-up: a cash reward in cents, shown in dollars, taken by video (with the
// request's multiple, or the plain amount), for free, or given up. Each claim uses up one of
// the day's cash rewards. In the cash-out variant the amount carries "$", the icon is the
// variant's and the redeem note shows.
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

class KS_PopPanel_CashReward : public KS_UIBase {
 public:
  // Set by the template.
  engine::Ref<engine::Image> img_cashIcon;  // where the fly effect starts
  engine::Ref<engine::Text> text_rewardnum;
  engine::Ref<engine::Text> text_get;
  engine::Ref<engine::Text> text_reaminTime;
  engine::Ref<engine::Object> trans_light;  // pulses behind the icon
  engine::Ref<engine::Object> go_adicon;
  engine::Ref<engine::Object> go_redeem;  // the cash-out variant's redeem note
  engine::Ref<engine::Button> btn_get;
  engine::Ref<engine::Button> btn_giveup;

  engine::Ref<engine::Image> img_giveup;  // the give-up button's image, cached at set-up
  bool isPackB = false;                   // the cash-out variant, read at set-up

  // The request as copied when entered.
  KS_RewardType rewardType = KS_RewardType::Cash;
  KS_RewardPanelType rewardPanelType = KS_RewardPanelType::AdClaim;
  int rewardNum = 1;  // cents
  float rewardMutiple = 1;

  int clickAdTime = 0;  // video taps since the last grant or close

  static constexpr const char* kFadeRoutine = "FadeInNoThanks";
  static constexpr const char* kLightRoutine = "PulseLight";
  static constexpr const char* kIconA = "KS_Sprite_CashReward_CashIconA";
  static constexpr const char* kIconB = "KS_Sprite_CashReward_CashIconB";
  static constexpr int kAtlasKind = 12;

  void OnInit() override;
  engine::Sequence OnEnter() override;
  void OnPause() override {}
  void OnResume() override {}
  engine::Sequence OnExit() override;

  void OnGetClick();
  void OnGiveUpClick();
  // Pays rewardNum x rewardMutiple cents once per showing, uses up one of the day's cash
  // rewards and asks for the close.
  void GrantCashReward();

  const KS_ClaimShowing& Showing() const { return showing_; }

 private:
  engine::Routine PulseLight();

  KS_ClaimShowing showing_;
};
