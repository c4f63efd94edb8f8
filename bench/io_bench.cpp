// Storage costs the game pays at pause and at save: a preferences flush of a typical handful
// of changed keys on a real database, and a player record's round trip through the serializer.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/io/KeyValueStore.h"
#include "engine/io/Serializer.h"
#include "engine/scene/World.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::TempFolder;

// 20 changed keys out of a store of 300, flushed in one transaction with a full sync.
void BM_KeyValueStoreFlush20Keys(benchmark::State& state) {
  TempFolder dir;
  engine::World world;
  engine::KeyValueStore& store = world.Get<engine::KeyValueStore>();
  if (!store.Open(dir.Path())) {
    state.SkipWithError("cannot open the store");
    return;
  }
  for (int i = 0; i < 300; ++i) store.SetString("pref_" + std::to_string(i), "value");
  store.Save();
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int k = 0; k < 20; ++k) {
      if (k % 4 == 0)
        store.SetString("pref_" + std::to_string(k * 7), "text " + std::to_string(round));
      else
        store.SetInt("pref_" + std::to_string(k * 7), round + k);
    }
    if (!store.Save()) state.SkipWithError("flush failed");
  }
}
BENCHMARK(BM_KeyValueStoreFlush20Keys)->Unit(benchmark::kMicrosecond);

// A player record of 80 members in the mix a save holds: mostly numbers and flags, some texts,
// dates and short arrays.
std::string WriteRecord(int seed) {
  engine::BinaryWriter w;
  for (int i = 0; i < 80; ++i) {
    const std::string name = "member_" + std::to_string(i);
    switch (i % 8) {
      case 0:
        w.Int(name, seed + i);
        break;
      case 1:
        w.Int64(name, 1000000000000LL + seed);
        break;
      case 2:
        w.Bool(name, (seed + i) % 2 == 0);
        break;
      case 3:
        w.Float(name, 0.5f * static_cast<float>(i));
        break;
      case 4:
        w.String(name, "player text " + std::to_string(seed));
        break;
      case 5:
        w.Date(name, engine::DateTime::FromMicros(63900000000000000LL + seed));
        break;
      case 6:
        w.IntArray(name, std::vector<int32_t>(16, seed));
        break;
      case 7:
        w.StringArray(name, {"first", "second", "third"});
        break;
    }
  }
  return w.Finish();
}

// Reads every member back by name and type, as a load does.
int64_t ReadRecord(const engine::BinaryReader& r) {
  int64_t sum = 0;
  for (int i = 0; i < 80; ++i) {
    const std::string name = "member_" + std::to_string(i);
    switch (i % 8) {
      case 0:
        sum += r.Int(name).value_or(0);
        break;
      case 1:
        sum += r.Int64(name).value_or(0);
        break;
      case 2:
        sum += r.Bool(name).value_or(false);
        break;
      case 3:
        sum += static_cast<int64_t>(r.Float(name).value_or(0));
        break;
      case 4:
        sum += static_cast<int64_t>(r.String(name).value_or("").size());
        break;
      case 5:
        sum += r.Date(name).value_or(engine::DateTime()).Micros();
        break;
      case 6:
        sum += static_cast<int64_t>(r.IntArray(name).value_or(std::vector<int32_t>{}).size());
        break;
      case 7:
        sum +=
            static_cast<int64_t>(r.StringArray(name).value_or(std::vector<std::string>{}).size());
        break;
    }
  }
  return sum;
}

void BM_RecordSaveAndParse80Members(benchmark::State& state) {
  int seed = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string data = WriteRecord(++seed);
    bytes = data.size();
    auto reader = engine::BinaryReader::Parse(data);
    if (!reader) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(ReadRecord(*reader));
  }
  state.counters["record_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RecordSaveAndParse80Members)->Unit(benchmark::kMicrosecond);

void BM_RecordSave80Members(benchmark::State& state) {
  int seed = 0;
  for (auto _ : state) benchmark::DoNotOptimize(WriteRecord(++seed));
}
BENCHMARK(BM_RecordSave80Members)->Unit(benchmark::kMicrosecond);

void BM_RecordParse80Members(benchmark::State& state) {
  const std::string data = WriteRecord(1);
  for (auto _ : state) benchmark::DoNotOptimize(engine::BinaryReader::Parse(data));
}
BENCHMARK(BM_RecordParse80Members)->Unit(benchmark::kMicrosecond);

}  // namespace
