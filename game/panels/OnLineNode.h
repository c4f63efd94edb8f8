// The online-time node on the board screen: up to five rewards a day for time spent in the
// game. It counts down the wait for the next reward, then shakes and glows; a tap draws a
// reward from the Kestrel slot machine's table and opens the matching Kestrel reward pop-up,
// for some kinds after switching the Kestrel layer to its slot machine or scratch card. The
// waits come from the Kestrel configuration; the board screen's daily reset sets the day's
// index and stored wait to zero.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"
#include "game/kestrel/core/KS_Types.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class OnLineNode : public engine::Component {
 public:
  static constexpr int kRewardsPerDay = 5;
  static constexpr int kSlotsBase = 1000;              // the bet base the reward draw is made for
  static constexpr float kLightDegreesPerSecond = 10;  // game time
  static constexpr const char* kCountdownRoutine = "TimeClock";
  static constexpr const char* kNotReadyToast = "Time is not up, please wait patiently！";

  // --- scene references (template) ---
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Button> btn_red;   // ready
  engine::Ref<engine::Button> btn_red1;  // waiting
  engine::Ref<engine::Object> trans_bgLight;

  // --- own state ---
  int remainingSeconds = 0;
  int rewardIndex = 0;  // the next reward of the day; at 5 the day's rewards are used up
  KS_SlotsRewardType rewardKind = KS_SlotsRewardType::Null;
  int rewardAmount = 0;
  int clickOnlineNum = 0;
  bool started = false;       // the first activation's work has run
  bool lightTurning = false;  // the light rotation has begun

  void Awake() override;
  void Start() override;
  // Back on screen (the board hides the node outside cash mode): the countdown goes on.
  void OnEnable() override;
  void Update() override;

  void OnOpenRedClick();
  // Starts the ready shake on the ready button.
  void OnAnimCallback();

  // "HH:MM:SS", each field at least two digits.
  static std::string TimeText(int seconds);
  // Pays a drawn reward through the Kestrel pop-ups, switching games where the kind asks.
  void Grant(KS_SlotsRewardType kind, int amount);

 private:
  void BeginCountdown();
  engine::Routine TimeClock();
  void ShowReady();
  // The waiting button without the glow.
  void ShowWaiting();
  // Switches the Kestrel layer to a game, its menu button and its token.
  static void SwitchTo(KS_GamePanelType kind, KS_SpecialTokenType token);
};
