// The frame clock: game time (scaled) and real time (unscaled) as seen by one frame. The world
// advances it once at the start of each frame by the real seconds it is given.
#pragma once

#include <cstdint>

namespace engine {

class FrameClock {
 public:
  // Longest step one frame may take: a long stall (a debugger, a minimised window) is cut to
  // this so that game logic never sees a huge jump. realtimeSinceStartup still counts it all.
  static constexpr double kMaxDelta = 1.0 / 3.0;

  void BeginFrame(double realSeconds);

  double DeltaTime() const { return deltaTime_; }                  // game seconds this frame
  double UnscaledDeltaTime() const { return unscaledDeltaTime_; }  // real seconds this frame
  double Time() const { return time_; }                            // game seconds since start
  double UnscaledTime() const { return unscaledTime_; }            // real seconds (capped steps)
  double RealtimeSinceStartup() const { return realtime_; }        // real seconds, uncapped
  int64_t FrameCount() const { return frameCount_; }

  float TimeScale() const { return timeScale_; }
  // Negative scales are refused (kept at 0).
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

 private:
  double deltaTime_ = 0, unscaledDeltaTime_ = 0, time_ = 0, unscaledTime_ = 0, realtime_ = 0;
  int64_t frameCount_ = 0;
  float timeScale_ = 1.0f;
  int targetFrameRate_ = 60;
};

}  // namespace engine
