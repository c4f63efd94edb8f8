/*
 * Ties the abstract analytics interface to its simulation, so the interface's header need not
 * include it.
 */
#include "sdk/analytics/AnalyticsService.h"

#include "sdk/analytics/SimulatedAnalytics.h"

namespace sdk {

std::unique_ptr<AnalyticsService> AnalyticsService::CreateDefault(engine::World& world) {
  return SimulatedAnalytics::Create(world);
}

}  // namespace sdk
