// The save file "data": its bytes go through the binary record reader and the player record's
// reader, then through SaveManager's load (file read, set-aside, mending) in a world.
#include <cstdint>

#include "engine/io/Serializer.h"
#include "game/core/PlayerInfo.h"
#include "game/core/SaveManager.h"
#include "tests/fuzz/FuzzSupport.h"

using fuzzsupport::Bytes;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes = Bytes(data, size);

  // Every member the record lists has a stored type tag.
  if (auto reader = engine::BinaryReader::Parse(bytes)) {
    for (const std::string& name : reader->MemberNames()) {
      const auto type = reader->TypeOf(name);
      FUZZ_CHECK(type.has_value());
      FUZZ_CHECK(engine::MemberTypeName(*type) != nullptr);
    }
  }

  fuzzsupport::ClearScratch();
  fuzzsupport::WriteScratch(SaveManager::kFileName, bytes);
  auto world = fuzzsupport::MakeWorld();
  auto* save = world->CreateObject("Save")->AddComponent<SaveManager>();
  save->Init(1);
  // What the game goes on with is always a whole board.
  const PlayerInfo& p = save->player;
  FUZZ_CHECK(p.brickReward.size() == static_cast<std::size_t>(PlayerInfo::kBrickCount));
  FUZZ_CHECK(p.brickRewardGet.size() == static_cast<std::size_t>(PlayerInfo::kBrickCount));
  FUZZ_CHECK(p.step >= 0 && p.step < PlayerInfo::kBrickCount);
  // A record that loads writes back to bytes that load into the same record.
  const std::string written = p.Serialize();
  PlayerInfo again = PlayerInfo::Fresh(world->Clock().Now(), 1);
  FUZZ_CHECK(PlayerInfo::Deserialize(written, again));
  FUZZ_CHECK(again.Serialize() == written);
  return 0;
}
