// The analytics service without a network: every event is kept in memory and appended as one
// JSON line to analytics.jsonl in the data folder. Events logged before Init are recorded too.
// Lives as the world's AnalyticsService; reach it with SimulatedAnalytics::Of(world).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/analytics/AnalyticsService.h"
#include "sdk/analytics/EventFile.h"

namespace sdk {

class SimulatedAnalytics final : public AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // The world's analytics service as the simulation; installs a fresh one when none is there
  // (or when another implementation is installed, with a warning).
  static SimulatedAnalytics& Of(engine::World& world);
  // A new simulation for World::Install (not constructible otherwise: see SimulatedAds).
  static std::unique_ptr<SimulatedAnalytics> Create(engine::World& world);

  void Init(const std::string& key, const AnalyticsConfig& config = {}) override;
  void SetReportLocation(bool enabled) override { reportLocation_ = enabled; }
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const EventParams& params, bool timed = false) override;
  void EndTimedEvent(const std::string& name) override;

  const std::vector<SdkEvent>& Events() const { return events_; }
  // Names of timed events not ended yet, oldest first.
  const std::vector<std::string>& OpenTimedEvents() const { return open_; }
  bool Initialized() const { return initialized_; }
  const AnalyticsConfig& Config() const { return config_; }
  bool ReportsLocation() const { return reportLocation_; }
  // Where the events go; empty without a data folder.
  std::string FilePath() const { return file_.Path(); }

 private:
  explicit SimulatedAnalytics(engine::World& world);
  void Record(SdkEvent event);

  EventFile file_;
  bool initialized_ = false;
  bool reportLocation_ = false;
  AnalyticsConfig config_;
  std::vector<SdkEvent> events_;
  std::vector<std::string> open_;
};

}  // namespace sdk
