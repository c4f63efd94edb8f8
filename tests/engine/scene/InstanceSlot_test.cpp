/*
 * Checks a static instance pointer that a component takes in Awake and gives up in OnDestroy. A
 * takeover from a live holder logs an error, one from a destroyed holder is quiet, and a release
 * by an older holder leaves the newer one in place. The pointer is static, so it outlasts each
 * world and has to be cleared by teardown.
 */
#include "engine/scene/InstanceSlot.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "support/WorldFixture.h"

namespace {

using engine::World;

struct Solo : engine::Component {
  static Solo* Instance;
  void Awake() override { engine::TakeInstance(Instance, this, "Solo"); }
  void OnDestroy() override { engine::ReleaseInstance(Instance, this); }
};
Solo* Solo::Instance = nullptr;

constexpr const char* kSecondLive = "Solo Instance : a second live object takes it (second).";

using InstanceSlotTest = testsupport::WorldFixture;

TEST_F(InstanceSlotTest, ASecondLiveObjectIsReportedAndTheFirstOnesClearingKeepsIt) {
  ExpectError(kSecondLive);
  auto* first = world->CreateObject("first")->AddComponent<Solo>();
  EXPECT_EQ(Solo::Instance, first);
  EXPECT_FALSE(world->GetLog().Contains("Instance :"));
  auto* second = world->CreateObject("second")->AddComponent<Solo>();
  EXPECT_EQ(Solo::Instance, second);
  EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Error, kSecondLive));
  // The first object's OnDestroy runs with the pointer already on the second, so its release must
  // change nothing.
  world->Destroy(&first->GetObject());
  world->Step();
  EXPECT_EQ(Solo::Instance, second);
  world->Destroy(&second->GetObject());
  world->Step();
  EXPECT_EQ(Solo::Instance, nullptr);
}

TEST_F(InstanceSlotTest, ATakeoverAfterTheHolderIsGoneIsQuiet) {
  // Destroyed in the same frame (its clearing still to come), or in a world that is gone.
  auto* first = world->CreateObject("first")->AddComponent<Solo>();
  world->Destroy(&first->GetObject());
  auto* second = world->CreateObject("second")->AddComponent<Solo>();
  world->Step();
  EXPECT_EQ(Solo::Instance, second);
  EXPECT_FALSE(world->GetLog().Contains("Instance :"));
  // Ending the world runs OnDestroy on the holder, which leaves no stale pointer for the next
  // world.
  world.reset();
  EXPECT_EQ(Solo::Instance, nullptr);
  MakeWorld();
  auto* again = world->CreateObject("again")->AddComponent<Solo>();
  EXPECT_EQ(Solo::Instance, again);
  EXPECT_FALSE(world->GetLog().Contains("Instance :"));
}

}  // namespace
