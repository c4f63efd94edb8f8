#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::LoopType;
using engine::NewSequence;
using engine::Routine;
using engine::Sequence;
using engine::Tween;
using tweentest::Calls;
using tweentest::TweenFixture;

using SequenceTest = TweenFixture;

// Three linear 0.1 s steps on one value: 0 -> 1 -> 3 -> 6.
float ThreeSteps(double s) {
  if (s <= 0.1) return static_cast<float>(10.0 * s);
  if (s <= 0.2) return static_cast<float>(1.0 + 20.0 * (s - 0.1));
  if (s <= 0.3) return static_cast<float>(3.0 + 30.0 * (s - 0.2));
  return 6.0f;
}

TEST_F(SequenceTest, StepsEndingMidFrameLoseAndGainNoTime) {
  enum class Shape { Flat, Nested, Delayed };
  for (Shape shape : {Shape::Flat, Shape::Nested, Shape::Delayed}) {
    SCOPED_TRACE(static_cast<int>(shape));
    std::unique_ptr<engine::World> w = NewWorld();
    auto* h = w->CreateObject("h")->AddComponent<tweentest::Host>();
    float v = 0;
    auto step = [&](float end, double seconds) {
      return engine::To(
                 h, h, [&v] { return v; }, [&v](float x) { v = x; }, end, seconds)
          .SetEase(engine::Ease::Linear);
    };
    Sequence s = NewSequence(h);
    if (shape == Shape::Flat) {
      s.Append(step(1, 0.1)).Append(step(3, 0.1)).Append(step(6, 0.1));
    } else if (shape == Shape::Nested) {
      Sequence inner = NewSequence(h);
      inner.Append(step(3, 0.1)).Append(step(6, 0.1));
      s.Append(step(1, 0.1)).Append(inner);
    } else {
      // A step's delay is part of its slot: 0.04 s of waiting, then 0.06 s of motion to 1.
      s.Append(step(1, 0.1)).Append(step(3, 0.06).SetDelay(0.04)).Append(step(6, 0.1));
    }
    int completedAt = -1;
    s.OnComplete([&] { completedAt = static_cast<int>(w->Time().FrameCount()); });
    EXPECT_NEAR(s.Duration(), 0.3, 1e-12);
    for (int frame = 1; frame <= 6; ++frame) {
      w->Step(0.07);
      double t = 0.07 * frame;
      float want = ThreeSteps(t);
      if (shape == Shape::Delayed && t > 0.1 && t <= 0.2) {
        want = t <= 0.14 ? 1.0f : static_cast<float>(1.0 + 2.0 * (t - 0.14) / 0.06);
      }
      EXPECT_NEAR(v, want, 1e-4f) << "frame " << frame;
    }
    EXPECT_EQ(completedAt, 5);  // 0.35 s is the first frame at or past 0.3 s
    EXPECT_EQ(v, 6.0f);
  }
}

TEST_F(SequenceTest, JoinRunsInParallelWithinAStep) {
  float a = 0, b = 0, c = 0;
  Sequence s = NewSequence(host);
  s.Append(Float(1, 0.2, &a)).Join(Float(1, 0.1, &b)).Append(Float(1, 0.1, &c));
  EXPECT_NEAR(s.Duration(), 0.3, 1e-12);
  Frames(3, 0.05);
  EXPECT_NEAR(a, 0.75f, 1e-4f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(c, 0.0f);  // the next step waits for the longer of the two
  Frames(2, 0.05);
  EXPECT_EQ(a, 1.0f);
  EXPECT_NEAR(c, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, InsertIntervalsAndCallbacksLandOnTheTimeline) {
  std::vector<std::string> events;
  float a = 0, b = 0;
  Sequence s = NewSequence(host);
  s.Append(Float(1, 0.1, &a))
      .AppendCallback([&] { events.push_back("after a"); })
      .AppendInterval(0.1)
      .InsertCallback(0.15, [&] { events.push_back("at 0.15"); })
      .Insert(0.05, Float(1, 0.1, &b))
      .PrependInterval(0.1);  // everything moves 0.1 s later
  EXPECT_NEAR(s.Duration(), 0.3, 1e-12);
  Frames(1, 0.1);
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(b, 0.0f);
  Frames(1, 0.1);
  EXPECT_EQ(a, 1.0f);
  EXPECT_NEAR(b, 0.5f, 1e-4f);
  EXPECT_EQ(events, (std::vector<std::string>{"after a"}));
  Frames(1, 0.04);
  EXPECT_EQ(events, (std::vector<std::string>{"after a"}));
  Frames(1, 0.02);
  EXPECT_EQ(events, (std::vector<std::string>{"after a", "at 0.15"}));
  EXPECT_TRUE(s.IsActive());
  Frames(1, 0.1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, LoopsRestartAndYoyoTheWholeTimeline) {
  struct Case {
    LoopType type;
    float at025, at035, end;
    int stepCompletes, firstStepCompletes;
  } cases[] = {
      // Restart: each loop begins from the start values again.
      {LoopType::Restart, 0.5f, 1.5f, 2.0f, 2, 2},
      // Yoyo: the second loop plays the timeline backwards, firing no step's completion.
      {LoopType::Yoyo, 1.5f, 0.5f, 0.0f, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    value = 0;
    Sequence s = NewSequence(host);
    Calls seqCalls, first;
    Tween t1 = Float(1, 0.1);
    first.Watch(t1);
    s.Append(t1).Append(Float(2, 0.1)).SetLoops(2, c.type);
    seqCalls.Watch(s);
    Frames(5, 0.05);
    EXPECT_NEAR(value, c.at025, 1e-4f);
    Frames(2, 0.05);
    EXPECT_NEAR(value, c.at035, 1e-4f);
    Frames(1, 0.05);
    EXPECT_EQ(value, c.end);
    EXPECT_EQ(seqCalls.step, c.stepCompletes);
    EXPECT_EQ(seqCalls.complete, 1);
    EXPECT_EQ(first.start, 1);
    EXPECT_EQ(first.complete, c.firstStepCompletes);
    EXPECT_EQ(first.kill, 1);  // steps end with their sequence
    EXPECT_FALSE(s.IsActive());
  }
}

TEST_F(SequenceTest, StepsBelongToTheSequenceAndAreDrivenOnlyByIt) {
  ExpectError("driven by its sequence");
  ExpectError("cannot change");
  Sequence s = NewSequence(host);
  Tween step = Float(1, 0.1);
  s.PrependInterval(0.1).Append(step);
  Frames(1, 0.1);
  EXPECT_EQ(value, 0.0f);  // it does not also run on its own
  EXPECT_TRUE(step.IsActive());
  step.Kill();
  EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Error, "driven by its sequence"));
  Frames(1, 0.05);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  float late = 0;
  s.Append(Float(5, 0.1, &late));  // too late: the sequence has started
  EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Error, "cannot change"));
  Frames(2, 0.05);
  EXPECT_EQ(value, 1.0f);
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(step.IsActive());
}

TEST_F(SequenceTest, RefusesStepsThatCannotJoin) {
  ExpectError("has started");
  ExpectError("contain itself");
  ExpectError("loop forever");
  Tween started = Float(1, 1.0);
  Frames(1);
  Sequence s = NewSequence(host);
  s.Append(started).Append(s);
  EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Error, "has started"));
  EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Error, "contain itself"));
  Sequence other = NewSequence(host);
  Tween endless = Float(2, 0.1, &value).SetLoops(-1);
  other.Append(endless);
  EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Error, "loop forever"));
  EXPECT_NEAR(other.Duration(), 0.1, 1e-12);
  EXPECT_EQ(s.Duration(), 0.0);
}

TEST_F(SequenceTest, CallbackKillingItsSequenceStopsTheRest) {
  float b = 0;
  int laterCallbacks = 0, kills = 0;
  Sequence s = NewSequence(host);
  s.Append(Float(1, 0.1))
      .AppendCallback([&] { s.Kill(); })
      .AppendCallback([&] { ++laterCallbacks; })
      .Append(Float(1, 0.1, &b))
      .OnComplete([&] { ++laterCallbacks; })
      .OnKill([&] { ++kills; });
  Frames(1, 0.15);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(laterCallbacks, 0);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, OwnerDestroyedSilencesTheSequenceAndADeadStepIsOnlyMuted) {
  engine::Object* icon = world->CreateObject("icon");
  float a = 0;
  int callbacks = 0;
  Sequence s = NewSequence(host);
  s.Append(engine::LocalMoveX(host, icon, 1.0f, 0.1))
      .Join(Float(1, 0.2, &a))
      .AppendCallback([&] { ++callbacks; })
      .OnComplete([&] { ++callbacks; });
  Frames(1, 0.05);
  world->Destroy(icon);  // one step's target dies: the rest goes on
  Frames(2, 0.05);
  EXPECT_NEAR(a, 0.75f, 1e-4f);
  EXPECT_EQ(callbacks, 0);
  Frames(1, 0.05);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(callbacks, 2);

  Calls calls;
  Sequence t = NewSequence(host);
  t.Append(Float(2, 0.2, &a)).AppendCallback([&] { ++calls.update; });
  calls.Watch(t);
  Frames(1, 0.05);
  int before = calls.Total();
  world->Destroy(hostObject);
  Frames(10, 0.05);
  EXPECT_EQ(calls.Total(), before);
  EXPECT_EQ(calls.complete + calls.kill, 0);
}

Routine AwaitBoth(Sequence s, Tween t, int* done) {
  co_await s;
  ++*done;
  co_await t;
  ++*done;
}

TEST_F(SequenceTest, RoutineAwaitsASequence) {
  int done = 0;
  Sequence s = NewSequence(host);
  s.AppendInterval(0.1);
  Tween t = Float(1, 0.2);
  host->StartRoutine(AwaitBoth(s, t, &done));
  Frames(2, 0.05);
  EXPECT_EQ(done, 0);
  Frames(1, 0.05);
  EXPECT_EQ(done, 1);
  Frames(2, 0.05);
  EXPECT_EQ(done, 2);
}

}  // namespace
