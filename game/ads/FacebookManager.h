// The game's front to the social service: app events mirrored from AnalysisManager, sent only
// once the service reports itself initialised. One per run, reached through Instance.
#pragma once

#include <string>

#include "engine/scene/Component.h"

class FacebookManager : public engine::Component {
 public:
  static FacebookManager* Instance;  // set in Awake, cleared in OnDestroy

  void Awake() override;
  void OnDestroy() override;

  // An app event without value or parameters; dropped while the service is not initialised.
  void LogEvent(const std::string& eventName);
  // An app event with value to sum 0 and one parameter; dropped while not initialised.
  void LogEventParam(const std::string& eventName, const std::string& key,
                     const std::string& value);
};
