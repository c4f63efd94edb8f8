// The single entry for the game's analytics events: plain, once-only (at most once per
// installation, remembered in the key-value store under the event's name) and one-parameter.
// Every event goes to the analytics service and is mirrored to the social service through
// FacebookManager. One per run, reached through Instance while it lives.
#pragma once

#include <string>

#include "engine/scene/Component.h"

class AnalysisManager : public engine::Component {
 public:
  static AnalysisManager* Instance;  // set in Awake, cleared in OnDestroy

  void Awake() override;
  void OnDestroy() override;

  // A plain event.
  void LogEvent(const std::string& eventName);
  // Sent only while the entry under the event's name reads 0; it is then set to 1 (no flush).
  // The second text is ignored.
  void LogEventOnce(const std::string& eventName, const std::string& ignored);
  // An event with one parameter {key: value}, sent as a timed event ended at once.
  void LogEventParam(const std::string& eventName, const std::string& key,
                     const std::string& value);
};
