#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"

namespace engine {

namespace {

constexpr float kMinMass = 1e-4f;
constexpr float kMinBounce = 0.5f;      // slower rebounds are absorbed: the body settles
constexpr float kSpinFriction = 12.5f;  // radians/s^2 of spin lost per unit of friction
constexpr float kContactSlack = 1e-3f;

float Speed(Vec3 v) {
  return v.Length();
}

}  // namespace

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  float invMass = 1.0f / std::max(mass, kMinMass);
  switch (mode) {
    case ForceMode::Force:
      force_ += force * invMass;
      break;
    case ForceMode::Acceleration:
      force_ += force;
      break;
    case ForceMode::Impulse:
      velocity += force * invMass;
      break;
    case ForceMode::VelocityChange:
      velocity += force;
      break;
  }
  WakeUp();
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  float invMass = 1.0f / std::max(mass, kMinMass);
  switch (mode) {
    case ForceMode::Force:
      torque_ += torque * invMass;
      break;
    case ForceMode::Acceleration:
      torque_ += torque;
      break;
    case ForceMode::Impulse:
      angularVelocity += torque * invMass;
      break;
    case ForceMode::VelocityChange:
      angularVelocity += torque;
      break;
  }
  WakeUp();
}

void Rigidbody::Sleep() {
  velocity = Vec3::Zero();
  angularVelocity = Vec3::Zero();
  force_ = Vec3::Zero();
  torque_ = Vec3::Zero();
  sleeping_ = true;
  stillFrames_ = 0;
}

void Rigidbody::WakeUp() {
  sleeping_ = false;
  stillFrames_ = 0;
}

bool Rigidbody::OnFloor() const {
  return GetTransform().Position().y <= floorY + radius + kContactSlack;
}

void Rigidbody::Update() {
  if (isKinematic) {
    stillFrames_ = 0;
    return;
  }
  if (sleeping_) {
    // Game code wakes a body by giving it a velocity, not by calling WakeUp.
    if (velocity == Vec3::Zero() && angularVelocity == Vec3::Zero() && force_ == Vec3::Zero() &&
        torque_ == Vec3::Zero()) {
      return;
    }
    WakeUp();
  }
  float dt = static_cast<float>(GetWorld().Time().DeltaTime());
  if (!(dt > 0)) return;
  int steps = static_cast<int>(std::ceil(dt / kMaxStep));
  float h = dt / static_cast<float>(steps);
  bool touched = false;
  for (int i = 0; i < steps; ++i) Step(h, touched);
  force_ = Vec3::Zero();
  torque_ = Vec3::Zero();

  // Slow is not enough: at the top of a throw the body is slow for a moment too. It must also
  // be held up by the floor (or float without gravity) for a few frames in a row.
  bool supported = touched || !useGravity;
  if (supported && Speed(velocity) < kSleepSpeed && Speed(angularVelocity) < kSleepSpin) {
    if (++stillFrames_ >= kSleepFrames) Sleep();
  } else {
    stillFrames_ = 0;
  }
}

void Rigidbody::Step(float h, bool& touched) {
  Vec3 acc = force_;
  if (useGravity) acc.y += kGravity;
  velocity += acc * h;
  angularVelocity += torque_ * h;
  velocity *= 1.0f / (1.0f + std::max(drag, 0.0f) * h);
  angularVelocity *= 1.0f / (1.0f + std::max(angularDrag, 0.0f) * h);

  Transform& t = GetTransform();
  Vec3 pos = t.Position() + velocity * h;
  float bottom = floorY + radius;
  if (pos.y <= bottom + kContactSlack && velocity.y <= 0) {
    touched = true;
    pos.y = std::max(pos.y, bottom);
    velocity.y = -velocity.y * bounciness;
    if (velocity.y < kMinBounce) velocity.y = 0;
    float f = std::max(friction, 0.0f);
    // Sliding friction takes a fixed speed per second (Coulomb), so the body really stops
    // instead of creeping towards zero forever.
    float slide = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    if (slide > 0) {
      float kept = std::max(0.0f, slide - f * -kGravity * h) / slide;
      velocity.x *= kept;
      velocity.z *= kept;
    }
    float spin = Speed(angularVelocity);
    if (spin > 0) angularVelocity *= std::max(0.0f, spin - f * kSpinFriction * h) / spin;
  }
  t.SetPosition(pos);

  float spin = Speed(angularVelocity);
  if (spin > 0)
    t.SetRotation(Quat::AngleAxis(spin * h * kRad2Deg, angularVelocity / spin) * t.Rotation());
}

}  // namespace engine
