#include "game/kestrel/core/KS_SaveStore.h"

#include <algorithm>

#include "engine/io/KeyValueStore.h"
#include "engine/time/DateTime.h"
#include "game/core/GameManager.h"

namespace {
int Get(engine::World& world, const char* key) {
  return world.Get<engine::KeyValueStore>().GetInt(key, 0);
}
void SetFloored(engine::World& world, const char* key, int value) {
  auto& kv = world.Get<engine::KeyValueStore>();
  kv.SetInt(key, std::max(value, 0));
  kv.Save();
}
// Year, then month, then day; a date later than now is not an earlier day.
bool EarlierDay(const engine::DateTime& a, const engine::DateTime& b) {
  if (a.Year() != b.Year()) return a.Year() < b.Year();
  if (a.Month() != b.Month()) return a.Month() < b.Month();
  return a.Day() < b.Day();
}
}  // namespace

int KS_SaveStore::GetDiceToken(engine::World& w) {
  return Get(w, "KS_DiceToken");
}
void KS_SaveStore::SetDiceToken(engine::World& w, int v) {
  SetFloored(w, "KS_DiceToken", v);
}
int KS_SaveStore::GetSlotsToken(engine::World& w) {
  return Get(w, "KS_SlotsToken");
}
void KS_SaveStore::SetSlotsToken(engine::World& w, int v) {
  SetFloored(w, "KS_SlotsToken", v);
}
int KS_SaveStore::GetSpecialToken777(engine::World& w) {
  return Get(w, "KS_SpecialToken777");
}
void KS_SaveStore::SetSpecialToken777(engine::World& w, int v) {
  SetFloored(w, "KS_SpecialToken777", v);
}
int KS_SaveStore::GetSpecialTokenFruits(engine::World& w) {
  return Get(w, "KS_SpecialTokenFruits");
}
void KS_SaveStore::SetSpecialTokenFruits(engine::World& w, int v) {
  SetFloored(w, "KS_SpecialTokenFruits", v);
}
bool KS_SaveStore::GetGuidKS(engine::World& w) {
  return Get(w, "KS_GuidKS") == 1;
}
void KS_SaveStore::SetGuidKS(engine::World& w, bool v) {
  if (!v) return;
  auto& kv = w.Get<engine::KeyValueStore>();
  kv.SetInt("KS_GuidKS", 1);
  kv.Save();
}

bool KS_SaveStore::CheckNewOnLineDay(engine::World& w) {
  auto& kv = w.Get<engine::KeyValueStore>();
  const std::string stored = kv.GetString("KS_GetOnLineTimes", "");
  w.GetLog().Info("======== KS_GetOnLineTimes " + stored);
  if (kv.GetString("is_tomorrow_evnet", "").empty()) kv.SetString("is_tomorrow_evnet", "0");
  const engine::DateTime now = w.Clock().Now();
  bool result = false;
  if (stored.empty()) {
    result = true;
  } else if (auto date = engine::DateTime::ParseStored(stored); !date) {
    // A stamp this build cannot read (written under another locale, say) is treated like a
    // missing one, so the day's values are reset rather than kept for ever.
    result = true;
  } else {
    result = EarlierDay(*date, now);
  }
  if (result) kv.SetString("KS_GetOnLineTimes", now.ToStoredText());
  if (GameManager::Instance) GameManager::Instance->NewTomorrowTime = result;
  return result;
}
