// The Kestrel layer's values in the key-value store, under keys beginning "KS_". Owns no copy:
// every read goes to the store. Setters check their value first and flush after writing.
#pragma once

#include "engine/scene/World.h"

class KS_SaveStore {
 public:
  // Gift-card tokens ("KS_DiceToken").
  static int GetDiceToken(engine::World& world);
  static void SetDiceToken(engine::World& world, int value);  // negative stored as 0
  // Diamonds ("KS_SlotsToken").
  static int GetSlotsToken(engine::World& world);
  static void SetSlotsToken(engine::World& world, int value);
  // Lucky sevens ("KS_SpecialToken777").
  static int GetSpecialToken777(engine::World& world);
  static void SetSpecialToken777(engine::World& world, int value);
  // Fruits ("KS_SpecialTokenFruits").
  static int GetSpecialTokenFruits(engine::World& world);
  static void SetSpecialTokenFruits(engine::World& world, int value);
  // True on the first call ever and on the first call of a later calendar day, recording now
  // in "KS_GetOnLineTimes" then (no flush); seeds "is_tomorrow_evnet"; sets
  // GameManager::NewTomorrowTime to the answer. An unreadable stamp counts as a new day.
  static bool CheckNewOnLineDay(engine::World& world);
  // The Kestrel entry's force guide was shown ("KS_GuidKS"); false is never stored.
  static bool GetGuidKS(engine::World& world);
  static void SetGuidKS(engine::World& world, bool value);
};
