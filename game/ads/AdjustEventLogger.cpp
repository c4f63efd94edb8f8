/*
 * Registers the component in a static slot while it lives; its two senders have empty bodies.
 */
#include "game/ads/AdjustEventLogger.h"

#include "engine/scene/InstanceSlot.h"

AdjustEventLogger* AdjustEventLogger::Instance = nullptr;

void AdjustEventLogger::Awake() {
  engine::TakeInstance(Instance, this, "AdjustEventLogger");
}

void AdjustEventLogger::OnDestroy() {
  engine::ReleaseInstance(Instance, this);
}

// The parameter names are commented out because the empty body reads neither.
void AdjustEventLogger::AdjustEvent(
    const std::string& /*name*/,
    const std::vector<std::pair<std::string, std::string>>& /*params*/) {}

void AdjustEventLogger::AdjustEventNoParam(const std::string& /*name*/) {}
