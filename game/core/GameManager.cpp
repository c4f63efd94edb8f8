// GameManager: creation, start, pause and quit, the configuration asset, the piece's key-value
// entries and the board background. The other concerns of the class live beside this file:
// GameManager_Board (layout, props and their rewards), GameManager_Dice (the roll, hops and
// landings), GameManager_Money (gold, cash and energy), GameManager_Record (the record facade)
// and GameManager_Analytics (the gameplay event senders).
#include "game/core/GameManager.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/scene/InstanceSlot.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/core/AudioManager.h"
#include "game/core/PlayerInfo.h"
#include "game/core/SaveManager.h"
#include "game/panels/PanelManager.h"

GameManager* GameManager::Instance = nullptr;

namespace {

constexpr const char* kPieceKeys[] = {"game_player_step",       "game_player_pos_x",
                                      "game_player_pos_y",      "game_player_pos_z",
                                      "game_player_rotation_x", "game_player_rotation_y",
                                      "game_player_rotation_z", "game_player_rotation_w"};

}  // namespace

// ---------------------------------------------------------------- lifecycle

PlayerInfo& GameManager::Player() {
  return saveManager->player;
}
const PlayerInfo& GameManager::Player() const {
  return saveManager->player;
}

void GameManager::Awake() {
  engine::World& world = GetWorld();
  engine::TakeInstance(Instance, this, "GameManager");
  world.Time().SetTimeScale(2);
  panelManager = GetComponent<PanelManager>();
  LoadConfig();
  saveManager = GetComponent<SaveManager>();
  if (!saveManager) saveManager = GetObject().AddComponent<SaveManager>();
  saveManager->Init(config.FreshStepToGetExtraBonus());
  Player().gameTimes = ClampedSum(Player().gameTimes, 1, "gameTimes", world.GetLog());
  if (panelManager) panelManager->ShowPanel(PanelType::Loading);
  world.Time().SetTargetFrameRate(60);
  world.Get<engine::Application>().SetTargetFrameRate(60);
  audioManager = GetComponent<AudioManager>();
  if (dice_Trans) dice_Trans->SetActive(false);
  InitEngineParts();
  if (audioManager) audioManager->Init(Player().musicOn);
  if (panelManager) panelManager->PreLoadPanel(PanelType::Game);
}

void GameManager::Start() {
  SaveOnData();
  if (player_Trans) player_Trans->GetTransform().SetLocalScale(playerScale);
  currentStep = Player().step;
  if (player_Trans) {
    engine::Vec3 pos;
    engine::Quat rot;
    PoseForStep(currentStep, cornor_index, pos, rot);
    player_Trans->GetTransform().SetPosition(pos);
    player_Trans->GetTransform().SetRotation(rot);
  }
  if (dice_Trans) {
    dice_Trans->GetTransform().SetPosition(diceStartPos);
    dice_Trans->GetTransform().SetRotation(diceStartRotation);
  }
  LoadPropPools();
  bool hasBoard = false;
  for (int b = 1; b < kBrickCount; ++b) hasBoard = hasBoard || Player().brickReward[b] != 0;
  if (hasBoard)
    RestoreBoard();
  else
    ResetBoardRewards();
  SetBackground();
}

void GameManager::OnDestroy() {
  engine::ReleaseInstance(Instance, this);
}

void GameManager::OnApplicationPause(bool paused) {
  if (!paused || !saveManager) return;
  // During the all-money lap the piece runs over borrowed ground; it belongs on the
  // all-money brick, where it returns when the lap ends.
  Player().step = isAllMoney ? allMoneyStep_ : currentStep;
  saveManager->Save();
}

void GameManager::OnApplicationQuit() {
  if (!saveManager) return;
  Player().step = isAllMoney ? allMoneyStep_ : currentStep;
  saveManager->Save();
}

void GameManager::LoadConfig() {
  engine::World& world = GetWorld();
  nlohmann::json json;
  std::string error;
  std::vector<std::string> errors;
  // Whatever the asset holds, creation goes on: a reader that gives up by throwing is reported
  // like any other broken asset, and the record and the rest are still built after this.
  try {
    if (!LoadConfigJson(json, error)) {
      errors.push_back("Load Config Error : " + error);
    } else {
      config = Config::FromJson(json, errors);
      if (errors.empty()) errors = config.Validate();
    }
  } catch (const std::exception& e) {
    errors.push_back(std::string("Load Config Error : ") + e.what());
  }
  if (!errors.empty()) {
    for (const std::string& e : errors) world.GetLog().Error(e);
    world.GetLog().Error("Load Config Error : using the built-in fallback board configuration.");
    config = Config::Fallback();
  }
}

// ---------------------------------------------------------------- entries and backgrounds

void GameManager::SaveOnData() {
  auto& kv = GetWorld().Get<engine::KeyValueStore>();
  for (const char* key : kPieceKeys) {
    if (kv.GetString(key, "").empty()) kv.SetString(key, "0");
  }
}

void GameManager::NextScene() {
  Player().sceneIndex = PlusOne(Player().sceneIndex);
  if (Player().sceneIndex > LAST_SCENE_INDEX) Player().sceneIndex = 0;
  SetBackground();
}

void GameManager::SetBackground() {
  if (!img_Scene) return;
  img_Scene->sprite = GetWorld().Get<engine::Resources>().LoadSprite(
      "Scenes/Scene" + std::to_string(Player().sceneIndex));
}

// ---------------------------------------------------------------- engine parts

bool GameManager::LoadConfigJson(nlohmann::json& out, std::string& error) {
  auto json = GetWorld().Get<engine::Resources>().LoadJson("Config");
  if (!json) {
    error = "the asset \"Config\" is missing or not JSON.";
    return false;
  }
  out = std::move(*json);
  return true;
}

void GameManager::InitEngineParts() {
  if (dice_Trans) diceRigidbody = dice_Trans->GetComponent<engine::Rigidbody>();
  if (player_Trans) playerAnimator = player_Trans->GetComponentInChildren<engine::Animator>(true);
}
