// Owns the one player record of a run: builds it at start from the save file "data" in the
// data folder (or fresh), mends what a damaged or older save gets wrong, and writes it whole
// (temporary file, then rename) when GameManager asks at pause and quit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "game/core/PlayerInfo.h"

class SaveManager : public engine::Component {
 public:
  static constexpr int32_t PLAYER_MAXENERGY = 50;  // the energy cap
  static constexpr int32_t PLAYER_SECOND = 900;    // seconds per energy point
  static constexpr const char* kFileName = "data";
  // The largest save file read or written; anything bigger is not one of ours.
  static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

  std::string savePath;  // data folder + "/data"; set by Init
  PlayerInfo player;     // the current record, owned for the whole run

  // Sets savePath, removes what saves killed mid-write left beside the file, and loads.
  // `freshStepToGetExtraBonus` is the extra-bonus countdown a fresh record starts with (the row
  // for 0 cents).
  void Init(int32_t freshStepToGetExtraBonus);
  // Fills `player`: the saved record, normalised, or a fresh one. A file whose content is not a
  // record (or that is no regular file, or too large) is set aside under a new name first
  // (error line), so its bytes are never overwritten. A file that cannot be opened or read at
  // all is left in place (error line) and the run never writes over it.
  void Load();
  // Writes `player` to savePath through a temporary file; false (error line) on failure, in
  // which case the previous file is left whole. Also false when Load could not read the file
  // that is there. GameManager saves again at the next pause or quit, so the result is only
  // for callers that want to know.
  bool Save();

 private:
  // Brings a loaded record back within its invariants, one error line per correction.
  void Normalise(PlayerInfo& p);
  void SetAside(const std::string& why);
  int32_t freshStepToGetExtraBonus_ = 1;
  bool keepUnreadFile_ = false;  // the file at savePath could not be read: never replace it
};
