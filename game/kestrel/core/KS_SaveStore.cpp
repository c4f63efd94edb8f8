#include "game/kestrel/core/KS_SaveStore.h"

#include <algorithm>

#include "engine/io/KeyValueStore.h"

namespace {
int Get(engine::World& world, const char* key) {
  return world.Get<engine::KeyValueStore>().GetInt(key, 0);
}
void SetFloored(engine::World& world, const char* key, int value) {
  auto& kv = world.Get<engine::KeyValueStore>();
  kv.SetInt(key, std::max(value, 0));
  kv.Save();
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
