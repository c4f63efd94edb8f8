/*
 * Covers the reward configuration from two sides: Config alone, with row lookup, validation and
 * JSON reading, and the game manager drawing rewards from it. ThreeRows supplies a small valid
 * table that the validation tests damage in one place at a time and that the Rewards fixture puts
 * in after the start. Random values are queued before each draw, in the order the draw uses them,
 * which makes the results exact. The last two tests load bad Config files from a folder under
 * dataPath and expect error lines plus a working fallback.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "game/GameFixture.h"
#include "support/HostileJson.h"
#include "support/WorldFixture.h"

namespace {

using gametest::GameFixture;

// The rows differ where a test must tell them apart: the countdown is 5, 6 and 7, and the cash
// bonus runs from 10 to 20 in row 0 but from 9 to 19 in row 1. Each multiplier list and jackpot
// pool has one entry, so picking from it leaves no choice.
Config ThreeRows() {
  Config c;
  c.Range = {0, 300, 1000};
  for (int i = 0; i < 3; ++i) {
    c.ExtraBonusConfigs.push_back({i, 5 + i, 1, 1, 200, 100, 20 - i, 10 - i});
    c.SpecialPropsConfigs.push_back({i, 95, 10, 9, 3, {2}, {3}});
    c.JackpotConfigConfigs.push_back({1, 1, 1, {1000}, {50}});
  }
  return c;
}

TEST(CashRows, BoundsAreInclusiveAboveAndTheTopFallsBackToRowZero) {
  const Config c = ThreeRows();
  // With bounds 0, 300 and 1000, an amount equal to a bound stays in the lower row: 300 gives row
  // 0 and 301 gives row 1. The last row ends at 100000, a limit that Range does not contain, and
  // anything above it gets row 0 again, as do negative amounts.
  struct Case {
    int64_t cash;
    int row;
  } cases[] = {{-5, 0},   {0, 0},      {300, 0},    {301, 1},      {1000, 1},
               {1001, 2}, {100000, 2}, {100001, 0}, {INT32_MAX, 0}};
  for (const Case& k : cases) EXPECT_EQ(c.GetCashRangeIndex(k.cash), k.row) << k.cash;
  // Row 0 is the answer even when there are no rows, so the result alone does not prove that the
  // row exists.
  EXPECT_EQ(Config().GetCashRangeIndex(50), 0);
}

using ConfigAssetTest = testsupport::WorldFixture;

TEST_F(ConfigAssetTest, TheShippedBoardConfigurationIsValid) {
  auto json = world->Get<engine::Resources>().LoadJson("Config");
  ASSERT_TRUE(json.has_value());
  std::vector<std::string> errors;
  const Config c = Config::FromJson(*json, errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(c.Validate().empty());
  EXPECT_GE(c.RowCount(), 2u);
}

TEST(ConfigAsset, ValidationNamesTheBrokenTable) {
  // Each row makes one change to a valid table, such as a missing row, a zero countdown, a minimum
  // above its maximum, an empty list or bounds out of order.
  struct Case {
    const char* table;
    void (*breakIt)(Config&);
  } cases[] = {
      {"ExtraBonusConfigs", [](Config& c) { c.ExtraBonusConfigs.pop_back(); }},
      {"ExtraBonusConfigs", [](Config& c) { c.ExtraBonusConfigs[1].needTargetStep = 0; }},
      {"ExtraBonusConfigs", [](Config& c) { c.ExtraBonusConfigs[0].minGoldBonus = 5; }},
      {"ExtraBonusConfigs", [](Config& c) { c.ExtraBonusConfigs[2].minCashBonus = 99; }},
      {"SpecialPropsConfigs", [](Config& c) { c.SpecialPropsConfigs[0].goldMutiple.clear(); }},
      {"SpecialPropsConfigs", [](Config& c) { c.SpecialPropsConfigs[1].cashMutiple = {4}; }},
      {"SpecialPropsConfigs", [](Config& c) { c.SpecialPropsConfigs[2].maxGoldReward = 9; }},
      {"JackpotConfigConfigs", [](Config& c) { c.JackpotConfigConfigs[1].cashPool.clear(); }},
      {"JackpotConfigConfigs", [](Config& c) { c.JackpotConfigConfigs.resize(2); }},
      {"Range",
       [](Config& c) {
         c.Range = {0, 500, 400};
       }},
  };
  for (const Case& k : cases) {
    // Table names repeat, so the index is what identifies a failing row.
    SCOPED_TRACE(testing::Message() << "case " << &k - &cases[0] << " (" << k.table << ")");
    Config c = ThreeRows();
    k.breakIt(c);
    const auto errors = c.Validate();
    // Exactly one error: a single fault must not set off messages about other tables.
    ASSERT_EQ(errors.size(), 1u) << k.table;
    EXPECT_NE(errors[0].find(std::string("Config ") + k.table + " Error"), std::string::npos)
        << errors[0];
  }
  // The undamaged table has to pass, or the errors above would say nothing about the damage.
  EXPECT_TRUE(ThreeRows().Validate().empty());
  EXPECT_TRUE(Config::Fallback().Validate().empty());
}

TEST(ConfigAsset, JackpotPoolsHoldOnlyAmountsAnIconOfTheirKindShows) {
  // A pool may hold only amounts that an icon of the same kind shows, so 500 passes as gold and
  // 200 does not. In the last row each rate of 3e38 fits a float, but their sum of 6e38 is beyond
  // its maximum of about 3.4e38.
  struct Case {
    void (*breakIt)(JackpotConfig&);
    const char* what;  // expected in the error line, after the row
  } cases[] = {
      {[](JackpotConfig& r) {
         r.goldPool = {500, 200};
       },
       "row 1 goldPool holds 200"},
      {[](JackpotConfig& r) { r.goldPool = {5}; }, "row 1 goldPool holds 5"},  // a cash icon
      {[](JackpotConfig& r) { r.goldPool = {0}; }, "row 1 goldPool holds 0, which pays nothing"},
      {[](JackpotConfig& r) {
         r.cashPool = {10, 30};
       },
       "row 1 cashPool holds 30"},
      {[](JackpotConfig& r) { r.cashPool = {500}; }, "row 1 cashPool holds 500"},  // a gold icon
      {[](JackpotConfig& r) { r.cashPool = {-5}; }, "row 1 cashPool holds -5"},
      {[](JackpotConfig& r) { r.noRewardRate = r.goldRewardRate = r.cashRewardRate = 0; },
       "row 1 the rates add up to nothing"},
      {[](JackpotConfig& r) { r.goldRewardRate = r.cashRewardRate = 3e38f; },
       "row 1 the rates add up to nothing or overflow"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Config c = ThreeRows();
    // Row 1 is damaged because the expected texts name that row.
    k.breakIt(c.JackpotConfigConfigs[1]);
    const auto errors = c.Validate();
    ASSERT_EQ(errors.size(), 1u) << k.what;
    EXPECT_NE(errors[0].find(std::string("Config JackpotConfigConfigs Error : ") + k.what),
              std::string::npos)
        << errors[0];
  }
  // Every icon's amount but gold 0 may stand in a pool of its kind.
  for (int i = 0; i < kJackpotIcons; ++i) {
    const auto k = static_cast<std::size_t>(i);
    Config c = ThreeRows();
    // The icon's kind decides which pool receives its amount; the other pool keeps its valid
    // entry.
    auto& pool = kJackpotIconIsGold[k] ? c.JackpotConfigConfigs[2].goldPool
                                       : c.JackpotConfigConfigs[2].cashPool;
    pool = {kJackpotIconAmounts[k]};
    EXPECT_EQ(c.Validate().empty(), kJackpotIconAmounts[k] > 0) << kJackpotIconAmounts[k];
  }
}

TEST(ConfigAsset, MistypedJsonIsReportedByTable) {
  std::vector<std::string> errors;
  // Four different faults, one for each table: a wrong element type, a row without its fields, a
  // number in place of a list, and a table that is absent. The errors come in table order, and
  // reading goes on after the first.
  Config::FromJson(nlohmann::json::parse(R"({"Range": [0, "x"], "ExtraBonusConfigs": [{}],
      "SpecialPropsConfigs": 3})"),
                   errors);
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_NE(errors[0].find("Range"), std::string::npos);
  EXPECT_NE(errors[1].find("ExtraBonusConfigs"), std::string::npos);
  EXPECT_NE(errors[2].find("SpecialPropsConfigs"), std::string::npos);
  EXPECT_NE(errors[3].find("JackpotConfigConfigs"), std::string::npos);
}

class Rewards : public GameFixture {
 protected:
  GameManager& Start() {
    GameManager& game = StartGame();
    // Replaced after StartGame, which loads a configuration of its own. Values set during the
    // start may still come from that one, so tests set the player fields they depend on.
    game.config = ThreeRows();
    return game;
  }
};

TEST_F(Rewards, ExtraBonusDrawAtTheCashRateGivesGoldInTens) {
  GameManager& game = Start();
  RewardType kind = RewardType::Null;
  world->Rand().QueueFloats({1.0f});  // exactly cashBonusRate
  // Gold is cut down to a multiple of ten, 157 to 150, while the cash draw below keeps its 12.
  world->Rand().QueueInts({157});
  EXPECT_EQ(game.GetExtraBonusRandom(kind), 150);
  EXPECT_EQ(kind, RewardType::ExtraBonusGold);
  // Below the rate of 1 the draw gives cash; the exact 1.0 above already counted as gold.
  world->Rand().QueueFloats({0.5f});
  world->Rand().QueueInts({12});
  EXPECT_EQ(game.GetExtraBonusRandom(kind), 12);
  EXPECT_EQ(kind, RewardType::ExtraBonusCash);
  // Bounds are inclusive: the top amount can be drawn.
  world->Rand().QueueFloats({0.5f});
  world->Rand().QueueInts({20});
  EXPECT_EQ(game.GetExtraBonusRandom(kind), 20);
}

TEST_F(Rewards, BrickRewardsFillTheHandOff) {
  GameManager& game = Start();
  // The first number is the amount and the second the index into the multiplier list. 95 is the
  // top of the gold range and is cut to 90.
  world->Rand().QueueInts({95, 0});
  game.GetSpecialPropsRandom(true);
  EXPECT_EQ(game.nextRewardType, RewardType::Gold);
  EXPECT_EQ(game.nextRewardNum, 90);
  EXPECT_EQ(game.nextRewardMutiple, 2.0f);
  game.Player().cash = 500;  // row 1
  world->Rand().QueueInts({7, 0});
  game.GetSpecialPropsRandom(false);
  EXPECT_EQ(game.nextRewardType, RewardType::Cash);
  EXPECT_EQ(game.nextRewardNum, 7);
  EXPECT_EQ(game.nextRewardMutiple, 3.0f);
}

TEST_F(Rewards, JackpotNothingLeavesTheHandOffAlone) {
  GameManager& game = Start();
  // A marker value: a draw that wins nothing must leave it in place.
  game.nextRewardNum = 33;
  // Starts as Gold so that the Null expected below can only have been written by the call.
  RewardType kind = RewardType::Gold;
  // With three rates of 1 the draw falls into equal segments: 0.5 is nothing, 1.5 is gold and 2.5
  // is cash.
  world->Rand().QueueFloats({0.5f});
  EXPECT_EQ(game.GetJackpotRandom(kind), 0);
  EXPECT_EQ(kind, RewardType::Null);
  EXPECT_EQ(game.nextRewardNum, 33);
  world->Rand().QueueFloats({1.5f});
  EXPECT_EQ(game.GetJackpotRandom(kind), 1000);
  EXPECT_EQ(kind, RewardType::Gold);
  EXPECT_EQ(game.nextRewardMutiple, 2.0f);
  world->Rand().QueueFloats({2.5f});
  EXPECT_EQ(game.GetJackpotRandom(kind), 50);
  EXPECT_EQ(game.nextRewardType, RewardType::Cash);
}

TEST_F(Rewards, TheBonusCountdownRefillsFromTheRowAtTheMomentItRunsOut) {
  GameManager& game = Start();
  // Cash changes between the two steps, so the refill must be 7 from row 2 and not 5 from row 0,
  // where the countdown began.
  game.Player().stepToGetExtraBonus = 2;
  game.ReduceTimeToBonus(1);
  EXPECT_FALSE(game.canGetExtraBonus);
  game.Player().cash = 2000;  // row 2: 7 rolls
  game.ReduceTimeToBonus(1);
  EXPECT_TRUE(game.canGetExtraBonus);
  EXPECT_EQ(game.GetTimeToBonus(), 7);
}

TEST_F(Rewards, AHostileAssetIsReportedAndTheFallbackIsUsed) {
  const std::string assets = dataPath + "/assets";
  std::filesystem::create_directories(assets);
  ExpectError("Resources Error : 'Config.json'");
  ExpectError("Config ");
  ExpectError("Load Config Error");
  for (const auto& doc : testsupport::HostileJsonDocuments()) {
    SCOPED_TRACE(doc.name);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the game reads it.
    std::ofstream(assets + "/Config.json", std::ios::trunc) << doc.text;
    MakeWorld();
    // Each new world needs the root set again, and before StartGame, which is where Config is
    // loaded.
    world->Get<engine::Resources>().SetRoot(assets);
    GameManager& game = StartGame();
    EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Error,
                                         "Load Config Error : using the built-in fallback"));
    // Only text that is not JSON is reported under the file name; documents that parse but have
    // the wrong shape are caught later, by Config.
    EXPECT_EQ(world->GetLog().Contains(engine::LogLevel::Error, "'Config.json'"), !doc.parses);
    EXPECT_EQ(game.config.Range, Config::Fallback().Range);
    EXPECT_TRUE(game.config.Validate().empty());
    // The rest of the game manager is built as usual and keeps going.
    ASSERT_TRUE(game.saveManager);
    EXPECT_GE(game.Player().gameTimes, 1);
    // The bonus countdown must have been filled even though the asset was unusable.
    EXPECT_GT(game.Player().stepToGetExtraBonus, 0);
    Frames(2);
    world->Quit();
  }
}

TEST_F(Rewards, ABrokenAssetIsReportedAndTheFallbackIsUsed) {
  // A copy of the assets whose Config lacks a row.
  const std::string assets = dataPath + "/assets";
  std::filesystem::create_directories(assets);
  // The file parses and its tables have the right type, but they are empty beside two bounds, so
  // each of the three is reported.
  std::ofstream(assets + "/Config.json") << R"({"Range": [0, 100], "ExtraBonusConfigs": [],
      "SpecialPropsConfigs": [], "JackpotConfigConfigs": []})";
  world->Get<engine::Resources>().SetRoot(assets);
  ExpectError("Config ExtraBonusConfigs Error");
  ExpectError("Config SpecialPropsConfigs Error");
  ExpectError("Config JackpotConfigConfigs Error");
  ExpectError("Load Config Error");
  ExpectError("Load KS_Config Error");  // the copy holds no Kestrel configuration either
  GameManager& game = StartGame();
  EXPECT_TRUE(game.config.Validate().empty());
  RewardType kind;
  // No random values are queued and the result is not checked; the point is that a draw works on
  // the fallback's rows.
  game.GetExtraBonusRandom(kind);
}

}  // namespace
