/*
 * Reads and writes the Kestrel layer's saved progress through the engine's key-value store,
 * keeping no state of its own between calls. Most public getters and setters hand a key and a
 * default to the small helpers below, and the helper chosen decides how an out-of-range number is
 * treated. Some getters also write: daily counts and tickets refill when read on a new calendar
 * day by the World's clock, and some dates store a first value. Some setters call their own getter
 * first, so a due refill happens before the new value is judged. Play totals must be raised before
 * the unlock counts they bound.
 */
#include "game/kestrel/core/KS_SaveStore.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/ParseNumber.h"
#include "engine/io/KeyValueStore.h"
#include "game/core/GameManager.h"

using engine::DateTime;
using engine::World;

namespace {

engine::KeyValueStore& Kv(World& w) {
  return w.Get<engine::KeyValueStore>();
}
int Int(World& w, const char* key, int def = 0) {
  return Kv(w).GetInt(key, def);
}
// Every stored number is outside input: a getter gives what its setter could have stored.
int AtLeastZero(World& w, const char* key, int def = 0) {
  return std::max(Int(w, key, def), 0);
}
// A value its setter refuses reads as the key's default, as if it had never been stored.
int OrDefaultBelowZero(World& w, const char* key, int def = 0) {
  // With a default of 200, a stored -5 reads as 200 while a stored 0 stays 0; AtLeastZero would
  // turn the same -5 into 0.
  const int v = Int(w, key, def);
  return v < 0 ? def : v;
}
// With flush false the value is only set in the store, which lets a caller group several writes
// and let the last one save them together.
void Put(World& w, const char* key, int v, bool flush = true) {
  auto& kv = Kv(w);
  kv.SetInt(key, v);
  if (flush) kv.Save();
}
void PutDate(World& w, const char* key, DateTime date, bool flush = true) {
  auto& kv = Kv(w);
  kv.SetString(key, date.ToStoredText());
  if (flush) kv.Save();
}
void Floored(World& w, const char* key, int v) {
  Put(w, key, std::max(v, 0));
}
// A negative value is dropped without a log line, and whatever was stored before stays.
void IfNotNegative(World& w, const char* key, int v) {
  if (v >= 0) Put(w, key, v);
}
// An equal value is skipped too, which saves a flush: with 7 stored, 5 and 7 change nothing and 8
// is written. An absent key counts as 0, so the first value stored is at least 1.
void IfGrows(World& w, const char* key, int v) {
  if (v > Int(w, key)) Put(w, key, v);
}
// Zero is refused as well as negatives, so a count written through here cannot be set back to 0.
// Unlike IfGrows it does not look at the stored value, so a smaller positive number replaces a
// larger one.
void IfPositive(World& w, const char* key, int v) {
  if (v > 0) Put(w, key, v);
}
// Only an exact 1 counts as set; an absent key or a damaged value such as 2 reads as false.
bool Flag(World& w, const char* key) {
  return Int(w, key) == 1;
}
// False is a no-op rather than a stored 0, so a flag that is already set survives a later call
// with false.
void SetFlagOnce(World& w, const char* key, bool v) {
  if (v) Put(w, key, 1);
}
DateTime Now(World& w) {
  return w.Clock().Now();
}
// A lock date: the stored one, else now without storing it.
DateTime DateOrNow(World& w, const char* key) {
  return KS_SaveStore::ReadDate(w, key).value_or(Now(w));
}
// A date that is stored as now (and flushed) when absent.
DateTime DateOrStore(World& w, const char* key, DateTime fallback) {
  // An unreadable text has already been removed by ReadDate at this point, so the fallback takes
  // its place and later reads return that same moment instead of a moving one.
  if (auto d = KS_SaveStore::ReadDate(w, key)) return *d;
  PutDate(w, key, fallback);
  return fallback;
}

// Shared by two features: the gift count stamps this record and compares against it, and the
// scratch tickets fall back to it while they have no day record of their own.
constexpr const char* kExtraDateKey = "KS_LastGetExtraDate";

// A 64-bit sum of stored counts kept inside the int range (saturated at its ends).
int IntRange(int64_t v) {
  // Clamping comes before the narrowing cast, so 2147483648 becomes 2147483647 instead of turning
  // negative.
  return static_cast<int>(
      std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// An unlock count is never stored above its game's total: one that is reads as none.
int UnlockPlayTimes(World& w, const char* key, int total) {
  // With a total of 10, a stored 10 is kept and a stored 12 reads as 0.
  const int v = Int(w, key);
  return v > total ? 0 : v;
}

}  // namespace

int KS_SaveStore::Sum(int a, int b) {
  // One operand is widened before the addition, so the sum itself is done in 64 bits and cannot
  // overflow; adding 1 to the largest int returns the largest int.
  return IntRange(static_cast<int64_t>(a) + b);
}

// ------------------------------------------------------------------------------------ dates

std::optional<DateTime> KS_SaveStore::ReadDate(World& w, const char* key) {
  // An absent key and an empty text look the same here, and both return none without an error
  // line. Only a text that is present but does not parse is logged and removed.
  const std::string text = Kv(w).GetString(key, "");
  if (text.empty()) return std::nullopt;
  auto date = DateTime::ParseStored(text);
  if (!date) {
    // Dropped, so that it is reported once and read as absent from now on.
    w.GetLog().Error(std::string("Read ") + key + " Error : the date text is unreadable.");
    // The removal is not flushed here; it reaches disk with a later save.
    Kv(w).DeleteKey(key);
  }
  return date;
}

// ------------------------------------------------------------------------- panels and sign

int KS_SaveStore::GetGamePanel(World& w) {
  // Before any panel has been stored this reads as 1. The number is passed through unchecked in
  // both directions, so callers must cope with whatever was saved.
  return Int(w, "KS_GamePanel", 1);
}
void KS_SaveStore::SetGamePanel(World& w, int v) {
  Put(w, "KS_GamePanel", v);
}

int KS_SaveStore::GetCurrentSignDay(World& w) {
  // A damaged negative count reads as no sign-in yet, so the next one is day 1 and stores 1.
  return std::max(Int(w, "KS_CurrentSignDay"), 0);
}
DateTime KS_SaveStore::GetLastSignDate(World& w) {
  // Starting from yesterday places a new player's last sign-in on an earlier calendar day than
  // today.
  return DateOrStore(w, "KS_LastSignDate", Now(w).AddDays(-1));
}
// Each call counts one more sign-in day whatever the date is, so it must be called once per
// sign-in and not to correct a date.
void KS_SaveStore::SetLastSignDate(World& w, DateTime date) {
  // Left unflushed because the Put below saves, so the date and the day count go out in the same
  // flush.
  PutDate(w, "KS_LastSignDate", date, false);
  Put(w, "KS_CurrentSignDay", Sum(GetCurrentSignDay(w), 1));
}
std::string KS_SaveStore::GetSignState(World& w) {
  // Short texts are padded with '0' (not signed by video), so every day of the week has its
  // character.
  std::string state = Kv(w).GetString("KS_SignState", "0000000");
  // A stored "101" becomes "1010000". Longer texts are returned whole, so callers can index the
  // first seven characters but should not rely on the exact length.
  if (state.size() < static_cast<std::size_t>(kSignWeek)) state.resize(kSignWeek, '0');
  return state;
}
// The text is stored as given, without a length check; GetSignState does the padding when it is
// read.
void KS_SaveStore::SetSignState(World& w, const std::string& v) {
  auto& kv = Kv(w);
  kv.SetString("KS_SignState", v);
  kv.Save();
}

int KS_SaveStore::GetCurrentBgIndex(World& w) {
  // Above the last background reads as the first, as the setter stores it.
  const int v = Int(w, "KS_CurrentBgIndex");
  return v > 3 ? 0 : v;
}
void KS_SaveStore::SetCurrentBgIndex(World& w, int v) {
  Put(w, "KS_CurrentBgIndex", v > 3 ? 0 : v);
}

bool KS_SaveStore::GetRateus(World& w) {
  return Flag(w, "KS_Rateus");
}
void KS_SaveStore::SetRateus(World& w, bool v) {
  Put(w, "KS_Rateus", v ? 1 : 0);
}

// ------------------------------------------------------------------------------- dice board

int KS_SaveStore::GetDiceStep(World& w) {
  // A stored step off the board reads as the start brick.
  const int v = Int(w, "KS_DiceStep");
  return v < 0 || v > kLastDiceStep ? 0 : v;
}
void KS_SaveStore::SetDiceStep(World& w, int v) {
  if (v < 0 || v > kLastDiceStep) {
    w.GetLog().Error("Set KS_DiceCurrentStep Error : value is out of index.");
    // The bad step is replaced rather than refused, so the previous step is lost and the board
    // position goes back to the start brick.
    v = 0;
  }
  Put(w, "KS_DiceStep", v);
}
int KS_SaveStore::GetDiceToken(World& w) {
  return AtLeastZero(w, "KS_DiceToken");
}
void KS_SaveStore::SetDiceToken(World& w, int v) {
  Floored(w, "KS_DiceToken", v);
}
int KS_SaveStore::GetDiceLife(World& w) {
  // An absent key reads as the cap, so a new player starts with 20 energy.
  return std::clamp(Int(w, "KS_DiceLife", kMaxDiceLife), 0, kMaxDiceLife);
}
void KS_SaveStore::SetDiceLife(World& w, int v) {
  Put(w, "KS_DiceLife", std::clamp(v, 0, kMaxDiceLife));
}
int KS_SaveStore::GetDiceNextGiftTime(World& w) {
  return AtLeastZero(w, "KS_DiceNextGiftTime", 2);
}
void KS_SaveStore::SetDiceNextGiftTime(World& w, int v) {
  Floored(w, "KS_DiceNextGiftTime", v);
}

std::optional<std::vector<int>> KS_SaveStore::ParseBrickLayout(std::string_view text) {
  // The length is checked first, so a returned layout has one entry for each of the 26 bricks and
  // can be indexed by any valid dice step, 0 to 25.
  if (text.size() != static_cast<std::size_t>(kBrickCount)) return std::nullopt;
  std::vector<int> layout;
  layout.reserve(text.size());
  for (char c : text) {
    if (c < '0' || c > '5') return std::nullopt;
    // Digits are contiguous in the character set, so '3' - '0' gives 3.
    layout.push_back(c - '0');
  }
  return layout;
}

std::optional<std::vector<int>> KS_SaveStore::GetDiceRewardEveryBrick(World& w) {
  const std::string text = Kv(w).GetString("KS_DiceRewardEveryBrick", "");
  // A board never saved is normal and returns none quietly; only a damaged text earns the error
  // line. The damaged text stays stored until a new layout overwrites it.
  if (text.empty()) return std::nullopt;
  auto layout = ParseBrickLayout(text);
  if (!layout) w.GetLog().Error("Read KS_SaveDiceBrickReward Error : lose data.");
  return layout;
}

void KS_SaveStore::SetDiceRewardEveryBrick(World& w, const std::vector<int>& layout) {
  if (layout.size() != static_cast<std::size_t>(kBrickCount)) {
    w.GetLog().Error("Save KS_SaveDiceBrickReward Error : lose data.");
    return;
  }
  // The text is built completely before the store is touched, so a bad value halfway through
  // leaves the previously saved layout intact.
  std::string text;
  for (int v : layout) {
    // One digit per brick: anything but a brick kind could not be read back.
    if (v < 0 || v > 5) {
      w.GetLog().Error("Save KS_SaveDiceBrickReward Error : value " + std::to_string(v) +
                       " is not a brick kind.");
      return;
    }
    text += static_cast<char>('0' + v);
  }
  auto& kv = Kv(w);
  kv.SetString("KS_DiceRewardEveryBrick", text);
  kv.Save();
}

DateTime KS_SaveStore::GetDiceLastRevertEnergyDate(World& w) {
  return DateOrStore(w, "KS_DiceLastRevertEnergyDate", Now(w));
}
void KS_SaveStore::SetDiceLastRevertEnergyDate(World& w, DateTime date) {
  PutDate(w, "KS_DiceLastRevertEnergyDate", date);
}
std::optional<DateTime> KS_SaveStore::StoredDiceLastRevertEnergyDate(World& w) {
  // An unreadable text is still logged and removed by ReadDate; what this call avoids is storing
  // now in its place.
  return ReadDate(w, "KS_DiceLastRevertEnergyDate");
}

// -------------------------------------------------------------------- daily gifts, tickets

bool KS_SaveStore::IsNewExtraDay(World& w) {
  auto date = ReadDate(w, kExtraDateKey);
  // Calendar days are compared, not elapsed hours: a record from 23:59 is an earlier day two
  // minutes later. A record dated after today, as when the clock was set back, is not a new day.
  return !date || date->Date() < Now(w).Date();
}

int KS_SaveStore::GetTodayExtraTimes(World& w) {
  if (IsNewExtraDay(w)) {
    // The day record stays as it is, so reads keep restoring 30 until SetTodayExtraTimes stores a
    // decrease and stamps today.
    Put(w, "KS_TodayExtraTimes", kDailyExtraTimes);
    return kDailyExtraTimes;
  }
  return std::clamp(Int(w, "KS_TodayExtraTimes", kDailyExtraTimes), 0, kDailyExtraTimes);
}
void KS_SaveStore::SetTodayExtraTimes(World& w, int v) {
  // The getter runs first and may refill the count, so on a new day a request for 29 is compared
  // with 30 and accepted. Equal or larger values return before the day record is stamped.
  if (v >= GetTodayExtraTimes(w)) return;
  // Written before PutDate, whose flush saves the count and its day together.
  Kv(w).SetInt("KS_TodayExtraTimes", std::clamp(v, 0, kDailyExtraTimes));
  PutDate(w, kExtraDateKey, Now(w));
}

int KS_SaveStore::GetScratchTicket(World& w) {
  // A first read gives 20, which is above the top-up limit, so a new player gets no extra tickets.
  // On a new day a stored 15 becomes 20 and a stored 16 stays 16.
  int tickets = AtLeastZero(w, "KS_ScratchToken", kFirstScratchTicket);
  if (tickets <= kScratchTopUpBelow) {
    // The tickets' day record; an install from before it had one goes by the gift-count
    // record, which the tickets stamped then, so today's top-up is not given twice.
    const char* key =
        Kv(w).GetString(kScratchTicketDateKey, "").empty() ? kExtraDateKey : kScratchTicketDateKey;
    auto date = ReadDate(w, key);
    if (!date || date->Date() < Now(w).Date()) tickets += kScratchTopUp;
  }
  Kv(w).SetInt("KS_ScratchToken", tickets);
  // The stamp follows the comparison above, since stamping first would make each day look already
  // served. It is written on every read, topped up or not, so falling to 15 or fewer later that
  // day brings no top-up.
  PutDate(w, kScratchTicketDateKey, Now(w), false);
  return tickets;
}
void KS_SaveStore::SetScratchTicket(World& w, int v) {
  Kv(w).SetInt("KS_ScratchToken", std::max(v, 0));
  PutDate(w, kScratchTicketDateKey, Now(w));
}

// ------------------------------------------------------------------------------ scratch card

int KS_SaveStore::GetScratchTimes(World& w) {
  return AtLeastZero(w, "KS_ScratchTimes");
}
void KS_SaveStore::SetScratchTimes(World& w, int v) {
  Floored(w, "KS_ScratchTimes", v);
}
int KS_SaveStore::GetScratchRewardCashNeedTime(World& w) {
  return OrDefaultBelowZero(w, "KS_ScratchRewardCashNeedTime", 2);
}
void KS_SaveStore::SetScratchRewardCashNeedTime(World& w, int v) {
  // A negative countdown restarts at 2. The write waits for a later flush.
  Put(w, "KS_ScratchRewardCashNeedTime", v < 0 ? 2 : v, false);
}

std::optional<std::vector<int>> KS_SaveStore::ParseScratchCardIndexs(std::string_view text) {
  std::vector<int> values;
  while (values.size() < static_cast<std::size_t>(kScratchCardCount)) {
    // On the last part find returns npos, and substr then takes the whole remainder, so the final
    // number needs no comma after it.
    const std::size_t comma = text.find(',');
    const std::string_view part = text.substr(0, comma);
    int v = 0;
    if (!engine::ParseNumber(part, v)) return std::nullopt;
    values.push_back(v);
    // Stops before remove_prefix, where npos + 1 would wrap to 0 and the same part would be read
    // again.
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  // Text with only eight numbers leaves the loop early and is rejected here. From the tenth part
  // on, extra text is ignored without being parsed.
  if (values.size() < static_cast<std::size_t>(kScratchCardCount)) return std::nullopt;
  return values;
}

std::optional<std::vector<int>> KS_SaveStore::GetScratchCardIndexs(World& w) {
  const std::string text = Kv(w).GetString("KS_ScratchCardIndexs", "");
  if (text.empty()) return std::nullopt;
  auto values = ParseScratchCardIndexs(text);
  if (!values)
    w.GetLog().Error("Read KS_ScratchCardIndex Error : the stored text is not nine integers.");
  return values;
}

void KS_SaveStore::SetScratchCardIndexs(World& w, const std::optional<std::vector<int>>& v) {
  // The null test must come first, since the size is read through the optional. A refused card
  // leaves the stored one unchanged.
  if (!v || v->size() < static_cast<std::size_t>(kScratchCardCount)) {
    w.GetLog().Error("Save KS_ScratchCardIndex Error : saveValue is null or not enough length.");
    return;
  }
  std::string text;
  for (int i = 0; i < kScratchCardCount; ++i) {
    // Commas go only between values, giving nine parts that ParseScratchCardIndexs reads back
    // unchanged.
    if (i > 0) text += ',';
    text += std::to_string((*v)[static_cast<std::size_t>(i)]);
  }
  auto& kv = Kv(w);
  kv.SetString("KS_ScratchCardIndexs", text);
  kv.Save();
}

void KS_SaveStore::ClearScratchCardIndexs(World& w) {
  auto& kv = Kv(w);
  kv.DeleteKey("KS_ScratchCardIndexs");
  // Flushed at once, so a restart does not bring back the card that was just cleared.
  kv.Save();
}

int KS_SaveStore::GetScratchTargetCardIndex(World& w) {
  return OrDefaultBelowZero(w, "KS_ScratchTargetCardIndex");
}
void KS_SaveStore::SetScratchTargetCardIndex(World& w, int v) {
  IfNotNegative(w, "KS_ScratchTargetCardIndex", v);
}
int KS_SaveStore::GetScratchCardRewardNum(World& w) {
  return OrDefaultBelowZero(w, "KS_ScratchCardRewardNum", 200);
}
void KS_SaveStore::SetScratchCardRewardNum(World& w, int v) {
  IfNotNegative(w, "KS_ScratchCardRewardNum", v);
}
int KS_SaveStore::GetScratchCardRewardIsGold(World& w) {
  // An absent key reads as -1, which is also the value for gold, so the result alone does not tell
  // whether anything was stored.
  return Int(w, "KS_ScratchCardRewardIsGold", -1);
}
void KS_SaveStore::SetScratchCardRewardIsGold(World& w, int v) {
  Put(w, "KS_ScratchCardRewardIsGold", v);
}
int KS_SaveStore::GetScratchBigPrizeNum(World& w) {
  return OrDefaultBelowZero(w, "KS_ScratchBigPrizeNum");
}
void KS_SaveStore::SetScratchBigPrizeNum(World& w, int v) {
  IfNotNegative(w, "KS_ScratchBigPrizeNum", v);
}
int KS_SaveStore::GetScratchUnlockPlayTimes(World& w) {
  return UnlockPlayTimes(w, "KS_ScratchUnlockPlayTimes", GetScratchTotalPlayTimes(w));
}
void KS_SaveStore::SetScratchUnlockPlayTimes(World& w, int v) {
  // A count above the total is dropped without a log line. Store the new total first: with a total
  // of 9, an unlock count of 10 is lost if it arrives before the total is raised to 10.
  if (v <= GetScratchTotalPlayTimes(w)) Put(w, "KS_ScratchUnlockPlayTimes", v);
}
int KS_SaveStore::GetSlotsUnlockPlayTimes(World& w) {
  return UnlockPlayTimes(w, "KS_SlotsUnlockPlayTimes", GetSlotsTotalPlayTimes(w));
}
void KS_SaveStore::SetSlotsUnlockPlayTimes(World& w, int v) {
  if (v <= GetSlotsTotalPlayTimes(w)) Put(w, "KS_SlotsUnlockPlayTimes", v);
}

// ------------------------------------------------------------------------------- lock dates

DateTime KS_SaveStore::GetScratchLockDate(World& w) {
  return DateOrNow(w, "KS_ScratchLockDate");
}
void KS_SaveStore::SetScratchLockDate(World& w, DateTime date) {
  PutDate(w, "KS_ScratchLockDate", date);
}
DateTime KS_SaveStore::GetSlotsLockDate(World& w) {
  return DateOrNow(w, "KS_SlotsLockDate");
}
void KS_SaveStore::SetSlotsLockDate(World& w, DateTime date) {
  PutDate(w, "KS_SlotsLockDate", date);
}
DateTime KS_SaveStore::GetFreeDrawLockDate(World& w) {
  return DateOrNow(w, "KS_FreeDrawLockDate");
}
void KS_SaveStore::SetFreeDrawLockDate(World& w, DateTime date) {
  PutDate(w, "KS_FreeDrawLockDate", date);
}
DateTime KS_SaveStore::GetWheelLockDate(World& w) {
  return DateOrNow(w, "KS_WheelLockDate");
}
void KS_SaveStore::SetWheelLockDate(World& w, DateTime date) {
  PutDate(w, "KS_WheelLockDate", date);
}

// ------------------------------------------------------------------------------ play totals

int KS_SaveStore::GetDiceTotalPlayTimes(World& w) {
  return Int(w, "KS_DiceTotalPlayTimes");
}
void KS_SaveStore::SetDiceTotalPlayTimes(World& w, int v) {
  IfGrows(w, "KS_DiceTotalPlayTimes", v);
}
int KS_SaveStore::GetScratchTotalPlayTimes(World& w) {
  return Int(w, "KS_ScratchTotalPlayTimes");
}
void KS_SaveStore::SetScratchTotalPlayTimes(World& w, int v) {
  IfGrows(w, "KS_ScratchTotalPlayTimes", v);
}
int KS_SaveStore::GetSlotsTotalPlayTimes(World& w) {
  return Int(w, "KS_SlotsTotalPlayTimes");
}
void KS_SaveStore::SetSlotsTotalPlayTimes(World& w, int v) {
  IfGrows(w, "KS_SlotsTotalPlayTimes", v);
}
int KS_SaveStore::GetWheelTotalPlayTimes(World& w) {
  return Int(w, "KS_WheelTotalPlayTimes");
}
void KS_SaveStore::SetWheelTotalPlayTimes(World& w, int v) {
  IfGrows(w, "KS_WheelTotalPlayTimes", v);
}
int KS_SaveStore::GetTotalPlayTimes(World& w) {
  // Widening the first operand carries the whole left-to-right sum in 64 bits, so four large
  // totals saturate in IntRange instead of overflowing.
  return IntRange(static_cast<int64_t>(GetDiceTotalPlayTimes(w)) + GetScratchTotalPlayTimes(w) +
                  GetWheelTotalPlayTimes(w) + GetSlotsTotalPlayTimes(w));
}

// ------------------------------------------------------------------------------------ wheel

int KS_SaveStore::GetWheelTicket(World& w) {
  // The time is taken once, so the comparison and the stamps agree even if midnight passes during
  // the call. On a first read the same moment is stored as the use date, so no refill runs and the
  // default of 15 applies.
  const DateTime now = Now(w);
  const DateTime used = DateOrStore(w, "KS_WheelLastUseDate", now);
  int tickets = AtLeastZero(w, "KS_WheelTicket", kDailyWheelTickets);
  if (used.Date() != now.Date()) {
    // The day's refill counts as this day's use, so tickets won later today are kept.
    tickets = kDailyWheelTickets;
    PutDate(w, "KS_WheelLastUseDate", now, false);
  }
  Put(w, "KS_WheelTicket", tickets);
  return tickets;
}
void KS_SaveStore::SetWheelTicket(World& w, int v) {
  v = std::max(v, 0);
  // GetWheelTicket may refill and stamp before the comparison. Going from 15 to 14 stamps today as
  // the use date, while winning tickets, say 14 to 16, leaves the date alone.
  if (v < GetWheelTicket(w)) PutDate(w, "KS_WheelLastUseDate", Now(w), false);
  Put(w, "KS_WheelTicket", v, false);
}
int KS_SaveStore::GetWheelLastLockTimeIndex(World& w) {
  // Only multiples of the lock's spins are ever stored.
  const int v = Int(w, "KS_WheelLastLockTimeIndex", -1);
  // The absent value -1 leaves a remainder of -1, so it fails the test and comes back as -1. A
  // stored 6 is returned as 6 and a stored 7 as -1; 0 is a valid index.
  return v % kWheelLockSpins == 0 ? v : -1;
}
void KS_SaveStore::SetWheelLastLockTimeIndex(World& w, int v) {
  if (v % kWheelLockSpins != 0) {
    w.GetLog().Error("Set KS_WheelLockIndex Error : index is not 3's mutiple.");
    return;
  }
  Put(w, "KS_WheelLastLockTimeIndex", v);
}

// ----------------------------------------------------------------------------------- tokens

int KS_SaveStore::GetSpecialToken777(World& w) {
  return AtLeastZero(w, "KS_SpecialToken777");
}
void KS_SaveStore::SetSpecialToken777(World& w, int v) {
  Floored(w, "KS_SpecialToken777", v);
}
int KS_SaveStore::GetSpecialTokenFruits(World& w) {
  return AtLeastZero(w, "KS_SpecialTokenFruits");
}
void KS_SaveStore::SetSpecialTokenFruits(World& w, int v) {
  Floored(w, "KS_SpecialTokenFruits", v);
}
int KS_SaveStore::GetSlotsToken(World& w) {
  return AtLeastZero(w, "KS_SlotsToken");
}
void KS_SaveStore::SetSlotsToken(World& w, int v) {
  Floored(w, "KS_SlotsToken", v);
}

// ----------------------------------------------------------------------- guides, win counts

bool KS_SaveStore::GetGuidDice(World& w) {
  return Flag(w, "KS_GuidDice");
}
void KS_SaveStore::SetGuidDice(World& w, bool v) {
  SetFlagOnce(w, "KS_GuidDice", v);
}
bool KS_SaveStore::GetGuidScratch(World& w) {
  return Flag(w, "KS_GuidScratch");
}
void KS_SaveStore::SetGuidScratch(World& w, bool v) {
  SetFlagOnce(w, "KS_GuidScratch", v);
}
bool KS_SaveStore::GetGuidSlots(World& w) {
  return Flag(w, "KS_GuidSlots");
}
void KS_SaveStore::SetGuidSlots(World& w, bool v) {
  SetFlagOnce(w, "KS_GuidSlots", v);
}
bool KS_SaveStore::GetGuidKS(World& w) {
  return Flag(w, "KS_GuidKS");
}
void KS_SaveStore::SetGuidKS(World& w, bool v) {
  SetFlagOnce(w, "KS_GuidKS", v);
}

bool KS_SaveStore::GetFirstCome(World&) {
  return false;
}
void KS_SaveStore::SetFirstCome(World& w, bool v) {
  if (!v) Put(w, "KS_FirstCome", 0);
}

int KS_SaveStore::Get777Times(World& w) {
  return AtLeastZero(w, "KS_Get777Times");
}
void KS_SaveStore::Set777Times(World& w, int v) {
  IfPositive(w, "KS_Get777Times", v);
}
int KS_SaveStore::GetFruitsTimes(World& w) {
  return AtLeastZero(w, "KS_GetFruitsTimes");
}
void KS_SaveStore::SetFruitsTimes(World& w, int v) {
  IfPositive(w, "KS_GetFruitsTimes", v);
}
int KS_SaveStore::GetAmazonTimes(World& w) {
  return AtLeastZero(w, "KS_GetAmazonTimes");
}
void KS_SaveStore::SetAmazonTimes(World& w, int v) {
  IfPositive(w, "KS_GetAmazonTimes", v);
}

// ------------------------------------------------------------------------------- online day

bool KS_SaveStore::CheckNewOnLineDay(World& w) {
  auto& kv = Kv(w);
  // Read as raw text before ReadDate runs, because ReadDate removes an unreadable stamp and the
  // log line would then show nothing.
  const std::string stored = kv.GetString("KS_GetOnLineTimes", "");
  w.GetLog().Info("======== KS_GetOnLineTimes " + stored);
  if (kv.GetString("is_tomorrow_evnet", "").empty()) kv.SetString("is_tomorrow_evnet", "0");
  const DateTime now = Now(w);
  // A stamp this build cannot read (written under another locale, say) is treated like a
  // missing one, so the day's values are reset rather than kept for ever.
  const auto date = ReadDate(w, "KS_GetOnLineTimes");
  // Once the stamp is rewritten below, a second call on the same day returns false, so the caller
  // that gets true has to do the day's reset.
  const bool result = !date || date->Date() < now.Date();
  if (result) kv.SetString("KS_GetOnLineTimes", now.ToStoredText());
  // The game manager may not exist yet, and then the answer is only returned.
  if (GameManager::Instance) GameManager::Instance->NewTomorrowTime = result;
  return result;
}

bool KS_SaveStore::IsNewOnLineDay(World& w) {
  // Parses directly instead of through ReadDate, which would delete an unreadable stamp and log
  // it; this query must leave the store untouched.
  const auto date = DateTime::ParseStored(Kv(w).GetString("KS_GetOnLineTimes", ""));
  return !date || date->Date() < Now(w).Date();
}
