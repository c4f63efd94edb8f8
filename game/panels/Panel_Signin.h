// The classic seven-day sign-in: seven day cells and a multiplier wheel. Today's reward is taken
// once per calendar day, by a rewarded video (the wheel stops on the day's fixed multiple) or
// plainly through no-thanks; either way the reward panel pays it and the day counts as signed.
// Loaded once by PanelManager and kept; its wheel, shake and looping sound end with its exit.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"
#include "game/panels/PanelBase.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class DailyReward;

class Panel_Signin : public PanelBase {
 public:
  static constexpr const char* kRewardAtlas = "SpriteAtlas/RewardPanel";
  static constexpr const char* kSigninAtlas = "SpriteAtlas/SigninPanel";
  static constexpr const char* kWheelRoutine = "SpinWheel";
  static constexpr const char* kShakeRoutine = "ShakeIcon";
  static constexpr int kDays = 7;

  // The day table (day = index + 1) and the wheel's slots.
  static constexpr std::array<int, kDays> dayAmounts{2000, 100, 2000, 2000, 100, 100, 100};
  static constexpr std::array<bool, kDays> dayIsGold{true, false, true, true, false, false, false};
  static constexpr std::array<float, kDays> dayMultipliers{3, 1.5f, 1.5f, 5, 1.5f, 1.5f, 5};
  static constexpr std::array<float, 5> multiplierSlots{1, 1.5f, 2, 3, 5};
  static constexpr std::array<float, 5> handlePositions{-467, -235, -1, 233, 465};

  // --- scene references (template) ---
  std::vector<engine::Ref<DailyReward>> dailyRewards;  // the seven cells, in day order
  engine::Ref<engine::Object> handle;                  // the wheel pointer
  engine::Ref<engine::Button> btn_get;                 // video claim
  engine::Ref<engine::Button> btn_nothanks;
  engine::Ref<engine::Image> img_Light;
  engine::Ref<engine::Image> img_midMutiple;
  engine::Ref<engine::Text> mutipleNum;

  // --- own state ---
  bool canSignToday = false;
  bool spinning = false;  // the wheel turns; the buttons are ignored
  int videoClicks = 0;
  int signInVideoUses = 0;

  engine::SpritePtr lightA, lightB, mutipleUnknown, mutiple2;
  engine::SpritePtr hasgetbg, ungetbg, todaybg;
  engine::SpritePtr goldGetIcon, goldUngetIcon, cashGetIcon, cashUngetIcon;

  void OnInit() override;
  void OnEnter() override;
  void OnExit() override;
  // Closes without a reward and without signing; ignored while the wheel turns.
  void OnCloseButtonClick() override;

  // Asks for the sign-in video when today can be signed and the wheel is still.
  void OnGetClick();
  // The video paid: starts the wheel. A second call (wheel turning, or today no longer
  // signable) does nothing.
  void OnSigninVideoRewarded();
  // Closes; when today can be signed, hands the plain reward to the reward panel and signs.
  void OnNoThanksClick();

  // True when the record allows a claim today and the next day lies in 0..6 (the panel's table
  // has no eighth day; anything else means "cannot sign today").
  bool CanSignToday() const;
  // The slot whose value equals `multiple` exactly; 0 when none does.
  static int SlotOf(float multiple);
  // Shortest decimal text of a float ("6000", "1.5").
  static std::string ShortestText(float value);

 private:
  void FillCells();
  void HandOver(int day, float multiple);
  void PutHandle(int slot);
  engine::Routine WheelRoutine();
  engine::Routine ShakeRoutine(engine::Ref<engine::Object> icon);
};
