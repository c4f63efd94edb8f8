// Texts the Kestrel save store reads back: the dice board's brick layout (and the board's pick
// over it), the sign-in state, the scratch card in play and its stored dates, and every stored
// number (the input read as an integer, or its first bytes). Whatever is stored, a reader gives
// a value its callers can use or none, and what it gives is saved back to the same text.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/ParseNumber.h"
#include "engine/io/KeyValueStore.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/games/KS_GamePanel_Dice.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static auto world = fuzzsupport::MakeWorld();
  auto& kv = world->Get<engine::KeyValueStore>();
  const std::string text(fuzzsupport::Bytes(data, size));
  world->GetLog().Clear();
  kv.DeleteAll();

  kv.SetString("KS_DiceRewardEveryBrick", text);
  if (auto layout = KS_SaveStore::GetDiceRewardEveryBrick(*world)) {
    FUZZ_CHECK(layout->size() == static_cast<std::size_t>(KS_SaveStore::kBrickCount));
    for (int kind : *layout) FUZZ_CHECK(kind >= 0 && kind <= 5);
    KS_SaveStore::SetDiceRewardEveryBrick(*world, *layout);
    FUZZ_CHECK(kv.GetString("KS_DiceRewardEveryBrick") == text);
    // From any brick, over any readable layout, a roll goes 0 to 6 steps.
    KS_GamePanel_Dice::BrickConfigs rows;
    for (int k = 0; k <= 5; ++k)
      rows[static_cast<KS_DiceBrickType>(k)] = {static_cast<KS_DiceBrickType>(k), 0, 0, k, 50};
    for (int step = 0; step <= KS_SaveStore::kLastDiceStep; ++step) {
      const auto pick =
          KS_GamePanel_Dice::PickSteps(*layout, step, rows, 49, 50, world->Rand(), world->GetLog());
      FUZZ_CHECK(pick.steps >= 0 && pick.steps <= 6);
    }
  }

  // The sign-in state always has a character for every day of the week.
  kv.SetString("KS_SignState", text);
  const std::string state = KS_SaveStore::GetSignState(*world);
  FUZZ_CHECK(state.size() >= static_cast<std::size_t>(KS_SaveStore::kSignWeek));
  FUZZ_CHECK(state.compare(0, text.size() < state.size() ? text.size() : state.size(), text, 0,
                           text.size() < state.size() ? text.size() : state.size()) == 0);

  kv.SetString("KS_ScratchCardIndexs", text);
  if (auto card = KS_SaveStore::GetScratchCardIndexs(*world)) {
    FUZZ_CHECK(card->size() == static_cast<std::size_t>(KS_SaveStore::kScratchCardCount));
    KS_SaveStore::SetScratchCardIndexs(*world, card);
    FUZZ_CHECK(KS_SaveStore::GetScratchCardIndexs(*world) == card);
  }

  // Dates: an unreadable one counts as absent, so the getters that store when absent leave a
  // readable date behind.
  for (const char* key : {"KS_LastSignDate", "KS_DiceLastRevertEnergyDate", "KS_WheelLastUseDate",
                          "KS_LastGetExtraDate", "KS_ScratchTicketDate", "KS_GetOnLineTimes"})
    kv.SetString(key, text);
  KS_SaveStore::GetLastSignDate(*world);
  KS_SaveStore::GetDiceLastRevertEnergyDate(*world);
  const int wheel = KS_SaveStore::GetWheelTicket(*world);
  FUZZ_CHECK(wheel >= 0);
  FUZZ_CHECK(KS_SaveStore::GetTodayExtraTimes(*world) >= 0);
  FUZZ_CHECK(KS_SaveStore::GetScratchTicket(*world) >= 0);
  KS_SaveStore::CheckNewOnLineDay(*world);
  FUZZ_CHECK(KS_SaveStore::ReadDate(*world, "KS_LastSignDate").has_value());
  FUZZ_CHECK(KS_SaveStore::ReadDate(*world, "KS_WheelLastUseDate").has_value());
  FUZZ_CHECK(KS_SaveStore::ReadDate(*world, "KS_GetOnLineTimes").has_value());

  // Every stored number holds the same value: each getter gives what its setter could store.
  int n = 0;
  if (!engine::ParseNumber(text, n)) std::memcpy(&n, text.data(), std::min(text.size(), sizeof n));
  kv.DeleteAll();
  for (const char* key : {"KS_GamePanel",
                          "KS_CurrentSignDay",
                          "KS_CurrentBgIndex",
                          "KS_DiceStep",
                          "KS_DiceToken",
                          "KS_DiceLife",
                          "KS_DiceNextGiftTime",
                          "KS_TodayExtraTimes",
                          "KS_ScratchToken",
                          "KS_ScratchTimes",
                          "KS_ScratchRewardCashNeedTime",
                          "KS_ScratchTargetCardIndex",
                          "KS_ScratchCardRewardNum",
                          "KS_ScratchBigPrizeNum",
                          "KS_ScratchUnlockPlayTimes",
                          "KS_SlotsUnlockPlayTimes",
                          "KS_DiceTotalPlayTimes",
                          "KS_ScratchTotalPlayTimes",
                          "KS_SlotsTotalPlayTimes",
                          "KS_WheelTotalPlayTimes",
                          "KS_WheelTicket",
                          "KS_WheelLastLockTimeIndex",
                          "KS_SpecialToken777",
                          "KS_SpecialTokenFruits",
                          "KS_SlotsToken",
                          "KS_Get777Times",
                          "KS_GetFruitsTimes",
                          "KS_GetAmazonTimes"})
    kv.SetInt(key, n);
  using S = KS_SaveStore;
  const int64_t total = int64_t{n} * 4;
  FUZZ_CHECK(S::GetTotalPlayTimes(*world) == std::clamp<int64_t>(total,
                                                                 std::numeric_limits<int>::min(),
                                                                 std::numeric_limits<int>::max()));
  FUZZ_CHECK(S::GetCurrentSignDay(*world) >= 0 && S::GetCurrentBgIndex(*world) <= 3);
  FUZZ_CHECK(S::GetDiceStep(*world) >= 0 && S::GetDiceStep(*world) <= S::kLastDiceStep);
  FUZZ_CHECK(S::GetDiceLife(*world) >= 0 && S::GetDiceLife(*world) <= S::kMaxDiceLife);
  FUZZ_CHECK(S::GetDiceToken(*world) >= 0 && S::GetDiceNextGiftTime(*world) >= 0);
  FUZZ_CHECK(S::GetScratchTimes(*world) >= 0 && S::GetScratchRewardCashNeedTime(*world) >= 0);
  FUZZ_CHECK(S::GetScratchTargetCardIndex(*world) >= 0 && S::GetScratchCardRewardNum(*world) >= 0 &&
             S::GetScratchBigPrizeNum(*world) >= 0);
  FUZZ_CHECK(S::GetScratchUnlockPlayTimes(*world) <= S::GetScratchTotalPlayTimes(*world));
  FUZZ_CHECK(S::GetSlotsUnlockPlayTimes(*world) <= S::GetSlotsTotalPlayTimes(*world));
  const int lockIndex = S::GetWheelLastLockTimeIndex(*world);  // -1: no lock yet
  FUZZ_CHECK(lockIndex == -1 || lockIndex % S::kWheelLockSpins == 0);
  FUZZ_CHECK(S::GetSpecialToken777(*world) >= 0 && S::GetSpecialTokenFruits(*world) >= 0 &&
             S::GetSlotsToken(*world) >= 0);
  FUZZ_CHECK(S::Get777Times(*world) >= 0 && S::GetFruitsTimes(*world) >= 0 &&
             S::GetAmazonTimes(*world) >= 0);
  // The readers that refill by the day, on a day already stamped and on a new one.
  for (bool today : {true, false}) {
    for (const char* day : {"KS_LastGetExtraDate", "KS_ScratchTicketDate", "KS_WheelLastUseDate"})
      kv.SetString(day, today ? world->Clock().Now().ToStoredText() : "");
    kv.SetInt("KS_ScratchToken", n);
    kv.SetInt("KS_WheelTicket", n);
    kv.SetInt("KS_TodayExtraTimes", n);
    const int extra = S::GetTodayExtraTimes(*world);
    FUZZ_CHECK(extra >= 0 && extra <= S::kDailyExtraTimes);
    FUZZ_CHECK(S::GetScratchTicket(*world) >= 0 && S::GetWheelTicket(*world) >= 0);
  }
  // A sign-in counts one more day, up to the last one an int holds.
  const int signDays = S::GetCurrentSignDay(*world);
  S::SetLastSignDate(*world, world->Clock().Now());
  FUZZ_CHECK(S::GetCurrentSignDay(*world) == S::Sum(signDays, 1));
  FUZZ_CHECK(S::GetCurrentSignDay(*world) >= signDays);
  return 0;
}
