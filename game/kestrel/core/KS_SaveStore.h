// The Kestrel layer's values in the key-value store, under keys beginning "KS_". Owns no copy:
// every read goes to the store. Setters check their value first (clamp, floor, growth only or
// a refusal with an error line) and flush after writing, except the scratch-ticket top-up, the
// cash-prize countdown, the wheel tickets and the online-day stamp, which leave the flush to the
// next write or to pause and quit. Stored texts that do not read back are treated as absent, and
// every getter applies its setter's rule to the number it reads (a value the setter floors or
// clamps reads floored or clamped, one it refuses reads as the default), since a stored number
// is outside input.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/World.h"
#include "engine/time/DateTime.h"

class KS_SaveStore {
 public:
  // --- the layer's constants ---
  static constexpr int kDailyExtraTimes = 30;  // gift-box cash draws a day
  static constexpr int kLastDiceStep = 25;     // the last brick of the dice board
  static constexpr int kBrickCount = 26;       // bricks of the dice board
  static constexpr int kMaxDiceLife = 20;      // dice energy cap
  static constexpr int kFirstScratchTicket = 20;
  static constexpr int kScratchTopUpBelow = 15;  // a daily top-up only at this many or fewer
  static constexpr int kScratchTopUp = 5;
  static constexpr int kDailyWheelTickets = 15;
  static constexpr int kDiceLifeSeconds = 60;  // seconds per dice energy
  static constexpr int kWheelLockSpins = 3;    // wheel spins per wheel lock
  static constexpr int kScratchCardCount = 9;
  static constexpr int kSignWeek = 7;  // characters of "KS_SignState"

  // The scratch tickets' own day record. Earlier builds stamped the gift-count day record
  // ("KS_LastGetExtraDate") instead, so that record seeds this one when it is absent.
  static constexpr const char* kScratchTicketDateKey = "KS_ScratchTicketDate";

  // a + b kept inside the int range (saturated at its ends).
  static int Sum(int a, int b);

  static int GetGamePanel(engine::World& w);
  static void SetGamePanel(engine::World& w, int v);

  static int GetCurrentSignDay(engine::World& w);  // negative reads as 0
  // Absent: yesterday is stored (and flushed) and returned.
  static engine::DateTime GetLastSignDate(engine::World& w);
  // Stores the date and one more sign-in day (not past the int range).
  static void SetLastSignDate(engine::World& w, engine::DateTime date);
  // At least seven characters: a shorter text is padded with '0'.
  static std::string GetSignState(engine::World& w);
  static void SetSignState(engine::World& w, const std::string& v);

  static int GetCurrentBgIndex(engine::World& w);          // above 3 reads as 0
  static void SetCurrentBgIndex(engine::World& w, int v);  // above 3 stored as 0

  static bool GetRateus(engine::World& w);
  static void SetRateus(engine::World& w, bool v);

  static int GetDiceStep(engine::World& w);                  // outside 0..25 reads as 0
  static void SetDiceStep(engine::World& w, int v);          // outside 0..25: error line, 0 stored
  static int GetDiceToken(engine::World& w);                 // negative reads as 0
  static void SetDiceToken(engine::World& w, int v);         // negative stored as 0
  static int GetDiceLife(engine::World& w);                  // clamped to 0..20
  static void SetDiceLife(engine::World& w, int v);          // clamped to 0..20
  static int GetDiceNextGiftTime(engine::World& w);          // negative reads as 0
  static void SetDiceNextGiftTime(engine::World& w, int v);  // negative stored as 0

  // The board layout, one brick kind (0..5) per brick; none when absent or damaged.
  static std::optional<std::vector<int>> GetDiceRewardEveryBrick(engine::World& w);
  // Refused with an error line unless there are 26 values, each a brick kind.
  static void SetDiceRewardEveryBrick(engine::World& w, const std::vector<int>& layout);
  // The stored text's layout: exactly 26 characters '0' to '5'; none otherwise.
  static std::optional<std::vector<int>> ParseBrickLayout(std::string_view text);

  // Absent: now is stored (and flushed) and returned.
  static engine::DateTime GetDiceLastRevertEnergyDate(engine::World& w);
  static void SetDiceLastRevertEnergyDate(engine::World& w, engine::DateTime date);
  // The stored refill time without storing one: none when absent or unreadable.
  static std::optional<engine::DateTime> StoredDiceLastRevertEnergyDate(engine::World& w);

  // True when the gift-count day record is absent or an earlier day than now.
  static bool IsNewExtraDay(engine::World& w);
  // On a new day 30 (stored, the day record not stamped); else the stored count, clamped to
  // 0..30.
  static int GetTodayExtraTimes(engine::World& w);
  // Only a decrease is stored, clamped to 0..30, and stamps the day record.
  static void SetTodayExtraTimes(engine::World& w, int v);

  // The stored tickets (20 at first, negative read as 0), topped up by 5 once a day when at 15
  // or fewer; the result is written back (no flush) and the tickets' day record stamped.
  static int GetScratchTicket(engine::World& w);
  static void SetScratchTicket(engine::World& w, int v);              // negative stored as 0
  static int GetScratchTimes(engine::World& w);                       // negative reads as 0
  static void SetScratchTimes(engine::World& w, int v);               // negative stored as 0
  static int GetScratchRewardCashNeedTime(engine::World& w);          // negative reads as 2
  static void SetScratchRewardCashNeedTime(engine::World& w, int v);  // negative as 2; no flush
  // The card in play: nine integers; none when absent or not nine integers.
  static std::optional<std::vector<int>> GetScratchCardIndexs(engine::World& w);
  // Stores the first nine values; fewer is refused with an error line.
  static void SetScratchCardIndexs(engine::World& w, const std::optional<std::vector<int>>& v);
  // Drops the card in play once it has paid, so no later read shows it again; flush.
  static void ClearScratchCardIndexs(engine::World& w);
  // The stored text split at "," with its first nine parts read as integers; none when there
  // are fewer parts or one of them is not an integer.
  static std::optional<std::vector<int>> ParseScratchCardIndexs(std::string_view text);
  // Negative stored values of the next three read as their defaults (0, 200, 0).
  static int GetScratchTargetCardIndex(engine::World& w);
  static void SetScratchTargetCardIndex(engine::World& w, int v);  // only 0 or more
  static int GetScratchCardRewardNum(engine::World& w);
  static void SetScratchCardRewardNum(engine::World& w, int v);  // only 0 or more
  static int GetScratchCardRewardIsGold(engine::World& w);       // -1 gold, -2 cash, -3 sevens
  static void SetScratchCardRewardIsGold(engine::World& w, int v);
  static int GetScratchBigPrizeNum(engine::World& w);
  static void SetScratchBigPrizeNum(engine::World& w, int v);  // only 0 or more
  // Above the game's total reads as 0.
  static int GetScratchUnlockPlayTimes(engine::World& w);
  static void SetScratchUnlockPlayTimes(engine::World& w, int v);  // not above the total
  static int GetSlotsUnlockPlayTimes(engine::World& w);
  static void SetSlotsUnlockPlayTimes(engine::World& w, int v);  // not above the total

  // The lock dates: the stored date, else now (nothing stored).
  static engine::DateTime GetScratchLockDate(engine::World& w);
  static void SetScratchLockDate(engine::World& w, engine::DateTime date);
  static engine::DateTime GetSlotsLockDate(engine::World& w);
  static void SetSlotsLockDate(engine::World& w, engine::DateTime date);
  static engine::DateTime GetFreeDrawLockDate(engine::World& w);
  static void SetFreeDrawLockDate(engine::World& w, engine::DateTime date);
  static engine::DateTime GetWheelLockDate(engine::World& w);
  static void SetWheelLockDate(engine::World& w, engine::DateTime date);

  // The play totals only grow.
  static int GetDiceTotalPlayTimes(engine::World& w);
  static void SetDiceTotalPlayTimes(engine::World& w, int v);
  static int GetScratchTotalPlayTimes(engine::World& w);
  static void SetScratchTotalPlayTimes(engine::World& w, int v);
  static int GetSlotsTotalPlayTimes(engine::World& w);
  static void SetSlotsTotalPlayTimes(engine::World& w, int v);
  static int GetWheelTotalPlayTimes(engine::World& w);
  static void SetWheelTotalPlayTimes(engine::World& w, int v);
  static int GetTotalPlayTimes(engine::World& w);  // the sum, kept inside the int range

  // 15 tickets on every day after the last use (the use date is stamped then); else the
  // stored count, negative read as 0.
  static int GetWheelTicket(engine::World& w);
  // Negative stored as 0; a decrease stamps the use date; no flush.
  static void SetWheelTicket(engine::World& w, int v);
  static int GetWheelLastLockTimeIndex(engine::World& w);          // not a multiple of 3: -1
  static void SetWheelLastLockTimeIndex(engine::World& w, int v);  // only multiples of 3

  // The token counts read negative values as 0.
  static int GetSpecialToken777(engine::World& w);
  static void SetSpecialToken777(engine::World& w, int v);  // negative stored as 0
  static int GetSpecialTokenFruits(engine::World& w);
  static void SetSpecialTokenFruits(engine::World& w, int v);  // negative stored as 0
  static int GetSlotsToken(engine::World& w);
  static void SetSlotsToken(engine::World& w, int v);  // negative stored as 0

  // Guide flags: once shown, set for good (false is never stored).
  static bool GetGuidDice(engine::World& w);
  static void SetGuidDice(engine::World& w, bool v);
  static bool GetGuidScratch(engine::World& w);
  static void SetGuidScratch(engine::World& w, bool v);
  static bool GetGuidSlots(engine::World& w);
  static void SetGuidSlots(engine::World& w, bool v);
  static bool GetGuidKS(engine::World& w);
  static void SetGuidKS(engine::World& w, bool v);

  // Always false, whatever is stored; false stores 0.
  static bool GetFirstCome(engine::World& w);
  static void SetFirstCome(engine::World& w, bool v);

  // Win counts: stored only when above 0; a negative one reads as 0.
  static int Get777Times(engine::World& w);
  static void Set777Times(engine::World& w, int v);
  static int GetFruitsTimes(engine::World& w);
  static void SetFruitsTimes(engine::World& w, int v);
  static int GetAmazonTimes(engine::World& w);
  static void SetAmazonTimes(engine::World& w, int v);

  // True on the first call ever and on the first call of a later calendar day, recording now
  // in "KS_GetOnLineTimes" then (no flush); seeds "is_tomorrow_evnet"; sets
  // GameManager::NewTomorrowTime to the answer. An unreadable stamp counts as absent.
  static bool CheckNewOnLineDay(engine::World& w);
  // The same question without an answer's side effects: true when the online-day stamp is
  // absent, unreadable or of an earlier day. Writes nothing, so readers other than the board
  // screen cannot use up the day's reset.
  static bool IsNewOnLineDay(engine::World& w);

  // A stored date: none when absent or empty; an unreadable text is none too, with one error
  // line naming `key`, and is removed.
  static std::optional<engine::DateTime> ReadDate(engine::World& w, const char* key);
};
