/*
 * Brings the run's player record in from disk and writes it back. Init has to run first: it stores
 * the countdown that Load hands to PlayerInfo::Fresh and builds savePath, which Load, SetAside and
 * Save share. Load ends with either a fresh record or a decoded one that has passed through
 * Normalise. It also decides, through keepUnreadFile_, whether Save may write during this run.
 */
#include "game/core/SaveManager.h"

#include "engine/app/Application.h"
#include "engine/io/AtomicFile.h"
#include "engine/scene/World.h"
#include "game/core/RewardType.h"

void SaveManager::Init(int32_t freshStepToGetExtraBonus) {
  freshStepToGetExtraBonus_ = freshStepToGetExtraBonus;
  const std::string& folder = GetWorld().Get<engine::Application>().DataPath();
  // An empty DataPath gives the bare relative name "data"; joining it with the slash would give
  // "/data", at the root of the file system.
  savePath = folder.empty() ? std::string(kFileName) : folder + "/" + kFileName;
  for (const std::string& name : engine::AtomicFile::RemoveStaleTemporaries(savePath))
    GetWorld().GetLog().Warning("SaveManager : removed " + name +
                                ", left by a save that was cut short.");
  // Comes last because Load reads both savePath and freshStepToGetExtraBonus_.
  Load();
}

void SaveManager::SetAside(const std::string& why) {
  engine::World& world = GetWorld();
  std::string newPath, error;
  const std::string stamp = engine::AtomicFile::StampText(world.Clock().Now());
  if (engine::AtomicFile::SetAside(savePath, stamp, &newPath, &error)) {
    world.GetLog().Error("SaveManager Load Error : " + why + "; kept as " + newPath +
                         ", starting a fresh record.");
  } else {
    // Without a safe copy the next save would overwrite the player's bytes; say so loudly.
    world.GetLog().Error("SaveManager Load Error : " + why + "; could not set it aside (" + error +
                         "), starting a fresh record.");
  }
}

void SaveManager::Load() {
  engine::World& world = GetWorld();
  const engine::DateTime now = world.Clock().Now();
  // Built before the file is read because it serves twice: as the replacement when loading fails,
  // and as the base that Deserialize reads over.
  PlayerInfo fresh = PlayerInfo::Fresh(now, freshStepToGetExtraBonus_);

  // Cleared on entry, so a later Load that can read the file lets Save write again.
  keepUnreadFile_ = false;
  using Failure = engine::AtomicFile::ReadFailure;
  std::string error;
  Failure failure = Failure::Missing;
  auto bytes = engine::AtomicFile::ReadRegular(savePath, kMaxFileBytes, &failure, &error);
  if (!bytes) {
    if (failure == Failure::Unreadable) {
      // Nothing says these bytes are bad: a later run may read them, so they stay where they
      // are and this run's record lives in memory only.
      keepUnreadFile_ = true;
      world.GetLog().Error("SaveManager Load Error : " + error +
                           "; left in place, starting a fresh record that is not saved.");
    } else if (failure != Failure::Missing) {
      SetAside(error);
    }
    // Also reached for a missing file, the ordinary first start: nothing is logged and Save is
    // free to create the file.
    player = std::move(fresh);
    return;
  }
  // Decoding works on a copy, since a failed Deserialize may leave it half overwritten while
  // `fresh` must stay whole to replace it.
  PlayerInfo loaded = fresh;
  if (!PlayerInfo::Deserialize(*bytes, loaded, &error)) {
    SetAside(error);
    player = std::move(fresh);
    return;
  }
  // Must come before Normalise, which cuts a long list but does not extend a short one: with 27
  // entries its loop would index past the end.
  if (loaded.brickReward.size() < static_cast<std::size_t>(PlayerInfo::kBrickCount)) {
    SetAside("brickReward holds " + std::to_string(loaded.brickReward.size()) +
             " entries, fewer than the board's 28");
    player = std::move(fresh);
    return;
  }
  Normalise(loaded);
  player = std::move(loaded);
}

void SaveManager::Normalise(PlayerInfo& p) {
  engine::Log& log = GetWorld().GetLog();
  constexpr auto kBricks = static_cast<std::size_t>(PlayerInfo::kBrickCount);
  if (p.brickReward.size() > kBricks) {
    log.Error("SaveManager Load Error : brickReward holds " + std::to_string(p.brickReward.size()) +
              " entries; cut to 28.");
    p.brickReward.resize(kBricks);
  }
  // Works in both directions: 20 entries gain eight false ones, 30 lose the last two.
  if (p.brickRewardGet.size() != kBricks) {
    log.Error("SaveManager Load Error : brickRewardGet holds " +
              std::to_string(p.brickRewardGet.size()) + " entries; set to 28.");
    p.brickRewardGet.resize(kBricks, false);
  }
  if (p.brickReward[0] != 0) {
    log.Error("SaveManager Load Error : the start brick carries kind " +
              std::to_string(p.brickReward[0]) + "; set to 0.");
    p.brickReward[0] = 0;
  }
  for (std::size_t i = 1; i < kBricks; ++i) {
    if (!IsBrickKind(p.brickReward[i])) {
      log.Error("SaveManager Load Error : brick " + std::to_string(i) + " carries unknown kind " +
                std::to_string(p.brickReward[i]) + "; set to 0.");
      p.brickReward[i] = 0;
    }
  }
  // An off-board step goes back to the start and is not wrapped: 30 becomes 0, not 2.
  if (p.step < 0 || p.step >= PlayerInfo::kBrickCount) {
    log.Error("SaveManager Load Error : step " + std::to_string(p.step) +
              " is off the board; set to 0.");
    p.step = 0;
  }
  if (p.sceneIndex < 0 || p.sceneIndex > 4) {
    log.Error("SaveManager Load Error : sceneIndex " + std::to_string(p.sceneIndex) +
              " names no background; set to 0.");
    p.sceneIndex = 0;
  }
}

bool SaveManager::Save() {
  engine::Log& log = GetWorld().GetLog();
  if (keepUnreadFile_) {
    log.Error("SaveManager Save Error : " + savePath +
              " could not be read at start; not writing over it.");
    return false;
  }
  const std::string bytes = player.Serialize();
  // Tested before the file is touched. A record of exactly 1048576 bytes is still written, one
  // byte more is refused.
  if (bytes.size() > kMaxFileBytes) {
    // The next start would refuse such a file; the smaller one in place is the better copy.
    log.Error("SaveManager Save Error : the record takes " + std::to_string(bytes.size()) +
              " bytes, more than a save file may hold; " + savePath + " is left as it was.");
    return false;
  }
  std::string error;
  if (!engine::AtomicFile::Write(savePath, bytes, &error)) {
    log.Error("SaveManager Save Error : " + error);
    return false;
  }
  return true;
}
