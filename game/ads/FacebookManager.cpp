/*
 * Starts the social service, forwards app events to it and stops game time while it hides the
 * game. Start calls Init, which either activates the app at once or hands the service two
 * callbacks; the rest of the start then happens in OnInitComplete. The hide callback keeps its
 * state in hidden_ and scaleBeforeHide_, so hides and shows may repeat without losing the time
 * scale.
 */
#include "game/ads/FacebookManager.h"

#include <memory>

#include "engine/app/Settings.h"
#include "engine/scene/InstanceSlot.h"
#include "engine/scene/World.h"
#include "sdk/analytics/SocialService.h"

FacebookManager* FacebookManager::Instance = nullptr;

void FacebookManager::Awake() {
  engine::TakeInstance(Instance, this, "FacebookManager");
}

void FacebookManager::OnDestroy() {
  engine::ReleaseInstance(Instance, this);
}

void FacebookManager::Start() {
  Init();
}

void FacebookManager::Init() {
  engine::World& world = GetWorld();
  world.GetLog().Info("FacebookManager =========== social service start");
  sdk::SocialService& social = world.Get<sdk::SocialService>();
  // A service that is already running needs no application id, so this comes before the setting is
  // read. kActivateEvent is not sent on this path.
  if (social.IsInitialized()) {
    social.ActivateApp();
    return;
  }
  const std::string appId = world.Get<engine::Settings>().GetString(kAppIdSetting, "");
  if (appId.empty()) {
    world.GetLog().Warning(std::string("FacebookManager: ") + kAppIdSetting +
                           " is not set; the social service is not started.");
    return;
  }
  // The service keeps both callbacks beyond this component's life; they check it is still here.
  std::weak_ptr<const void> alive = LifeToken();
  social.Init(
      appId,
      [this, alive] {
        if (!alive.expired()) OnInitComplete();
      },
      [this, alive](bool shown) {
        if (!alive.expired()) OnHideGame(shown);
      });
}

void FacebookManager::OnInitComplete() {
  engine::World& world = GetWorld();
  sdk::SocialService& social = world.Get<sdk::SocialService>();
  // The callback also comes after a failed init, so its arrival alone does not prove that the
  // service can be used.
  if (!social.IsInitialized()) {
    world.GetLog().Info("FacebookManager =========== the social service failed to initialise");
    return;
  }
  social.ActivateApp();
  ActivatedApp();
}

// With a time scale of 2, a hide stores 2 and sets 0, a second hide keeps the stored 2, and the
// show sets 2 again. A second show finds hidden_ false and changes nothing.
void FacebookManager::OnHideGame(bool shown) {
  engine::FrameClock& time = GetWorld().Time();
  if (!shown) {
    // A second hide must not remember the paused scale as the one to go back to.
    if (!hidden_) scaleBeforeHide_ = time.TimeScale();
    hidden_ = true;
    time.SetTimeScale(0);
    return;
  }
  if (!hidden_) return;
  hidden_ = false;
  // Going back to a fixed 1 would leave the game at half its usual speed for the whole run.
  time.SetTimeScale(scaleBeforeHide_);
}

void FacebookManager::ActivatedApp() {
  // Has no check of its own, unlike the two methods below: OnInitComplete calls it after
  // confirming the init.
  GetWorld().Get<sdk::SocialService>().LogAppEvent(kActivateEvent);
}

void FacebookManager::LogEvent(const std::string& eventName) {
  sdk::SocialService& social = GetWorld().Get<sdk::SocialService>();
  if (social.IsInitialized()) social.LogAppEvent(eventName);
}

void FacebookManager::LogEventParam(const std::string& eventName, const std::string& key,
                                    const std::string& value) {
  sdk::SocialService& social = GetWorld().Get<sdk::SocialService>();
  if (social.IsInitialized()) social.LogAppEvent(eventName, {{key, value}}, 0.0);
}
