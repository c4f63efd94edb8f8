// The single entry for the game's analytics events: plain, once-only (at most once per
// installation, remembered in the key-value store under the event's own name) and one-parameter.
// Every event goes to the analytics service and is mirrored to the social service through
// FacebookManager. One per run, on an object of its own, reached through Instance while it lives.
#pragma once

#include <string>

#include "engine/scene/Component.h"

class AnalysisManager : public engine::Component {
 public:
  static AnalysisManager* Instance;  // set in Awake, cleared in OnDestroy
  // The setting that holds the analytics service's key (never logged).
  static constexpr const char* kKeySetting = "analytics.key";

  void Awake() override;
  // Starts the analytics service (crash reporting, verbose logging, the app's version, the
  // key) and turns location reporting on. Without a key: a warning and no start; events are
  // still handed to the service.
  void Start() override;
  void OnDestroy() override;

  // A plain event, then its social mirror.
  void LogEvent(const std::string& eventName);
  // Sent only while the entry under the event's name reads 0 (absent counts as 0); the entry
  // is then set to 1 without a flush. The second text is ignored.
  void LogEventOnce(const std::string& eventName, const std::string& ignored);
  // An event with the one parameter {key: value}, sent as a timed event ended at once, then its
  // social mirror (value to sum 0).
  void LogEventParam(const std::string& eventName, const std::string& key,
                     const std::string& value);
};
