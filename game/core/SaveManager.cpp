#include "game/core/SaveManager.h"

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/io/AtomicFile.h"
#include "engine/scene/World.h"
#include "game/core/RewardType.h"

void SaveManager::Init(int32_t freshStepToGetExtraBonus) {
  freshStepToGetExtraBonus_ = freshStepToGetExtraBonus;
  const std::string& folder = GetWorld().Get<engine::Application>().DataPath();
  savePath = folder.empty() ? std::string(kFileName) : folder + "/" + kFileName;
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
  PlayerInfo fresh = PlayerInfo::Fresh(now, freshStepToGetExtraBonus_);

  std::error_code ec;
  if (!std::filesystem::exists(savePath, ec)) {
    player = std::move(fresh);
    return;
  }
  std::string error;
  auto bytes = engine::AtomicFile::Read(savePath, &error);
  if (!bytes) {
    SetAside("cannot read " + savePath + " (" + error + ")");
    player = std::move(fresh);
    return;
  }
  PlayerInfo loaded = fresh;
  if (!PlayerInfo::Deserialize(*bytes, loaded, &error)) {
    SetAside(error);
    player = std::move(fresh);
    return;
  }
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
  std::string error;
  if (!engine::AtomicFile::Write(savePath, player.Serialize(), &error)) {
    GetWorld().GetLog().Error("SaveManager Save Error : " + error);
    return false;
  }
  return true;
}
