#include "engine/scene/InstanceSlot.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"

namespace {

using engine::World;

struct Solo : engine::Component {
  static Solo* Instance;
  void Awake() override { engine::TakeInstance(Instance, this, "Solo"); }
  void OnDestroy() override { engine::ReleaseInstance(Instance, this); }
};
Solo* Solo::Instance = nullptr;

constexpr const char* kSecondLive = "Solo Instance : a second live object takes it (second).";

TEST(InstanceSlot, ASecondLiveObjectIsReportedAndTheFirstOnesClearingKeepsIt) {
  World world;
  auto* first = world.CreateObject("first")->AddComponent<Solo>();
  EXPECT_EQ(Solo::Instance, first);
  EXPECT_FALSE(world.GetLog().Contains("Instance :"));
  auto* second = world.CreateObject("second")->AddComponent<Solo>();
  EXPECT_EQ(Solo::Instance, second);
  EXPECT_TRUE(world.GetLog().Contains(engine::LogLevel::Error, kSecondLive));
  world.Destroy(&first->GetObject());
  world.Step();
  EXPECT_EQ(Solo::Instance, second);
  world.Destroy(&second->GetObject());
  world.Step();
  EXPECT_EQ(Solo::Instance, nullptr);
}

TEST(InstanceSlot, ATakeoverAfterTheHolderIsGoneIsQuiet) {
  // Destroyed in the same frame (its clearing still to come), or in a world that is gone.
  {
    World world;
    auto* first = world.CreateObject("first")->AddComponent<Solo>();
    world.Destroy(&first->GetObject());
    auto* second = world.CreateObject("second")->AddComponent<Solo>();
    world.Step();
    EXPECT_EQ(Solo::Instance, second);
    EXPECT_FALSE(world.GetLog().Contains("Instance :"));
  }
  EXPECT_EQ(Solo::Instance, nullptr);
  World next;
  auto* again = next.CreateObject("again")->AddComponent<Solo>();
  EXPECT_EQ(Solo::Instance, again);
  EXPECT_FALSE(next.GetLog().Contains("Instance :"));
}

}  // namespace
