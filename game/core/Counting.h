// Counters the record keeps (taps, rolls, videos, sign-in days) go up one at a time. At the top
// of their range they stay there: a wrapped count would be saved as a negative number.
#pragma once

#include <cstdint>
#include <limits>

constexpr int32_t PlusOne(int32_t n) {
  return n < std::numeric_limits<int32_t>::max() ? n + 1 : n;
}
