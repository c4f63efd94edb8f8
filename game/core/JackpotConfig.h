// One cash row of the jackpot table of the board configuration: the weights of a jackpot that
// pays nothing, gold or cash, and the amounts it may pay. Plain data read from "Config".
// Beside it the reels' icon table: a jackpot win stops the reels on the icon that shows the
// prize, so the pools may only hold amounts an icon of their kind shows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct JackpotConfig {
  float noRewardRate = 0;
  float goldRewardRate = 0;
  float cashRewardRate = 0;
  std::vector<int32_t> goldPool;  // gold amounts
  std::vector<int32_t> cashPool;  // cash amounts in cents
};

// Icon i of every jackpot reel: the amount it shows and whether that is gold (else cents).
inline constexpr int kJackpotIcons = 10;
inline constexpr std::array<int, kJackpotIcons> kJackpotIconAmounts{5,  500,  0,   25,   10000,
                                                                    50, 1000, 100, 5000, 10};
inline constexpr std::array<bool, kJackpotIcons> kJackpotIconIsGold{
    false, true, true, false, true, false, true, false, true, false};

// The first icon of that kind (gold or cash) showing `amount`, or -1.
constexpr int JackpotIconFor(bool gold, int amount) {
  for (int i = 0; i < kJackpotIcons; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (kJackpotIconAmounts[k] == amount && kJackpotIconIsGold[k] == gold) return i;
  }
  return -1;
}
