// The hourly lock the Kestrel games put on themselves after a number of plays: how many whole
// seconds its countdown starts from, and the countdown's caption.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/time/DateTime.h"

inline constexpr const char* KS_LockTextPrefix = "Unlock after ";

// The whole seconds left of a lock whose countdown reads `from` when it is stamped, `elapsed`
// seconds after the stamp: never below 1 (the last part of a second is waited out as one, so the
// check that follows finds the lock over) and never above `from` (a stamp dated ahead of the
// clock shows no more than a whole lock).
inline int KS_LockSecondsLeft(double elapsed, int from) {
  const double left = std::trunc(static_cast<double>(from) - elapsed);
  if (!(left >= 1)) return 1;
  return static_cast<int>(std::min(left, static_cast<double>(from)));
}

// The countdown caption for `seconds` left: "Unlock after HH:MM:SS".
inline std::string KS_LockText(int seconds) {
  return KS_LockTextPrefix + engine::ClockText(seconds);
}
