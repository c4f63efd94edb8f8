/*
 * Runs the save store's getters and setters in a simulated world with a settable clock, and checks
 * what each one answers, stores, flushes and logs. Tests of the reading rules write raw values
 * straight to the keys, since going through a setter would already have corrected them; tests of
 * the writing rules call a setter and look at the raw key. Day-dependent counts are driven by
 * moving the clock between dates in March 2026, with the 30th as the starting day. Refused writes
 * are judged by what stays stored and by the number of log lines, because some refusals are
 * silent.
 */
#include "game/kestrel/core/KS_SaveStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "support/WorldFixture.h"

namespace {

using Store = KS_SaveStore;
using engine::DateTime;
using engine::World;

class KS_SaveStoreTest : public testsupport::WorldFixture {
 protected:
  World& W() { return *world; }
  // Returns an empty optional for a missing key, so a stored 0 can be told apart from a setter
  // that stored nothing. Reading with GetInt alone would give 0 in both cases.
  std::optional<int> Stored(const char* key) {
    if (!Store().HasKey(key)) return std::nullopt;
    return Store().GetInt(key, 0);
  }
  // The result of FromCivil is dereferenced unchecked, so day and hour must name a real moment in
  // March 2026. Tests go to the 31st for a following day and to the 29th for a clock set back.
  void SetDay(int day, int hour = 10) {
    world->Clock().Set(*DateTime::FromCivil(2026, 3, day, hour));
  }
  // Builds a date in the same text form as the store's own stamps, so a test can plant a record
  // for a given day and hour.
  std::string Text(int day, int hour = 10) {
    return DateTime::FromCivil(2026, 3, day, hour)->ToStoredText();
  }
};

// The order matters here: the getters that must leave no trace run first and the key list is
// checked to be empty, then come the getters that store on a first read. Mixing the two groups
// would hide a getter that writes when it should not.
TEST_F(KS_SaveStoreTest, AFirstRunAnswersTheDefaultsAndStoresOnlyWhereAGetterMust) {
  struct Default {
    const char* what;
    std::function<int(World&)> get;
    int value;
  } defaults[] = {
      {"game panel", Store::GetGamePanel, 1},
      {"sign day", Store::GetCurrentSignDay, 0},
      {"background", Store::GetCurrentBgIndex, 0},
      {"dice step", Store::GetDiceStep, 0},
      {"gift cards", Store::GetDiceToken, 0},
      {"dice energy", Store::GetDiceLife, 20},
      {"rolls to the gift", Store::GetDiceNextGiftTime, 2},
      {"scratched", Store::GetScratchTimes, 0},
      {"cards to the cash prize", Store::GetScratchRewardCashNeedTime, 2},
      {"target card", Store::GetScratchTargetCardIndex, 0},
      {"card amount", Store::GetScratchCardRewardNum, 200},
      {"card code", Store::GetScratchCardRewardIsGold, -1},
      {"big prize", Store::GetScratchBigPrizeNum, 0},
      {"wheel lock index", Store::GetWheelLastLockTimeIndex, -1},
      {"all plays", Store::GetTotalPlayTimes, 0},
      {"sevens", Store::GetSpecialToken777, 0},
      {"fruit wins", Store::GetFruitsTimes, 0},
  };
  // The label is printed on failure because the getters share one assertion and the values alone
  // would not tell which getter was wrong.
  for (const Default& d : defaults) EXPECT_EQ(d.get(W()), d.value) << d.what;
  EXPECT_EQ(Store::GetSignState(W()), "0000000");
  EXPECT_FALSE(Store::GetScratchCardIndexs(W()));
  EXPECT_FALSE(Store::GetDiceRewardEveryBrick(W()));
  EXPECT_EQ(Store::GetScratchLockDate(W()), kStart);
  // The streamed text is evaluated on failure alone, when at least one key exists, so front() is
  // not called on an empty list.
  EXPECT_TRUE(Store().Keys().empty()) << Store().Keys().front();

  // The getters that store on a first read.
  EXPECT_EQ(Store::GetLastSignDate(W()), kStart.AddDays(-1));
  EXPECT_EQ(Store::GetDiceLastRevertEnergyDate(W()), kStart);
  // A first read of the wheel tickets stores two keys, the count and the date of use; the scratch
  // tickets likewise store a count and a date.
  EXPECT_EQ(Store::GetWheelTicket(W()), 15);
  EXPECT_EQ(Store::GetScratchTicket(W()), 20);
  EXPECT_EQ(Store::GetTodayExtraTimes(W()), 30);
  // Five getters leave seven keys, listed alphabetically and not in the order of the calls.
  // KS_LastGetExtraDate is absent: reading the gift count for the first time stores the count
  // without stamping a day.
  EXPECT_EQ(Store().Keys(),
            (std::vector<std::string>{
                "KS_DiceLastRevertEnergyDate", "KS_LastSignDate", "KS_ScratchTicketDate",
                "KS_ScratchToken", "KS_TodayExtraTimes", "KS_WheelLastUseDate", "KS_WheelTicket"}));
}

// Table of single setter calls on an empty store. A setter may take the value, replace it with a
// permitted one, or leave the key alone, and each outcome is checked together with its flush and
// its log output.
TEST_F(KS_SaveStoreTest, EachSetterAppliesItsRuleAndFlushesUnlessItIsOneOfTheQuietOnes) {
  struct Case {
    const char* key;
    std::function<void(World&)> set;
    std::optional<int> stored;  // none: nothing stored
    // True when the setter leaves no unsaved change behind. Rows that store nothing carry false,
    // and the check below accounts for them separately.
    bool flushed;
    const char* error = nullptr;
  };
  // The rules differ by key. Dice energy is clamped to 0..20, so 21 becomes 20; a dice step of 26
  // is replaced by 0 and reported; a background index of 4 becomes 0 while -1 is kept; a lock
  // index must be a multiple of three, so -3 is stored and 4 is refused. An unlock count of 1 is
  // refused because the play total is still 0. The messages name some keys differently from the
  // stored names and are matched as they stand.
  const Case cases[] = {
      {"KS_GamePanel", [](World& w) { Store::SetGamePanel(w, 3); }, 3, true},
      {"KS_CurrentBgIndex", [](World& w) { Store::SetCurrentBgIndex(w, 4); }, 0, true},
      {"KS_CurrentBgIndex", [](World& w) { Store::SetCurrentBgIndex(w, -1); }, -1, true},
      {"KS_Rateus", [](World& w) { Store::SetRateus(w, true); }, 1, true},
      {"KS_DiceStep", [](World& w) { Store::SetDiceStep(w, 25); }, 25, true},
      {"KS_DiceStep", [](World& w) { Store::SetDiceStep(w, 26); }, 0, true,
       "Set KS_DiceCurrentStep Error : value is out of index."},
      {"KS_DiceStep", [](World& w) { Store::SetDiceStep(w, -1); }, 0, true,
       "Set KS_DiceCurrentStep Error : value is out of index."},
      {"KS_DiceToken", [](World& w) { Store::SetDiceToken(w, -5); }, 0, true},
      {"KS_DiceLife", [](World& w) { Store::SetDiceLife(w, 21); }, 20, true},
      {"KS_DiceLife", [](World& w) { Store::SetDiceLife(w, -1); }, 0, true},
      {"KS_DiceNextGiftTime", [](World& w) { Store::SetDiceNextGiftTime(w, -1); }, 0, true},
      {"KS_ScratchTimes", [](World& w) { Store::SetScratchTimes(w, -1); }, 0, true},
      {"KS_ScratchRewardCashNeedTime", [](World& w) { Store::SetScratchRewardCashNeedTime(w, -1); },
       2, false},
      {"KS_ScratchRewardCashNeedTime", [](World& w) { Store::SetScratchRewardCashNeedTime(w, 5); },
       5, false},
      {"KS_ScratchTargetCardIndex", [](World& w) { Store::SetScratchTargetCardIndex(w, -1); },
       std::nullopt, false},
      {"KS_ScratchCardRewardNum", [](World& w) { Store::SetScratchCardRewardNum(w, -1); },
       std::nullopt, false},
      {"KS_ScratchCardRewardNum", [](World& w) { Store::SetScratchCardRewardNum(w, 0); }, 0, true},
      {"KS_ScratchCardRewardIsGold", [](World& w) { Store::SetScratchCardRewardIsGold(w, -3); }, -3,
       true},
      {"KS_ScratchBigPrizeNum", [](World& w) { Store::SetScratchBigPrizeNum(w, -1); }, std::nullopt,
       false},
      {"KS_ScratchUnlockPlayTimes", [](World& w) { Store::SetScratchUnlockPlayTimes(w, 1); },
       std::nullopt, false},
      {"KS_SlotsUnlockPlayTimes", [](World& w) { Store::SetSlotsUnlockPlayTimes(w, 0); }, 0, true},
      {"KS_DiceTotalPlayTimes", [](World& w) { Store::SetDiceTotalPlayTimes(w, 0); }, std::nullopt,
       false},
      {"KS_WheelTotalPlayTimes", [](World& w) { Store::SetWheelTotalPlayTimes(w, 4); }, 4, true},
      {"KS_WheelLastLockTimeIndex", [](World& w) { Store::SetWheelLastLockTimeIndex(w, -3); }, -3,
       true},
      {"KS_WheelLastLockTimeIndex", [](World& w) { Store::SetWheelLastLockTimeIndex(w, 4); },
       std::nullopt, false, "Set KS_WheelLockIndex Error : index is not 3's mutiple."},
      {"KS_WheelLastLockTimeIndex", [](World& w) { Store::SetWheelLastLockTimeIndex(w, -1); },
       std::nullopt, false, "Set KS_WheelLockIndex Error : index is not 3's mutiple."},
      {"KS_SpecialToken777", [](World& w) { Store::SetSpecialToken777(w, -1); }, 0, true},
      {"KS_SpecialTokenFruits", [](World& w) { Store::SetSpecialTokenFruits(w, -1); }, 0, true},
      {"KS_SlotsToken", [](World& w) { Store::SetSlotsToken(w, -1); }, 0, true},
      {"KS_GuidDice", [](World& w) { Store::SetGuidDice(w, false); }, std::nullopt, false},
      {"KS_GuidSlots", [](World& w) { Store::SetGuidSlots(w, true); }, 1, true},
      {"KS_FirstCome", [](World& w) { Store::SetFirstCome(w, true); }, std::nullopt, false},
      {"KS_FirstCome", [](World& w) { Store::SetFirstCome(w, false); }, 0, true},
      {"KS_Get777Times", [](World& w) { Store::Set777Times(w, 0); }, std::nullopt, false},
      {"KS_GetAmazonTimes", [](World& w) { Store::SetAmazonTimes(w, 2); }, 2, true},
      {"KS_WheelTicket", [](World& w) { Store::SetWheelTicket(w, 9); }, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Every row gets a new world, so neither stored keys nor log lines of the row before can
    // affect the result.
    MakeWorld();
    Store().DeleteAll();
    // Saving after the deletion clears the unsaved mark; otherwise the deletion itself could be
    // taken for an unflushed write by the setter.
    Store().Save();
    if (c.error) ExpectError(c.error);
    // Counted right before the call, so the difference taken afterwards covers the lines the
    // setter itself wrote.
    const std::size_t lines = world->GetLog().Lines().size();
    c.set(W());
    EXPECT_EQ(Stored(c.key), c.stored);
    // Unsaved changes are expected when a value was stored without a flush, as with 9 wheel
    // tickets. A refused write must leave the store unmarked, so a row with nothing stored expects
    // none.
    EXPECT_EQ(Store().HasUnsavedChanges(), !c.flushed && c.stored.has_value());
    // A reported refusal writes exactly one line. Corrections and refusals without a message in
    // the table must write none.
    EXPECT_EQ(world->GetLog().Lines().size() - lines, c.error ? 1u : 0u);
  }
}

// The play totals act as the upper bound of the unlock counts, so a total has to be raised before
// an unlock count can follow it.
TEST_F(KS_SaveStoreTest, PlayTotalsOnlyGrowAndUnlockCountsStayWithinThem) {
  Store::SetSlotsTotalPlayTimes(W(), 5);
  // A lower total is ignored, and repeating the present one changes nothing, so 5, 4, 5 ends at 5.
  Store::SetSlotsTotalPlayTimes(W(), 4);
  Store::SetSlotsTotalPlayTimes(W(), 5);
  EXPECT_EQ(Store::GetSlotsTotalPlayTimes(W()), 5);
  // An unlock count of 6 lies above the total of 5 and is refused, leaving 0. A count equal to the
  // total is accepted next, so the bound is inclusive.
  Store::SetSlotsUnlockPlayTimes(W(), 6);
  EXPECT_EQ(Store::GetSlotsUnlockPlayTimes(W()), 0);
  Store::SetSlotsUnlockPlayTimes(W(), 5);
  EXPECT_EQ(Store::GetSlotsUnlockPlayTimes(W()), 5);
  Store::SetDiceTotalPlayTimes(W(), 1);
  Store::SetScratchTotalPlayTimes(W(), 2);
  Store::SetWheelTotalPlayTimes(W(), 3);
  // The four games add up: dice 1, scratch 2, wheel 3 and slots 5 give 11.
  EXPECT_EQ(Store::GetTotalPlayTimes(W()), 11);
  // The setter stores nothing for true, so the 1 is written straight to the key. It must still
  // read as false.
  Store().SetInt("KS_FirstCome", 1);
  EXPECT_FALSE(Store::GetFirstCome(W()));
}

// Values are planted with SetInt, past the setters, as a damaged or foreign save would hold them.
// The getters have to bring them back into range themselves.
TEST_F(KS_SaveStoreTest, StoredNumbersReadUnderTheirSettersRules) {
  // The two ends of the int range also show that a getter's correction does not wrap around.
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    const char* key;
    int stored;
    std::function<int(World&)> get;
    int read;
  };
  // Two kinds of correction appear. Some getters clamp to the nearest end, such as dice energy,
  // where the largest int reads as 20 and the smallest as 0. Others fall back to a default, such
  // as the card amount with 200 or the lock index with -1 for a stored 4. Token counts have no
  // upper limit, so the largest int reads back unchanged.
  const Case cases[] = {
      {"KS_CurrentSignDay", kMin, Store::GetCurrentSignDay, 0},
      {"KS_CurrentBgIndex", kMax, Store::GetCurrentBgIndex, 0},
      {"KS_CurrentBgIndex", 4, Store::GetCurrentBgIndex, 0},
      {"KS_CurrentBgIndex", -1, Store::GetCurrentBgIndex, -1},
      {"KS_DiceToken", -1, Store::GetDiceToken, 0},
      {"KS_DiceToken", kMax, Store::GetDiceToken, kMax},
      {"KS_DiceLife", kMax, Store::GetDiceLife, 20},
      {"KS_DiceLife", kMin, Store::GetDiceLife, 0},
      {"KS_DiceNextGiftTime", kMin, Store::GetDiceNextGiftTime, 0},
      {"KS_TodayExtraTimes", kMin, Store::GetTodayExtraTimes, 0},
      {"KS_TodayExtraTimes", kMax, Store::GetTodayExtraTimes, 30},
      {"KS_ScratchToken", kMin, Store::GetScratchTicket, 0},
      {"KS_ScratchToken", -1, Store::GetScratchTicket, 0},
      {"KS_ScratchToken", kMax, Store::GetScratchTicket, kMax},
      {"KS_ScratchTimes", -1, Store::GetScratchTimes, 0},
      {"KS_ScratchRewardCashNeedTime", kMin, Store::GetScratchRewardCashNeedTime, 2},
      {"KS_ScratchRewardCashNeedTime", kMax, Store::GetScratchRewardCashNeedTime, kMax},
      {"KS_ScratchTargetCardIndex", -1, Store::GetScratchTargetCardIndex, 0},
      {"KS_ScratchCardRewardNum", kMin, Store::GetScratchCardRewardNum, 200},
      {"KS_ScratchBigPrizeNum", -1, Store::GetScratchBigPrizeNum, 0},
      {"KS_ScratchUnlockPlayTimes", 1, Store::GetScratchUnlockPlayTimes, 0},  // total 0
      {"KS_SlotsUnlockPlayTimes", kMax, Store::GetSlotsUnlockPlayTimes, 0},
      {"KS_WheelTicket", -1, Store::GetWheelTicket, 0},
      {"KS_WheelLastLockTimeIndex", 4, Store::GetWheelLastLockTimeIndex, -1},
      {"KS_WheelLastLockTimeIndex", -3, Store::GetWheelLastLockTimeIndex, -3},
      {"KS_SpecialToken777", -1, Store::GetSpecialToken777, 0},
      {"KS_SpecialTokenFruits", -1, Store::GetSpecialTokenFruits, 0},
      {"KS_SlotsToken", -1, Store::GetSlotsToken, 0},
      {"KS_SlotsToken", kMin, Store::GetSlotsToken, 0},
      {"KS_Get777Times", -1, Store::Get777Times, 0},
      {"KS_GetFruitsTimes", kMin, Store::GetFruitsTimes, 0},
      {"KS_GetAmazonTimes", -1, Store::GetAmazonTimes, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
    // Also removes the play totals, which keeps the unlock-count rows at a total of 0 and makes
    // each stored count there too high.
    Store().DeleteAll();
    // Today's day records are stamped, so no daily refill or top-up hides the stored value.
    for (const char* day : {"KS_LastGetExtraDate", "KS_ScratchTicketDate", "KS_WheelLastUseDate"})
      Store().SetString(day, kStart.ToStoredText());
    Store().SetInt(c.key, c.stored);
    EXPECT_EQ(c.get(W()), c.read);
  }
}

// Adding four stored ints can leave the int range, so the total must stop at the range's end
// instead of wrapping. A sum that fits has to be exact: the largest int plus the smallest is -1,
// and the wheel's 1 brings it to 0.
TEST_F(KS_SaveStoreTest, SumsOfStoredCountsStayInsideTheIntRange) {
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    int dice, scratch, wheel, slots, total;
  } cases[] = {
      {kMax, 5, 0, 0, kMax},
      {kMax, kMax, kMax, kMax, kMax},
      {kMin, -5, 0, 0, kMin},
      {kMax, kMin, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dice);
    // The raw keys are written because the setters would ignore a total lower than the stored one
    // and the rows could not follow each other. All four are overwritten each time, so nothing
    // needs deleting in between.
    Store().SetInt("KS_DiceTotalPlayTimes", c.dice);
    Store().SetInt("KS_ScratchTotalPlayTimes", c.scratch);
    Store().SetInt("KS_WheelTotalPlayTimes", c.wheel);
    Store().SetInt("KS_SlotsTotalPlayTimes", c.slots);
    EXPECT_EQ(Store::GetTotalPlayTimes(W()), c.total);
  }
  // A sign-in past the last countable day keeps the count at its end.
  Store().SetInt("KS_CurrentSignDay", kMax);
  // Signing in adds a day to the count; at the largest int it must stay there, as one more would
  // overflow.
  Store::SetLastSignDate(W(), kStart);
  EXPECT_EQ(Store::GetCurrentSignDay(W()), kMax);
}

// The setter counts calls and does not compare dates: signing in twice with the same date gives 2.
// The count and the date are both flushed.
TEST_F(KS_SaveStoreTest, SigningInStoresTheDateAndCountsTheDay) {
  Store::SetLastSignDate(W(), kStart);
  Store::SetLastSignDate(W(), kStart);
  EXPECT_EQ(Store::GetCurrentSignDay(W()), 2);
  EXPECT_EQ(Store::GetLastSignDate(W()), kStart);
  EXPECT_FALSE(Store().HasUnsavedChanges());
}

TEST_F(KS_SaveStoreTest, TheGiftCountOnlyFallsWithinADayAndIsThirtyAgainTheNextDay) {
  Store::SetTodayExtraTimes(W(), 30);
  EXPECT_FALSE(Store().HasKey("KS_LastGetExtraDate"));  // not a decrease: no stamp
  // The first decrease stamps the day. From here on the count belongs to the 30th and can only go
  // down until the date changes.
  Store::SetTodayExtraTimes(W(), 3);
  EXPECT_EQ(Store::GetTodayExtraTimes(W()), 3);
  Store::SetTodayExtraTimes(W(), 3);
  // A rise to 10 within the day is ignored, so the count stays at 3. A value below zero is stored
  // as 0.
  Store::SetTodayExtraTimes(W(), 10);
  EXPECT_EQ(Store::GetTodayExtraTimes(W()), 3);
  Store::SetTodayExtraTimes(W(), -5);
  EXPECT_EQ(Store::GetTodayExtraTimes(W()), 0);
  EXPECT_FALSE(Store::IsNewExtraDay(W()));
  // Midnight of the 31st is only 14 hours after the stamp but already a new day: calendar dates
  // are compared, not elapsed time.
  SetDay(31, 0);
  EXPECT_TRUE(Store::IsNewExtraDay(W()));
  EXPECT_EQ(Store::GetTodayExtraTimes(W()), 30);
  // A date later than now (a clock set back) is not an earlier day.
  SetDay(29);
  EXPECT_FALSE(Store::IsNewExtraDay(W()));
}

// The top-up adds 5 when 15 or fewer are held: 15 becomes 20 and 0 becomes 5, while 16 stays 16.
TEST_F(KS_SaveStoreTest, ScratchTicketsAreToppedUpOnceADayWhenFifteenOrFewer) {
  struct Case {
    int held;
    int read;
  } cases[] = {{16, 16}, {15, 20}, {0, 5}, {20, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    MakeWorld();
    Store().DeleteAll();
    Store().SetInt("KS_ScratchToken", c.held);
    // Yesterday's stamp makes the next read the first one of the day, which is what triggers the
    // top-up.
    Store().SetString(Store::kScratchTicketDateKey, Text(29));
    EXPECT_EQ(Store::GetScratchTicket(W()), c.read);
    // Starting from 0, the first read gives 5, which is still within the top-up limit. Without a
    // stamp for today the second read would give 10.
    EXPECT_EQ(Store::GetScratchTicket(W()), c.read);  // once a day
    EXPECT_TRUE(Store().HasUnsavedChanges());         // the top-up is written without a flush
  }
}

// Tickets and gift count keep separate day stamps. If they shared one, reading the tickets first
// would mark the 31st as seen and leave the gift count at 4.
TEST_F(KS_SaveStoreTest,
       ReadingTheScratchTicketsFirstOnANewDayNoLongerKeepsTheGiftCountFromResetting) {
  Store::SetTodayExtraTimes(W(), 4);  // day 30: four cash gifts left
  SetDay(31);
  EXPECT_EQ(Store::GetScratchTicket(W()), 20);
  // 12 is low enough for a top-up, so the later read of 12 shows that the stamp of the 31st
  // prevents a second one on the same date.
  Store::SetScratchTicket(W(), 12);
  EXPECT_EQ(Store::GetTodayExtraTimes(W()), 30);
  SetDay(31, 0);
  EXPECT_EQ(Store::GetScratchTicket(W()), 12);  // already stamped today
}

TEST_F(KS_SaveStoreTest, AnUpgradedInstallIsNotToppedUpTwiceOnTheDayItsOldRecordWasStamped) {
  // An earlier build stamped the gift-count record when it topped the tickets up today.
  Store().SetString("KS_LastGetExtraDate", Text(30, 8));
  Store().SetInt("KS_ScratchToken", 10);
  // No ticket date is stored, so the gift-count stamp from 8 o'clock today stands in for it and
  // the 10 tickets stay. The next day adds the usual 5, giving 15.
  EXPECT_EQ(Store::GetScratchTicket(W()), 10);
  SetDay(31);
  EXPECT_EQ(Store::GetScratchTicket(W()), 15);
}

// Unlike the scratch tickets, the wheel is refilled to a fixed 15 and not topped up by an amount:
// 14 becomes 15 on the next day.
TEST_F(KS_SaveStoreTest, TheWheelRefillCountsAsTheDaysUseSoTicketsWonLaterAreKept) {
  EXPECT_EQ(Store::GetWheelTicket(W()), 15);
  Store::SetWheelTicket(W(), 14);
  SetDay(31);
  EXPECT_EQ(Store::GetWheelTicket(W()), 15);
  // The refill on the line above must itself have stamped the 31st. Otherwise the next read would
  // see an old date and cut the 18 tickets back to 15.
  Store::SetWheelTicket(W(), 18);  // won on the wheel: a rise stamps nothing itself
  EXPECT_EQ(Store::GetWheelTicket(W()), 18);
  Store::SetWheelTicket(W(), 17);
  // The wheel refills on any different date, whereas the gift count does not treat a stamp later
  // than now as an earlier day.
  SetDay(29);  // an earlier calendar date refills too
  EXPECT_EQ(Store::GetWheelTicket(W()), 15);
  // The refill has just stamped the 29th, so the clamped 0 is read back and not replaced by 15.
  Store::SetWheelTicket(W(), -2);
  EXPECT_EQ(Store::GetWheelTicket(W()), 0);
}

// A layout is text with one digit from 0 to 5 for each of 26 bricks. Any other length or character
// loses the whole layout; nothing is repaired or read in part.
TEST_F(KS_SaveStoreTest, StoredBrickLayoutsReadBackOrAreLost) {
  const std::string good = "01234501234501234501234555";
  struct Case {
    const char* what;
    std::string text;
    bool layout;
  } cases[] = {
      {"26 kinds", good, true},
      {"25 characters", good.substr(1), false},
      {"27 characters", good + "0", false},
      {"a digit past the kinds", "6" + good.substr(1), false},
      {"a letter", "a" + good.substr(1), false},
      {"a sign", "-" + good.substr(1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store().SetString("KS_DiceRewardEveryBrick", c.text);
    if (!c.layout) ExpectError("Read KS_SaveDiceBrickReward Error : lose data.");
    auto layout = Store::GetDiceRewardEveryBrick(W());
    // Asserted and not merely expected, because the optional is dereferenced below.
    ASSERT_EQ(layout.has_value(), c.layout);
    if (c.layout) {
      ASSERT_EQ(layout->size(), 26u);
      // The sample repeats 0 to 5, so position 5 holds 5 and position 7 holds 1, which confirms
      // both digit conversion and order.
      EXPECT_EQ((*layout)[5], 5);
      EXPECT_EQ((*layout)[7], 1);
    }
  }
  Store().SetString("KS_DiceRewardEveryBrick", "");
  EXPECT_FALSE(Store::GetDiceRewardEveryBrick(W()));
}

TEST_F(KS_SaveStoreTest, OnlyALayoutOf26BrickKindsIsSaved) {
  std::vector<int> layout(26, 5);
  // A single 0 at position 3 shows in the text as the fourth digit, so a shifted or reversed
  // layout would be noticed.
  layout[3] = 0;
  Store::SetDiceRewardEveryBrick(W(), layout);
  EXPECT_EQ(Store().GetString("KS_DiceRewardEveryBrick"), "55505555555555555555555555");
  ExpectError("Save KS_SaveDiceBrickReward Error");
  // One layout is too short, one has kinds just above the range and one just below it. Each is
  // refused as a whole and the text saved earlier survives.
  for (std::vector<int> bad :
       {std::vector<int>(25, 1), std::vector<int>(26, 6), std::vector<int>(26, -1)}) {
    Store::SetDiceRewardEveryBrick(W(), bad);
    EXPECT_EQ(Store().GetString("KS_DiceRewardEveryBrick"), "55505555555555555555555555");
  }
}

// The first nine comma-separated fields count, and each must be a complete int. Text after the
// ninth comma is not looked at, so a trailing "junk" field does no harm, while a space after the 9
// belongs to the ninth field and spoils it. A number too large for an int and an empty field also
// give no card.
TEST_F(KS_SaveStoreTest, StoredScratchCardsAreNineIntegersOrNone) {
  struct Case {
    const char* text;
    std::optional<std::vector<int>> card;
  } cases[] = {
      {"1,2,3,4,5,6,7,8,9", std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"9,8,7,6,5,4,3,2,1,0", std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {"-1,2,3,4,5,6,7,8,9,junk", std::vector<int>{-1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"1,2,3", std::nullopt},
      {"1,2,x,4,5,6,7,8,9", std::nullopt},
      {"1,,3,4,5,6,7,8,9", std::nullopt},
      {"1,2,3,4,5,6,7,8,9 ", std::nullopt},
      {"1,2,3,4,5,6,7,8,99999999999", std::nullopt},
      {"1,2,3,4,5,6,7,8,", std::nullopt},
  };
  ExpectError("Read KS_ScratchCardIndex Error");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Store().SetString("KS_ScratchCardIndexs", c.text);
    EXPECT_EQ(Store::GetScratchCardIndexs(W()), c.card);
  }
}

TEST_F(KS_SaveStoreTest, SavingScratchCardsKeepsTheFirstNineAndRefusesFewer) {
  // Saving takes the first nine of ten values, matching what the reader accepts.
  Store::SetScratchCardIndexs(W(), std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  EXPECT_EQ(Store().GetString("KS_ScratchCardIndexs"), "1,2,3,4,5,6,7,8,9");
  ExpectError("Save KS_ScratchCardIndex Error : saveValue is null or not enough length.");
  // Eight values and no value at all are both refused, and the nine saved before must remain.
  Store::SetScratchCardIndexs(W(), std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8});
  Store::SetScratchCardIndexs(W(), std::nullopt);
  EXPECT_EQ(Store().GetString("KS_ScratchCardIndexs"), "1,2,3,4,5,6,7,8,9");
}

// Each date getter handles an absent date in its own way, so the same garbled text leads to
// different results below.
TEST_F(KS_SaveStoreTest, AnUnreadableDateCountsAsAbsentWithOneLine) {
  const char* kGarbled = "30.03.2026 10:00";
  ExpectError("Error : the date text is unreadable.");
  auto lines = [&] { return world->GetLog().Lines().size(); };

  Store().SetString("KS_LastSignDate", kGarbled);
  std::size_t before = lines();
  EXPECT_EQ(Store::GetLastSignDate(W()), kStart.AddDays(-1));  // and stored again, readable
  EXPECT_EQ(lines() - before, 1u);
  EXPECT_EQ(Store::GetLastSignDate(W()), kStart.AddDays(-1));

  Store().SetString("KS_ScratchLockDate", kGarbled);
  before = lines();
  EXPECT_EQ(Store::GetScratchLockDate(W()), kStart);
  EXPECT_EQ(Store::GetScratchLockDate(W()), kStart);
  EXPECT_EQ(lines() - before, 1u);  // reported once, then absent
  EXPECT_FALSE(Store().HasKey("KS_ScratchLockDate"));

  // Without a readable stamp the gift count is taken to be from another day, so the stored 2 gives
  // way to 30.
  Store().SetString("KS_LastGetExtraDate", kGarbled);
  Store().SetInt("KS_TodayExtraTimes", 2);
  EXPECT_EQ(Store::GetTodayExtraTimes(W()), 30);

  Store().SetString("KS_WheelLastUseDate", kGarbled);
  Store().SetInt("KS_WheelTicket", 3);
  EXPECT_EQ(Store::GetWheelTicket(W()), 3);  // taken as first use today

  // The first test counts the unreadable stamp as a new day and stores a readable one, so the
  // second test answers false.
  Store().SetString("KS_GetOnLineTimes", kGarbled);
  EXPECT_TRUE(Store::CheckNewOnLineDay(W()));
  EXPECT_FALSE(Store::CheckNewOnLineDay(W()));
}

// Unlike a plain question, this test changes the store: it answers true once per date and records
// that date.
TEST_F(KS_SaveStoreTest, TheOnlineDayTestStampsTheDayWithoutAFlush) {
  // Starts without unsaved changes, so the mark found below comes from the day test.
  Store().Save();
  EXPECT_TRUE(Store::CheckNewOnLineDay(W()));
  // A new day also writes "0" to this second key. Its spelling is part of the stored data and must
  // match exactly.
  EXPECT_EQ(Store().GetString("is_tomorrow_evnet"), "0");
  EXPECT_TRUE(Store().HasUnsavedChanges());
  EXPECT_FALSE(Store::CheckNewOnLineDay(W()));
  SetDay(31, 0);
  EXPECT_TRUE(Store::CheckNewOnLineDay(W()));
}

// The question alone: the same answer as the day test, with nothing stored, flushed or reported.
TEST_F(KS_SaveStoreTest, AskingWhetherTheDayIsNewWritesNothing) {
  struct Case {
    const char* stamp;  // nullptr: absent
    bool isNew;
  };
  // The texts are held in named strings because the cases keep bare pointers from c_str(), which
  // would dangle if taken from temporaries.
  const std::string yesterday = Text(29, 23), today = Text(30, 1), later = Text(31);
  const std::vector<Case> cases = {{nullptr, true},
                                   {"30.03.2026 10:00", true},
                                   {yesterday.c_str(), true},
                                   {today.c_str(), false},
                                   {later.c_str(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stamp ? c.stamp : "absent");
    if (c.stamp)
      Store().SetString("KS_GetOnLineTimes", c.stamp);
    else
      Store().DeleteKey("KS_GetOnLineTimes");
    // Saved before the question, so any write made by it would show up as an unsaved change.
    Store().Save();
    const std::size_t lines = world->GetLog().Lines().size();
    EXPECT_EQ(Store::IsNewOnLineDay(W()), c.isNew);
    // The fallback "absent" shows that a missing stamp is still missing afterwards, and the
    // garbled one must be left as it was.
    EXPECT_EQ(Store().GetString("KS_GetOnLineTimes", "absent"), c.stamp ? c.stamp : "absent");
    EXPECT_FALSE(Store().HasUnsavedChanges());
    EXPECT_EQ(world->GetLog().Lines().size(), lines);
  }
}

}  // namespace
