#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "support/WorldFixture.h"

namespace {

using engine::Animator;
using engine::LogLevel;
using engine::World;

class AnimatorTest : public testsupport::WorldFixture {
 protected:
  void SetUp() override {
    animator = world->CreateObject("img_Dice")->AddComponent<Animator>();
    animator->AddClip("Roll", 0.5f, "RollEnd", "RollStart");
    animator->RegisterEvent("RollEnd", [this] {
      calls.push_back(world->Time().FrameCount());
      inHandler = true;
    });
  }
  // Steps of 1/8 s keep the sums exact.
  void Step() { world->Step(0.125); }

  Animator* animator = nullptr;
  std::vector<int64_t> calls;
  bool inHandler = false;
};

TEST_F(AnimatorTest, EventComesOnALaterFrameAfterTheClipsLength) {
  Step();
  animator->SetBool("RollStart", true);
  EXPECT_TRUE(calls.empty());  // never inside SetBool
  EXPECT_TRUE(animator->GetBool("RollStart"));
  EXPECT_TRUE(animator->IsPlaying("Roll"));
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_TRUE(calls.empty());
  Step();  // 4 x 1/8 s after the frame of the start
  EXPECT_EQ(calls, (std::vector<int64_t>{5}));
  for (int i = 0; i < 8; ++i) Step();
  EXPECT_EQ(calls.size(), 1u);  // once per start
  EXPECT_EQ(animator->EventCount(), 1);
}

// Sets the bool from its own Update, before or after the animator's Update in the same frame.
struct Roller : engine::Component {
  Animator* target = nullptr;
  int64_t atFrame = 0;
  void Update() override {
    if (GetWorld().Time().FrameCount() == atFrame) target->SetBool("RollStart", true);
  }
};

TEST_F(AnimatorTest, ZeroLengthClipStillWaitsForTheNextFrame) {
  animator->AddClip("Roll", 0, "RollEnd", "RollStart");  // replaces the clip
  // The roller is created after the animator, so it sets the bool after the animator's
  // Update of that frame; one created before would set it just ahead of it.
  auto* after = world->CreateObject("after")->AddComponent<Roller>();
  after->target = animator;
  after->atFrame = 2;
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_EQ(calls, (std::vector<int64_t>{3}));

  std::unique_ptr<World> second = NewWorld();
  auto* roller = second->CreateObject("before")->AddComponent<Roller>();
  auto* anim = second->CreateObject("img_Dice")->AddComponent<Animator>();
  anim->AddClip("Roll", 0, "RollEnd", "RollStart");
  std::vector<int64_t> fired;
  anim->RegisterEvent("RollEnd", [&] { fired.push_back(second->Time().FrameCount()); });
  roller->target = anim;
  roller->atFrame = 2;
  for (int i = 0; i < 3; ++i) second->Step();
  EXPECT_EQ(fired, (std::vector<int64_t>{3}));
}

TEST_F(AnimatorTest, NoEventWhenDestroyedDisabledOrTurnedOff) {
  animator->SetBool("RollStart", true);
  animator->SetBool("RollStart", false);  // the state is left: no event
  for (int i = 0; i < 8; ++i) Step();
  EXPECT_TRUE(calls.empty());

  animator->SetBool("RollStart", true);
  Step();
  animator->SetEnabled(false);
  for (int i = 0; i < 8; ++i) Step();
  EXPECT_TRUE(calls.empty());

  animator->SetEnabled(true);  // the bool is still true: the clip plays again from its start
  Step();
  world->Destroy(&animator->GetObject());
  for (int i = 0; i < 8; ++i) Step();
  EXPECT_TRUE(calls.empty());
}

TEST_F(AnimatorTest, HandlerMayResetAndDisableItsAnimatorThenPlayAgain) {
  // The dice panel's pattern: the end event turns the bool off and disables the animator;
  // the next roll enables it and turns the bool on again.
  animator->RegisterEvent("RollEnd", [this] {
    calls.push_back(world->Time().FrameCount());
    animator->SetBool("RollStart", false);
    animator->SetEnabled(false);
  });
  for (int round = 0; round < 2; ++round) {
    animator->SetEnabled(true);
    animator->SetBool("RollStart", true);
    for (int i = 0; i < 6; ++i) Step();
    EXPECT_FALSE(animator->Enabled());
    EXPECT_FALSE(animator->GetBool("RollStart"));
  }
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AnimatorTest, MissingReceiverIsAnErrorLine) {
  ExpectError("OnJumpEnd");
  ExpectError("Nope");
  animator->AddClip("Jump", 0.125f, "OnJumpEnd", "Jump");
  animator->SetBool("Jump", true);
  Step();
  Step();
  EXPECT_TRUE(world->GetLog().Contains(LogLevel::Error, "OnJumpEnd"));
  animator->Play("Nope");
  EXPECT_TRUE(world->GetLog().Contains(LogLevel::Error, "Nope"));
}

}  // namespace
