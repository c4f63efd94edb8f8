// The scratch card's lock as its stored texts leave it: whatever the lock date and the card
// counts read, the lock check ends, a lock shows a countdown between one second and the hour,
// with its overlay, and a game off its fifth card is never locked. The first byte's low four
// bits are the total cards and its high four bits sixteenths of a second on the clock, the
// second byte (modulo 16) the cards at the last lock, the rest the stored lock date.
#include <cstdint>
#include <string>

#include "engine/io/KeyValueStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/games/KS_GamePanel_Scratch.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using Card = KS_GamePanel_Scratch;

// True when `text` is the countdown text of 1 to 3599 seconds.
bool WithinTheHour(const std::string& text) {
  const std::string lowest = Card::LockTimeText(1);
  const std::string highest = Card::LockTimeText(Card::kLockSeconds - 1);
  // The texts below an hour all have the same length, so their order is the seconds' order.
  return text.size() == lowest.size() && text >= lowest && text <= highest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static auto world = fuzzsupport::MakeWorld();
  static const engine::DateTime base = world->Clock().Now();
  static engine::Object* holder = world->CreateObject("Scratch");
  static engine::Object* lock = world->CreateObject("go_Lock", holder);
  static engine::Text* text =
      world->CreateObject("text_LockTime", lock)->AddComponent<engine::Text>();
  static Card* card = [] {
    auto* panel = holder->AddComponent<Card>();
    panel->go_Lock = lock;
    panel->text_LockTime = text;
    return panel;
  }();
  auto& kv = world->Get<engine::KeyValueStore>();
  world->GetLog().Clear();
  kv.DeleteAll();
  if (size < 2) return 0;
  const int total = data[0] & 15;
  const int unlocked = data[1] & 15;
  world->Clock().Set(base.AddSeconds((data[0] >> 4) / 16.0));
  kv.SetInt("KS_ScratchTotalPlayTimes", total);
  kv.SetInt("KS_ScratchUnlockPlayTimes", unlocked);
  kv.SetString("KS_ScratchLockDate", std::string(fuzzsupport::Bytes(data + 2, size - 2)));
  // Each input starts from an unlocked card with no countdown. An unlock count above the total
  // is never stored by the game: it reads as none, so such a card locks like a fresh one.
  card->StopRoutine(Card::kCountdownRoutine);
  card->isLocked = false;
  text->text.clear();
  card->CheckScratchLock();
  const int lastLock = unlocked > total ? 0 : unlocked;
  if (total <= 0 || total % Card::kCardsPerLock != 0) FUZZ_CHECK(!card->isLocked);
  FUZZ_CHECK(lock->ActiveSelf() == card->isLocked);
  if (card->isLocked) {
    FUZZ_CHECK(card->IsRoutineRunning(Card::kCountdownRoutine));
    FUZZ_CHECK(WithinTheHour(text->text));
    // A new lock is stamped now and counted from there.
    if (lastLock < total) {
      FUZZ_CHECK(KS_SaveStore::GetScratchUnlockPlayTimes(*world) == total);
      FUZZ_CHECK(text->text == Card::LockTimeText(Card::kLockSeconds - 1));
    }
  }
  return 0;
}
