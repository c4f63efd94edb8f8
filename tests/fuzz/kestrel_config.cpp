// The Kestrel configuration asset read as the layer reads it (the resource loader's JSON parse,
// the lists and their checks), then every reward draw over what survived: a list that passes
// its checks never makes a draw index out of range or pay a negative amount.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/KeyValueStore.h"
#include "engine/resources/Resources.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "tests/fuzz/FuzzSupport.h"

// Stores the input as the asset's JSON file, has one KS_Manager load it, then checks the bounds of
// the draws and lookups made over the result. The world and the manager are static and serve every
// input in the process, so the key-value store, the log and the slots lists are emptied on each
// run before anything is drawn.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static auto world = fuzzsupport::MakeWorld();
  static KS_Manager* ks = world->CreateObject("KS_Manager")->AddComponent<KS_Manager>();
  auto& resources = world->Get<engine::Resources>();
  fuzzsupport::WriteScratch(std::string("assets/") + KS_Config::kAssetPath + ".json",
                            fuzzsupport::Bytes(data, size));
  resources.SetRoot(fuzzsupport::ScratchDir() + "/assets");
  world->GetLog().Clear();
  world->Get<engine::KeyValueStore>().DeleteAll();
  ks->LoadConfig();
  ks->slotsConfigByType.clear();
  // A null asset ends the run as a normal result, since the checks below need a loaded
  // configuration.
  if (!ks->configAsset) return 0;
  const KS_Config& config = *ks->configAsset;

  const int stage = ks->GetCashRangeIndex();
  // The size is cast to int because comparing -1 with an unsigned size would turn it into a huge
  // number and fail.
  FUZZ_CHECK(stage >= -1 && stage < static_cast<int>(config.KS_Dice_CashRange.size()));

  int placed = 0;
  for (const auto& [kind, row] : ks->Get_Config_DiceBrick()) {
    FUZZ_CHECK(row.minRandomNum >= 0 && row.minRandomNum <= row.maxRandomNum);
    // The upper bound counts as exclusive unless both bounds are equal: 2 and 5 give at most 4, 3
    // and 3 give 3.
    if (kind != KS_DiceBrickType::Empty) placed += std::max(row.minRandomNum, row.maxRandomNum - 1);
  }
  FUZZ_CHECK(placed <= KS_Config::kBoardBricks - 1);

  // A few holdings on both sides of the caps, and with and without gifts left today.
  for (int holding : {0, 1, 100, 100000}) {
    KS_SaveStore::SetSlotsToken(*world, holding);
    KS_SaveStore::SetSpecialTokenFruits(*world, holding);
    KS_SaveStore::SetSpecialToken777(*world, holding);
    KS_SaveStore::SetDiceToken(*world, holding);
    // Only the holding of 1 leaves an extra time; 0, 100 and 100000 are even and store 0.
    KS_SaveStore::SetTodayExtraTimes(*world, holding % 2);
    for (int round = 0; round < 4; ++round) {
      bool isGold = false;
      // Starts out negative, so a draw that never sets it fails the check.
      float multiple = -1;
      FUZZ_CHECK(ks->Random_DiceSlotsReward(isGold, multiple) >= 0);
      FUZZ_CHECK(multiple >= 0);

      int amount = -1;
      const KS_SlotsRewardType kind = ks->Random_SlotsReward(10000, amount);
      FUZZ_CHECK(static_cast<int>(kind) >= 0 && static_cast<int>(kind) <= 9);
      FUZZ_CHECK(amount >= 0);

      // 1 is outside the accepted codes, so an unwritten code is caught too.
      int code = 1;
      FUZZ_CHECK(ks->Random_ScratchCardReward(code) >= 0);
      FUZZ_CHECK(code == 0 || code == -1 || code == -2 || code == -3);

      const int segment = ks->Random_WheelReward();
      FUZZ_CHECK(segment >= -1 && segment < static_cast<int>(config.KS_Wheel_Configs.size()));

      for (KS_DiceRewardType k :
           {KS_DiceRewardType::Extra, KS_DiceRewardType::Gold, KS_DiceRewardType::Cash}) {
        // The result lands in the manager's fields, which the next draw may overwrite, so they are
        // checked after each call.
        ks->Random_DiceOrExtraReward(k);
        FUZZ_CHECK(ks->RewardNum >= 0);
        FUZZ_CHECK(ks->RewardMutiple >= 0);
      }
      // Play counts are not reset between holdings, so later rounds draw with higher totals.
      KS_SaveStore::SetSlotsTotalPlayTimes(*world,
                                           KS_SaveStore::GetSlotsTotalPlayTimes(*world) + 1);
      KS_SaveStore::SetWheelTotalPlayTimes(*world,
                                           KS_SaveStore::GetWheelTotalPlayTimes(*world) + 1);
    }
  }
  std::vector<int> amounts;
  FUZZ_CHECK(ks->Get_Config_WheelReward(amounts).size() == amounts.size());
  FUZZ_CHECK(ks->Get_Config_NextGiftStep() >= 1);
  // -1 lies before any list's start, and the getters must still return a usable value.
  for (int index : {-1, 0, 4, 6, 1000}) {
    FUZZ_CHECK(ks->Get_Config_NextOnLineTime(index) >= 0);
    FUZZ_CHECK(ks->Get_Config_MaxDialyTaskNum(index) >= 1);
  }
  return 0;
}
