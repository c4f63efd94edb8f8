// A second event-logging front kept for its reporting hooks: both senders do nothing and no
// code calls them. One per run, on an object of its own, reached through Instance.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

class AdjustEventLogger : public engine::Component {
 public:
  static AdjustEventLogger* Instance;  // set in Awake, cleared in OnDestroy

  void Awake() override;
  void OnDestroy() override;

  // Sends nothing.
  void AdjustEvent(const std::string& name,
                   const std::vector<std::pair<std::string, std::string>>& params);
  // Sends nothing.
  void AdjustEventNoParam(const std::string& name);
};
