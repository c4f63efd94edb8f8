// A particle system stand-in: it plays for `duration` seconds (or until stopped, when it
// loops) and keeps that state for the window to draw a burst. Play reaches the particle
// systems of active child objects too, Stop those of every child, unless told not to.
// Defaults suit one-off effects: no loop, no play on enable.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::ParticleSystem;
  using KindClass = ParticleSystem;
  ComponentKind Kind() const override { return kKind; }

  float duration = 1;            // seconds of one cycle
  bool loop = false;             // a looping system plays until stopped
  bool playOnAwake = false;      // play whenever the object becomes active
  bool useUnscaledTime = false;  // real time instead of game time
  Color startColor = Color::White();

  // Starts from the beginning unless already playing.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  bool IsPlaying() const { return playing_; }
  // Seconds since the current play began (0 when stopped).
  double Time() const { return time_; }
  // How many times a play began (the window starts a new burst on each).
  int64_t PlayCount() const { return playCount_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void PlaySelf();
  void StopSelf();

  bool playing_ = false;
  double time_ = 0;
  int64_t playCount_ = 0;
};

}  // namespace engine
