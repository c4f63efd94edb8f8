#include "engine/core/Random.h"

#include <charconv>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

constexpr uint64_t kMax24 = (1ULL << 24) - 1;

// to_chars ignores the process locale, so a log line reads "0.5" everywhere.
std::string FloatText(float f) {
  char buf[48];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

}  // namespace

Random::Random(uint64_t seed) {
  Seed(seed);
}

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  for (uint64_t& s : state_) s = SplitMix64(x);
}

uint64_t Random::Next() {
  // xoshiro256**
  const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  // The drawn interval is [lo, lo + span): reversed ends shift it to (max, min].
  const int64_t lo =
      minInclusive <= maxExclusive ? int64_t{minInclusive} : int64_t{maxExclusive} + 1;
  const int64_t hi =
      minInclusive <= maxExclusive ? int64_t{maxExclusive} - 1 : int64_t{minInclusive};
  const uint64_t span = minInclusive == maxExclusive ? 0 : static_cast<uint64_t>(hi - lo) + 1;

  if (!ints_.empty()) {
    const int queued = ints_.front();
    ints_.pop_front();
    if (span == 0) {
      if (queued != minInclusive && log_) {
        log_->Warning("Random.Range queued int " + std::to_string(queued) + " for equal ends " +
                      std::to_string(minInclusive) + ": gives " + std::to_string(minInclusive));
      }
      return minInclusive;
    }
    if (queued < lo || queued > hi) {
      const int clamped = static_cast<int>(queued < lo ? lo : hi);
      if (log_) {
        log_->Warning("Random.Range queued int " + std::to_string(queued) + " outside [" +
                      std::to_string(lo) + ", " + std::to_string(hi) + "]: clamped to " +
                      std::to_string(clamped));
      }
      return clamped;
    }
    return queued;
  }

  if (span == 0) return minInclusive;
  // Rejection of the low 2^64 mod span values leaves a multiple of span outcomes, so the
  // modulo below is exactly uniform.
  const uint64_t threshold = (0 - span) % span;
  uint64_t r = Next();
  while (r < threshold) r = Next();
  return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  const float lo = minInclusive <= maxInclusive ? minInclusive : maxInclusive;
  const float hi = minInclusive <= maxInclusive ? maxInclusive : minInclusive;

  if (!floats_.empty()) {
    const float queued = floats_.front();
    floats_.pop_front();
    if (!(queued >= lo && queued <= hi)) {  // also catches NaN
      const float clamped = queued > hi ? hi : lo;
      if (log_) {
        log_->Warning("Random.Range queued float " + FloatText(queued) + " outside [" +
                      FloatText(lo) + ", " + FloatText(hi) + "]: clamped to " + FloatText(clamped));
      }
      return clamped;
    }
    return queued;
  }

  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes both ends reachable. The sum
  // is taken in double so wide ranges do not overflow, then held inside the ends.
  const double t = static_cast<double>(Next() >> 40) / static_cast<double>(kMax24);
  const double v = static_cast<double>(minInclusive) +
                   (static_cast<double>(maxInclusive) - static_cast<double>(minInclusive)) * t;
  float f = static_cast<float>(v);
  if (f < lo) f = lo;
  if (f > hi) f = hi;
  return f;
}

float Random::Value() {
  return Range(0.0f, 1.0f);
}

void Random::QueueInts(const std::vector<int>& values) {
  ints_.insert(ints_.end(), values.begin(), values.end());
}

void Random::QueueFloats(const std::vector<float>& values) {
  floats_.insert(floats_.end(), values.begin(), values.end());
}

void Random::ClearQueued() {
  ints_.clear();
  floats_.clear();
}

}  // namespace engine
