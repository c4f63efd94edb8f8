// The board configuration asset Config.json, read as the game reads it: the resource loader's
// JSON parse, the tables, their checks, and the row lookups every draw makes.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/core/Config.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static auto world = fuzzsupport::MakeWorld();
  auto& resources = world->Get<engine::Resources>();
  fuzzsupport::WriteScratch("assets/Config.json", fuzzsupport::Bytes(data, size));
  resources.SetRoot(fuzzsupport::ScratchDir() + "/assets");
  world->GetLog().Clear();

  const auto json = resources.LoadJson("Config");
  if (!json) return 0;
  std::vector<std::string> errors;
  const Config config = Config::FromJson(*json, errors);
  if (errors.empty()) errors = config.Validate();
  if (!errors.empty()) return 0;

  // A configuration that passes its checks has a row in every table for any cash amount.
  std::vector<int64_t> cash = {std::numeric_limits<int64_t>::min(),
                               -1,
                               0,
                               1,
                               Config::kTopCashBound,
                               Config::kTopCashBound + 1,
                               std::numeric_limits<int64_t>::max()};
  for (int32_t bound : config.Range) {
    cash.push_back(int64_t{bound} - 1);
    cash.push_back(bound);
    cash.push_back(int64_t{bound} + 1);
  }
  for (int64_t c : cash) {
    const int row = config.GetCashRangeIndex(c);
    FUZZ_CHECK(row >= 0);
    const auto r = static_cast<std::size_t>(row);
    FUZZ_CHECK(r < config.RowCount());
    FUZZ_CHECK(r < config.ExtraBonusConfigs.size());
    FUZZ_CHECK(r < config.SpecialPropsConfigs.size());
    FUZZ_CHECK(r < config.JackpotConfigConfigs.size());
  }
  return 0;
}
