// The Kestrel layer's daily sign-in pop-up. Once a calendar day the player signs in and takes
// the next day of a seven-day table, multiplied after a rewarded video or plain; after the
// seventh sign-in every further one gives a scratch ticket (five with the video). Each sign-in
// advances the day counter by one whenever it happens; seven day cells show the week.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"
#include "game/kestrel/core/KS_UIBase.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class SpriteAtlas;
class Text;
}  // namespace engine

// One day cell: children 0 day label, 1 reward icon, 2 amount text, 3 claimed mark; its own
// image is its background.
class KS_PopPanel_Sign_Day : public engine::Component {
 public:
  engine::Ref<engine::Image> img_icon;
  engine::Ref<engine::Image> img_bg;
  engine::Ref<engine::Object> go_claimed;
  engine::Ref<engine::Text> text_amount;
  engine::Ref<engine::Text> text_day;

  void Awake() override;
  void SetDay(int day, bool claimed, engine::SpritePtr background, engine::SpritePtr icon,
              const std::string& amount);
};

class KS_PopPanel_Sign : public KS_UIBase {
 public:
  static constexpr int kDays = 7;
  static constexpr int kTicketAdMultiple = 5;

  // What a cell shows, worked out from the sign-in count, the stored state and whether today
  // is still open.
  enum class Background { Today, Today7, Yesterday, Tomorrow, Tomorrow7 };
  enum class Icon { Gold, Cash, FinalReward, ScratchTicket };
  struct DayView {
    Background background = Background::Tomorrow;
    Icon icon = Icon::Gold;
    bool claimed = false;
    std::string amount;
  };

  std::vector<engine::Ref<KS_PopPanel_Sign_Day>> list_alldays;  // the seven cells, in day order
  std::array<int, kDays> signRewardNums = {2000, 100, 2000, 2000, 100, 100, 100};
  std::array<bool, kDays> signRewardIsGold = {true, false, true, true, false, false, false};
  std::array<float, kDays> signAdMutiples = {3, 1.5f, 1.5f, 5, 1.5f, 1.5f, 5};
  engine::SpritePtr sprite_gold, sprite_cash, sprite_finalReward, sprite_today7, sprite_tomorrow7,
      sprite_scratchTicket, sprite_yesterday, sprite_today, sprite_tomorrow;
  const engine::SpriteAtlas* panelAtlas = nullptr;
  engine::Ref<engine::Button> btn_Sign, btn_Nothanks, btn_Close;
  engine::Ref<engine::CanvasGroup> cg_nothanks;
  engine::Ref<engine::Image> img_close;
  int clickAdTime = 0;  // sign-button taps since entering or the last video sign-in

  void OnInit() override;
  engine::Sequence OnEnter() override;
  engine::Sequence OnExit() override;
  void OnPause() override {}
  void OnResume() override {}

  void OnSignClick();
  void SignWithoutAd();
  void OnCloseClick();
  // The rewarded video's reward: signs today at the day's multiple.
  void SignWithMultiple();
  void FadeInNoThanks();

  // The seven cells for `signIns` sign-ins so far and the stored state.
  std::array<DayView, kDays> DayViews(int signIns, const std::string& state, bool canSign) const;

 private:
  void FillDays(bool canSign);
  // Signs today: the reward at multiple `m` (1 without the video), the state character.
  void SignToday(bool withVideo);
  void ShowCloseButtons(bool shown);
  engine::Routine SignNoThanksFadeRoutine();
  engine::SpritePtr SpriteOf(Background b) const;
  engine::SpritePtr SpriteOf(Icon i) const;
};
