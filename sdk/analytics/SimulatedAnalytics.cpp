/*
 * Records analytics events in memory and in a file of JSON lines. Both LogEvent forms and
 * EndTimedEvent end in Record, which stamps the service and frame before storing. A list of open
 * names pairs a timed event with its end. Logging does not depend on Init having run.
 */
#include "sdk/analytics/SimulatedAnalytics.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace sdk {

SimulatedAnalytics& SimulatedAnalytics::Of(engine::World& world) {
  if (auto* installed = world.TryGet<AnalyticsService>()) {
    if (auto* sim = dynamic_cast<SimulatedAnalytics*>(installed)) return *sim;
    world.GetLog().Warning("Analytics: replacing the installed service with the simulation.");
  }
  return static_cast<SimulatedAnalytics&>(world.Install<AnalyticsService>(Create(world)));
}

std::unique_ptr<SimulatedAnalytics> SimulatedAnalytics::Create(engine::World& world) {
  return std::unique_ptr<SimulatedAnalytics>(new SimulatedAnalytics(world));
}

SimulatedAnalytics::SimulatedAnalytics(engine::World& world)
    : AnalyticsService(world), file_(world, kFileName) {}

void SimulatedAnalytics::Init(const std::string& key, const AnalyticsConfig& config) {
  // An empty key is reported but does not stop initialisation; a repeated call leaves the first
  // config in place.
  if (key.empty()) GetWorld().GetLog().Error("Analytics: Init without a key; running without one.");
  if (initialized_) {
    GetWorld().GetLog().Warning("Analytics: Init called again; ignored.");
    return;
  }
  initialized_ = true;
  config_ = config;
  GetWorld().GetLog().Info("Analytics: initialised.");
}

void SimulatedAnalytics::LogEvent(const std::string& name) {
  LogEvent(name, {}, false);
}

void SimulatedAnalytics::LogEvent(const std::string& name, const EventParams& params, bool timed) {
  SdkEvent event;
  event.name = name;
  event.params = params;
  event.timed = timed;
  if (timed) open_.push_back(name);
  Record(std::move(event));
}

void SimulatedAnalytics::EndTimedEvent(const std::string& name) {
  // The oldest match goes first: with a, b, a open, ending a leaves b, a, so duplicates need one
  // end each.
  auto it = std::find(open_.begin(), open_.end(), name);
  if (it == open_.end()) return;
  open_.erase(it);
  SdkEvent event;
  event.name = name;
  event.endsTimed = true;
  Record(std::move(event));
}

void SimulatedAnalytics::Record(SdkEvent event) {
  event.service = "analytics";
  event.frame = GetWorld().Time().FrameCount();
  // The file line is written first, because the move below gives the event's contents away.
  file_.Append(event);
  events_.push_back(std::move(event));
}

}  // namespace sdk
