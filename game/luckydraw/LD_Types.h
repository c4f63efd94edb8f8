// The lucky draw's kinds and configuration rows, and the keyed curve its two show animations
// follow. The kinds are stored and passed by number.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "game/luckydraw/LD_TaskState.h"

enum class LD_DialRewardType : int { PhoneDebris = 0, Cash = 1, Gold = 2, Ticekt = 3 };
enum class LD_RewardType : int { PhoneDebris = 0, Cash = 1, Gold = 2, Ticekt = 3, Phone = 4 };
enum class LD_PrizeType : int { Phone = 0 };
enum class LD_SignRewardType : int { Ticket = 0 };
enum class LD_PhoneTarget : int { HUAWEI_P30_Pro = 0, SAMSUNG = 1, APPALE = 2 };

// a + b held inside the int range: a record's counts never wrap, whatever it was read with.
constexpr int LD_Add(int a, int b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

// The member name of a phone target, as the sprite names spell it.
const char* LD_Name(LD_PhoneTarget target);

// One dial cell: what it pays, its weight in the draw, the 1-based spin on which it is forced
// (-1: never) and the holding below which it stays in play (-1: no limit).
struct DialConfig {
  LD_DialRewardType rewardType;
  int rewardNum;
  int weight;
  int forceSpin;
  int limit;
};

struct PrizeConfig {
  LD_PrizeType prizeType;
  std::string name;
  int needNum;  // tenths of a fragment
};

// One task row of either list.
struct MoreTimesConfig {
  LD_TaskType taskType;
  std::string des;
  std::string rewardDes;
  int targetNum;
  int rewardNum;
};
using MoreDebrisConfig = MoreTimesConfig;

struct SignConfig {
  LD_SignRewardType rewardType;
  int rewardNum;
  std::string dayDes;
  std::string rewardDes;
};

// A cell's share of the weighted draw: [start, end) when eligible, else -1 and -1.
struct DialRange {
  bool eligible = false;
  int start = -1;
  int end = -1;
};

// A curve through (time, value) keys in time order, straight between keys and flat outside
// them. No keys: 1 everywhere, an end time of 0.
struct LD_Curve {
  std::vector<std::pair<float, float>> keys;

  float Evaluate(float t) const;
  float EndTime() const { return keys.empty() ? 0.0f : keys.back().first; }
  float EndValue() const { return keys.empty() ? 1.0f : keys.back().second; }
};
