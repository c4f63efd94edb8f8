// One cash row of the jackpot table of the board configuration: the weights of a jackpot that
// pays nothing, gold or cash, and the amounts it may pay. Plain data read from "Config".
#pragma once

#include <cstdint>
#include <vector>

struct JackpotConfig {
  float noRewardRate = 0;
  float goldRewardRate = 0;
  float cashRewardRate = 0;
  std::vector<int32_t> goldPool;  // gold amounts
  std::vector<int32_t> cashPool;  // cash amounts in cents
};
