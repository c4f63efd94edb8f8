#include "engine/time/WallClock.h"

#include <chrono>
#include <ctime>

namespace engine {

WallClock::WallClock() : fixed_(*DateTime::FromCivil(2026, 1, 1)) {}

DateTime WallClock::Now() const {
  if (!system_) return fixed_;
  using namespace std::chrono;
  const int64_t us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  // Split so that the microseconds stay non-negative even before 1970.
  int64_t secs = us / DateTime::kMicrosPerSecond;
  int64_t micros = us % DateTime::kMicrosPerSecond;
  if (micros < 0) {
    micros += DateTime::kMicrosPerSecond;
    --secs;
  }
  const std::time_t t = static_cast<std::time_t>(secs);
  std::tm local{};
  if (!localtime_r(&t, &local)) return fixed_;
  // A leap second (tm_sec 60) has no place in the calendar fields: it reads as :59.
  const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
  auto now = DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                 local.tm_hour, local.tm_min, second, static_cast<int>(micros));
  return now ? *now : fixed_;
}

void WallClock::Set(DateTime now) {
  fixed_ = now;
  system_ = false;
}

void WallClock::Advance(double seconds) {
  if (!system_) fixed_ = fixed_.AddSeconds(seconds);
}

}  // namespace engine
