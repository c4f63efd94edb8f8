/*
 * Reads the reward tables from JSON, checks them and finds the row for a cash amount. FromJson
 * looks only at presence and type, while Validate tests the values against what the draws, the
 * wheel and the jackpot icons can handle. Both report problems as text in a list instead of
 * stopping the caller, so the lists must be looked at before the config is used. The tables are
 * parallel to Range: the index from GetCashRangeIndex selects a row in them.
 */
#include "game/core/Config.h"

#include <cmath>
#include <optional>
#include <type_traits>

#include "engine/io/Json.h"

namespace {

using nlohmann::json;

bool IsWheelMultiple(float m) {
  // The reward panel's wheel has exactly these slots; any other multiple could not be shown.
  for (float slot : {1.0f, 1.5f, 2.0f, 3.0f, 5.0f}) {
    // Exact comparison works because all five slots have an exact binary form; a multiple such as
    // 1.4 or 2.01 is refused, not rounded to a slot.
    if (m == slot) return true;
  }
  return false;
}

// False means either a missing key or a value that does not convert; in both cases the output
// keeps what it had. GetFloat and GetList follow the same rule.
bool GetInt(const json& j, const char* key, int32_t& out) {
  auto it = j.find(key);
  if (it == j.end()) return false;
  std::optional<int32_t> v = engine::JsonInt32(*it);
  if (v) out = *v;
  return v.has_value();
}

bool GetFloat(const json& j, const char* key, float& out) {
  auto it = j.find(key);
  if (it == j.end()) return false;
  std::optional<float> v = engine::JsonFloat(*it);
  if (v) out = *v;
  return v.has_value();
}

// The element type comes from the output vector, so one function serves the whole-number pools and
// the fractional multiples. The list is replaced as a whole or not at all.
template <class T>
bool GetList(const json& j, const char* key, std::vector<T>& out) {
  auto it = j.find(key);
  if (it == j.end()) return false;
  std::optional<std::vector<T>> v = engine::JsonNumbers<T>(*it);
  if (v) out = std::move(*v);
  return v.has_value();
}

// The chain stops at the first member that fails, which can leave the row half filled; ReadTable
// drops such a row. This holds for the other ReadRow overloads too.
bool ReadRow(const json& j, ExtraBonusConfig& r) {
  return j.is_object() && GetInt(j, "rangeIndex", r.rangeIndex) &&
         GetInt(j, "needTargetStep", r.needTargetStep) &&
         GetFloat(j, "goldBonusRate", r.goldBonusRate) &&
         GetFloat(j, "cashBonusRate", r.cashBonusRate) &&
         GetInt(j, "maxGoldBonus", r.maxGoldBonus) && GetInt(j, "minGoldBonus", r.minGoldBonus) &&
         GetInt(j, "maxCashBonus", r.maxCashBonus) && GetInt(j, "minCashBonus", r.minCashBonus);
}

bool ReadRow(const json& j, SpecialPropsConfig& r) {
  return j.is_object() && GetInt(j, "rangeIndex", r.rangeIndex) &&
         GetInt(j, "maxGoldReward", r.maxGoldReward) &&
         GetInt(j, "minGoldReward", r.minGoldReward) &&
         GetInt(j, "maxCashReward", r.maxCashReward) &&
         GetInt(j, "minCashReward", r.minCashReward) && GetList(j, "goldMutiple", r.goldMutiple) &&
         GetList(j, "cashMutiple", r.cashMutiple);
}

bool ReadRow(const json& j, JackpotConfig& r) {
  return j.is_object() && GetFloat(j, "noRewardRate", r.noRewardRate) &&
         GetFloat(j, "goldRewardRate", r.goldRewardRate) &&
         GetFloat(j, "cashRewardRate", r.cashRewardRate) && GetList(j, "goldPool", r.goldPool) &&
         GetList(j, "cashPool", r.cashPool);
}

template <class Row>
void ReadTable(const json& j, const char* key, std::vector<Row>& out,
               std::vector<std::string>& errors) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) {
    errors.push_back(std::string("Config ") + key + " Error : missing or not a list.");
    return;
  }
  // Rows are collected apart and moved out only when all have passed, so a table is never partly
  // replaced. If row 1 of 3 is bad, the error names row 1, row 2 is not read and the output stays
  // as it was. An empty array gives no error here.
  std::vector<Row> rows;
  for (std::size_t i = 0; i < it->size(); ++i) {
    Row r;
    if (!ReadRow((*it)[i], r)) {
      errors.push_back(std::string("Config ") + key + " Error : row " + std::to_string(i) +
                       " has a missing or mistyped member.");
      return;
    }
    rows.push_back(std::move(r));
  }
  out = std::move(rows);
}

std::string RowError(const char* table, std::size_t row, const std::string& what) {
  return std::string("Config ") + table + " Error : row " + std::to_string(row) + " " + what;
}

// The finite test also turns away NaN and infinity. Zero is allowed, which switches off a single
// outcome.
bool Rate(float r) {
  return std::isfinite(r) && r >= 0;
}

// The sum of a row's weights: the draw picks a point below it, so it must be a finite positive.
bool Weights(float sum) {
  // Checked on the sum as well as on each rate: three zero rates are fine one by one but leave
  // nothing to draw from, and large finite rates can add up to infinity.
  return std::isfinite(sum) && sum > 0;
}

// A win stops the reels on the icon showing the prize; an amount no icon of the pool's kind
// shows would skip the reels. Empty when every amount has its icon.
std::string PoolFault(const char* pool, const std::vector<int32_t>& amounts, bool gold) {
  for (int32_t a : amounts) {
    const std::string holds = std::string(pool) + " holds " + std::to_string(a);
    if (a <= 0) return holds + ", which pays nothing.";
    if (JackpotIconFor(gold, a) < 0)
      return holds + ", which no " + (gold ? "gold" : "cash") + " icon shows.";
  }
  return {};
}

}  // namespace

Config Config::FromJson(const json& j, std::vector<std::string>& errors) {
  Config c;
  if (!j.is_object()) {
    errors.push_back("Config Error : the asset is not a JSON object.");
    return c;
  }
  // A failure here does not end the read, so one pass reports the faults of Range and of each
  // table together.
  if (!GetList(j, "Range", c.Range))
    errors.push_back("Config Range Error : missing or not a list of whole numbers.");
  ReadTable(j, "ExtraBonusConfigs", c.ExtraBonusConfigs, errors);
  ReadTable(j, "SpecialPropsConfigs", c.SpecialPropsConfigs, errors);
  ReadTable(j, "JackpotConfigConfigs", c.JackpotConfigConfigs, errors);
  return c;
}

std::vector<std::string> Config::Validate() const {
  std::vector<std::string> errors;
  const std::size_t rows = RowCount();
  // Equal bounds are refused along with falling ones: with 0, 100, 100 the second range would run
  // from above 100 up to 100 and could never match. Only the first bad entry is reported.
  for (std::size_t i = 1; i < Range.size(); ++i) {
    if (Range[i] <= Range[i - 1]) {
      errors.push_back("Config Range Error : bounds are not ascending at entry " +
                       std::to_string(i) + ".");
      break;
    }
  }
  // True tells the caller to skip the row checks for that table. Surplus rows are accepted but
  // still checked: where 3 are needed, 2 are refused and 4 pass.
  auto tooShort = [&](const char* table, std::size_t have) {
    if (have >= rows) return false;
    errors.push_back(std::string("Config ") + table + " Error : " + std::to_string(have) +
                     " rows, but Range gives " + std::to_string(rows) + ".");
    return true;
  };
  if (!tooShort("ExtraBonusConfigs", ExtraBonusConfigs.size())) {
    for (std::size_t i = 0; i < ExtraBonusConfigs.size(); ++i) {
      const auto& r = ExtraBonusConfigs[i];
      std::string what;
      // The first rule broken gives the message, and the loop stops at the first bad row, so a
      // table adds at most one error here. Cash bounds may be 0, while gold bounds start at 10.
      if (r.needTargetStep < 1)
        what = "needTargetStep is below 1.";
      else if (r.minGoldBonus < 10 || r.maxGoldBonus < 10)
        what = "gold bounds are below 10.";
      else if (r.minGoldBonus > r.maxGoldBonus)
        what = "minGoldBonus is above maxGoldBonus.";
      else if (r.minCashBonus > r.maxCashBonus || r.minCashBonus < 0)
        what = "cash bounds are out of order or negative.";
      else if (!Rate(r.goldBonusRate) || !Rate(r.cashBonusRate))
        what = "a rate is negative.";
      if (!what.empty()) {
        errors.push_back(RowError("ExtraBonusConfigs", i, what));
        break;
      }
    }
  }
  if (!tooShort("SpecialPropsConfigs", SpecialPropsConfigs.size())) {
    for (std::size_t i = 0; i < SpecialPropsConfigs.size(); ++i) {
      const auto& r = SpecialPropsConfigs[i];
      std::string what;
      if (r.minGoldReward < 10 || r.maxGoldReward < 10)
        what = "gold bounds are below 10.";
      else if (r.minGoldReward > r.maxGoldReward)
        what = "minGoldReward is above maxGoldReward.";
      else if (r.minCashReward > r.maxCashReward || r.minCashReward < 0)
        what = "cash bounds are out of order or negative.";
      else if (r.goldMutiple.empty() || r.cashMutiple.empty())
        what = "a multiples list is empty.";
      else {
        // Neither loop stops early, so the message names the last multiple that does not fit, with
        // cash overriding gold.
        for (float m : r.goldMutiple)
          if (!IsWheelMultiple(m))
            what = "goldMutiple holds " + std::to_string(m) + ", not 1, 1.5, 2, 3 or 5.";
        for (float m : r.cashMutiple)
          if (!IsWheelMultiple(m))
            what = "cashMutiple holds " + std::to_string(m) + ", not 1, 1.5, 2, 3 or 5.";
      }
      if (!what.empty()) {
        errors.push_back(RowError("SpecialPropsConfigs", i, what));
        break;
      }
    }
  }
  if (!tooShort("JackpotConfigConfigs", JackpotConfigConfigs.size())) {
    for (std::size_t i = 0; i < JackpotConfigConfigs.size(); ++i) {
      const auto& r = JackpotConfigConfigs[i];
      std::string what;
      // The rates are tested one by one before their sum, so a negative rate cannot hide behind
      // larger ones. The pools come last: a fault in the gold pool is kept as the message, and the
      // cash pool is examined only when the gold pool has none.
      if (r.goldPool.empty() || r.cashPool.empty())
        what = "a pool is empty.";
      else if (!Rate(r.noRewardRate) || !Rate(r.goldRewardRate) || !Rate(r.cashRewardRate))
        what = "a rate is negative.";
      else if (!Weights(r.noRewardRate + r.goldRewardRate + r.cashRewardRate))
        what = "the rates add up to nothing or overflow.";
      else if (what = PoolFault("goldPool", r.goldPool, true); what.empty())
        what = PoolFault("cashPool", r.cashPool, false);
      if (!what.empty()) {
        errors.push_back(RowError("JackpotConfigConfigs", i, what));
        break;
      }
    }
  }
  return errors;
}

// One bound and one row in each table, so index 0 is the only row needed. The multiples 1 and 2
// are both slots of the wheel.
Config Config::Fallback() {
  Config c;
  c.Range = {0};
  c.ExtraBonusConfigs = {ExtraBonusConfig{0, 10, 1, 1, 100, 50, 10, 1}};
  c.SpecialPropsConfigs = {SpecialPropsConfig{0, 100, 20, 10, 1, {1, 2}, {1, 2}}};
  c.JackpotConfigConfigs = {JackpotConfig{1, 1, 1, {500, 1000}, {5, 10}}};
  return c;
}

// Each range includes its upper bound and excludes its lower one. With Range 0, 100, 500, cash of
// 100 gives row 0, 101 and 500 give row 1, and 501 gives row 2 as long as it is within
// kTopCashBound.
int Config::GetCashRangeIndex(int64_t cash) const {
  if (Range.empty()) return 0;
  const auto c = static_cast<float>(cash);
  for (std::size_t i = 0; i < Range.size(); ++i) {
    const float upper =
        i + 1 < Range.size() ? static_cast<float>(Range[i + 1]) : static_cast<float>(kTopCashBound);
    const auto lower = static_cast<float>(Range[i]);
    // The first range takes its lower bound as well, because no earlier range could claim that
    // amount.
    const bool match = i == 0 ? (lower <= c && c <= upper) : (lower < c && c <= upper);
    if (match) return static_cast<int>(i);
  }
  // Amounts below the first bound or above the top bound end up in row 0, the same answer as for
  // an empty Range.
  return 0;
}
