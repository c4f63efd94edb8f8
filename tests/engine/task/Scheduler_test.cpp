/*
 * Exercises routines and delayed calls that a component starts, stops by handle or name, and loses
 * when its object is switched off or destroyed. Routines run at once up to their first wait and
 * are then resumed by the frames the tests step through. Counters show how far the code got, and a
 * guard inside the coroutine shows when its frame was destroyed. The expected numbers rest on
 * frames of 1/60 second.
 */
#include "engine/task/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "support/WorldFixture.h"

namespace {

using engine::Component;
using engine::NextFrame;
using engine::Object;
using engine::Routine;
using engine::RoutineHandle;
using engine::WaitGame;
using engine::World;

struct Host : Component {};

struct SchedulerTest : testsupport::WorldFixture {
  // The base fixture is built before this member, so the world already exists when the initializer
  // uses it.
  Host* host = world->CreateObject("host")->AddComponent<Host>();
};

// Sets a flag when its frame is destroyed, as a scope guard in a routine would.
struct Guard {
  bool* released;
  ~Guard() { *released = true; }
};

// Counts before it waits, so starting it gives 1 and each later frame adds one. The loop has no
// end, so the flag is set only when the coroutine is destroyed from outside. Both pointers must
// stay valid until then, as the guard writes through one of them.
Routine Counter(int* ticks, bool* released) {
  Guard g{released};
  for (;;) {
    ++*ticks;
    co_await NextFrame();
  }
}

TEST_F(SchedulerTest, RoutineRunsAtOnceUpToItsFirstWait) {
  int ticks = 0;
  bool released = false;
  RoutineHandle h = host->StartRoutine(Counter(&ticks, &released));
  EXPECT_EQ(ticks, 1);
  Frames(3);
  EXPECT_EQ(ticks, 4);
  host->StopRoutine(h);
  EXPECT_TRUE(released);  // locals' destructors ran
  Frames(2);
  EXPECT_EQ(ticks, 4);
  host->StopRoutine(h);  // stopping again is harmless
}

TEST_F(SchedulerTest, GameWaitsScaleRealWaitsDoNot) {
  // Each frame now adds 2/60 second of game time, so a wait of 1.0 takes 30 frames, against 60 for
  // the real wait.
  world->Time().SetTimeScale(2.0f);
  int gameDone = -1, realDone = -1;
  // The lambda captures nothing and takes all it needs as parameters: those are copied into the
  // coroutine frame, while captures would stay in the lambda object.
  auto waitOne = [](double s, bool real, int* done, World* w) -> Routine {
    if (real)
      co_await engine::WaitReal(s);
    else
      co_await WaitGame(s);
    *done = static_cast<int>(w->Time().FrameCount());
  };
  host->StartRoutine(waitOne(1.0, false, &gameDone, &*world));
  host->StartRoutine(waitOne(1.0, true, &realDone, &*world));
  Frames(61);
  EXPECT_EQ(gameDone, 30);  // one game second is half a real second at scale 2
  EXPECT_EQ(realDone, 60);
  world->Time().SetTimeScale(0.0f);
  int frozen = -1;
  host->StartRoutine(waitOne(0.5, false, &frozen, &*world));
  // 120 frames are two real seconds, far longer than the 0.5 asked for, so only the stopped game
  // clock can hold the routine back.
  Frames(120);
  EXPECT_EQ(frozen, -1);  // game time stands still at scale 0
}

TEST_F(SchedulerTest, StoppingByNameStopsEveryRoutineOfThatNameAndNoOther) {
  int a = 0, b = 0, c = 0;
  bool ra = false, rb = false, rc = false;
  host->StartRoutine("Spin", Counter(&a, &ra));
  host->StartRoutine("Spin", Counter(&b, &rb));
  host->StartRoutine("Other", Counter(&c, &rc));
  // A second component with a routine of the same name shows that a name is looked up per
  // component: its counter reaches 2 while the stopped ones stay at 1.
  Host* other = world->CreateObject("other")->AddComponent<Host>();
  int d = 0;
  bool rd = false;
  other->StartRoutine("Spin", Counter(&d, &rd));
  host->StopRoutine("Spin");
  EXPECT_TRUE(ra && rb);
  EXPECT_FALSE(rc || rd);
  Frames(1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(d, 2);
  // Done here, while the local flags are still in scope, because the guards write to them as the
  // world goes.
  world.reset();  // the routines still running set their flags as the world ends them
  EXPECT_TRUE(rc && rd);
}

Routine StopsItself(Host* host, int* steps) {
  ++*steps;
  co_await NextFrame();
  ++*steps;
  host->StopRoutine("Self");
  ++*steps;  // runs on until the next wait, as stopping from inside defers to it
  co_await NextFrame();
  ++*steps;  // never reached
}

TEST_F(SchedulerTest, RoutineStopsItselfByName) {
  int steps = 0;
  host->StartRoutine("Self", StopsItself(host, &steps));
  Frames(5);
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(host->IsRoutineRunning("Self"));
}

// Stops and restarts its own name while running. The stop must hit this run only, not the one
// started on the next line under the same name. Generations 1, 2 and 3 each add a start, and the
// third skips the restart, so the count ends at 3.
Routine Restarts(Host* host, int* starts, int generation) {
  ++*starts;
  co_await NextFrame();
  if (generation < 3) {
    host->StopRoutine("Loop");
    host->StartRoutine("Loop", Restarts(host, starts, generation + 1));
  }
  // Generations 1 and 2 have been stopped and end at this wait; generation 3 is resumed once more
  // and finishes normally.
  co_await NextFrame();
}

TEST_F(SchedulerTest, RoutineRestartsItselfByName) {
  int starts = 0;
  host->StartRoutine("Loop", Restarts(host, &starts, 1));
  Frames(10);
  EXPECT_EQ(starts, 3);
  EXPECT_FALSE(host->IsRoutineRunning("Loop"));
  EXPECT_EQ(world->Tasks().RoutineCount(), 0u);
}

// The guard belongs to the nested coroutine, so the flag tells when the child's frame is
// destroyed, apart from its parent's.
Routine Child(std::vector<std::string>* log, bool* released) {
  Guard g{released};
  log->push_back("child start");
  co_await NextFrame();
  log->push_back("child end");
}

Routine Parent(std::vector<std::string>* log, bool* released) {
  log->push_back("parent start");
  co_await Child(log, released);
  log->push_back("parent after child");
}

TEST_F(SchedulerTest, AwaitingARoutineRunsItToItsEnd) {
  std::vector<std::string> log;
  bool released = false;
  host->StartRoutine(Parent(&log, &released));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  // One frame is enough for both: the child finishes and the parent carries on in that same frame.
  Frames(1);
  EXPECT_EQ(log.back(), "parent after child");
  EXPECT_TRUE(released);
}

TEST_F(SchedulerTest, StoppingAParentDestroysTheNestedRoutine) {
  std::vector<std::string> log;
  bool released = false;
  RoutineHandle h = host->StartRoutine(Parent(&log, &released));
  // The parent is suspended inside the child here, so stopping it must destroy both frames; the
  // log keeps just the two start lines.
  host->StopRoutine(h);
  EXPECT_TRUE(released);
  Frames(2);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(SchedulerTest, DeactivationStopsRoutinesButNotDelayedCalls) {
  ExpectError("cannot start while the object is inactive");
  int ticks = 0;
  bool released = false;
  int calls = 0;
  host->StartRoutine(Counter(&ticks, &released));
  // Due after 6 frames, so the 10 frames below cover it although the object is inactive by then.
  host->Invoke("Later", 0.1, [&calls] { ++calls; });
  host->GetObject().SetActive(false);
  EXPECT_TRUE(released);
  Frames(10);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(host->StartRoutine(Counter(&ticks, &released)).Id(), 0u);  // refused while inactive
  EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Error, "inactive"));
}

TEST_F(SchedulerTest, DestroyingTheOwnerEndsEverythingItStarted) {
  int ticks = 0;
  bool released = false;
  int calls = 0;
  host->StartRoutine(Counter(&ticks, &released));
  host->InvokeRepeating("Tick", 0, 0.05, [&calls] { ++calls; });
  world->Destroy(&host->GetObject());
  // Checked before any frame is stepped: Destroy ends the routine at once and does not wait for
  // the end of the frame.
  EXPECT_TRUE(released);
  Frames(10);
  EXPECT_EQ(ticks, 1);
  // The first call was due at 0, but delayed calls wait for a frame, and the owner was gone before
  // one came.
  EXPECT_EQ(calls, 0);
}

TEST_F(SchedulerTest, DelayedCallsByName) {
  std::vector<std::string> got;
  host->Invoke("A", 0.05, [&] { got.push_back("A"); });
  host->Invoke("B", 0.05, [&] { got.push_back("B"); });
  host->InvokeRepeating("R", 0.0, 1.0 / 60.0, [&] { got.push_back("R"); });
  EXPECT_TRUE(host->IsInvoking("A"));
  host->CancelInvoke("B");
  EXPECT_FALSE(host->IsInvoking("B"));
  Frames(4);
  EXPECT_EQ(std::count(got.begin(), got.end(), "A"), 1);
  EXPECT_EQ(std::count(got.begin(), got.end(), "B"), 0);
  // Due at 0, 1/60, 2/60, 3/60 and 4/60: a call that fell behind catches up, none is lost.
  EXPECT_EQ(std::count(got.begin(), got.end(), "R"), 5);
  // Without a name it cancels whatever is left, here the repeating call, which would not end by
  // itself.
  host->CancelInvoke();
  EXPECT_FALSE(host->IsInvoking());
}

TEST_F(SchedulerTest, DelayedCallThatSchedulesAndCancelsOthers) {
  int later = 0;
  // Both calls are due at the same time, so the first changes the set of pending calls while they
  // are being run. The cancelled one must not run even though it is due, and the new one must not
  // be lost.
  host->Invoke("First", 0, [&] {
    host->CancelInvoke("Second");
    host->Invoke("Third", 0, [&] { ++later; });
  });
  host->Invoke("Second", 0, [&] { later += 100; });
  Frames(3);
  // A run of the cancelled call would show as 100 or more.
  EXPECT_EQ(later, 1);
}

TEST_F(SchedulerTest, AnExceptionInARoutineEndsItWithAnErrorLine) {
  ExpectError("bad step");
  auto bad = []() -> Routine {
    // The wait moves the throw into a stepped frame, out of StartRoutine.
    co_await NextFrame();
    throw std::runtime_error("bad step");
  };
  host->StartRoutine("Bad", bad());
  EXPECT_NO_THROW(Frames(3));
  EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Error, "bad step"));
  EXPECT_FALSE(host->IsRoutineRunning("Bad"));
}

}  // namespace
