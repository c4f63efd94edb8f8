// One event as an analytics or social stand-in recorded it, and its JSON line form. Parameters
// keep the order they were given in, in memory and in the line.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// Event parameters, name to value, in the caller's order.
using EventParams = std::vector<std::pair<std::string, std::string>>;

struct SdkEvent {
  std::string service;  // "analytics" or "social"
  std::string name;
  EventParams params;
  bool timed = false;      // logged as a timed event (left open until ended)
  bool endsTimed = false;  // the end of a timed event of this name
  std::optional<double> valueToSum;
  long long frame = 0;  // the world's frame count when recorded
};

// The event as one line of JSON, without the line break:
// {"service":..,"name":..,"params":{..},"timed":..,"endsTimed":..,["valueToSum":..,]"frame":..}
std::string ToJsonLine(const SdkEvent& event);

}  // namespace sdk
