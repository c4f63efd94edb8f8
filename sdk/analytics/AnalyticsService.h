// The analytics service the game reports to: plain events, events with parameters, and timed
// events that stay open until ended by name. Lives as a world subsystem
// (world.Get<sdk::AnalyticsService>() gives the simulation unless another is installed).
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Subsystem.h"
#include "sdk/analytics/SdkEvent.h"

namespace sdk {

// The start-up options of the analytics service (recorded by the simulation).
struct AnalyticsConfig {
  bool crashReporting = false;
  bool logging = false;
  int logLevel = 0;  // 0 is the most verbose
  std::string appVersion;
};

class AnalyticsService : public engine::Subsystem {
 public:
  explicit AnalyticsService(engine::World& world) : Subsystem(world) {}

  // The world's default analytics service: the simulation.
  static std::unique_ptr<AnalyticsService> CreateDefault(engine::World& world);

  // Starts the service. The key is used for nothing else and is never logged or stored.
  virtual void Init(const std::string& key, const AnalyticsConfig& config = {}) = 0;
  // Location reporting on or off; recorded only.
  virtual void SetReportLocation(bool enabled) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  // With `timed`, the event stays open until EndTimedEvent(name).
  virtual void LogEvent(const std::string& name, const EventParams& params, bool timed = false) = 0;
  // Ends the open timed event of that name; one that is not open is ignored.
  virtual void EndTimedEvent(const std::string& name) = 0;
};

}  // namespace sdk
