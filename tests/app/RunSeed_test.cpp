// The random source of a run: its own sequence when no seed is given, the seed's when one is.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/GameRunner.h"
#include "engine/scene/World.h"
#include "support/TempFolder.h"

namespace {

std::vector<int> FirstDraws(const testsupport::TempFolder& folder, std::optional<uint64_t> seed) {
  app::Options options;
  options.headless = true;
  options.dataDir = folder / "data";
  options.seed = seed;
  app::GameRunner runner(options);
  std::string error;
  EXPECT_TRUE(runner.Prepare(&error)) << error;
  std::vector<int> draws;
  for (int i = 0; i < 4; ++i) draws.push_back(runner.World().Rand().Range(0, 1 << 30));
  return draws;
}

TEST(RunSeed, RunsWithoutASeedDrawTheirOwnSequenceAndASeedRepeatsOne) {
  testsupport::TempFolder folder;
  EXPECT_NE(FirstDraws(folder, std::nullopt), FirstDraws(folder, std::nullopt));
  EXPECT_EQ(FirstDraws(folder, 5), FirstDraws(folder, 5));
}

}  // namespace
