/*
 * Writes the error line for TakeInstance, which checks the earlier holder's life before and takes
 * the slot after.
 */
#include "engine/scene/InstanceSlot.h"

#include <string>

#include "engine/scene/World.h"

namespace engine::instanceslot {

void ReportSecondLive(const Component& self, const char* className) {
  self.GetWorld().GetLog().Error(
      std::string(className) + " Instance : a second live object takes it (" + self.Name() + ").");
}

}  // namespace engine::instanceslot
