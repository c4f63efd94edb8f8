// The Kestrel slot machine: three reels over a strip of eight symbols. A spin costs the bet in
// gold (the bet multiple x 1000); with less gold than the smallest bet the spin button asks
// for a rewarded video instead. The result is drawn before the reels move; the reels only show
// it, and its claim pop-up opens once they have stopped. Every fifth spin locks the machine
// for an hour, shown by a countdown, and a rewarded video lifts the lock at once.
#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"
#include "game/kestrel/core/KS_Lock.h"
#include "game/kestrel/core/KS_Types.h"
#include "game/kestrel/core/KS_UIBase.h"

namespace engine {
class Button;
class Image;
class Object;
class SpriteAtlas;
class Text;
}  // namespace engine

class KS_Slots_ButtonAnimation;

class KS_GamePanel_Slots : public KS_UIBase {
 public:
  static constexpr int kBetBase = 1000;      // gold per bet multiple
  static constexpr int kLockEvery = 5;       // spins between locks
  static constexpr int kLockSeconds = 3600;  // how long a lock lasts
  static constexpr const char* kLockTextPrefix = KS_LockTextPrefix;

  // Set in the template.
  engine::Ref<engine::Button> btn_Spin;
  engine::Ref<engine::Button> btn_addMutiple;
  engine::Ref<engine::Image> img_L, img_M, img_R;
  engine::Ref<engine::Image> img_Light;
  engine::Ref<engine::Image> img_ButtonText;  // spin, ad spin or unlock caption
  engine::Ref<engine::Text> text_FruitNum;
  engine::Ref<engine::Object> go_lock;  // the lock overlay, holding text_Locktime
  engine::Ref<engine::Object> trans_spin;
  engine::Ref<KS_Slots_ButtonAnimation> _ButtonAnimation;
  // From the atlas.
  engine::SpritePtr lightSpriteA, lightSpriteB, spinSprite, adSpinSprite, speedupSprite;
  const engine::SpriteAtlas* slotsAtlas = nullptr;
  engine::Ref<engine::Text> text_SpinGoldNum;
  engine::Ref<engine::Text> text_X10;
  engine::Ref<engine::Text> text_Locktime;

  // Each symbol's texture y offset on the strip, in strip order.
  static const std::map<KS_SlotsRewardType, float> symbolOffsets;
  static const std::array<KS_SlotsRewardType, 8> symbolOrder;

  float reelOffsetX = 0;
  int adClicks = 0;  // video requests since the last reward or entry
  static constexpr std::array<int, 6> betLevels{1, 5, 10, 20, 50, 100};
  int betIndex = 0;
  bool spinning = false;
  int rewardAmount = 0;
  KS_SlotsRewardType resultKind = KS_SlotsRewardType::Null;
  bool adSpinMode = false;  // less gold than the smallest bet: spins by video
  bool isLocked = false;
  // The targets the last spin stopped on, left to right.
  std::array<float, 3> reelTargets{};

  void OnInit() override;
  engine::Sequence OnEnter() override;
  engine::Sequence OnExit() override;
  void OnPause() override {}
  void OnResume() override {}
  // Back from the background, where no countdown ran: the machine on screen reads its lock
  // again from the stored start.
  void OnApplicationPause(bool paused) override;

  void OnSpinClick();
  void OnAddMultipleClick();
  // The caption and the bet for `gold`; nothing while locked.
  void UpdateSpinButtonState(int gold);
  void UpdateFruitNumText();
  // Rewarded-video results.
  void SpinByAd();
  void UnlockByAd();

  // Locks after every fifth spin, keeps a running lock or lifts an expired one.
  void CheckSpinLock();
  void PressSpinButton();
  void ReleaseSpinButton();
  // The countdown text for `seconds` left: "Unlock after HH:MM:SS".
  static std::string LockText(int seconds);
  // The bet base in gold: the current multiple x 1000.
  int BetBase() const { return betLevels[static_cast<std::size_t>(betIndex)] * kBetBase; }

 private:
  void ShowAllReels(float y);
  // The three targets for the drawn result.
  std::array<float, 3> ChooseTargets();
  void ShowResult();
  void StartSpin();
  void SetCaption(const engine::SpritePtr& sprite);
  // The bet multiple's caption, "x" + the current multiple.
  void ShowBet();
  void CountdownUnlock(int seconds);
  engine::Routine SlotsSpinRoutine();
  engine::Routine SlotsLightsRoutine();
  engine::Routine SlotsUnlockCountdownRoutine(int seconds);
};
