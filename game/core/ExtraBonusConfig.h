// One cash row of the extra-bonus table of the board configuration: how many rolls lie
// between two extra bonuses and what an extra bonus pays. Plain data read from "Config".
#pragma once

#include <cstdint>

struct ExtraBonusConfig {
  int32_t rangeIndex = 0;      // the row's number, for people editing the file
  int32_t needTargetStep = 1;  // rolls from one extra bonus to the next (at least 1)
  float goldBonusRate = 0;     // weight of a gold extra bonus
  float cashBonusRate = 0;     // weight of a cash extra bonus
  int32_t maxGoldBonus = 10;   // gold bounds, both inclusive
  int32_t minGoldBonus = 10;
  int32_t maxCashBonus = 0;  // cash bounds in cents, both inclusive
  int32_t minCashBonus = 0;
};
