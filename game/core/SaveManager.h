// Owns the one player record of a run: builds it at start from the save file "data" in the
// data folder (or fresh), mends what a damaged or older save gets wrong, and writes it whole
// (temporary file, then rename) when GameManager asks at pause and quit.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "game/core/PlayerInfo.h"

class SaveManager : public engine::Component {
 public:
  static constexpr int32_t PLAYER_MAXENERGY = 50;  // the energy cap
  static constexpr int32_t PLAYER_SECOND = 900;    // seconds per energy point
  static constexpr const char* kFileName = "data";

  std::string savePath;  // data folder + "/data"; set by Init
  PlayerInfo player;     // the current record, owned for the whole run

  // Sets savePath and loads. `freshStepToGetExtraBonus` is the extra-bonus countdown a fresh
  // record starts with (the row for 0 cents).
  void Init(int32_t freshStepToGetExtraBonus);
  // Fills `player`: the saved record, normalised, or a fresh one. A file that cannot be read is
  // set aside under a new name first (error line), so its bytes are never overwritten.
  void Load();
  // Writes `player` to savePath through a temporary file; false (error line) on failure, in
  // which case the previous file is left whole.
  bool Save();

 private:
  // Brings a loaded record back within its invariants, one error line per correction.
  void Normalise(PlayerInfo& p);
  void SetAside(const std::string& why);
  int32_t freshStepToGetExtraBonus_ = 1;
};
