// Load-or-create and save of the lucky draw's record, as JSON text in the key-value store
// under "LD_Save_Data". Owns no copy: each load parses the stored text afresh.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/World.h"
#include "game/luckydraw/LD_SaveData.h"

class LD_SaveStore {
 public:
  static constexpr const char* kKey = "LD_Save_Data";

  // The stored record; when none is stored, a fresh one (claim dates one day back) that is
  // saved first. Stored text that is not a record: an error line and nullopt.
  static std::optional<LD_SaveData> LoadData(engine::World& world);
  // Writes the record's JSON text and flushes the store.
  static void SaveData(engine::World& world, const LD_SaveData& data);

  // The JSON text of a record (members in field order) and its parse.
  static std::string ToJson(const LD_SaveData& data);
  [[nodiscard]] static std::optional<LD_SaveData> FromJson(const std::string& text,
                                                           std::string* error);
};
