/*
 * Checks how playing, stopping, running out and deactivation spread through a small tree of
 * particle systems. SetUp builds a parent, a child, a grandchild and a system on an inactive
 * object. Play and Stop act on the subtree unless given false, and world steps then move each
 * running system towards its duration.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "support/WorldFixture.h"

namespace {

using engine::Object;
using engine::ParticleSystem;
using engine::World;

class ParticleSystemTest : public testsupport::WorldFixture {
 protected:
  // ps_effect with two child systems, one of them on an inactive object, and a grandchild.
  void SetUp() override {
    Object* root = world->CreateObject("ps_effect1");
    parent = root->AddComponent<ParticleSystem>();
    Object* a = world->CreateObject("sparks", root);
    child = a->AddComponent<ParticleSystem>();
    grandchild = world->CreateObject("glow", a)->AddComponent<ParticleSystem>();
    Object* off = world->CreateObject("hidden", root);
    off->SetActive(false);
    hidden = off->AddComponent<ParticleSystem>();
  }
  // An eighth of a second is exact in binary, so four steps add up to exactly 0.5 s.
  void Step() { world->Step(0.125); }

  ParticleSystem* parent = nullptr;
  ParticleSystem* child = nullptr;
  ParticleSystem* grandchild = nullptr;
  ParticleSystem* hidden = nullptr;
};

TEST_F(ParticleSystemTest, PlayWithChildrenReachesTheActiveSubtree) {
  parent->Play();
  EXPECT_TRUE(parent->IsPlaying());
  EXPECT_TRUE(child->IsPlaying());
  EXPECT_TRUE(grandchild->IsPlaying());
  EXPECT_FALSE(hidden->IsPlaying());

  parent->Stop();
  EXPECT_FALSE(parent->IsPlaying());
  EXPECT_FALSE(grandchild->IsPlaying());

  parent->Play(false);
  EXPECT_TRUE(parent->IsPlaying());
  EXPECT_FALSE(child->IsPlaying());
  child->Play();
  parent->Stop(false);
  EXPECT_FALSE(parent->IsPlaying());
  EXPECT_TRUE(child->IsPlaying());
}

TEST_F(ParticleSystemTest, NonLoopingStopsAfterItsDurationLoopingGoesOn) {
  parent->duration = 0.5f;
  child->duration = 0.5f;
  child->loop = true;
  grandchild->duration = 2;
  parent->Play();
  // Three steps make 0.375 s, short of the 0.5 s duration; the fourth reaches it and ends the
  // parent.
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_TRUE(parent->IsPlaying());
  Step();
  EXPECT_FALSE(parent->IsPlaying());
  for (int i = 0; i < 12; ++i) Step();  // 2 s in all
  EXPECT_TRUE(child->IsPlaying());
  EXPECT_FALSE(grandchild->IsPlaying());

  int64_t before = parent->PlayCount();
  parent->Play();  // restarts the ones that ended, leaves the running one alone
  EXPECT_EQ(parent->PlayCount(), before + 1);
  // A restart would have put the child's time back to 0, so a positive time shows it kept running.
  EXPECT_GT(child->Time(), 0.0);
}

TEST_F(ParticleSystemTest, DeactivationStopsAndPlayOnAwakeRestarts) {
  parent->Play();
  parent->GetObject().SetActive(false);
  EXPECT_FALSE(parent->IsPlaying());
  EXPECT_FALSE(child->IsPlaying());
  // Set while the child is inactive, so it takes effect on the next activation. The parent lacks
  // the flag and stays stopped, although it was playing before.
  child->playOnAwake = true;
  parent->GetObject().SetActive(true);
  EXPECT_FALSE(parent->IsPlaying());
  EXPECT_TRUE(child->IsPlaying());
}

}  // namespace
