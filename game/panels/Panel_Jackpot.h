// The classic jackpot: three reels of ten icons. The outcome is drawn (GameManager) before the
// reels move; they stop on three equal icons showing the prize, or on three never-equal icons
// for nothing. A win closes the panel and the reward panel pays the hand-off; after a loss each
// further spin needs a rewarded video and the close button fades in. Loaded once and kept; the
// reels, the fade and the looping "Spin" end with its exit.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"
#include "game/core/JackpotConfig.h"
#include "game/core/RewardType.h"
#include "game/panels/PanelBase.h"

namespace engine {
class Button;
class Image;
class SpriteAtlas;
class Text;
}  // namespace engine

class Panel_Jackpot : public PanelBase {
 public:
  static constexpr const char* kAtlas = "SpriteAtlas/JackpotPanel";
  static constexpr const char* kReelsRoutine = "SpinReels";
  static constexpr const char* kFadeRoutine = "FadeInCloseText";
  static constexpr int kIcons = kJackpotIcons;
  static constexpr float kLeftStopTime = 1.0f;  // real seconds after the start
  static constexpr float kMidStopTime = 1.4f;
  static constexpr float kRightStopTime = 1.8f;
  static constexpr float kLeadSpeed = 8000;  // units per real second
  static constexpr float kHiddenY = -486;

  // The board configuration checks its pools against the same table.
  static constexpr const std::array<int, kIcons>& iconAmounts = kJackpotIconAmounts;
  static constexpr const std::array<bool, kIcons>& iconIsGold = kJackpotIconIsGold;
  static constexpr engine::Vec3 iconSpacing{0, 248, 0};
  static constexpr engine::Vec3 winRowPos{0, 10, 0};

  // --- scene references (template) ---
  engine::Ref<engine::Button> btn_Spin;
  engine::Ref<engine::Image> spinImage;
  std::vector<engine::Ref<engine::Object>> left_Icons, mid_Icons, right_Icons;  // index 0 lowest
  engine::Ref<engine::Text> closeText;             // the close button's label (and hit area)
  const engine::SpriteAtlas* iconAtlas = nullptr;  // the template's, else the resource
  engine::SpritePtr spinSprite, adSpinSprite;

  // --- own state ---
  RewardType rewardKind = RewardType::Null;
  int leftStop = 0, midStop = 0, rightStop = 0;
  int leftLead = 0, midLead = 0, rightLead = 0;
  bool spinning = false;
  bool needsAd = false;      // the next spin needs a video
  bool continueFlow = true;  // on exit, continue the board's flow (false after a win)
  int adClicks = 0;

  void OnInit() override;
  void OnEnter() override;
  // Stops what still runs (reels, fade, "Spin"), then continues the board's flow unless won.
  void OnExit() override;
  // Ignored while the reels turn; otherwise an interstitial and the close.
  void OnCloseButtonClick() override;

  // The free spin, or a video for a paid one.
  void OnSpinClick();
  // Draws the outcome and starts the reels; does nothing while they turn (a reward that
  // arrives twice). An outcome with no icon is logged and paid as a win.
  void StartSpin();
  // Lead icons back to 0 and every icon to its resting place.
  void ResetReels();

  // The icon of `kind` (Gold or Cash) showing `amount`, or -1.
  static int IconFor(RewardType kind, int amount);
  // The atlas sprite name of icon i ("0A", "1", "3B", ...).
  static std::string IconSpriteName(int i, bool cashMode);

 private:
  struct Reel {
    std::vector<engine::Ref<engine::Object>>* icons;
    int* lead;
    int stop;
    float stopTime;
    bool stopped;
  };
  void StartReels();
  void FinishSpin(bool won);
  void SetSpinButtonDown(bool down);
  void SetCloseText(float alpha, bool tappable);
  static void StopReel(Reel& reel);
  static void LayOutReel(Reel& reel);
  engine::Routine SpinReelsRoutine();
  engine::Routine FadeInCloseTextRoutine();

  bool spinButtonDown_ = false;
};
