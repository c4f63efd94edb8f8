/*
 * Advances three running totals, real, capped and scaled, by one frame's step.
 */
#include "engine/time/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FrameClock::BeginFrame(double realSeconds) {
  // A NaN, infinite or negative step counts as zero but still advances frameCount_.
  if (!std::isfinite(realSeconds) || realSeconds < 0) realSeconds = 0;
  realtime_ += realSeconds;
  unscaledDeltaTime_ = std::min(realSeconds, kMaxDelta);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;
  ++frameCount_;
}

}  // namespace engine
