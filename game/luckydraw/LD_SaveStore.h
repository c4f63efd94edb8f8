// Load-or-create and save of the lucky draw's record, as JSON text in the key-value store
// under "LD_Save_Data". Owns no copy: each load parses the stored text afresh.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/World.h"
#include "game/luckydraw/LD_SaveData.h"

class LD_SaveStore {
 public:
  static constexpr const char* kKey = "LD_Save_Data";

  // The stored record; when none is stored, a fresh one (claim dates one day back) that is
  // saved first. Stored text that is not a record is kept under "LD_Save_Data.damaged-<stamp>"
  // (a "-2", "-3", ... counter when taken), with one error line, and a fresh record replaces it.
  static std::optional<LD_SaveData> LoadData(engine::World& world);
  // Writes the record's JSON text and flushes the store.
  static void SaveData(engine::World& world, const LD_SaveData& data);

  // The record a first load creates at `now`: both claim dates one day back, counts 0.
  static LD_SaveData Fresh(engine::DateTime now);
  // Brings `list` (a list of `data`) in line with the configured rows (kind, target): entry i
  // takes row i's kind and target and is not yet announced, keeping its claim; missing entries
  // are appended unclaimed; entries past the last row stay. Saves `data` after each row.
  static void SyncTasks(engine::World& world, LD_SaveData& data, std::vector<LD_TaskState>& list,
                        const std::vector<std::pair<LD_TaskType, int>>& rows);

  // The JSON text of a record (members in field order) and its parse. Members the text lacks
  // take the fresh values at `now`; unknown members are skipped; a member of the wrong type
  // (or a task entry or date that does not read) makes the text no record.
  static std::string ToJson(const LD_SaveData& data);
  [[nodiscard]] static std::optional<LD_SaveData> FromJson(const std::string& text,
                                                           std::string* error,
                                                           engine::DateTime now = {});
};
