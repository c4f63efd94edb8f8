// The lucky wheel's lock over whatever the store holds: the lock date's text, the tickets, the
// spin total and the lock index, read at any time of day. Whatever is stored, a countdown that
// is due starts at one second or more (so its end never starts the next one at once) and lasts
// at most the hour of a lock, or the day for the wait for tickets.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/io/KeyValueStore.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/games/KS_PopPanel_Wheel.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static auto world = fuzzsupport::MakeWorld();
  auto& kv = world->Get<engine::KeyValueStore>();
  world->GetLog().Clear();
  kv.DeleteAll();
  // Four whole numbers first, then the lock date's text.
  int32_t ints[4] = {0, 0, 0, 0};
  const std::size_t head = size < sizeof ints ? size : sizeof ints;
  std::memcpy(ints, data, head);
  const std::string text(fuzzsupport::Bytes(data + head, size - head));
  kv.SetInt("KS_WheelTicket", ints[0] % 4);
  kv.SetInt("KS_WheelTotalPlayTimes", ints[1]);
  kv.SetInt("KS_WheelLastLockTimeIndex", ints[2]);
  kv.SetString("KS_WheelLockDate", text);
  kv.SetString("KS_WheelLastUseDate", text);
  const auto base = *engine::DateTime::FromCivil(2026, 3, 30, 0, 0, 0);
  const engine::DateTime now = base.AddSeconds(static_cast<double>(ints[3] & 0x3FFFFF) / 8.0);
  world->Clock().Set(now);
  const KS_PopPanel_Wheel::LockState s = KS_PopPanel_Wheel::ReadLock(*world, now);
  if (s.noTicket) {
    FUZZ_CHECK(s.countdown >= 1 && s.countdown <= 86399);
  } else if (s.locked) {
    FUZZ_CHECK(s.countdown >= 1 && s.countdown <= KS_PopPanel_Wheel::kLockSeconds);
  } else {
    FUZZ_CHECK(s.countdown == 0 && !s.newLock);
  }
  FUZZ_CHECK(!s.newLock || s.countdown == KS_PopPanel_Wheel::kLockSeconds - 1);
  return 0;
}
