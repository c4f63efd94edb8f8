#include "engine/tween/TweenRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::Object;
using engine::Tween;
using tweentest::TweenFixture;

struct TweenRunnerTest : TweenFixture {
  std::vector<std::string> order;
  float a = 0, b = 0, c = 0, d = 0;
  // A long tween that writes its name into `order` every frame it advances.
  Tween Named(const std::string& name, float* v) {
    return Float(1.0f, 10.0, v).OnUpdate([this, name] { order.push_back(name); });
  }
};

TEST_F(TweenRunnerTest, CallbackKillingSiblingsStopsThemAndKeepsTheOrder) {
  Tween ta = Named("a", &a);
  Tween tb = Named("b", &b);
  Tween tc = Named("c", &c);
  int cKills = 0, aKills = 0;
  tc.OnKill([&cKills] { ++cKills; });
  ta.OnKill([&aKills] { ++aKills; });
  Frames(1);
  // On frame 2, b kills c (not yet advanced this pass) and then a (already advanced).
  tb.OnUpdate([&, tb]() mutable {
    order.push_back("b");
    if (order.size() == 5) {
      tc.Kill();
      ta.Kill();
    }
  });
  Frames(2);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "a", "b", "b"}));
  EXPECT_EQ(cKills, 1);
  EXPECT_EQ(aKills, 1);
  EXPECT_FALSE(tc.IsActive());
  EXPECT_EQ(Runner().ActiveCount(), 1u);
}

TEST_F(TweenRunnerTest, CallbackAddingASiblingStartsItNextFrameAtTheEnd) {
  Tween added;
  Named("a", &a).OnUpdate([&] {
    order.push_back("a");
    if (!added.IsActive() && order.size() == 1) added = Named("d", &d);
  });
  Named("b", &b);
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(d, 0.0f);
  EXPECT_TRUE(added.IsActive());
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "a", "b", "d"}));
  EXPECT_NEAR(d, 1.0f / 600.0f, 1e-6f);  // one frame's worth, not two
}

// Makes a tween in its Update: it must first move in the next frame.
struct Maker : engine::Component {
  float v = 0;
  bool made = false;
  void Update() override {
    if (made) return;
    made = true;
    engine::To(
        this, this, [this] { return v; }, [this](float x) { v = x; }, 1.0f, 1.0)
        .SetEase(engine::Ease::Linear);
  }
};

TEST_F(TweenRunnerTest, TweenMadeDuringAFrameFirstMovesInTheNextFrame) {
  auto* maker = world->CreateObject("maker")->AddComponent<Maker>();
  Frames(1, 0.25);
  EXPECT_TRUE(maker->made);
  EXPECT_EQ(maker->v, 0.0f);
  Frames(1, 0.25);
  EXPECT_NEAR(maker->v, 0.25f, 1e-5f);
}

TEST_F(TweenRunnerTest, KillAllMatchesOwnerOrTargetAndKillTweensOfOnlyTheTarget) {
  auto* other = world->CreateObject("other")->AddComponent<tweentest::Host>();
  Object* t1 = world->CreateObject("t1");
  Object* t2 = world->CreateObject("t2");
  Tween hostT1 = engine::LocalMoveX(host, t1, 1.0f, 1.0);
  Tween hostT2 = engine::LocalMoveX(host, t2, 1.0f, 1.0);
  Tween otherT1 = engine::LocalMoveY(other, t1, 1.0f, 1.0);
  Tween otherT2 = engine::LocalMoveY(other, t2, 4.0f, 1.0);
  Frames(1);
  EXPECT_EQ(Runner().KillTweensOf(host), 0u);  // host is an owner here, never a target
  EXPECT_EQ(Runner().KillTweensOf(t1), 2u);
  EXPECT_FALSE(hostT1.IsActive());
  EXPECT_FALSE(otherT1.IsActive());
  EXPECT_EQ(Runner().KillAll(other, true), 1u);
  EXPECT_EQ(t2->GetTransform().LocalPosition().y, 4.0f);  // completed
  EXPECT_TRUE(hostT2.IsActive());
  EXPECT_EQ(Runner().KillAll(t2), 1u);
  EXPECT_EQ(Runner().ActiveCount(), 0u);
  EXPECT_EQ(Runner().KillAll(nullptr), 0u);
}

TEST_F(TweenRunnerTest, CompletingASiblingFromACallbackRunsItsCallbacksThenAndThere) {
  Tween tb = Named("b", &b);
  int bCompletes = 0;
  tb.OnComplete([&bCompletes] { ++bCompletes; });
  Tween ta = Named("a", &a);
  ta.OnUpdate([&, tb]() mutable {
    order.push_back("a");
    tb.Complete();
  });
  Frames(2);
  EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "b", "a"}));
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(bCompletes, 1);
}

}  // namespace
