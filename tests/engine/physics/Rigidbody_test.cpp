/*
 * Steps a world frame by frame and checks how a body settles, sleeps, wakes, holds still and takes
 * on forces. The tests set public fields such as velocity directly, call world->Step(), and read
 * the result back from the body and its transform. Settling is judged by IsSleeping(), which also
 * ends the stepping loops.
 */
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "support/WorldFixture.h"

namespace {

using engine::Quat;
using engine::Rigidbody;
using engine::Vec3;
using engine::World;

// Member order matters: the table of throws fills these by position, so its first triple is the
// spin, its second the velocity and its third the start position.
struct Throw {
  Vec3 angular;
  Vec3 velocity;
  Vec3 start;
};

class RigidbodyTest : public testsupport::WorldFixture {
 protected:
  Rigidbody* MakeDie(Vec3 start) {
    auto* o = world->CreateObject("Dice");
    o->GetTransform().SetPosition(start);
    return o->AddComponent<Rigidbody>();
  }
};

TEST_F(RigidbodyTest, ThrowsComeToRestAtExactlyZeroAboveTheFloor) {
  const Throw throws[] = {
      {{10, 0, 0}, {0, 0, 8}, {0, 1, 0}},       {{5, 5, -5}, {-2, 0, 8}, {0, 1, 0}},
      {{10, -5, 3.5f}, {0, 6, 9}, {0, 2, 0}},    // high and fast
      {{0, 0, 0}, {0, 0, 0}, {0, 3, 0}},         // dropped
      {{12.5f, 0, 0}, {0, 0, 0}, {0, 0.5f, 0}},  // spinning in place on the floor
  };
  for (const Throw& t : throws) {
    SCOPED_TRACE(testing::Message() << "throw from y " << t.start.y << " at " << t.velocity.z);
    auto* body = MakeDie(t.start);
    body->angularVelocity = t.angular;
    body->velocity = t.velocity;
    Quat startRotation = body->GetTransform().Rotation();
    int frames = 0;
    float lowest = 1e9f;
    // The cap is 60 * 20 = 1200 frames, 20 s at 1/60 s a frame, so a body that keeps jittering
    // fails the assertion below instead of hanging the test.
    while (!body->IsSleeping() && frames < 60 * 20) {
      world->Step();
      ++frames;
      lowest = std::min(lowest, body->GetTransform().Position().y);
    }
    ASSERT_TRUE(body->IsSleeping()) << "still moving after 20 s";
    // Compared exactly, without a tolerance: falling asleep has to set both velocities to zero,
    // not just leave them small.
    EXPECT_EQ(body->velocity, Vec3::Zero());
    EXPECT_EQ(body->angularVelocity, Vec3::Zero());
    EXPECT_GE(lowest, body->floorY + body->radius - 1e-4f);
    if (t.angular.Length() > 5) {
      EXPECT_FALSE(body->GetTransform().Rotation() == startRotation) << "spin was not applied";
    }
    // Resting means resting: more frames change nothing.
    Vec3 rest = body->GetTransform().Position();
    for (int i = 0; i < 120; ++i) world->Step();
    EXPECT_EQ(body->GetTransform().Position(), rest);
    EXPECT_EQ(body->velocity, Vec3::Zero());
    // The die is removed before the next throw, so the dice of earlier throws are not lying about
    // on the floor.
    world->Destroy(&body->GetObject());
    world->Step();
  }
}

TEST_F(RigidbodyTest, NeverSleepsInTheAirAtTheTopOfAThrow) {
  auto* body = MakeDie({0, 0.5f, 0});
  body->velocity = {0, 5, 0};
  bool leftFloor = false;
  while (!body->IsSleeping()) {
    world->Step();
    float y = body->GetTransform().Position().y;
    if (y > 1) leftFloor = true;
    // Vertical speed passes through zero at the top of the throw, so low speed alone must not
    // count as rest; sleep may set in only at floor height plus radius.
    if (body->IsSleeping()) {
      EXPECT_LE(y, body->floorY + body->radius + 1e-3f);
    }
  }
  EXPECT_TRUE(leftFloor);
}

TEST_F(RigidbodyTest, ANewVelocityWakesASleepingBody) {
  auto* body = MakeDie({0, 0.5f, 0});
  body->Sleep();
  world->Step();
  EXPECT_TRUE(body->IsSleeping());
  body->velocity = {0, 0, 3};
  world->Step();
  EXPECT_FALSE(body->IsSleeping());
  EXPECT_GT(body->GetTransform().Position().z, 0);
}

TEST_F(RigidbodyTest, FrozenTimeAndKinematicBodiesDoNotMove) {
  auto* body = MakeDie({0, 2, 0});
  body->velocity = {1, 0, 0};
  world->Time().SetTimeScale(0);
  // At time scale 0 gravity must not act either, so the velocity is checked as well as the
  // position.
  world->Step();
  EXPECT_EQ(body->GetTransform().Position(), Vec3(0, 2, 0));
  EXPECT_EQ(body->velocity, Vec3(1, 0, 0));
  world->Time().SetTimeScale(1);
  body->isKinematic = true;
  world->Step();
  EXPECT_EQ(body->GetTransform().Position(), Vec3(0, 2, 0));
}

TEST_F(RigidbodyTest, ForcesByMode) {
  auto* body = MakeDie({0, 5, 0});
  body->useGravity = false;
  body->mass = 2;
  // An impulse is divided by the mass and acts at once, without a step: 4 / 2 = 2 m/s.
  // VelocityChange below ignores the mass, so 1 stays 1.
  body->AddForce({4, 0, 0}, engine::ForceMode::Impulse);
  EXPECT_EQ(body->velocity, Vec3(2, 0, 0));
  body->AddForce({0, 0, 1}, engine::ForceMode::VelocityChange);
  EXPECT_EQ(body->velocity, Vec3(2, 0, 1));
  body->AddTorque({0, 90, 0}, engine::ForceMode::VelocityChange);
  EXPECT_EQ(body->angularVelocity, Vec3(0, 90, 0));
  body->AddForce({0, 120, 0});  // 60 m/s^2 over one frame of 1/60 s: +1 m/s
  world->Step();
  EXPECT_NEAR(body->velocity.y, 1.0f, 1e-4f);
}

}  // namespace
