// The Kestrel lucky wheel, the layer's game panel of kind WheelPanel: twelve segments of 30
// degrees, each a reward kind and an amount from the configuration. A spin costs a wheel ticket;
// the winning segment is drawn before the wheel turns, the wheel stops on it with an overshoot
// and a settle, the pointer blinks and the segment's claim pop-up opens (after an interstitial
// on every second spin). Every third spin locks the wheel for an hour, which a rewarded video
// lifts; with no ticket left the spin button hides and the overlay counts down to midnight.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"
#include "engine/time/DateTime.h"
#include "game/kestrel/core/KS_Types.h"
#include "game/kestrel/core/KS_UIBase.h"

namespace engine {
class Button;
class Image;
class Text;
class World;
}  // namespace engine

class KS_PopPanel_Wheel : public KS_UIBase {
 public:
  static constexpr int kSegmentCount = 12;
  static constexpr float kSegmentDegrees = 30;
  static constexpr int kAtlasKind = 3;
  static constexpr const char* kSpritePrefix = "KS_Sprite_Wheel_";
  static constexpr int kLockSeconds = 3600;
  static constexpr float kTurnSpeed = 800;    // degrees per real second while spinning
  static constexpr float kSettleSpeed = 300;  // degrees per real second when the settle starts
  static constexpr double kSpinSeconds = 0.6;
  static constexpr double kBlinkSeconds = 0.3;
  static constexpr float kCaptionY = 8.2782f;
  static constexpr float kLockedCaptionX = 55;

  // What the lock rule decides from the stored values at one moment.
  struct LockState {
    bool noTicket = false;  // no ticket left: the button hides, the overlay counts to midnight
    bool locked = false;    // a lock is running (only meaningful with a ticket)
    bool newLock = false;   // this spin total starts a new lock: store it with the date now
    int countdown = 0;      // seconds the countdown starts at; 0: no countdown
  };

  // --- scene references (template) ---
  std::vector<engine::Ref<engine::Image>> img_AllIcons;  // segment icons, in segment order
  std::vector<engine::Ref<engine::Text>> text_AllTexts;  // segment amounts, same order
  std::map<KS_WheelRewardType, engine::SpritePtr> segmentSprites;
  engine::Ref<engine::Object> rect_wheel;  // its local z rotation picks the segment
  engine::Ref<engine::Object> go_lock;     // lock overlay, holding text_locktime
  engine::Ref<engine::Object> go_adicon;   // video mark on the spin button while locked
  engine::Ref<engine::Image> img_midhandle;
  engine::Ref<engine::Text> text_locktime;
  engine::Ref<engine::Text> text_wheelticket;
  engine::Ref<engine::Text> text_speedup;
  engine::Ref<engine::Object> speedupTextRect;
  engine::Ref<engine::Button> btn_Speedup;

  // --- own state ---
  std::vector<KS_WheelRewardType> segmentKinds;
  std::vector<int> segmentAmounts;
  int wheelTaskCount = 0;  // today's wheel plays for the task (the player record's)
  int wheelUseCount = 0;   // wheel plays for analytics (the player record's)
  bool spinning = false;
  int pickedIndex = -1;  // the segment drawn for the current spin
  int adClicks = 0;      // unlock-video requests since the last unlock
  bool isLocked = false;

  void OnInit() override;
  engine::Sequence OnEnter() override;
  engine::Sequence OnExit() override;
  void OnPause() override {}
  void OnResume() override {}
  // Back from the background, where no countdown ran: the wheel on screen reads its lock, or
  // the wait for tomorrow's tickets, again from the clock.
  void OnApplicationPause(bool paused) override;

  void OnSpinClick();
  // "Ticket x" + tickets; a ticket that arrives while the button is hidden for want of one
  // brings the button back.
  void UpdateWheelTicketShow();
  // The unlock video's reward; ignored while the wheel turns.
  void UnlockByAd();

  // The segment's claim pop-up (or gift), then the lock check; the spin is over.
  void GrantWheelReward();
  void CheckWheelLock();

  // The decimal text, with a "," before the last three digits from 1000 to 999999.
  static std::string FormatThousands(int n);
  // The wheel angle (0 to 360) at which segment `index` stands under the pointer.
  static float StopAngle(int index);
  // "Unlock after HH:MM:SS".
  static std::string CountdownText(int seconds);
  // The lock rule over the stored tickets, spin total, lock index and lock date at `now`. A
  // countdown that is still due never starts below one second, so its end finds the lock over
  // (or the new day) instead of starting again at once; a lock never runs past its hour, even
  // when the stored date lies ahead of the clock.
  static LockState ReadLock(engine::World& w, engine::DateTime now);

 private:
  // Shows the overlay, video mark and caption of the current lock.
  void ShowLock();
  void RestartCountdown(int seconds);
  engine::Routine WheelSpinRoutine();
  engine::Routine WheelUnlockCountdownRoutine(int seconds);
  void SetWheelAngle(float degrees);
  float WheelAngle() const;
  void TurnWheel(float degrees);
  void SetHandleVisible(bool shown);
};
