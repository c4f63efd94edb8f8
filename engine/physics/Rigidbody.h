// A rigid body for thrown things (the die): integrates velocity and angular velocity with
// gravity, drag and one floor plane, bounces a little, rubs to a stop and then sleeps at
// exactly zero velocity. Motion only has to look like a throw: there are no colliders
// between bodies. It moves its object's transform in its own Update, by game time.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
 public:
  static constexpr float kGravity = -9.81f;     // m/s^2 along y
  static constexpr float kSleepSpeed = 0.05f;   // m/s
  static constexpr float kSleepSpin = 0.09f;    // radians/s
  static constexpr int kSleepFrames = 5;        // frames below both before sleeping
  static constexpr float kMaxStep = 1.0f / 60;  // longer frames are split into steps

  // Read and set directly. Setting a non-zero value wakes a sleeping body.
  Vec3 velocity{};         // m/s, world space
  Vec3 angularVelocity{};  // radians/s about the world axes, as physics engines keep it
  float mass = 1;          // kg; values at or below 0 count as a tiny mass
  bool useGravity = true;
  float drag = 0;  // linear damping per second
  float angularDrag = 0.05f;
  bool isKinematic = false;  // kinematic bodies do not move by themselves

  // The floor: a plane at y = floorY. `radius` is how far below its position the body's
  // lowest point is (half the die's size).
  float floorY = 0;
  float radius = 0.5f;
  float bounciness = 0.3f;  // share of the vertical speed kept by a bounce
  float friction = 1.5f;    // slows sliding and spinning while the body touches the floor

  // Force: applied over the next steps (N); Acceleration: the same without mass; Impulse:
  // velocity change of force / mass at once; VelocityChange: added to the velocity at once.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // The same for spin: a torque of t gives t / mass radians/s^2.
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

  // True once the body has come to rest; both velocities are then exactly zero.
  bool IsSleeping() const { return sleeping_; }
  // Stops the body now (both velocities zero).
  void Sleep();
  void WakeUp();
  // True when the body's lowest point is on the floor (within a millimetre).
  bool OnFloor() const;

  void Update() override;

 private:
  void Step(float dt, bool& touched);

  Vec3 force_{};   // m/s^2 waiting to be applied by the next Update
  Vec3 torque_{};  // radians/s^2 likewise
  bool sleeping_ = false;
  int stillFrames_ = 0;
};

}  // namespace engine
