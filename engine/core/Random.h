// The random source: a seeded generator of our own (identical sequences on every platform) and
// a script of queued values that tests and scenario runs play back in draw order.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

class Log;

class Random {
 public:
  explicit Random(uint64_t seed = 20260101);

  void Seed(uint64_t seed);

  // Integer in [minInclusive, maxExclusive); equal ends give minInclusive; reversed ends
  // give a value in (maxExclusive, minInclusive].
  int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive], both ends included.
  float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  float Value();

  // Queued values are returned by the next integer (or float) draws, in order, before the
  // generator is used again. A queued value outside the asked range is clamped into it, with a
  // warning when a log is attached.
  void QueueInts(const std::vector<int>& values);
  void QueueFloats(const std::vector<float>& values);
  void ClearQueued();
  std::size_t QueuedInts() const { return ints_.size(); }
  std::size_t QueuedFloats() const { return floats_.size(); }

  void AttachLog(Log* log) { log_ = log; }

 private:
  uint64_t Next();
  uint64_t state_[4];
  std::deque<int> ints_;
  std::deque<float> floats_;
  Log* log_ = nullptr;
};

}  // namespace engine
