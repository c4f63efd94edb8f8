// What a script's `dump kv` costs for stores far larger than the game's own: the document must
// grow linearly with the number of keys.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "app/Dumps.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/World.h"

namespace {

void BM_DumpKv(benchmark::State& state) {
  engine::World world;
  auto& store = world.Get<engine::KeyValueStore>();
  char key[32];
  for (int64_t i = 0; i < state.range(0); ++i) {
    std::snprintf(key, sizeof key, "key_%08lld", static_cast<long long>(i));
    if (i % 2) {
      store.SetInt(key, static_cast<int>(i));
    } else {
      store.SetString(key, "text");
    }
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(app::DumpText(app::DumpKv(world)));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DumpKv)
    ->RangeMultiplier(10)
    ->Range(2000, 200000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
