// The game's only way to the ads service: rewarded videos (with a wait of up to six seconds
// when none is ready) and interstitials kept an interval apart in real time since launch. It
// hands a video's reward to the caller only when the video closes after the reward event, and
// counts every shown ad for the daily watch-video task. One per run, on the "Ads" object with
// ShowRewardedAds and ShowIntersitalAds; reached through _instance while it lives.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/task/Scheduler.h"

namespace engine {
class Text;
class World;
}  // namespace engine

class WaitForVideoRoutine;

class Ads : public engine::Component {
 public:
  static Ads* _instance;  // set in Awake, cleared in OnDestroy
  static constexpr const char* kNoVideoText = "No Video is ready , please try again later.";
  static constexpr const char* kWaitRoutine = "WaitForVideo";

  std::string adDes;                         // description of the latest request
  float lastInterstitialTime = 0;            // real seconds since launch of the last attempt
  engine::Ref<engine::Object> notice;        // the "Loading." notice; its first label counts
  std::function<void()> onRewarded;          // reward action of the latest rewarded request
  bool isRewarded = false;                   // the reward event came for the video showing
  std::function<void()> onInterstitialDone;  // action of the latest interstitial, may be empty

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // Sends a rewarded video now (true) or starts the wait for one (false). `callback` runs only
  // when a video closes after its reward event. A running wait is stopped first.
  [[nodiscard]] bool ShowRewardVideo(std::function<void()> callback, int clickAdTime,
                                     const std::string& des, const std::string& placement);
  // Shows an interstitial when the interval has passed and one is ready; otherwise runs the
  // callback at once. A shown one runs it when it closes or fails to show. Empty: nothing runs.
  void ShowInterstialAd(std::function<void()> callback, const std::string& des,
                        const std::string& placement);
  // The reward event arrived for the video on screen.
  void GetReward();
  // The video closed: pays the stored reward when the reward event came first.
  void InvokeGetRewardMethod();
  // The interstitial closed or failed: runs its stored action once and forgets it.
  void InvokePopAd();
  // A new wait; ShowRewardVideo starts it with isRewardedAd true.
  WaitForVideoRoutine WaitForVideo(bool isRewardedAd, int clickAdTime);
  // The "no video" toast for 1 second (for a scene button; no code calls it).
  void ShowNoAdNotice();

  // Sends a rewarded video to the service; the reward flag is cleared first, so a reward event
  // left over from an earlier video never pays for this one. Empty placement: the default.
  void SendRewardedVideo(const std::string& placementName);
  // True while a video wait runs.
  bool IsWaiting() const { return IsRoutineRunning(kWaitRoutine); }
  // The notice's text label, or null.
  engine::Text* NoticeLabel() const;
  // Builds the "Ads" object (the three components) and the loading notice's canvas; when a
  // front already exists, returns its object instead.
  static engine::Object* BuildObject(engine::World& world);

 private:
  void StopWait();
};
