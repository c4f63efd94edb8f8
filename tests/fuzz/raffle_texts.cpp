// Texts the free raffle reads back: a code's text, the round's stored start and the online-day
// stamp it asks about. A code text either reads as the number it spells or not at all; any
// stored start gives a countdown within one round; asking about the day writes nothing.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/io/KeyValueStore.h"
#include "engine/time/DateTime.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/pops/KS_PopPanel_FreeDraw.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static auto world = fuzzsupport::MakeWorld();
  auto& kv = world->Get<engine::KeyValueStore>();
  const std::string text(fuzzsupport::Bytes(data, size));
  world->GetLog().Clear();
  kv.DeleteAll();

  if (auto code = KS_Raffle::ParseCode(text)) {
    FUZZ_CHECK(*code >= 0);
    FUZZ_CHECK(KS_Raffle::CodeText(*code) == text);
    (void)KS_Raffle::IsRaffleCode(*code);
  }
  // Any stored number (a damaged record) shows as some text and reads back when in range.
  if (size >= sizeof(int64_t)) {
    int64_t stored = 0;
    std::memcpy(&stored, data, sizeof stored);
    const std::string shown = KS_Raffle::CodeText(stored);
    FUZZ_CHECK(!shown.empty());
    if (KS_Raffle::IsRaffleCode(stored)) FUZZ_CHECK(KS_Raffle::ParseCode(shown) == stored);
  }

  // The round's start: an unreadable text counts as now, any date gives a countdown of at
  // most one round and a wait shorter than two seconds at its very end.
  kv.SetString("KS_FreeDrawLockDate", text);
  const engine::DateTime now = world->Clock().Now();
  const KS_Raffle::RoundClock c =
      KS_Raffle::ClockAt(KS_SaveStore::GetFreeDrawLockDate(*world), now);
  FUZZ_CHECK(c.wholeSeconds >= 0 && c.wholeSeconds < KS_Raffle::kRoundSeconds);
  FUZZ_CHECK(c.lastWait >= 0 && c.lastWait <= 2);
  if (c.over) FUZZ_CHECK(c.wholeSeconds == 0 && c.lastWait == 0);
  FUZZ_CHECK(engine::ClockText(c.wholeSeconds).size() == 8);

  // Asking whether a new day has begun leaves the stamp as it was.
  kv.SetString("KS_GetOnLineTimes", text);
  (void)KS_SaveStore::IsNewOnLineDay(*world);
  FUZZ_CHECK(kv.GetString("KS_GetOnLineTimes") == text);
  return 0;
}
