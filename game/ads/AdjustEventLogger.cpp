#include "game/ads/AdjustEventLogger.h"

AdjustEventLogger* AdjustEventLogger::Instance = nullptr;

void AdjustEventLogger::Awake() {
  Instance = this;
}

void AdjustEventLogger::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AdjustEventLogger::AdjustEvent(
    const std::string& /*name*/,
    const std::vector<std::pair<std::string, std::string>>& /*params*/) {}

void AdjustEventLogger::AdjustEventNoParam(const std::string& /*name*/) {}
