/*
 * Loads the kestrel config from JSON, spoils it in chosen ways and checks which rows survive and
 * which error lines come back. AssetText reads the real asset and AssetJson parses it into a
 * document a test may edit. KS_Config::Parse takes text and KS_Config::FromJson a document; both
 * return a config and fill a list of errors. Sizes reduces a config to ten row counts that compare
 * in one step. Many expected numbers come from the authored asset, so editing its rows can fail
 * tests here. KS_Name is checked separately at the end.
 */
#include "game/kestrel/core/KS_Config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "support/HostileJson.h"

namespace {

using nlohmann::json;

// A file that cannot be opened gives an empty string, not a failure at this point. AssetJson then
// throws a parse error on that text.
std::string AssetText() {
  std::ifstream in(engine::Resources::FindRoot() + "/" + KS_Config::kAssetPath + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Reads and parses anew on every call, so a case can spoil its document without affecting the next
// one.
json AssetJson() {
  return json::parse(AssetText());
}

// Every list's row count, in field order, to see which lists a fault emptied.
std::vector<std::size_t> Sizes(const KS_Config& c) {
  return {c.KS_Dice_CashRange.size(),
          c.KS_Dice_ExtraBonusConfigs.size(),
          c.KS_Dice_SpecialPropsConfigs.size(),
          c.KS_Dice_JackpotConfigs.size(),
          c.KS_Dice_BricksConfigs.size(),
          c.KS_Scratch_Configs.size(),
          c.KS_Slots_Configs.size(),
          c.KS_Wheel_Configs.size(),
          c.KS_OnLine_Configs.size(),
          c.KS_DailyTask_Configs.size()};
}

// Must keep the same order as Sizes, because the bad-list test uses one index for both. A new list
// goes into both at the same place, and the literal counts of ten further down change with it.
const char* const kLists[] = {
    "KS_Dice_CashRange",      "KS_Dice_ExtraBonusConfigs", "KS_Dice_SpecialPropsConfigs",
    "KS_Dice_JackpotConfigs", "KS_Dice_BricksConfigs",     "KS_Scratch_Configs",
    "KS_Slots_Configs",       "KS_Wheel_Configs",          "KS_OnLine_Configs",
    "KS_DailyTask_Configs"};

TEST(KS_Config, TheAuthoredAssetLoadsWithoutAComplaintAndHoldsEveryRowTheDrawsNeed) {
  std::vector<std::string> errors;
  const KS_Config c = KS_Config::Parse(AssetText(), errors);
  // The streamed errors.front() is evaluated only when the expectation fails, so an empty list is
  // never asked for its first element.
  EXPECT_TRUE(errors.empty()) << errors.front();
  const std::size_t stages = c.KS_Dice_CashRange.size();
  // With no stages, the four per-stage counts below would agree at zero and the loop would check
  // nothing, so the test stops here instead.
  ASSERT_GE(stages, 1u);
  // The first four lists need one row per cash stage, and five of the others have fixed counts.
  // The scratch count is compared with itself, so this line leaves it free; the next only asks
  // that it is not zero.
  EXPECT_EQ(Sizes(c), (std::vector<std::size_t>{stages, stages, stages, stages, 6,
                                                c.KS_Scratch_Configs.size(), 10, 12, 5, 7}));
  EXPECT_FALSE(c.KS_Scratch_Configs.empty());
  // Generous early, slower later: gift boxes come less often and carry less cash as cash grows.
  for (std::size_t s = 1; s < stages; ++s) {
    EXPECT_GT(c.KS_Dice_ExtraBonusConfigs[s].needTargetStep,
              c.KS_Dice_ExtraBonusConfigs[s - 1].needTargetStep);
    EXPECT_LT(c.KS_Dice_ExtraBonusConfigs[s].maxCashBonus,
              c.KS_Dice_ExtraBonusConfigs[s - 1].maxCashBonus);
  }
}

TEST(KS_Config, ABadListIsNamedAndLeftEmptyWhileTheOthersStay) {
  struct Case {
    const char* what;
    const char* list;
    // Edits a fresh copy of the asset and must damage only the list named above, since the loop
    // accepts a single error line.
    std::function<void(json&)> spoil;
  };
  const std::vector<Case> cases = {
      {"thresholds out of order", "KS_Dice_CashRange",
       [](json& j) {
         // The drop from 500 to 400 breaks the rising order. Emptying the thresholds must not also
         // bring complaints about the per-stage lists, because only one line is allowed.
         j["KS_Dice_CashRange"] = {0, 500, 400};
       }},
      {"a threshold that is text", "KS_Dice_CashRange",
       [](json& j) { j["KS_Dice_CashRange"][1] = "300"; }},
      {"no rolls between gift boxes", "KS_Dice_ExtraBonusConfigs",
       [](json& j) { j["KS_Dice_ExtraBonusConfigs"][0]["needTargetStep"] = 0; }},
      {"gift rates of nothing", "KS_Dice_ExtraBonusConfigs",
       [](json& j) {
         // Both rates go to zero together. Whether a single zero rate is accepted is not tested
         // here.
         j["KS_Dice_ExtraBonusConfigs"][2]["goldBonusRate"] = 0;
         j["KS_Dice_ExtraBonusConfigs"][2]["cashBonusRate"] = 0;
       }},
      {"an empty list of multiples", "KS_Dice_SpecialPropsConfigs",
       [](json& j) { j["KS_Dice_SpecialPropsConfigs"][1]["cashMutiple"] = json::array(); }},
      {"a gold range upside down", "KS_Dice_SpecialPropsConfigs",
       [](json& j) { j["KS_Dice_SpecialPropsConfigs"][0]["minGoldReward"] = 1000; }},
      {"a gold prize no reel symbol shows", "KS_Dice_JackpotConfigs",
       [](json& j) {
         j["KS_Dice_JackpotConfigs"][0]["goldPool"] = {500, 700};
       }},
      {"a cash prize no reel symbol shows", "KS_Dice_JackpotConfigs",
       [](json& j) { j["KS_Dice_JackpotConfigs"][0]["cashPool"] = {1}; }},
      {"a multiple that is not whole", "KS_Dice_JackpotConfigs",
       [](json& j) { j["KS_Dice_JackpotConfigs"][0]["mutiplePool"] = {1.5}; }},
      {"no multiples", "KS_Dice_JackpotConfigs",
       [](json& j) { j["KS_Dice_JackpotConfigs"][4]["mutiplePool"] = json::array(); }},
      {"a repeated brick kind", "KS_Dice_BricksConfigs",
       [](json& j) { j["KS_Dice_BricksConfigs"][1]["brickType"] = 0; }},
      {"a brick kind past the last", "KS_Dice_BricksConfigs",
       [](json& j) { j["KS_Dice_BricksConfigs"][1]["brickType"] = 6; }},
      {"more bricks than the board holds", "KS_Dice_BricksConfigs",
       [](json& j) { j["KS_Dice_BricksConfigs"][1]["maxRandomNum"] = 20; }},
      {"a brick weight of text", "KS_Dice_BricksConfigs",
       [](json& j) { j["KS_Dice_BricksConfigs"][1]["weight"] = "ten"; }},
      {"scratch rows out of order", "KS_Scratch_Configs",
       [](json& j) { j["KS_Scratch_Configs"][1]["RnageSssStart"] = 0; }},
      {"no cards before a cash prize", "KS_Scratch_Configs",
       [](json& j) { j["KS_Scratch_Configs"][0]["minScratchTimes"] = 0; }},
      {"a slots kind missing", "KS_Slots_Configs", [](json& j) { j["KS_Slots_Configs"].erase(3); }},
      {"a negative slots weight", "KS_Slots_Configs",
       [](json& j) { j["KS_Slots_Configs"][0]["weight"] = -1; }},
      {"slots weights past 32 bits", "KS_Slots_Configs",
       [](json& j) {
         // Each weight fits a signed 32-bit int, but these two already add up to 4294967294, over
         // the limit of 2147483647, so the total needs checking as well as each row. The next case
         // uses 4294967296, which would become 0 if cut to 32 bits before the check.
         j["KS_Slots_Configs"][0]["weight"] = 2147483647;
         j["KS_Slots_Configs"][1]["weight"] = 2147483647;
       }},
      {"a weight past 32 bits", "KS_Slots_Configs",
       [](json& j) { j["KS_Slots_Configs"][0]["weight"] = 4294967296LL; }},
      {"eleven wheel segments", "KS_Wheel_Configs",
       [](json& j) { j["KS_Wheel_Configs"].erase(0); }},
      {"a segment of the count kind", "KS_Wheel_Configs",
       [](json& j) { j["KS_Wheel_Configs"][0]["rewardType"] = 6; }},
      {"a negative wait", "KS_OnLine_Configs",
       [](json& j) { j["KS_OnLine_Configs"][0]["timeValue"] = -1; }},
      {"a task target of nothing", "KS_DailyTask_Configs",
       [](json& j) { j["KS_DailyTask_Configs"][3]["needMaxRewardNum"] = 0; }},
      {"a list that is an object", "KS_Wheel_Configs",
       [](json& j) { j["KS_Wheel_Configs"] = json::object(); }},
      {"a list missing", "KS_Scratch_Configs", [](json& j) { j.erase("KS_Scratch_Configs"); }},
  };
  std::vector<std::string> clean;
  // Row counts of the unspoiled asset, the baseline that every list not spoiled by a case must
  // still match.
  const std::vector<std::size_t> whole = Sizes(KS_Config::FromJson(AssetJson(), clean));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json doc = AssetJson();
    c.spoil(doc);
    std::vector<std::string> errors;
    const std::vector<std::size_t> sizes = Sizes(KS_Config::FromJson(doc, errors));
    ASSERT_EQ(errors.size(), 1u) << errors[0] << " / " << errors.back();
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // line begins with the prefix and the list's name.
    EXPECT_EQ(errors[0].rfind(std::string("Load KS_Config Error : ") + c.list, 0), 0u) << errors[0];
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      // Making one side a std::string compares the text; two char pointers would compare
      // addresses.
      EXPECT_EQ(sizes[i], kLists[i] == std::string(c.list) ? 0u : whole[i]) << kLists[i];
    }
  }
}

TEST(KS_Config, ShortListsAreReportedButKept) {
  // The draws clamp the stage and fall back to row 0, so a short list still plays.
  json doc = AssetJson();
  // Removes the last of five rows, leaving indexes 0 to 3, hence "4 rows for 5 cash stages" below.
  // Slots and wheel differ: the test above expects them to be emptied when a row is missing.
  doc["KS_Dice_JackpotConfigs"].erase(4);
  doc["KS_OnLine_Configs"].erase(4);
  doc["KS_DailyTask_Configs"].erase(6);
  std::vector<std::string> errors;
  const KS_Config c = KS_Config::FromJson(doc, errors);
  // Guards the indexing below, which also fixes the order of the lines: jackpot, online, then
  // daily tasks.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("KS_Dice_JackpotConfigs has 4 rows for 5 cash stages"),
            std::string::npos);
  EXPECT_NE(errors[1].find("KS_OnLine_Configs"), std::string::npos);
  EXPECT_NE(errors[2].find("KS_DailyTask_Configs"), std::string::npos);
  EXPECT_EQ(c.KS_Dice_JackpotConfigs.size(), 4u);
  EXPECT_EQ(c.KS_OnLine_Configs.size(), 4u);
  EXPECT_EQ(c.KS_DailyTask_Configs.size(), 6u);
}

// A task whose first target lies below its ladder's first band is claimed again at every
// opening without ever climbing; one above it skips steps. Each such row is named with its
// band and played from the band's nearer end.
TEST(KS_Config, ATaskTargetOutsideItsFirstBandIsNamedRowByRowAndBroughtIntoIt) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> targets;  // row, first target
    std::vector<std::string> lines;            // after "KS_DailyTask_Configs "
    std::vector<int> used;                     // the seven first targets then played
  };
  // Rows not listed in targets keep the asset's values, which are 1, 5, 5, 5000, 2, 2, 2. In the
  // second case row 1 gets 30, above its band of 5 to 9, so 9 is played. Row 0 has no band here:
  // the last case sets it to 3, and it stays 3 without a line.
  const Case cases[] = {
      {"the free draw at one",
       {{6, 1}},
       {"row 6 has a first target of 1, outside its band of 2 to 3; 2 is used."},
       {1, 5, 5, 5000, 2, 2, 2}},
      {"the dice at its last step",
       {{1, 30}},
       {"row 1 has a first target of 30, outside its band of 5 to 9; 9 is used."},
       {1, 9, 5, 5000, 2, 2, 2}},
      {"every ladder row out at once",
       {{1, 4}, {2, 10}, {3, 4999}, {4, 1}, {5, 5}, {6, 4}},
       {"row 1 has a first target of 4, outside its band of 5 to 9; 5 is used.",
        "row 2 has a first target of 10, outside its band of 5 to 9; 9 is used.",
        "row 3 has a first target of 4999, outside its band of 5000 to 9999; 5000 is used.",
        "row 4 has a first target of 1, outside its band of 2 to 4; 2 is used.",
        "row 5 has a first target of 5, outside its band of 2 to 4; 4 is used.",
        "row 6 has a first target of 4, outside its band of 2 to 3; 3 is used."},
       {1, 5, 9, 5000, 2, 4, 3}},
      {"the ends of the bands, and a login of many",
       {{0, 3}, {1, 9}, {3, 9999}, {6, 3}},
       {},
       {3, 9, 5, 9999, 2, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json doc = AssetJson();
    for (const auto& [row, target] : c.targets)
      doc["KS_DailyTask_Configs"][row]["needMaxRewardNum"] = target;
    std::vector<std::string> errors;
    const KS_Config config = KS_Config::FromJson(doc, errors);
    std::vector<std::string> expected;
    for (const std::string& line : c.lines)
      expected.push_back("Load KS_Config Error : KS_DailyTask_Configs " + line);
    // Comparing whole vectors also checks that lines come in row order and that no extra one
    // appears.
    EXPECT_EQ(errors, expected);
    std::vector<int> used;
    for (const KS_DailyTask_Config& row : config.KS_DailyTask_Configs)
      used.push_back(row.needMaxRewardNum);
    EXPECT_EQ(used, c.used);
  }
}

TEST(KS_Config, HostileTextGivesEmptyListsAndLines) {
  for (const auto& doc : testsupport::HostileJsonDocuments()) {
    SCOPED_TRACE(doc.name);
    std::vector<std::string> errors;
    const KS_Config c = KS_Config::Parse(doc.text, errors);
    // The parentheses matter: they make ten zeros, while braces would make a vector of the two
    // values 10 and 0.
    EXPECT_EQ(Sizes(c), std::vector<std::size_t>(10, 0));
    ASSERT_FALSE(errors.empty());
    // Documents that do parse must still give no rows and at least one line, but its wording is
    // left open.
    if (!doc.parses) {
      EXPECT_NE(errors[0].find("is not JSON"), std::string::npos) << errors[0];
    }
  }
  std::vector<std::string> errors;
  // An empty object is valid JSON, so the complaints come list by list instead of one about the
  // text.
  KS_Config::Parse("{}", errors);
  EXPECT_EQ(errors.size(), 10u);  // one line per missing list
}

// The expected strings repeat the enumerators letter for letter, Watermalen and FreeMutipleClaim
// included, so respelling a name on one side only fails here.
TEST(KS_Types, ValueNamesAsStoredAndShown) {
  EXPECT_EQ(KS_Name(KS_PopPanelType::GotoDrawPhone), "GotoDrawPhone");
  EXPECT_EQ(KS_Name(KS_PopPanelType::Task), "Task");
  EXPECT_EQ(static_cast<int>(KS_PopPanelType::Task), 17);
  // A value without an enumerator gives its number as text, not an empty string; the brick kind 9
  // below checks the same for another enum.
  EXPECT_EQ(KS_Name(static_cast<KS_PopPanelType>(16)), "16");  // no panel has 16
  EXPECT_EQ(KS_Name(KS_RewardType::Watermalen), "Watermalen");
  EXPECT_EQ(KS_Name(KS_RewardPanelType::FreeMutipleClaim), "FreeMutipleClaim");
  EXPECT_EQ(KS_Name(KS_SlotsRewardType::SS_Other), "SS_Other");
  EXPECT_EQ(KS_Name(KS_GuidType::DiceGuid), "DiceGuid");
  EXPECT_EQ(KS_Name(KS_FlyRewardType::DiceImg), "DiceImg");
  EXPECT_EQ(KS_Name(static_cast<KS_DiceBrickType>(9)), "9");
}

}  // namespace
