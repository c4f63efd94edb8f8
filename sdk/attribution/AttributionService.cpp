/*
 * Ties the abstract attribution interface to its simulation, so code using the interface does not
 * include it.
 */
#include "sdk/attribution/AttributionService.h"

#include "sdk/attribution/SimulatedAttribution.h"

namespace sdk {

std::unique_ptr<AttributionService> AttributionService::CreateDefault(engine::World& world) {
  return SimulatedAttribution::Create(world);
}

}  // namespace sdk
