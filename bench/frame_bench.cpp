// Cost of one frame of a busy scene: 1,000 components with a trivial Update, 1,000 routines
// waiting on a long game-time wait, and 1,000 tweens in the middle of a long move. The budget
// for the whole World::Step is 0.25 ms (Release build).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/World.h"
#include "engine/task/Routine.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kCount = 1000;

struct Ticker : engine::Component {
  int ticks = 0;
  void Update() override { ++ticks; }
};

engine::Routine Sleeper() {
  co_await engine::WaitGame(1e9);
}

// Fills `world` with the scene; each part can be left out to see what it costs alone.
void Populate(engine::World& world, bool components, bool routines, bool tweens) {
  for (int i = 0; i < kCount; ++i) {
    engine::Object* o = world.CreateObject("o" + std::to_string(i));
    auto* t = o->AddComponent<Ticker>();
    if (!components) t->SetEnabled(false);
    if (routines) t->StartRoutine(Sleeper());
    if (tweens) engine::LocalMoveX(t, o, 1000.0f, 1e9).SetEase(engine::Ease::InOutSine);
  }
  // Past the first frames: every Start has run and every tween has begun moving.
  world.Step(1.0 / 60.0);
  world.Step(1.0 / 60.0);
}

void Run(benchmark::State& state, bool components, bool routines, bool tweens) {
  engine::World world;
  Populate(world, components, routines, tweens);
  for (auto _ : state) {
    world.Step(1.0 / 60.0);
  }
  if (tweens && world.Get<engine::TweenRunner>().ActiveCount() != static_cast<size_t>(kCount)) {
    state.SkipWithError("tweens ended early");
  }
  if (routines && world.Tasks().RoutineCount() != static_cast<size_t>(kCount)) {
    state.SkipWithError("routines ended early");
  }
}

void BM_FrameStep(benchmark::State& state) {
  Run(state, true, true, true);
}
void BM_FrameStepComponentsOnly(benchmark::State& state) {
  Run(state, true, false, false);
}
void BM_FrameStepRoutinesOnly(benchmark::State& state) {
  Run(state, false, true, false);
}
void BM_FrameStepTweensOnly(benchmark::State& state) {
  Run(state, false, false, true);
}

BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameStepComponentsOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameStepRoutinesOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameStepTweensOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
