// The slot machine's lock as its stored texts leave it: whatever the lock date and the spin
// counts read, the lock check ends, a lock shows a countdown of at least one second, and a
// machine off its fifth spin is never locked. The first two bytes are the total spins and the
// spins at the last lock (each modulo 16), the rest is the stored lock date.
#include <cstdint>
#include <string>

#include "engine/io/KeyValueStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/games/KS_GamePanel_Slots.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static auto world = fuzzsupport::MakeWorld();
  static engine::Object* holder = world->CreateObject("Slots");
  static engine::Text* text =
      world->CreateObject("text_Locktime", holder)->AddComponent<engine::Text>();
  static KS_GamePanel_Slots* slots = [] {
    auto* panel = holder->AddComponent<KS_GamePanel_Slots>();
    panel->text_Locktime = text;
    return panel;
  }();
  auto& kv = world->Get<engine::KeyValueStore>();
  world->GetLog().Clear();
  kv.DeleteAll();
  if (size < 2) return 0;
  const int total = data[0] % 16;
  const int unlocked = data[1] % 16;
  kv.SetInt("KS_SlotsTotalPlayTimes", total);
  kv.SetInt("KS_SlotsUnlockPlayTimes", unlocked);
  kv.SetString("KS_SlotsLockDate", std::string(fuzzsupport::Bytes(data + 2, size - 2)));
  text->text.clear();
  slots->CheckSpinLock();
  if (total <= 0 || total % KS_GamePanel_Slots::kLockEvery != 0) FUZZ_CHECK(!slots->isLocked);
  if (slots->isLocked) {
    FUZZ_CHECK(slots->IsRoutineRunning("CountdownUnlock"));
    FUZZ_CHECK(text->text.rfind(KS_GamePanel_Slots::kLockTextPrefix, 0) == 0);
    FUZZ_CHECK(text->text != KS_GamePanel_Slots::LockText(0));
  }
  return 0;
}
