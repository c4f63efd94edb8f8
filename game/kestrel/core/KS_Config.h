// The Kestrel layer's configuration asset: every tunable number of its games in ten lists.
// Rows of the extra-bonus, special-prop and jackpot lists belong to the cash stage of their
// position; the other lists are keyed by their own fields. Loaded once by KS_Manager.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/kestrel/core/KS_Types.h"

struct KS_Dice_ExtraBonusConfig {
  int32_t rangeIndex = 0;      // the row's stage, documentary
  int32_t needTargetStep = 0;  // Kestrel rolls between two gift boxes
  float goldBonusRate = 0;
  float cashBonusRate = 0;
  int32_t maxGoldBonus = 0;
  int32_t minGoldBonus = 0;
  int32_t maxCashBonus = 0;  // cents
  int32_t minCashBonus = 0;  // cents
};

struct KS_Dice_SpecialPropsConfig {
  int32_t rangeIndex = 0;
  int32_t maxGoldReward = 0;
  int32_t minGoldReward = 0;
  int32_t maxCashReward = 0;  // cents
  int32_t minCashReward = 0;  // cents
  std::vector<float> goldMutiple;
  std::vector<float> cashMutiple;
};

struct KS_Dice_JackpotConfig {
  float noRewardRate = 0;
  float goldRewardRate = 0;
  float cashRewardRate = 0;
  std::vector<int32_t> goldPool;
  std::vector<int32_t> cashPool;  // cents
  std::vector<float> mutiplePool;
};

struct KS_Dice_BrickConfig {
  KS_DiceBrickType brickType = KS_DiceBrickType::Cash;
  int32_t minRandomNum = 0;  // bricks of this kind on a new layout, from min to max - 1
  int32_t maxRandomNum = 0;
  int32_t weight = 0;          // weight of landing on this kind
  int32_t maxCanGetValue = 0;  // holding at which the kind stops being offered
};

struct KS_Scratch_Config {
  int32_t RnageCashStart = 0;  // lowest cash (cents) for this row's cash prize
  int32_t minScratchTimes = 0;
  int32_t maxScratchTimes = 0;
  int32_t minCash = 0;  // cents
  int32_t maxCash = 0;
  int32_t RnageSssStart = 0;  // lowest lucky-seven count for this row's weights
  int32_t sssWeight = 0;
  int32_t goldWeight = 0;
  int32_t minGold = 0;
  int32_t maxGold = 0;
};

struct KS_Slots_Config {
  KS_SlotsRewardType rewardType = KS_SlotsRewardType::Gold;
  int32_t weight = 0;
  std::vector<int32_t> rewardThisWhereIndex;  // slots play totals on which this kind is forced
  float rewardPercentRangeMin = 0;            // amount as a fraction of the bet base
  float rewardPercentRangeMax = 0;
  int32_t maxCanGetValue = 0;
};

struct KS_Wheel_Config {
  KS_WheelRewardType rewardType = KS_WheelRewardType::Gold;
  int32_t rewardNum = 0;
  int32_t weight = 0;
  int32_t rewardThisWhereIndex = 0;  // the spin number on which this segment is forced
  int32_t maxCanGetValue = 0;
};

struct KS_OnLine_Config {
  KS_SlotsRewardType rewardType = KS_SlotsRewardType::Gold;
  int32_t rewardNum = 0;
  int32_t timeValue = 0;  // seconds to wait for this reward
  int32_t nextTimeIndex = 0;
};

struct KS_DailyTask_Config {
  KS_SlotsRewardType rewardType = KS_SlotsRewardType::Gold;
  int32_t rewardNum = 0;
  int32_t needMaxRewardNum = 0;  // the task's first target
  int32_t taskIndex = 0;
};

// The first step of a daily task's target ladder: a first target from `low` to `high` is
// raised a step by its claim, so the task can be claimed at three targets a day. Below the
// band a claim leaves the target where it was and pays again at every opening.
struct KS_DailyTaskBand {
  int32_t low = 1;
  int32_t high = 1;
};

struct KS_Config {
  static constexpr const char* kAssetPath = "KS_ConfigAssets/KS_Dice_Config";
  static constexpr int kBoardBricks = 26;    // the Kestrel dice board, start brick included
  static constexpr int kWheelSegments = 12;  // segments on the wheel face
  static constexpr int kOnLineRewards = 5;   // online-time rewards a day
  static constexpr int kDailyTasks = 7;      // rows of the task pop-up
  // By row: the login (claimed once, any target), dice, video, coins, scratch, wheel, free draw.
  static constexpr KS_DailyTaskBand kDailyTaskFirstBands[kDailyTasks] = {
      {1, INT32_MAX}, {5, 9}, {5, 9}, {5000, 9999}, {2, 4}, {2, 4}, {2, 3}};

  std::vector<int32_t> KS_Dice_CashRange;  // stage thresholds in cents, ascending
  std::vector<KS_Dice_ExtraBonusConfig> KS_Dice_ExtraBonusConfigs;
  std::vector<KS_Dice_SpecialPropsConfig> KS_Dice_SpecialPropsConfigs;
  std::vector<KS_Dice_JackpotConfig> KS_Dice_JackpotConfigs;
  std::vector<KS_Dice_BrickConfig> KS_Dice_BricksConfigs;
  std::vector<KS_Scratch_Config> KS_Scratch_Configs;
  std::vector<KS_Slots_Config> KS_Slots_Configs;
  std::vector<KS_Wheel_Config> KS_Wheel_Configs;
  std::vector<KS_OnLine_Config> KS_OnLine_Configs;
  std::vector<KS_DailyTask_Config> KS_DailyTask_Configs;

  // Reads the asset's document. A list that is missing, of the wrong shape or breaks the rules
  // the draws rely on gets one line in `errors` naming it ("Load KS_Config Error : <list> ...")
  // and is left empty, so the draws take their empty-table path instead of reading bad rows.
  // A stage list shorter than the stages is reported but kept: the draws clamp the stage.
  static KS_Config FromJson(const nlohmann::json& json, std::vector<std::string>& errors);
  // The same from the document's text; text that is not JSON gives one line and ten empty
  // lists.
  static KS_Config Parse(std::string_view text, std::vector<std::string>& errors);
};
