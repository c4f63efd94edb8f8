/*
 * Ties the abstract social interface to its simulation, which stays out of the interface's header.
 */
#include "sdk/analytics/SocialService.h"

#include "sdk/analytics/SimulatedSocial.h"

namespace sdk {

std::unique_ptr<SocialService> SocialService::CreateDefault(engine::World& world) {
  return SimulatedSocial::Create(world);
}

}  // namespace sdk
