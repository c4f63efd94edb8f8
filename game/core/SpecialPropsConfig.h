// One cash row of the brick reward table of the board configuration: what a gold or cash
// brick pays and which video multiples the reward panel offers. Plain data read from "Config".
#pragma once

#include <cstdint>
#include <vector>

struct SpecialPropsConfig {
  int32_t rangeIndex = 0;      // the row's number, for people editing the file
  int32_t maxGoldReward = 10;  // gold bounds, both inclusive
  int32_t minGoldReward = 10;
  int32_t maxCashReward = 0;  // cash bounds in cents, both inclusive
  int32_t minCashReward = 0;
  std::vector<float> goldMutiple;  // each 1, 1.5, 2, 3 or 5 (the wheel's slots)
  std::vector<float> cashMutiple;
};
