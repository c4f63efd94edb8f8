// The board configuration asset "Config": cash bounds that cut the cash scale into rows, and
// per row the extra-bonus, brick reward and jackpot tables. Loaded once when GameManager is
// created; a missing or invalid asset is reported table by table and replaced by a safe one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/ExtraBonusConfig.h"
#include "game/core/JackpotConfig.h"
#include "game/core/SpecialPropsConfig.h"

class Config {
 public:
  // Cash above this many cents matches no row and falls back to row 0.
  static constexpr int32_t kTopCashBound = 100000;

  std::vector<int32_t> Range;  // cash bounds in cents, ascending
  std::vector<ExtraBonusConfig> ExtraBonusConfigs;
  std::vector<SpecialPropsConfig> SpecialPropsConfigs;
  std::vector<JackpotConfig> JackpotConfigConfigs;

  // Reads the asset's JSON. Members of the wrong shape are reported in `errors` (one line per
  // table, naming it) and leave that table empty.
  static Config FromJson(const nlohmann::json& json, std::vector<std::string>& errors);
  // One line per broken table ("Config ExtraBonusConfigs Error : ..."); empty when usable.
  std::vector<std::string> Validate() const;
  // A small configuration that always validates; used when the asset is missing or broken.
  static Config Fallback();

  // The row for a cash amount in cents; 0 when nothing matches (also above kTopCashBound).
  int GetCashRangeIndex(int64_t cash) const;
  // The extra-bonus countdown a fresh record starts with: the row for 0 cents, since no record
  // exists yet to ask.
  int32_t FreshStepToGetExtraBonus() const {
    return ExtraBonusConfigs[static_cast<std::size_t>(GetCashRangeIndex(0))].needTargetStep;
  }
  // The number of rows Range can produce (at least 1).
  std::size_t RowCount() const { return Range.empty() ? 1 : Range.size(); }
};
