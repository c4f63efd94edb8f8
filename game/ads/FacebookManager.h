// The game's front to the social service: starts it when the scene starts, reports the app's
// activation, mirrors AnalysisManager's events as app events (only once the service reports
// itself initialised) and pauses game time while the service hides the game. One per run, on
// an object of its own, reached through Instance while it lives.
#pragma once

#include <string>

#include "engine/scene/Component.h"

class FacebookManager : public engine::Component {
 public:
  static FacebookManager* Instance;  // set in Awake, cleared in OnDestroy
  // The setting that holds the social service's application id (never logged).
  static constexpr const char* kAppIdSetting = "social.appId";
  // The app event sent once the service has started.
  static constexpr const char* kActivateEvent = "fb_mobile_activate_app";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Starts the social service, or only activates the app when it is initialised already.
  // Without an application id: a warning and no start (app events are then dropped).
  void Init();
  // The service's init-complete callback: activates the app when the init worked.
  void OnInitComplete();
  // The service's hide-and-show callback: game time stops while the game is hidden and goes
  // back to the time scale it had before the hide when it is shown again (a show without a
  // hide leaves the time scale alone).
  void OnHideGame(bool shown);
  // The app event kActivateEvent, without value or parameters.
  void ActivatedApp();

  // An app event without value or parameters; dropped while the service is not initialised.
  void LogEvent(const std::string& eventName);
  // An app event with value to sum 0 and one parameter; dropped while not initialised.
  void LogEventParam(const std::string& eventName, const std::string& key,
                     const std::string& value);

 private:
  bool hidden_ = false;           // between a hide and its show
  float scaleBeforeHide_ = 1.0f;  // the time scale to go back to when shown
};
