// Texts the game keeps in the key-value store and reads back: stored dates, the command-line
// date form and the lucky draw's JSON record (whole, partial, with members it does not know, or
// with counts outside their ranges).
#include <cstdint>
#include <string>

#include "engine/time/DateTime.h"
#include "game/luckydraw/LD_SaveStore.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(fuzzsupport::Bytes(data, size));

  // A date that parses prints to a text that parses to the same moment.
  if (auto stored = engine::DateTime::ParseStored(text)) {
    const auto again = engine::DateTime::ParseStored(stored->ToStoredText());
    FUZZ_CHECK(again && *again == *stored);
  }
  if (auto iso = engine::DateTime::ParseIso(text)) {
    const auto again = engine::DateTime::ParseIso(iso->ToIsoText());
    FUZZ_CHECK(again && *again == *iso);
  }

  // A record that parses writes a text that parses to the same record. Whether a text is a
  // record does not depend on the moment its missing members are filled from.
  std::string error;
  static const engine::DateTime kNow = *engine::DateTime::FromCivil(2026, 3, 30, 10, 0, 0);
  const bool readsAtNow = LD_SaveStore::FromJson(text, &error, kNow).has_value();
  if (auto record = LD_SaveStore::FromJson(text, &error)) {
    FUZZ_CHECK(readsAtNow);
    // Its counts read inside their ranges, whatever numbers the text holds.
    for (int count : {record->ticketCount, record->phoneDebris, record->spinCount,
                      record->diceRollCount, record->diceCircleCount, record->watchVideoCount})
      FUZZ_CHECK(count >= 0);
    FUZZ_CHECK(record->signDays >= 0 && record->signDays <= 7);
    const std::string json = LD_SaveStore::ToJson(*record);
    const auto again = LD_SaveStore::FromJson(json, &error);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(LD_SaveStore::ToJson(*again) == json);
  } else {
    FUZZ_CHECK(!readsAtNow);
  }
  return 0;
}
