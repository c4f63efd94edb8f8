// A world's subsystem: a service (tweens, input, the key-value store, audio, HTTP, ...) that
// the world creates on first use and calls at fixed points of each frame and at pause and quit.
// Subsystems live as long as their world and are destroyed in reverse order of creation.
#pragma once

namespace engine {

class World;

class Subsystem {
 public:
  explicit Subsystem(World& world) : world_(world) {}
  virtual ~Subsystem() = default;
  Subsystem(const Subsystem&) = delete;
  Subsystem& operator=(const Subsystem&) = delete;

  // Frame step 1: turn platform input into events.
  virtual void OnPlatformEvents() {}
  // Frame step 6: advance animations.
  virtual void OnTweens() {}
  // After the frame's deferred destroys.
  virtual void OnEndOfFrame() {}
  // After every component has had OnApplicationPause / OnApplicationQuit.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  World& GetWorld() const { return world_; }

 private:
  World& world_;
};

}  // namespace engine
