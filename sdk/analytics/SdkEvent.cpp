#include "sdk/analytics/SdkEvent.h"

#include <nlohmann/json.hpp>

namespace sdk {

std::string ToJsonLine(const SdkEvent& event) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& [key, value] : event.params) params[key] = value;
  nlohmann::ordered_json line = {{"service", event.service},
                                 {"name", event.name},
                                 {"params", std::move(params)},
                                 {"timed", event.timed},
                                 {"endsTimed", event.endsTimed}};
  if (event.valueToSum) line["valueToSum"] = *event.valueToSum;
  line["frame"] = event.frame;
  // Invalid UTF-8 in a name or value must not throw out of the frame: replace it.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace sdk
