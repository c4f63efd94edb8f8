// Texts the Kestrel save store reads back: the dice board's brick layout (and the board's pick
// over it), the sign-in state, the scratch card in play and its stored dates. Whatever is stored, a
// reader gives a value its callers can use or none, and what it gives is saved back to the same
// text.
#include <cstdint>
#include <string>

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
  return 0;
}
