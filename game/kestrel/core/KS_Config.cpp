/*
 * Builds a KS_Config from JSON text or a parsed document, reporting problems as lines in `errors`
 * instead of giving up on the whole asset. Parse hands its document to FromJson, which takes the
 * lists in turn: RowReader converts a row's members, ReadTable gathers the rows, and a checker
 * then judges their values. A list with a bad row is left empty while the others still load; a
 * list with too few rows for the stages, or a daily target outside its band, adds a line but keeps
 * its rows. KS_Dice_CashRange has to come first, since its length gives the stage count used for
 * later lists.
 */
#include "game/kestrel/core/KS_Config.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>

#include "engine/io/Json.h"

namespace {

using nlohmann::json;

// Reads one row's members in turn; the first member that is missing or of the wrong type
// stops the row and is named in `fault`.
class RowReader {
 public:
  // Setting the fault here keeps Find from looking up members in a value that has none: a row
  // written as 7 reports "is not an object" and nothing more.
  explicit RowReader(const json& row) : row_(row) {
    if (!row.is_object()) fault = "is not an object";
  }

  bool Ok() const { return fault.empty(); }

  // On a fault `out` keeps the value it had, and the rest of the chain runs on without effect.
  RowReader& Int(const char* key, int32_t& out) {
    if (const json* v = Find(key)) {
      if (auto x = engine::JsonInt32(*v))
        out = *x;
      else
        Fail(key, "is not a whole number");
    }
    return *this;
  }
  RowReader& Float(const char* key, float& out) {
    if (const json* v = Find(key)) {
      if (auto x = engine::JsonFloat(*v))
        out = *x;
      else
        Fail(key, "is not a number");
    }
    return *this;
  }
  // An enumeration written as its number, from 0 to count - 1.
  template <class E>
  RowReader& Enum(const char* key, E& out, int count) {
    int32_t n = -1;
    Int(key, n);
    // A missing or mistyped member already has its message; going on would replace it with "is not
    // a kind", as n is still -1.
    if (!Ok()) return *this;
    // The bounds are tested before the cast: with a count of 6, the number 5 passes while 6 and -1
    // are faults.
    if (n < 0 || n >= count)
      Fail(key, "is not a kind");
    else
      out = static_cast<E>(n);
    return *this;
  }
  RowReader& Ints(const char* key, std::vector<int32_t>& out) { return List(key, out); }
  RowReader& Floats(const char* key, std::vector<float>& out) { return List(key, out); }

  // Empty while the row is good. Find tests it first, so once it is set the later readers do
  // nothing and the first message survives.
  std::string fault;

 private:
  // Gives null both for a missing member and for a row already at fault, so callers need a single
  // test. The pointer leads into the document and is not owned by the caller.
  const json* Find(const char* key) {
    if (!Ok()) return nullptr;
    auto it = row_.find(key);
    if (it == row_.end()) {
      Fail(key, "is missing");
      return nullptr;
    }
    return &*it;
  }
  void Fail(const char* key, const char* why) { fault = std::string(key) + " " + why; }

  template <class T>
  RowReader& List(const char* key, std::vector<T>& out) {
    const json* v = Find(key);
    if (!v) return *this;
    if (!v->is_array()) {
      Fail(key, "is not a list");
      return *this;
    }
    // The list is converted whole before `out` is touched, so one bad entry does not leave a
    // partly filled list.
    std::optional<std::vector<T>> items = engine::JsonNumbers<T>(*v);
    if (!items) {
      Fail(key, "holds an entry that is not a number of its kind");
      return *this;
    }
    out = std::move(*items);
    return *this;
  }

  // Refers into the parsed document, which must outlive the reader.
  const json& row_;
};

// ReadTable picks among these overloads by its row type. The key strings must match the asset
// letter for letter, odd spellings included: a key that is not found faults the row and so rejects
// the whole list.
void Read(RowReader& r, KS_Dice_ExtraBonusConfig& c) {
  r.Int("rangeIndex", c.rangeIndex)
      .Int("needTargetStep", c.needTargetStep)
      .Float("goldBonusRate", c.goldBonusRate)
      .Float("cashBonusRate", c.cashBonusRate)
      .Int("maxGoldBonus", c.maxGoldBonus)
      .Int("minGoldBonus", c.minGoldBonus)
      .Int("maxCashBonus", c.maxCashBonus)
      .Int("minCashBonus", c.minCashBonus);
}
void Read(RowReader& r, KS_Dice_SpecialPropsConfig& c) {
  r.Int("rangeIndex", c.rangeIndex)
      .Int("maxGoldReward", c.maxGoldReward)
      .Int("minGoldReward", c.minGoldReward)
      .Int("maxCashReward", c.maxCashReward)
      .Int("minCashReward", c.minCashReward)
      .Floats("goldMutiple", c.goldMutiple)
      .Floats("cashMutiple", c.cashMutiple);
}
void Read(RowReader& r, KS_Dice_JackpotConfig& c) {
  r.Float("noRewardRate", c.noRewardRate)
      .Float("goldRewardRate", c.goldRewardRate)
      .Float("cashRewardRate", c.cashRewardRate)
      .Ints("goldPool", c.goldPool)
      .Ints("cashPool", c.cashPool)
      .Floats("mutiplePool", c.mutiplePool);
}
void Read(RowReader& r, KS_Dice_BrickConfig& c) {
  // This 6 and the six distinct kinds that CheckBricks demands belong together; a new kind needs
  // both changed.
  r.Enum("brickType", c.brickType, 6)
      .Int("minRandomNum", c.minRandomNum)
      .Int("maxRandomNum", c.maxRandomNum)
      .Int("weight", c.weight)
      .Int("maxCanGetValue", c.maxCanGetValue);
}
void Read(RowReader& r, KS_Scratch_Config& c) {
  r.Int("RnageCashStart", c.RnageCashStart)
      .Int("minScratchTimes", c.minScratchTimes)
      .Int("maxScratchTimes", c.maxScratchTimes)
      .Int("minCash", c.minCash)
      .Int("maxCash", c.maxCash)
      .Int("RnageSssStart", c.RnageSssStart)
      .Int("sssWeight", c.sssWeight)
      .Int("goldWeight", c.goldWeight)
      .Int("minGold", c.minGold)
      .Int("maxGold", c.maxGold);
}
void Read(RowReader& r, KS_Slots_Config& c) {
  // The bound of 10 goes with the ten distinct kinds that CheckSlots asks for.
  r.Enum("rewardType", c.rewardType, 10)
      .Int("weight", c.weight)
      .Ints("rewardThisWhereIndex", c.rewardThisWhereIndex)
      .Float("rewardPercentRangeMin", c.rewardPercentRangeMin)
      .Float("rewardPercentRangeMax", c.rewardPercentRangeMax)
      .Int("maxCanGetValue", c.maxCanGetValue);
}
void Read(RowReader& r, KS_Wheel_Config& c) {
  // TypeNum counts the kinds; no segment may carry it.
  r.Enum("rewardType", c.rewardType, static_cast<int>(KS_WheelRewardType::TypeNum))
      .Int("rewardNum", c.rewardNum)
      .Int("weight", c.weight)
      .Int("rewardThisWhereIndex", c.rewardThisWhereIndex)
      .Int("maxCanGetValue", c.maxCanGetValue);
}
void Read(RowReader& r, KS_OnLine_Config& c) {
  r.Enum("rewardType", c.rewardType, 10)
      .Int("rewardNum", c.rewardNum)
      .Int("timeValue", c.timeValue)
      .Int("nextTimeIndex", c.nextTimeIndex);
}
void Read(RowReader& r, KS_DailyTask_Config& c) {
  r.Enum("rewardType", c.rewardType, 10)
      .Int("rewardNum", c.rewardNum)
      .Int("needMaxRewardNum", c.needMaxRewardNum)
      .Int("taskIndex", c.taskIndex);
}

// The closing full stop is the caller's part of `what`. A finished line reads "Load KS_Config
// Error : KS_Wheel_Configs is missing or not a list."
std::string Line(const char* table, const std::string& what) {
  return std::string("Load KS_Config Error : ") + table + " " + what;
}

// Reads the rows of one list; on the first bad row the list stays empty and one line is added.
template <class Row>
bool ReadTable(const json& doc, const char* table, std::vector<Row>& out,
               std::vector<std::string>& errors) {
  auto it = doc.find(table);
  if (it == doc.end() || !it->is_array()) {
    errors.push_back(Line(table, "is missing or not a list."));
    // False makes FromJson skip the list's checks, so a missing list yields one line and not a
    // second one about having no rows.
    return false;
  }
  // Rows are gathered aside and handed over at the end, so a bad fifth row does not leave four
  // good ones in `out`.
  std::vector<Row> rows;
  for (std::size_t i = 0; i < it->size(); ++i) {
    Row row;
    RowReader reader((*it)[i]);
    Read(reader, row);
    if (!reader.Ok()) {
      errors.push_back(Line(table, "row " + std::to_string(i) + " " + reader.fault + "."));
      return false;
    }
    rows.push_back(std::move(row));
  }
  // An empty array also gets here and counts as read; whether no rows is acceptable is left to the
  // list's own checks.
  out = std::move(rows);
  return true;
}

// Equal ends pass, as in 10 to 10; 5 to 3 and -1 to 3 both fail.
bool Range(int32_t lo, int32_t hi) {
  return 0 <= lo && lo <= hi;
}
// Infinity would satisfy r >= 0, hence the isfinite test. Zero is allowed, so callers that need
// some chance of a reward test the sum themselves.
bool Rate(float r) {
  return std::isfinite(r) && r >= 0;
}
// Stricter than Rate: a zero fails, and so does an empty list.
bool Multiples(const std::vector<float>& m) {
  if (m.empty()) return false;
  for (float x : m)
    if (!std::isfinite(x) || x <= 0) return false;
  return true;
}
// Weights are summed in 32 bits by the draws: each must be non-negative and the sum must fit.
template <class Rows, class Weight>
bool Weights(const Rows& rows, Weight weight, bool needPositiveSum) {
  // Summed in 64 bits so that the test itself cannot wrap: two weights of 2000000000 make
  // 4000000000, which is then refused.
  int64_t sum = 0;
  for (const auto& r : rows) {
    const int64_t w = weight(r);
    if (w < 0) return false;
    sum += w;
  }
  return sum <= std::numeric_limits<int32_t>::max() && (!needPositiveSum || sum > 0);
}
bool OneOf(int32_t v, std::initializer_list<int32_t> allowed) {
  for (int32_t a : allowed)
    if (v == a) return true;
  return false;
}

// Checks every row; the first fault of the list empties it with one line.
template <class Row, class Check>
void CheckRows(const char* table, std::vector<Row>& rows, std::vector<std::string>& errors,
               Check check) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string what = check(rows[i]);
    if (what.empty()) continue;
    errors.push_back(Line(table, "row " + std::to_string(i) + " " + what));
    // Clearing the rows ends the walk over them, hence the return right after. Checkers that carry
    // on test for an empty list to notice the rejection.
    rows.clear();
    return;
  }
}

// Each task's first target against its ladder's first band: every row outside it is named
// with its band and brought to the band's nearer end, so that its claims still climb.
void CheckTaskBands(std::vector<KS_DailyTask_Config>& rows, std::vector<std::string>& errors) {
  // Stops at the shorter of the two: rows beyond the bands pass untouched, a short list is checked
  // as far as it goes, and an empty one does nothing.
  const std::size_t n = std::min(rows.size(), static_cast<std::size_t>(KS_Config::kDailyTasks));
  for (std::size_t i = 0; i < n; ++i) {
    // The band is picked by the row's position in the list, not by its taskIndex.
    const KS_DailyTaskBand& band = KS_Config::kDailyTaskFirstBands[i];
    int32_t& target = rows[i].needMaxRewardNum;
    // Both ends belong to the band. If it ran from 5 to 20, a target of 20 would stay, 3 would
    // become 5 and 50 would become 20.
    if (target >= band.low && target <= band.high) continue;
    const int32_t used = std::clamp(target, band.low, band.high);
    errors.push_back(Line("KS_DailyTask_Configs",
                          "row " + std::to_string(i) + " has a first target of " +
                              std::to_string(target) + ", outside its band of " +
                              std::to_string(band.low) + " to " + std::to_string(band.high) + "; " +
                              std::to_string(used) + " is used."));
    // `target` refers into the row, so this has to follow the message, which quotes the old
    // number.
    target = used;
  }
}

// Returns nothing, so that a void checker can write `return Reject(...)` to report the fault,
// empty the list and stop in one statement.
template <class Row>
void Reject(const char* table, std::vector<Row>& rows, const std::string& what,
            std::vector<std::string>& errors) {
  errors.push_back(Line(table, what));
  rows.clear();
}

// The bricks a row can place: RandInt(min, max) gives min to max - 1, or min when they match.
int64_t MostBricks(const KS_Dice_BrickConfig& b) {
  // A range of 2 to 5 gives max(2, 4) = 4, and 3 to 3 gives max(3, 2) = 3.
  return std::max<int64_t>(b.minRandomNum, static_cast<int64_t>(b.maxRandomNum) - 1);
}

void CheckCashRange(std::vector<int32_t>& r, std::vector<std::string>& errors) {
  if (r.empty()) return Reject("KS_Dice_CashRange", r, "holds no threshold.", errors);
  // Equal neighbours count as a fault: 0, 100, 100 is rejected at entry 2. A single threshold
  // passes.
  for (std::size_t i = 1; i < r.size(); ++i)
    if (r[i] <= r[i - 1])
      return Reject("KS_Dice_CashRange", r, "is not ascending at entry " + std::to_string(i) + ".",
                    errors);
}

void CheckStageRows(const char* table, std::size_t rows, std::size_t stages,
                    std::vector<std::string>& errors) {
  // Rows are counted here, not changed: 3 rows for 5 stages add a line and stay in use, while 5 or
  // more add none.
  if (rows == 0 || rows >= stages) return;
  errors.push_back(Line(table, "has " + std::to_string(rows) + " rows for " +
                                   std::to_string(stages) +
                                   " cash stages; the higher stages use the last row."));
}

void CheckBricks(std::vector<KS_Dice_BrickConfig>& rows, std::vector<std::string>& errors) {
  const char* table = "KS_Dice_BricksConfigs";
  CheckRows(table, rows, errors, [](const KS_Dice_BrickConfig& b) -> std::string {
    if (!Range(b.minRandomNum, b.maxRandomNum)) return "has a brick count range out of order.";
    if (b.weight < 0) return "has a negative weight.";
    return {};
  });
  // The list is empty here when CheckRows has just rejected it; going on would add a second line
  // about missing kinds.
  if (rows.empty()) return;
  std::set<KS_DiceBrickType> kinds;
  // Adds up the worst case, in which each kind except Empty draws its largest count, so a table
  // that passes fits the board whatever the draws give.
  int64_t placed = 0;
  for (const auto& b : rows) {
    // insert reports false for a kind already seen. With repeats ruled out and Enum admitting just
    // 0 to 5, a set of six afterwards proves that each kind has exactly one row.
    if (!kinds.insert(b.brickType).second)
      return Reject(table, rows, "repeats the kind " + KS_Name(b.brickType) + ".", errors);
    if (b.brickType != KS_DiceBrickType::Empty) placed += MostBricks(b);
  }
  if (kinds.size() != 6) return Reject(table, rows, "lacks a row for some brick kind.", errors);
  if (!Weights(
          rows, [](const KS_Dice_BrickConfig& b) { return b.weight; }, true))
    return Reject(table, rows, "has weights that add up to nothing or overflow.", errors);
  if (placed > KS_Config::kBoardBricks - 1)
    return Reject(table, rows,
                  "can place " + std::to_string(placed) + " bricks, but the board has " +
                      std::to_string(KS_Config::kBoardBricks - 1) + " beside the start.",
                  errors);
}

void CheckScratch(std::vector<KS_Scratch_Config>& rows, std::vector<std::string>& errors) {
  const char* table = "KS_Scratch_Configs";
  if (rows.empty()) return Reject(table, rows, "holds no row.", errors);
  CheckRows(table, rows, errors, [](const KS_Scratch_Config& s) -> std::string {
    if (s.minScratchTimes < 1 || s.minScratchTimes > s.maxScratchTimes)
      return "has a scratch count range out of order or below 1.";
    if (!Range(s.minCash, s.maxCash)) return "has a cash range out of order or negative.";
    if (!Range(s.minGold, s.maxGold)) return "has a gold range out of order or negative.";
    // The sum is widened to 64 bits because two large weights would overflow before the comparison
    // could refuse them. A goldWeight of at least 1 also keeps the total above zero.
    if (s.sssWeight < 0 || s.goldWeight < 1 ||
        static_cast<int64_t>(s.sssWeight) + s.goldWeight > std::numeric_limits<int32_t>::max())
      return "has weights out of range (goldWeight must be at least 1).";
    return {};
  });
  // Both start fields must climb from row to row: if the first goes from 0 to 100 while the second
  // stays at 0, the list is rejected at row 1. After a rejection by CheckRows the list is empty
  // and the loop does nothing.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i].RnageCashStart <= rows[i - 1].RnageCashStart ||
        rows[i].RnageSssStart <= rows[i - 1].RnageSssStart)
      return Reject(table, rows, "start fields are not ascending at row " + std::to_string(i) + ".",
                    errors);
  }
}

void CheckSlots(std::vector<KS_Slots_Config>& rows, std::vector<std::string>& errors) {
  const char* table = "KS_Slots_Configs";
  // Amounts are the fraction times a bet base of at most 10000 gold, or the fraction times 100
  // in cents: this bound keeps both inside 32 bits.
  constexpr float kMostFraction = 10000;
  // At the bound the amounts come to 10000 * 10000 = 100000000 gold and 10000 * 100 = 1000000
  // cents, both below 2147483647.
  CheckRows(table, rows, errors, [&](const KS_Slots_Config& s) -> std::string {
    const float lo = s.rewardPercentRangeMin, hi = s.rewardPercentRangeMax;
    // Rate has to catch NaN, because the two comparisons after it are false for NaN and would let
    // the row pass.
    if (!Rate(lo) || !Rate(hi) || lo > hi || hi > kMostFraction)
      return "has an amount range out of order, negative or above 10000.";
    if (s.weight < 0) return "has a negative weight.";
    return {};
  });
  if (rows.empty()) return;
  std::set<KS_SlotsRewardType> kinds;
  for (const auto& s : rows)
    if (!kinds.insert(s.rewardType).second)
      return Reject(table, rows, "repeats the kind " + KS_Name(s.rewardType) + ".", errors);
  // Repeats are ruled out by now, so ten kinds also means exactly ten rows.
  if (kinds.size() != 10) return Reject(table, rows, "lacks a row for some slots kind.", errors);
  if (!Weights(
          rows, [](const KS_Slots_Config& s) { return s.weight; }, true))
    return Reject(table, rows, "has weights that add up to nothing or overflow.", errors);
}

void CheckWheel(std::vector<KS_Wheel_Config>& rows, std::vector<std::string>& errors) {
  const char* table = "KS_Wheel_Configs";
  // The count must match exactly: unlike the stage lists, neither a shorter nor a longer table is
  // accepted.
  if (rows.size() != static_cast<std::size_t>(KS_Config::kWheelSegments))
    return Reject(table, rows,
                  "has " + std::to_string(rows.size()) + " rows for the wheel's " +
                      std::to_string(KS_Config::kWheelSegments) + " segments.",
                  errors);
  CheckRows(table, rows, errors, [](const KS_Wheel_Config& w) -> std::string {
    if (w.rewardNum < 0) return "has a negative amount.";
    if (w.weight < 0) return "has a negative weight.";
    return {};
  });
  // The emptiness test keeps a list that CheckRows has just cleared from being reported twice,
  // since no rows add up to 0 and Weights would refuse that.
  if (!rows.empty() && !Weights(
                           rows, [](const KS_Wheel_Config& w) { return w.weight; }, true))
    return Reject(table, rows, "has weights that add up to nothing or overflow.", errors);
}

}  // namespace

KS_Config KS_Config::FromJson(const json& doc, std::vector<std::string>& errors) {
  KS_Config c;
  if (!doc.is_object()) {
    errors.push_back("Load KS_Config Error : the asset is not a JSON object.");
    return c;
  }

  // The whole document is read as if it were one row, which gives this plain list the same
  // messages for a missing or mistyped member.
  RowReader top(doc);
  top.Ints("KS_Dice_CashRange", c.KS_Dice_CashRange);
  if (top.Ok())
    CheckCashRange(c.KS_Dice_CashRange, errors);
  else
    errors.push_back("Load KS_Config Error : " + top.fault + ".");
  // Three thresholds mean three stages. A missing or rejected list still counts as one, so a table
  // with a single row draws no complaint about its length.
  const std::size_t stages = std::max<std::size_t>(c.KS_Dice_CashRange.size(), 1);

  if (ReadTable(doc, "KS_Dice_ExtraBonusConfigs", c.KS_Dice_ExtraBonusConfigs, errors)) {
    CheckRows(
        "KS_Dice_ExtraBonusConfigs", c.KS_Dice_ExtraBonusConfigs, errors,
        [](const KS_Dice_ExtraBonusConfig& e) -> std::string {
          if (e.needTargetStep < 1) return "has needTargetStep below 1.";
          // Two finite rates can still add up to infinity, so the sum is tested as well. One rate
          // may be 0, but not both.
          if (!Rate(e.goldBonusRate) || !Rate(e.cashBonusRate) ||
              !(std::isfinite(e.goldBonusRate + e.cashBonusRate) &&
                e.goldBonusRate + e.cashBonusRate > 0))
            return "has rates that are negative or add up to nothing.";
          if (!Range(e.minGoldBonus, e.maxGoldBonus) || !Range(e.minCashBonus, e.maxCashBonus))
            return "has a range out of order or negative.";
          return {};
        });
    // The size is read after CheckRows, so a list emptied there has 0 rows and gets no second
    // line.
    CheckStageRows("KS_Dice_ExtraBonusConfigs", c.KS_Dice_ExtraBonusConfigs.size(), stages, errors);
  }
  if (ReadTable(doc, "KS_Dice_SpecialPropsConfigs", c.KS_Dice_SpecialPropsConfigs, errors)) {
    CheckRows(
        "KS_Dice_SpecialPropsConfigs", c.KS_Dice_SpecialPropsConfigs, errors,
        [](const KS_Dice_SpecialPropsConfig& p) -> std::string {
          if (!Range(p.minGoldReward, p.maxGoldReward) || !Range(p.minCashReward, p.maxCashReward))
            return "has a range out of order or negative.";
          if (!Multiples(p.goldMutiple) || !Multiples(p.cashMutiple))
            return "has an empty multiples list or a multiple that is not positive.";
          return {};
        });
    CheckStageRows("KS_Dice_SpecialPropsConfigs", c.KS_Dice_SpecialPropsConfigs.size(), stages,
                   errors);
  }
  if (ReadTable(doc, "KS_Dice_JackpotConfigs", c.KS_Dice_JackpotConfigs, errors)) {
    CheckRows(
        "KS_Dice_JackpotConfigs", c.KS_Dice_JackpotConfigs, errors,
        [](const KS_Dice_JackpotConfig& j) -> std::string {
          // May be taken before the rates are checked, since a NaN or infinite result is caught by
          // isfinite below. Three zero rates fail on sum <= 0.
          const float sum = j.noRewardRate + j.goldRewardRate + j.cashRewardRate;
          if (!Rate(j.noRewardRate) || !Rate(j.goldRewardRate) || !Rate(j.cashRewardRate) ||
              !std::isfinite(sum) || sum <= 0)
            return "has rates that are negative or add up to nothing.";
          // The reels show a prize by a symbol of its amount; there are no others.
          if (j.goldPool.empty() || j.cashPool.empty()) return "has an empty pool.";
          for (int32_t g : j.goldPool)
            if (!OneOf(g, {500, 1000, 5000, 10000}))
              return "goldPool holds " + std::to_string(g) + ", not 500, 1000, 5000 or 10000.";
          for (int32_t cents : j.cashPool)
            if (!OneOf(cents, {5, 10, 25, 50, 100}))
              return "cashPool holds " + std::to_string(cents) + ", not 5, 10, 25, 50 or 100.";
          if (!Multiples(j.mutiplePool)) return "has an empty or non-positive mutiplePool.";
          // The multiples are known to be finite and positive here, so this turns away fractions
          // alone: 2 passes, 1.5 does not.
          for (float m : j.mutiplePool)
            if (m != std::floor(m)) return "mutiplePool holds a multiple that is not whole.";
          return {};
        });
    CheckStageRows("KS_Dice_JackpotConfigs", c.KS_Dice_JackpotConfigs.size(), stages, errors);
  }
  if (ReadTable(doc, "KS_Dice_BricksConfigs", c.KS_Dice_BricksConfigs, errors))
    CheckBricks(c.KS_Dice_BricksConfigs, errors);
  if (ReadTable(doc, "KS_Scratch_Configs", c.KS_Scratch_Configs, errors))
    CheckScratch(c.KS_Scratch_Configs, errors);
  if (ReadTable(doc, "KS_Slots_Configs", c.KS_Slots_Configs, errors))
    CheckSlots(c.KS_Slots_Configs, errors);
  if (ReadTable(doc, "KS_Wheel_Configs", c.KS_Wheel_Configs, errors))
    CheckWheel(c.KS_Wheel_Configs, errors);
  if (ReadTable(doc, "KS_OnLine_Configs", c.KS_OnLine_Configs, errors)) {
    // Comparing the error count shows whether CheckRows complained; without it a list emptied
    // there would also be reported as having 0 rows.
    const std::size_t before = errors.size();
    CheckRows("KS_OnLine_Configs", c.KS_OnLine_Configs, errors,
              [](const KS_OnLine_Config& o) -> std::string {
                return o.timeValue < 0 ? "has a negative wait." : "";
              });
    if (errors.size() == before &&
        c.KS_OnLine_Configs.size() < static_cast<std::size_t>(kOnLineRewards))
      errors.push_back(
          Line("KS_OnLine_Configs",
               "has " + std::to_string(c.KS_OnLine_Configs.size()) + " rows for 5 rewards a day."));
  }
  if (ReadTable(doc, "KS_DailyTask_Configs", c.KS_DailyTask_Configs, errors)) {
    const std::size_t before = errors.size();
    CheckRows("KS_DailyTask_Configs", c.KS_DailyTask_Configs, errors,
              [](const KS_DailyTask_Config& t) -> std::string {
                // A target of 0 or less rejects the whole list, while a positive one outside its
                // band is merely moved by CheckTaskBands afterwards.
                return t.needMaxRewardNum < 1 ? "has a target below 1." : "";
              });
    if (errors.size() == before &&
        c.KS_DailyTask_Configs.size() < static_cast<std::size_t>(kDailyTasks))
      errors.push_back(
          Line("KS_DailyTask_Configs",
               "has " + std::to_string(c.KS_DailyTask_Configs.size()) + " rows for 7 tasks."));
    // Follows the row check, so the targets it sees are at least 1. A list that is too short has
    // been reported but kept, and its rows are still brought into their bands.
    CheckTaskBands(c.KS_DailyTask_Configs, errors);
  }
  return c;
}

// Text that does not parse gives a default KS_Config and one line. `errors` is appended to and not
// cleared, so a caller that wants this load's lines alone must pass an empty list.
KS_Config KS_Config::Parse(std::string_view text, std::vector<std::string>& errors) {
  engine::JsonError why;
  auto doc = engine::ParseJson(text, why);
  if (!doc) {
    errors.push_back("Load KS_Config Error : the asset is not JSON (" + why.summary + ").");
    return {};
  }
  return FromJson(*doc, errors);
}
