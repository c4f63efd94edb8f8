/*
 * Steps worlds by hand and checks what a tween has written, which callbacks it has made and
 * whether its handle is still active. Tweens come from engine::To or the transform helpers, or
 * from the fixture's Float, which drives the member value unless given another float and runs
 * linearly here; Calls::Watch then counts their callbacks. Expected numbers follow from frames
 * times frame length, while Complete, Kill(true) and Restart write their value at once, between
 * frames. Tests that pass no frame length rely on sixtieths of a second: 15 frames bring a 0.5 s
 * tween to its middle.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Object;
using engine::Routine;
using engine::Tween;
using engine::Vec3;
using tweentest::Calls;
using tweentest::TweenFixture;

using TweenTest = TweenFixture;

TEST_F(TweenTest, DefaultEaseIsOutQuadAndEndLandsExactly) {
  float v = 0;
  engine::To(
      host, host, [&v] { return v; }, [&v](float x) { v = x; }, 10.0f, 1.0);
  Frames(2, 0.25);
  EXPECT_NEAR(v, 7.5f, 1e-4f);  // OutQuad(0.5) = 0.75
  Frames(2, 0.25);
  // Compared exactly: the last write has to be the end value itself, not an interpolation that
  // comes close to it.
  EXPECT_EQ(v, 10.0f);
}

// The getter must be read when the delay runs out, not when the tween is built, so a value changed
// by other code in the meantime does not cause a jump back.
TEST_F(TweenTest, TakesItsStartValueWhenItsDelayEnds) {
  Calls calls;
  Tween t = Float(10.0f, 1.0).SetDelay(0.5);
  calls.Watch(t);
  value = 1.0f;
  Frames(1, 0.25);
  EXPECT_EQ(calls.start, 0);
  value = 2.0f;     // changed during the delay: this is where the tween starts from
  Frames(2, 0.25);  // 0.25 s past the delay
  EXPECT_EQ(calls.start, 1);
  // Half of the 0.75 s stepped so far went to the delay's 0.5 s and the rest counts: 2 + (10 - 2)
  // * 0.25 = 4. Elapsed and Duration leave the delay out.
  EXPECT_NEAR(value, 2.0f + 8.0f * 0.25f, 1e-4f);
  EXPECT_NEAR(t.Elapsed(), 0.25, 1e-9);
  EXPECT_EQ(t.Duration(), 1.0);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
  struct Case {
    LoopType type;
    int loops;
    float at075, at175, at275, end;
  } cases[] = {
      {LoopType::Restart, 3, 0.75f, 0.75f, 0.75f, 1.0f},
      {LoopType::Yoyo, 3, 0.75f, 0.25f, 0.75f, 1.0f},
      {LoopType::Yoyo, 2, 0.75f, 0.25f, 0.0f, 0.0f},  // ends back at the start
      {LoopType::Incremental, 3, 0.75f, 1.75f, 2.75f, 3.0f},
  };
  for (const Case& c : cases) {
    // Type and loop count packed into one number, which tells the two Yoyo rows apart in a failure
    // message.
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
    std::unique_ptr<engine::World> w = NewWorld();
    auto* h = w->CreateObject("h")->AddComponent<tweentest::Host>();
    float v = 0;
    Calls calls;
    Tween t = engine::To(
                  h, h, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.1)
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops, c.type);
    calls.Watch(t);
    auto frames = [&w](int n) {
      for (int i = 0; i < n; ++i) w->Step(0.025);
    };
    frames(3);
    EXPECT_NEAR(v, c.at075, 1e-4f);
    frames(4);
    // The two-loop row is over after 8 frames, so it is compared at its first point and at its
    // end.
    if (c.loops > 2) {
      EXPECT_NEAR(v, c.at175, 1e-4f);
    }
    frames(4);
    if (c.loops > 2) {
      EXPECT_NEAR(v, c.at275, 1e-4f);
    }
    // 13 frames make 0.325 s, a little past the 0.3 s of three loops, so rounding in the summed
    // frame times cannot leave the tween unfinished.
    frames(2);
    EXPECT_EQ(v, c.end);
    // The last loop counts as a step too, in addition to the one OnComplete.
    EXPECT_EQ(calls.step, c.loops);
    EXPECT_EQ(calls.complete, 1);
    EXPECT_EQ(calls.kill, 1);
    EXPECT_FALSE(t.IsActive());
  }
}

// An endless tween has no final value, so Complete takes the end of the loop it is in. With
// Incremental loops that end depends on how many loops have passed, which makes the choice
// visible.
TEST_F(TweenTest, EndlessLoopsRunUntilCompletedAtTheEndOfTheCurrentLoop) {
  Calls calls;
  Tween t = Float(1.0f, 0.1).SetLoops(-1, LoopType::Incremental);
  calls.Watch(t);
  Frames(105, 0.1);
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(calls.step, 105);
  EXPECT_TRUE(std::isinf(t.Duration()));
  Frames(1, 0.05);  // halfway through loop 105
  t.Complete();
  // 105 loops have added 105 and half of the next is done (105.5), so the end of this loop is 106.
  // Finishing it also reports one more step.
  EXPECT_NEAR(value, 106.0f, 1e-3f);
  EXPECT_EQ(calls.step, 106);
  EXPECT_EQ(calls.complete, 1);
  EXPECT_EQ(calls.kill, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RealTimeTweenIgnoresTimeScaleZero) {
  float game = 0, real = 0;
  Calls gameCalls;
  Tween g = Float(1.0f, 0.5, &game);
  gameCalls.Watch(g);
  Tween r = Float(1.0f, 0.5, &real).SetRealTime();
  world->Time().SetTimeScale(0.0f);
  Frames(15);
  // A quarter of a second out of 0.5 s, counted although the world's scaled time does not move.
  EXPECT_NEAR(real, 0.5f, 1e-4f);
  EXPECT_EQ(game, 0.0f);
  EXPECT_EQ(gameCalls.start, 0);  // time stands still for it: it has not even started
  Frames(15);
  EXPECT_EQ(real, 1.0f);
  EXPECT_FALSE(r.IsActive());
  EXPECT_TRUE(g.IsActive());
}

TEST_F(TweenTest, KillWithCompleteLandsOnTheEndAndCallsOnComplete) {
  struct Case {
    bool complete;
    float value;
    // Expected OnComplete calls. OnKill is expected once in both rows, since it reports the end of
    // the tween however it came about.
    int completes;
  } cases[] = {{true, 4.0f, 1}, {false, 1.0f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.complete ? "killed with complete" : "killed without complete");
    value = 0;
    Calls calls;
    Tween t = Float(4.0f, 1.0);
    calls.Watch(t);
    Frames(1, 0.25);
    // A quarter of the way from 0 to 4 is 1, and a plain kill leaves the value there; Kill(true)
    // writes 4 first.
    t.Kill(c.complete);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(calls.complete, c.completes);
    EXPECT_EQ(calls.kill, 1);
    EXPECT_FALSE(t.IsActive());
    // Three more frames would have finished the tween, so an unchanged value shows that nothing
    // drives it any more.
    Frames(3, 0.25);
    EXPECT_EQ(value, c.value);
    t.Kill(true);  // a dead handle ignores everything
    t.Restart();
    EXPECT_EQ(calls.kill, 1);
  }
}

// Complete during the delay has to do the work of the start first: a relative end is known only
// once the start value has been read. Here 3 is read, 3 + 5 = 8 is written, and OnStart still
// comes once.
TEST_F(TweenTest, CompleteBeforeItStartsStillStartsIt) {
  Calls calls;
  value = 3.0f;
  Tween t = Float(5.0f, 1.0).SetDelay(1.0).SetRelative();
  calls.Watch(t);
  t.Complete();
  EXPECT_EQ(value, 8.0f);  // relative: start + 5
  EXPECT_EQ(calls.start, 1);
  EXPECT_EQ(calls.complete, 1);
  EXPECT_EQ(calls.kill, 1);
}

// Which thing dies, and when.
enum class Doom { Owner, OwnerComponentOnly, Target, TargetInsideOnUpdate };

using TweenLifetimeTest = testsupport::WorldFixture;

// Losing the owner or the target is not a kill: the tween ends without OnComplete or OnKill,
// because those callbacks might use what has just gone. The handle turns inactive with the Destroy
// call itself, and the runner drops its entry in a later step.
TEST_F(TweenLifetimeTest, ADestroyedOwnerOrTargetSilencesEveryCallback) {
  for (Doom doom :
       {Doom::Owner, Doom::OwnerComponentOnly, Doom::Target, Doom::TargetInsideOnUpdate}) {
    SCOPED_TRACE(static_cast<int>(doom));
    MakeWorld();  // a fresh world for each case
    Object* ownerObj = world->CreateObject("owner");
    auto* owner = ownerObj->AddComponent<tweentest::Host>();
    Object* target = world->CreateObject("target");
    Calls calls;
    Tween t = engine::LocalMoveX(owner, target, 10.0f, 1.0).SetEase(Ease::Linear);
    calls.Watch(t);
    bool destroyed = false;
    if (doom == Doom::TargetInsideOnUpdate) {
      // Takes the place of the callback set by Watch, so it has to do the counting itself; if both
      // ran, five frames would give ten updates.
      t.OnUpdate([&] {
        ++calls.update;
        // At 1 unit per frame x is 4 after the fourth frame and 5 after the fifth. The limit of
        // 4.9 picks the fifth even if 5 is missed by a rounding error, so all cases lose their
        // object after five updates.
        if (target->GetTransform().LocalPosition().x > 4.9f && !destroyed) {
          destroyed = true;
          world->Destroy(target);
        }
      });
    }
    for (int i = 0; i < 5; ++i) world->Step(0.1);
    if (doom != Doom::TargetInsideOnUpdate) {
      if (doom == Doom::Owner) world->Destroy(ownerObj);
      // Destroys the component and leaves its object alive: the tween is tied to the component it
      // was given.
      if (doom == Doom::OwnerComponentOnly) world->Destroy(owner);
      if (doom == Doom::Target) world->Destroy(target);
      EXPECT_FALSE(t.IsActive());  // at once, before the runner has seen it
    }
    int before = calls.Total();
    EXPECT_EQ(calls.update, 5);
    for (int i = 0; i < 10; ++i) world->Step(0.1);
    // Even a kill that asks for completion must stay silent on a tween whose owner or target is
    // gone.
    t.Kill(true);
    EXPECT_EQ(calls.Total(), before);
    EXPECT_EQ(calls.complete + calls.kill, 0);
    EXPECT_FALSE(t.IsActive());
    // Counts the runner's own list, so an entry that was merely skipped each frame would show up
    // here.
    EXPECT_EQ(world->Get<engine::TweenRunner>().ActiveCount(), 0u);
  }
}

TEST_F(TweenLifetimeTest, OwnerDestroyedByItsOwnCallbackStopsTheRestOfThatFrame) {
  Object* ownerObj = world->CreateObject("owner");
  auto* owner = ownerObj->AddComponent<tweentest::Host>();
  float v = 0;
  Calls calls;
  // Finishes in its first frame: OnUpdate, OnStepComplete, OnComplete and OnKill would all
  // come in that one advance.
  Tween t = engine::To(
      owner, nullptr, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.01);
  calls.Watch(t);
  // Again replaces Watch's counter. The owner goes in the middle of the advance, so whether it is
  // alive has to be checked between callbacks, not just once per frame.
  t.OnUpdate([&] {
    ++calls.update;
    world->Destroy(ownerObj);
  });
  world->Step(0.1);
  EXPECT_EQ(calls.start, 1);
  EXPECT_EQ(calls.update, 1);
  EXPECT_EQ(calls.step + calls.complete + calls.kill, 0);
}

// 0 and 360 degrees are the same orientation, so blending between the two orientations would not
// move the wheel. The angles themselves have to be interpolated: a quarter of 360 is 90.
TEST_F(TweenTest, RotateByEulerTurnsAllTheWayRound) {
  Object* wheel = world->CreateObject("wheel");
  engine::Rotate(host, wheel, Vec3{0, 0, 360}, 1.0).SetEase(Ease::Linear);
  Frames(1, 0.25);
  EXPECT_NEAR(wheel->GetTransform().EulerAngles().z, 90.0f, 1e-2f);
  Frames(1, 0.25);
  EXPECT_NEAR(wheel->GetTransform().EulerAngles().z, 180.0f, 1e-2f);
  Frames(1, 0.25);
  EXPECT_NEAR(wheel->GetTransform().EulerAngles().z, 270.0f, 1e-2f);
}

// Move works in world space: under a parent at x = 100, world x 10 is local x -90. AnchorPos and
// LocalMoveZ run on one transform in the same frames, so each must leave alone the axes it does
// not own.
TEST_F(TweenTest, TransformHelpersReachTheirEnds) {
  ExpectError("no target");
  Object* parent = world->CreateObject("parent");
  parent->GetTransform().SetLocalPosition({100, 0, 0});
  Object* o = world->CreateObject("o", parent);
  Object* rect = world->CreateObject("rect");
  rect->GetTransform().MakeRect();
  engine::Move(host, o, Vec3{10, 20, 0}, 0.5);
  engine::Scale(host, o, 2.0f, 0.5);
  engine::AnchorPos(host, rect, engine::Vec2{5, 6}, 0.5);
  engine::LocalMoveZ(host, rect, 3.0f, 0.5);
  Frames(2, 0.25);
  EXPECT_EQ(o->GetTransform().Position(), (Vec3{10, 20, 0}));
  EXPECT_EQ(o->GetTransform().LocalPosition(), (Vec3{-90, 20, 0}));
  EXPECT_EQ(o->GetTransform().LocalScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(rect->GetTransform().AnchoredPosition(), (engine::Vec2{5, 6}));
  EXPECT_EQ(rect->GetTransform().LocalPosition().z, 3.0f);
  engine::Move(host, nullptr, Vec3{}, 1.0);
  EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Error, "no target"));
}

TEST_F(TweenTest, PauseHoldsTimeAndRestartGoesBackToTheStart) {
  Calls calls;
  value = 2.0f;
  Tween t = Float(6.0f, 1.0);
  calls.Watch(t);
  Frames(1, 0.25);
  EXPECT_NEAR(value, 3.0f, 1e-4f);
  t.Pause();
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  // A whole second passes while paused, enough to finish the tween if the time were counted.
  Frames(4, 0.25);
  EXPECT_NEAR(value, 3.0f, 1e-4f);
  t.Play();
  Frames(1, 0.25);
  EXPECT_NEAR(value, 4.0f, 1e-4f);
  // Writes the start value at once, before any frame: 2 again, with no time elapsed. Three frames
  // later it is 2 + 4 * 0.75 = 5.
  t.Restart();
  EXPECT_EQ(value, 2.0f);
  EXPECT_EQ(t.Elapsed(), 0.0);
  Frames(3, 0.25);
  EXPECT_NEAR(value, 5.0f, 1e-4f);
  Frames(1, 0.25);
  EXPECT_EQ(value, 6.0f);
  EXPECT_EQ(calls.start, 1);  // once per tween, not per restart
  EXPECT_EQ(calls.complete, 1);
}

TEST_F(TweenTest, RestartFromItsOwnOnCompletePlaysAgain) {
  int completes = 0;
  Tween t = Float(1.0f, 0.1);
  // The callback holds its own copy of the handle, and mutable lets it call Restart on that copy.
  // A restart made here must keep the tween from being killed after OnComplete returns; the third
  // run does not ask for one and ends it.
  t.OnComplete([&completes, t]() mutable {
    if (++completes < 3) t.Restart();
  });
  Frames(10, 0.1);
  EXPECT_EQ(completes, 3);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ThrowingSetterIsLoggedAndKillsOnlyThatTween) {
  ExpectError("boom");
  float other = 0;
  Tween bad = engine::To(
      host, host, [] { return 0.0f; }, [](float) { throw std::runtime_error("boom"); }, 1.0f, 1.0);
  Tween good = Float(1.0f, 1.0, &other);
  // The good tween has to get both of its quarters although the other one throws in the same
  // world.
  Frames(2, 0.25);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_TRUE(good.IsActive());
  EXPECT_NEAR(other, 0.5f, 1e-4f);
  EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Error, "boom"));
}

// The handle is taken by value, so the suspended coroutine keeps its own copy. The two pointers
// are not owned and must stay valid until the routine has ended.
Routine AwaitTween(Tween t, int* resumedAt, engine::World* w) {
  co_await t;
  *resumedAt = static_cast<int>(w->Time().FrameCount());
}

TEST_F(TweenTest, RoutineAwaitsATweenToItsEnd) {
  int resumedAt = -1;
  Tween t = Float(1.0f, 0.05);
  host->StartRoutine(AwaitTween(t, &resumedAt, &*world));
  Frames(2);
  EXPECT_EQ(resumedAt, -1);
  Frames(1);  // frame 3 completes it (0.05 s) after routines ran
  EXPECT_EQ(resumedAt, -1);
  Frames(1);
  EXPECT_EQ(resumedAt, 4);
  int atOnce = -1;
  host->StartRoutine(AwaitTween(Tween{}, &atOnce, &*world));  // nothing to wait for
  // Still frame 4: with an empty handle the routine does not suspend, so it reaches its end inside
  // StartRoutine without another step.
  EXPECT_EQ(atOnce, 4);
}

TEST_F(TweenTest, BadInputGivesAnErrorLineAndAFallback) {
  ExpectError("bad duration");
  ExpectError("SetLoops");
  Tween t = Float(1.0f, -2.0);  // plays as an instant tween
  EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Error, "bad duration"));
  Frames(1);
  EXPECT_EQ(value, 1.0f);
  EXPECT_FALSE(t.IsActive());
  Tween late = Float(2.0f, 1.0);
  Frames(1);
  late.SetLoops(3);  // too late: it has started
  EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Error, "SetLoops"));
  // The duration still covers a single run, which shows that the late loop count was refused and
  // not just reported.
  EXPECT_EQ(late.Duration(), 1.0);
  Tween{}.SetEase(Ease::InBack).SetLoops(2).OnComplete([] {}).Kill();  // dead: all no-ops
}

}  // namespace
