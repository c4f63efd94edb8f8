// Game core figures: the dice draw alone, a whole roll from the request to the settled landing
// in headless frames, and the player record's save plus load in memory (no disk sync).
#include <string>

#include <benchmark/benchmark.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "game/core/BoardTemplates.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerInfo.h"
#include "game/panels/PanelBase.h"
#include "tests/support/TempFolder.h"

namespace {

// Times single draws on a 28-cell board with five non-zero cells; the fixed seed makes runs
// repeatable.
void BM_DiceDraw(benchmark::State& state) {
  std::vector<int32_t> board(28, 0);
  board[3] = 3;
  board[5] = 2;
  board[9] = 1;
  board[12] = 9;
  board[20] = 10;
  engine::Random rnd(5);
  engine::Log log;  // the draw writes its trace lines, as in the game
  int current = 0;
  for (auto _ : state) {
    const int n = GameManager::DrawDiceStep(board, current, 50, rnd, &log);
    // The next draw starts where this one landed, so many positions are timed; from 26, a draw of
    // 4 wraps to 2.
    current = (current + n) % 28;
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_DiceDraw);

void BM_WholeRoll(benchmark::State& state) {
  testsupport::TempFolder folder;
  {
    // Declared after the folder in an inner block, so the world is destroyed while the folder
    // object still exists.
    engine::World world;
    if (!world.Get<engine::Application>().SetDataPath(folder.Path())) {
      state.SkipWithError("no data folder");
      return;
    }
    BoardTemplates::Register(world);
    // Bare PanelBase objects answer to these two paths, so no real panel content is built or
    // timed.
    for (const char* path : {"Panel/Panel_Loading", "Panel/Panel_Game"}) {
      world.RegisterTemplate(path, [](engine::World& w, engine::Object* parent) {
        engine::Object* o = w.CreateObject("Panel", parent);
        o->AddComponent<PanelBase>();
        return o;
      });
    }
    world.Instantiate(BoardTemplates::kBoard);
    world.Step();
    GameManager& game = *GameManager::Instance;
    long frames = 0;
    for (auto _ : state) {
      // Undoes what the previous roll may have changed (rewards, position, permission to roll), so
      // that each iteration times the same throw.
      std::fill(game.Player().brickReward.begin(), game.Player().brickReward.end(), 0);
      game.currentStep = 0;
      game.canRollDice = true;
      world.Rand().QueueInts({0, 2, 0});  // an empty brick three ahead, throw row 0
      game.RollDice();
      // The roll spans many frames: the world is stepped until the routine ends, and all those
      // steps count towards one iteration.
      while (game.IsRoutineRunning("ThrowDice")) {
        world.Step();
        ++frames;
      }
    }
    // An average: 900 frames over 10 rolls would report 90.
    state.counters["frames_per_roll"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
  }
}
BENCHMARK(BM_WholeRoll)->Unit(benchmark::kMicrosecond);

void BM_RecordSaveLoad(benchmark::State& state) {
  PlayerInfo p = PlayerInfo::Fresh(*engine::DateTime::FromCivil(2026, 3, 30, 10), 8);
  p.gold = 12345;
  p.cash = 678;
  p.freeDrawRaffleCode = {123456789012LL, 223456789012LL, 323456789012LL};
  p.freeDrawNewLabel = "Round 12";
  for (auto _ : state) {
    const std::string bytes = p.Serialize();
    // A new record each time, so no values carry over from the previous load; its construction is
    // part of the measured time.
    PlayerInfo q;
    const bool ok = PlayerInfo::Deserialize(bytes, q);
    // Using both results keeps the compiler from discarding the load as dead code.
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(q.gold);
  }
}
BENCHMARK(BM_RecordSaveLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
