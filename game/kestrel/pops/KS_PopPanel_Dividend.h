// The dice-dividend pop-up: today's rolls towards 41 on a slider that climbs two a frame, all
// rolls towards 575, today's dividend pool, a rule panel, and past 575 rolls a video that always
// ends on the failure panel (nothing is ever paid here).
#pragma once

#include "engine/scene/Ref.h"
#include "game/kestrel/core/KS_UIBase.h"

namespace engine {
class Button;
class Object;
class Slider;
class Text;
}  // namespace engine

class KS_PopPanel_Dividend : public KS_UIBase {
 public:
  static constexpr int kDailyTarget = 41;
  static constexpr int kTotalTarget = 575;

  engine::Ref<engine::Button> btn_close, btn_rule, btn_ruleClose, btn_get, btn_failClose,
      btn_failTry, btn_video;
  engine::Ref<engine::Object> RulePanel, failedPanel, totalImg;
  engine::Ref<engine::Text> sameDiceNum, totalDiceNum, cashText;
  engine::Ref<engine::Slider> scaleSlider;

  int rvClickCount = 0;  // finished videos this run
  float dividendTarget = 0;
  float dividendShown = 0;
  float dividendStep = 2;

  void OnInit() override;
  void Update() override { AnimateDividendSlider(); }

  engine::Sequence OnEnter() override;
  engine::Sequence OnExit() override;
  void OnPause() override {}
  void OnResume() override {}

  void RefreshDividend();
  void AnimateDividendSlider();

  void OnCloseClick();
  void OnRuleClick();
  void OnRuleCloseClick();
  void OnGetClick();
  void OnVideoClick();
  void OnFailCloseClick();
  void OnDividendVideoRewarded();
};
