#include "game/core/GameManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/KeyValueStore.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/ads/AnalysisManager.h"
#include "game/core/AudioManager.h"
#include "game/core/DieFaces.h"
#include "game/core/PlayerInfo.h"
#include "game/core/SaveManager.h"
#include "game/kestrel/core/KS_AudioManager.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/luckydraw/LD_SaveStore.h"
#include "game/panels/PanelManager.h"
#include "game/panels/Panel_Game.h"

GameManager* GameManager::Instance = nullptr;

namespace {

using engine::Quat;
using engine::Vec3;

constexpr const char* kPieceKeys[] = {"game_player_step",       "game_player_pos_x",
                                      "game_player_pos_y",      "game_player_pos_z",
                                      "game_player_rotation_x", "game_player_rotation_y",
                                      "game_player_rotation_z", "game_player_rotation_w"};

std::string F2(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}

std::string Flag(bool b) {
  return b ? "true" : "false";
}

// The hop's direction and the turn taken when leaving brick c.
struct Leg {
  Vec3 offset;
  bool turns = false;
  Quat turn;
};

Leg LegFrom(int c, const std::vector<int>& k) {
  const int c1 = k[0], c2 = k[1], c3 = k[2], c4 = k[3];
  Leg leg;
  if (c < c1 || c >= c4)
    leg.offset = {0, 0, GameManager::BRICK_STEP_Z};
  else if (c < c2)
    leg.offset = {-GameManager::BRICK_STEP_X, 0, 0};
  else if (c < c3)
    leg.offset = {0, 0, -GameManager::BRICK_STEP_Z};
  else
    leg.offset = {GameManager::BRICK_STEP_X, 0, 0};
  if (c == c1) {
    leg.turns = true;
    leg.turn = GameManager::corner1Rotation;
  } else if (c == c2) {
    leg.turns = true;
    leg.turn = GameManager::corner2Rotation;
  } else if (c == c3) {
    leg.turns = true;
    leg.turn = GameManager::corner3Rotation;
  } else if (c == c4) {
    leg.turns = true;
    leg.turn = GameManager::startRotation;
  }
  return leg;
}

const std::vector<int>& Corners(const std::vector<int>& given) {
  // Corners of the 7 x 7 ring; used when the scene gave none, so hops still close the ring.
  static const std::vector<int> kDefault = {6, 13, 20, 27};
  return given.size() == 4 ? given : kDefault;
}

}  // namespace

const std::array<std::vector<GameManager::DiceThrow>, 6> GameManager::diceThrowTable = {{
    {{{10, 0, 0}, {0, 0, 8}}, {{8, 2, 2}, {0, 0, 8}}, {{10, 5, -5}, {0, 0, 7}}},
    {{{5, 5, 10}, {0, 0, 8}},
     {{10, 10, 10}, {0, 0, 8}},
     {{0, 0, 10}, {0, 0, 6}},
     {{10, 10, 10}, {0, 0, 6}},
     {{5, 5, -5}, {0, 0, 8}}},
    {{{10, 0, 0}, {0, 0, 7}},
     {{10, 0, -5}, {0, 0, 7}},
     {{10, -5, 0}, {0, 0, 9}},
     {{5, 5, -1}, {-2, 0, 8}}},
    {{{0, 0, 10}, {0, 0, 8}},
     {{0, 0, 10}, {0, 0, 7}},
     {{10, 5, 0}, {0, 0, 7}},
     {{5, -5, 5}, {0, 0, 6}}},
    {{{10, 0, 0}, {0, 0, 9}},
     {{10, 0, -10}, {0, 0, 7}},
     {{2, -5, 2}, {0, 0, 7}},
     {{5, 5, 0}, {0, 0, 11}}},
    {{{5, 0, -10}, {0, 0, 7}}, {{10, -5, 5}, {0, 0, 8}}, {{3, 0, 0}, {-1, 0, 7}}},
}};

// ---------------------------------------------------------------- lifecycle

PlayerInfo& GameManager::Player() const {
  return saveManager->player;
}

void GameManager::Awake() {
  engine::World& world = GetWorld();
  Instance = this;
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
    Vec3 pos;
    Quat rot;
    PoseForStep(currentStep, Corners(cornor_index), pos, rot);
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
  if (Instance == this) Instance = nullptr;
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
  if (!LoadConfigJson(json, error)) {
    errors.push_back("Load Config Error : " + error);
  } else {
    config = Config::FromJson(json, errors);
    if (errors.empty()) errors = config.Validate();
  }
  if (!errors.empty()) {
    for (const std::string& e : errors) world.GetLog().Error(e);
    world.GetLog().Error("Load Config Error : using the built-in fallback board configuration.");
    config = Config::Fallback();
  }
}

// ---------------------------------------------------------------- start and backgrounds

void GameManager::PoseForStep(int n, const std::vector<int>& corners, Vec3& pos, Quat& rot) {
  const std::vector<int>& k = Corners(corners);
  pos = startPos;
  rot = startRotation;
  for (int i = 1; i <= n; ++i) {
    Leg leg = LegFrom(i - 1, k);
    pos += leg.offset;
    if (i <= k[0])
      rot = startRotation;
    else if (i <= k[1])
      rot = corner1Rotation;
    else if (i <= k[2])
      rot = corner2Rotation;
    else if (i <= k[3])
      rot = corner3Rotation;
    else
      rot = startRotation;
  }
  pos.y = startPos.y;
}

void GameManager::SaveOnData() {
  auto& kv = GetWorld().Get<engine::KeyValueStore>();
  for (const char* key : kPieceKeys) {
    if (kv.GetString(key, "").empty()) kv.SetString(key, "0");
  }
}

void GameManager::NextScene() {
  Player().sceneIndex += 1;
  if (Player().sceneIndex > LAST_SCENE_INDEX) Player().sceneIndex = 0;
  SetBackground();
}

void GameManager::WritePieceEntries() {
  if (!player_Trans) return;
  auto& kv = GetWorld().Get<engine::KeyValueStore>();
  const Vec3 p = player_Trans->GetTransform().Position();
  const Quat q = player_Trans->GetTransform().Rotation();
  kv.SetString("game_player_step", std::to_string(currentStep));
  kv.SetString("game_player_pos_x", F2(p.x));
  kv.SetString("game_player_pos_y", F2(p.y));
  kv.SetString("game_player_pos_z", F2(p.z));
  kv.SetString("game_player_rotation_x", F2(q.x));
  kv.SetString("game_player_rotation_y", F2(q.y));
  kv.SetString("game_player_rotation_z", F2(q.z));
  kv.SetString("game_player_rotation_w", F2(q.w));
}

// ---------------------------------------------------------------- board layout

void GameManager::LoadPropPools() {
  engine::World& world = GetWorld();
  struct Pool {
    const char* path;
    std::vector<engine::Ref<engine::Object>>* props;
    std::size_t size;
  };
  const Pool pools[] = {{goldPropPrefab, &goldProps, 12},
                        {cashPropPrefab, &cashProps, 3},
                        {jackpotPropPrefab, &jackpotProps, 4},
                        {fortunePropPrefab, &fortuneProps, 1},
                        {allMoneyPropPrefab, &allMoneyProps, 1}};
  for (const Pool& pool : pools) {
    pool.props->assign(pool.size, nullptr);
    if (!world.HasTemplate(pool.path)) {
      world.GetLog().Error(std::string("GameManager LoadPropPools Error : no template ") +
                           pool.path + ".");
      continue;
    }
    for (auto& slot : *pool.props) {
      engine::Object* o = world.Instantiate(pool.path, specialBrickParent.get());
      if (o) o->SetActive(false);
      slot = o;
    }
  }
}

void GameManager::PlaceProp(RewardType kind, int brick) {
  std::vector<engine::Ref<engine::Object>>* pool = nullptr;
  int* count = nullptr;
  switch (kind) {
    case RewardType::Gold:
      pool = &goldProps;
      count = &goldPropCount;
      break;
    case RewardType::Cash:
      pool = &cashProps;
      count = &cashPropCount;
      break;
    case RewardType::Jackpot:
      pool = &jackpotProps;
      count = &jackpotPropCount;
      break;
    case RewardType::FortuneCard:
      pool = &fortuneProps;
      count = &fortunePropCount;
      break;
    case RewardType::AllMoney:
      pool = &allMoneyProps;
      count = &allMoneyPropCount;
      break;
    default:
      return;
  }
  engine::Object* prop = static_cast<std::size_t>(*count) < pool->size()
                             ? (*pool)[static_cast<std::size_t>(*count)].get()
                             : nullptr;
  if (prop) {
    if (brick >= 0 && static_cast<std::size_t>(brick) < Go_bricks.size() && Go_bricks[brick])
      prop->GetTransform().SetPosition(Go_bricks[brick]->GetTransform().Position());
    prop->SetActive(true);
  }
  propTypeByBrick[brick] = kind;
  propByBrick[brick] = prop;
  *count += 1;
}

void GameManager::RestoreBoard() {
  engine::Log& log = GetWorld().GetLog();
  auto& rewards = Player().brickReward;
  auto& got = Player().brickRewardGet;
  for (int b = 1; b < kBrickCount; ++b) {
    SetBrickMaterial(b);
    const auto kind = static_cast<RewardType>(rewards[b]);
    int count = 0;
    std::size_t size = 0;
    const char* full = nullptr;
    switch (kind) {
      case RewardType::Gold:
        count = goldPropCount;
        size = 12;
        full = "golds is more than max";
        break;
      case RewardType::Cash:
        count = cashPropCount;
        size = 3;
        full = "cashs is more than max";
        break;
      case RewardType::Jackpot:
        count = jackpotPropCount;
        size = 4;
        full = "jackpots is more than max";
        break;
      case RewardType::FortuneCard:
        count = fortunePropCount;
        size = 1;
        full = "fortune is more than max";
        break;
      case RewardType::AllMoney:
        count = allMoneyPropCount;
        size = 1;
        full = "allMoney is more than max";
        break;
      default:
        continue;
    }
    if (static_cast<std::size_t>(count) >= size) {
      log.Error(full);
      continue;
    }
    if (!got[b]) PlaceProp(kind, b);
  }
}

void GameManager::ResetBoardRewards() {
  engine::World& world = GetWorld();
  world.GetLog().Info("################ a new board begins ################");
  isAllMoney = false;
  if (allMoneyBrickParent) allMoneyBrickParent->SetActive(false);
  if (specialBrickParent) specialBrickParent->SetActive(true);
  propTypeByBrick.clear();
  propByBrick.clear();
  for (auto& [brick, object] : allMoneyCashByBrick) world.Destroy(object.get());
  allMoneyCashByBrick.clear();
  for (auto& slot : allMoneyCashObjects) slot.reset();
  auto& rewards = Player().brickReward;
  auto& got = Player().brickRewardGet;
  std::fill(got.begin(), got.end(), false);
  for (auto* pool : {&goldProps, &cashProps, &jackpotProps, &fortuneProps, &allMoneyProps}) {
    for (auto& p : *pool) {
      if (p) p->SetActive(false);
    }
  }
  goldPropCount = cashPropCount = jackpotPropCount = fortunePropCount = allMoneyPropCount = 0;
  engine::Random& rnd = world.Rand();
  const int golds = rnd.Range(8, 12);
  const int cashs = rnd.Range(1, 3);
  const int jackpots = rnd.Range(1, 4);
  std::fill(rewards.begin(), rewards.end(), 0);
  auto place = [&](RewardType kind, int count) {
    for (int i = 0; i < count; ++i) {
      int brick = rnd.Range(1, kBrickCount);
      // The board has 27 free bricks and at most 17 props, so a free brick is always found.
      while (propTypeByBrick.count(brick)) brick = rnd.Range(1, kBrickCount);
      PlaceProp(kind, brick);
      rewards[brick] = static_cast<int32_t>(kind);
    }
  };
  place(RewardType::Gold, golds);
  place(RewardType::Cash, cashs);
  place(RewardType::Jackpot, jackpots);
  place(RewardType::FortuneCard, 1);
  place(RewardType::AllMoney, 1);
  for (int b = 1; b < kBrickCount; ++b) SetBrickMaterial(b);
}

// ---------------------------------------------------------------- dice

void GameManager::RollDice() {
  // The all-money lap owns the piece until its landing; a roll now would race it.
  if (!canRollDice || isAllMoney) return;
  SendAdjustDiceEvent();
  canRollDice = false;
  ShowDie();
  const int n = GetDiceStepRandom();
  AddTotalDiceStep(n);
  StartRoutine("ThrowDice", ThrowDice(n));
}

int GameManager::GetDiceStepRandom() {
  return DrawDiceStep(Player().brickReward, currentStep, Player().cash, GetWorld().Rand(),
                      &GetWorld().GetLog(),
                      {&nullCandidates, &jackpotCandidates, &cashCandidates, &goldCandidates,
                       &fortuneCandidates, &allMoneyCandidates});
}

int GameManager::DrawDiceStep(const std::vector<int32_t>& bricks, int current, int64_t cash,
                              engine::Random& rnd, engine::Log* log,
                              std::array<std::vector<int>*, 6> lists) {
  constexpr int N = kBrickCount;
  // Local lists when the caller keeps none; order: empty, jackpot, cash, gold, fortune, all-money.
  std::array<std::vector<int>, 6> own;
  for (std::size_t i = 0; i < 6; ++i) {
    if (!lists[i]) lists[i] = &own[i];
    lists[i]->clear();
  }
  auto& empty = *lists[0];
  auto& jackpot = *lists[1];
  auto& cashs = *lists[2];
  auto& gold = *lists[3];
  auto& fortune = *lists[4];
  auto& allMoney = *lists[5];
  int last = current + 6;
  if (current >= N - 6) {
    empty.push_back(0);  // the ring closes: reaching the start brick counts as an empty one
    last = N - 1;
  }
  auto listOf = [&](int32_t kind) -> std::vector<int>* {
    switch (kind) {
      case 0:
        return &empty;
      case 1:
        return &jackpot;
      case 2:
        return &cashs;
      case 3:
        return &gold;
      case 9:
        return &fortune;
      case 10:
        return &allMoney;
      default:
        return nullptr;
    }
  };
  for (int b = current + 1; b <= last; ++b) {
    if (b < 0 || static_cast<std::size_t>(b) >= bricks.size()) continue;
    if (std::vector<int>* list = listOf(bricks[static_cast<std::size_t>(b)])) list->push_back(b);
  }
  const bool hasEmpty = !empty.empty(), hasJackpot = !jackpot.empty(), hasGold = !gold.empty(),
             hasFortune = !fortune.empty(), hasAllMoney = !allMoney.empty();
  bool hasCash = !cashs.empty();
  if (log) {
    log->Error("======== dice draw at " + std::to_string(current) + " empty " + Flag(hasEmpty) +
               " jackpot " + Flag(hasJackpot) + " cash " + Flag(hasCash) + " gold " +
               Flag(hasGold) + " fortune " + Flag(hasFortune));
  }
  if (cash > 96) hasCash = false;

  struct Segment {
    bool present;
    int weight;
    std::vector<int>* list;
  };
  // Laid end to end in this order; tested in the same order (segments are disjoint).
  const Segment laid[] = {{hasEmpty, 80, &empty},        {hasFortune, 100, &fortune},
                          {hasAllMoney, 130, &allMoney}, {hasJackpot, 300, &jackpot},
                          {hasCash, 200, &cashs},        {hasGold, 200, &gold}};
  int total = 0;
  for (const Segment& s : laid) total += s.present ? s.weight : 0;
  if (total == 0) return N - current;
  const int r = rnd.Range(0, total);
  int start = 0;
  for (const Segment& s : laid) {
    if (!s.present) continue;
    if (r >= start && r < start + s.weight) {
      if (log)
        log->Error("======== dice draw r " + std::to_string(r) + " in [" + std::to_string(start) +
                   ", " + std::to_string(start + s.weight) + ")");
      const int pick =
          (*s.list)[static_cast<std::size_t>(rnd.Range(0, static_cast<int>(s.list->size())))];
      const int result = pick == 0 ? N - current : pick - current;
      if (log) {
        const std::string line = "======== dice result " + std::to_string(result);
        if (s.list == &empty)
          log->Info(line);
        else
          log->Error(line);
      }
      return result;
    }
    start += s.weight;
  }
  return N - current;
}

void GameManager::AddTotalDiceStep(int n) {
  Player().totalStep = ClampedSum(Player().totalStep, n, "totalStep", GetWorld().GetLog());
}

engine::Routine GameManager::ThrowDice(int n) {
  const auto& rows = diceThrowTable[static_cast<std::size_t>(std::clamp(n, 1, 6) - 1)];
  const auto& row =
      rows[static_cast<std::size_t>(GetWorld().Rand().Range(0, static_cast<int>(rows.size())))];
  ThrowDieBody(row);
  co_await engine::NextFrame();
  while (!DieAtRest()) co_await engine::NextFrame();
  // The throw only has to look like one: once the die rests it shows the number drawn.
  if (dice_Trans) {
    engine::Transform& t = dice_Trans->GetTransform();
    t.SetRotation(engine::TurnDieFaceUp(t.Rotation(), n));
  }
  co_await JumpForStep(n);
}

// ---------------------------------------------------------------- hops

engine::Routine GameManager::MoveTowards(Vec3 target, float factor) {
  engine::Transform& t = player_Trans->GetTransform();
  // Each frame covers `factor` of the gap (a factor of 1 or more jumps there in one frame).
  // The last step puts the piece exactly on the target, so error never adds up over laps.
  while (Vec3::Distance(t.Position(), target) >= 0.02f) {
    t.SetPosition(Vec3::Lerp(t.Position(), target, factor));
    co_await engine::NextFrame();
  }
  t.SetPosition(target);
}

engine::Routine GameManager::Hop(int i, int n, bool quick) {
  engine::World& world = GetWorld();
  const std::vector<int>& k = Corners(cornor_index);
  const int c = currentStep;
  if (audioManager) audioManager->PlayerSound("Jump");
  engine::Transform& t = player_Trans->GetTransform();
  oldPos = t.Position();
  world.GetLog().Error("======== hop from " + F2(oldPos.x) + ", " + F2(oldPos.y) + ", " +
                       F2(oldPos.z));
  const Leg leg = LegFrom(c, k);
  if (leg.turns) t.SetRotation(leg.turn);
  // The landing point comes from the ring's geometry, not from where the piece happens to
  // stand, so a piece put back from rounded entries still lands on the brick.
  Vec3 target, unusedRot;
  Quat rot;
  PoseForStep(c + 1, k, target, rot);
  (void)unusedRot;
  Vec3 apex = (oldPos + target) * 0.5f;
  apex.y = startPos.y + HOP_HEIGHT;
  const float factor = quick ? 10.0f : 0.5f;
  co_await MoveTowards(apex, factor);
  // On the all-money lap the bricks carry borrowed cash, not their own props: brick 27's prop
  // must survive the lap.
  if (i == n - 1 && !isAllMoney) {
    auto it = propByBrick.find(c + 1);
    if (it != propByBrick.end() && it->second && it->second->ActiveSelf()) {
      it->second->SetActive(false);
      Player().brickRewardGet[static_cast<std::size_t>(c + 1)] = true;
    }
  }
  target.y = startPos.y;
  co_await MoveTowards(target, factor);
  currentStep += 1;
  if (quick && isAllMoney) {
    auto it = allMoneyCashByBrick.find(currentStep);
    if (it != allMoneyCashByBrick.end()) {
      world.Destroy(it->second.get());
      allMoneyCashByBrick.erase(it);
    }
  }
  if (!quick) WritePieceEntries();
  if (currentStep > kBrickCount - 1) {
    t.SetPosition(startPos);
    t.SetRotation(startRotation);
    GetExtraBonus();
    ResetBoardRewards();
    currentStep = 0;
    NextScene();
    if (!Player().hasRateUs && Player().showExchange) {
      needRateUs = true;
      Player().hasRateUs = true;
    }
  }
  world.GetLog().Info("======== hop " + std::to_string(i + 1) + " of " + std::to_string(n) +
                      " allMoney " + Flag(isAllMoney) + " step " + std::to_string(currentStep));
}

engine::Routine GameManager::JumpForStep(int n) {
  GetWorld().GetLog().Error("======== JumpForStep " + std::to_string(n) + " allMoney " +
                            Flag(isAllMoney));
  if (!player_Trans) {
    GetWorld().GetLog().Error("GameManager JumpForStep Error : the scene has no piece.");
    co_return;
  }
  SetJump(true);
  for (int i = 0; i < n; ++i) {
    co_await Hop(i, n, false);
    co_await engine::WaitGame(1.0);
    if (i == n - 1) SettleLanding();
  }
  SetJump(false);
}

engine::Routine GameManager::QuickJumpForStep(int n) {
  GetWorld().GetLog().Error("======== QuickJumpForStep " + std::to_string(n) + " allMoney " +
                            Flag(isAllMoney));
  if (!player_Trans) co_return;
  SetJump(true);
  for (int i = 0; i < n; ++i) {
    co_await Hop(i, n, true);
    if (i == n - 1) {
      if (isAllMoney)
        SettleAllMoneyLanding(n);
      else
        SettleLanding();
    }
  }
  SetJump(false);
}

void GameManager::SettleLanding() {
  const int b = currentStep;
  GetWorld().GetLog().Error("======== landing on " + std::to_string(b));
  switch (static_cast<RewardType>(Player().brickReward[static_cast<std::size_t>(b)])) {
    case RewardType::Null:
      if (b != 0 && canGetExtraBonus) {
        GetExtraBonus();
        canGetExtraBonus = false;
      } else {
        if (needShowGotoPhone) {
          if (KS_UIManager::Instance)
            KS_UIManager::Instance->ShowPopPanelAsync(KS_PopPanelType::GotoDrawPhone);
        } else {
          CheckShowForceKSGuid();
        }
        canRollDice = true;
      }
      break;
    case RewardType::Jackpot:
      // The roll stays blocked until the jackpot panel (or the reward panel after a jackpot
      // win) closes; releasing it now would let a roll start before the panel opens.
      if (panelManager) panelManager->ShowPanel(PanelType::Jackpot, 0.3f);
      break;
    case RewardType::Cash:
      GetSpecialPropsRandom(false);
      if (panelManager) panelManager->ShowPanel(PanelType::Reward, 0.3f);
      break;
    case RewardType::Gold:
      GetSpecialPropsRandom(true);
      if (panelManager) panelManager->ShowPanel(PanelType::Reward, 0.3f);
      break;
    case RewardType::FortuneCard:
      if (KS_UIManager::Instance)
        KS_UIManager::Instance->ShowPopPanelAsync(KS_PopPanelType::FortuneCard);
      GetWorld().GetLog().Error("======== fortune card landing");
      canRollDice = true;
      break;
    case RewardType::AllMoney:
      OnShowAllMoney();
      GetWorld().GetLog().Error("======== all-money landing");
      canRollDice = true;
      break;
    default:
      break;
  }
}

void GameManager::OnShowAllMoney() {
  engine::World& world = GetWorld();
  world.GetLog().Info("======== all-money mode begins");
  allMoneyStep_ = currentStep;
  if (player_Trans) {
    player_Trans->GetTransform().SetPosition(startPos);
    player_Trans->GetTransform().SetRotation(startRotation);
  }
  oldPos = startPos;
  currentStep = 0;
  isAllMoney = true;
  if (allMoneyBrickParent) allMoneyBrickParent->SetActive(true);
  if (specialBrickParent) specialBrickParent->SetActive(false);
  for (auto& slot : allMoneyCashObjects) {
    if (!slot && world.HasTemplate(cashPropPrefab))
      slot = world.Instantiate(cashPropPrefab, allMoneyBrickParent.get());
    if (slot) slot->SetActive(true);
  }
  if (allMoneyCashObjects[0]) world.Destroy(allMoneyCashObjects[0].get());
  for (int b = 1; b < kBrickCount; ++b) {
    engine::Object* o = allMoneyCashObjects[static_cast<std::size_t>(b)].get();
    if (!o) continue;
    if (static_cast<std::size_t>(b) < Go_bricks.size() && Go_bricks[b])
      o->GetTransform().SetPosition(Go_bricks[b]->GetTransform().Position());
    allMoneyCashByBrick[b] = o;
  }
}

bool GameManager::IsAllMoneyLapRunning() const {
  return allMoneyLapRunning_;
}

void GameManager::OnDiceJumpAllMoneyBtn() {
  if (!isAllMoney || allMoneyLapRunning_) return;
  StartRoutine("AllMoneyLap", AllMoneyLap());
}

engine::Routine GameManager::AllMoneyLap() {
  allMoneyLapRunning_ = true;
  // Cleared however the lap ends, also when the routine is stopped with its owner.
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{allMoneyLapRunning_};
  co_await QuickJumpForStep(kBrickCount - 1);
}

void GameManager::SettleAllMoneyLanding(int n) {
  engine::World& world = GetWorld();
  canRollDice = true;
  isAllMoney = false;
  for (auto& [brick, object] : allMoneyCashByBrick) world.Destroy(object.get());
  allMoneyCashByBrick.clear();
  AddCash(2LL * n);
  world.GetLog().Error("======== all-money lap pays " + std::to_string(2 * n));
  if (allMoneyBrickParent) allMoneyBrickParent->SetActive(false);
  if (specialBrickParent) specialBrickParent->SetActive(true);
  // Back onto the all-money brick. The entries written by the hop onto it say the same; the
  // pose is rebuilt from the ring itself because the entries keep only two decimals.
  auto& kv = world.Get<engine::KeyValueStore>();
  const std::string stored = kv.GetString("game_player_step", "");
  int step = 0;
  const auto [ptr, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), step);
  if (ec != std::errc() || ptr != stored.data() + stored.size() || step != allMoneyStep_) {
    world.GetLog().Error("GameManager all-money lap Error : game_player_step holds '" + stored +
                         "', not the all-money brick " + std::to_string(allMoneyStep_) + ".");
  }
  currentStep = allMoneyStep_;
  if (player_Trans) {
    Vec3 pos;
    Quat rot;
    PoseForStep(currentStep, Corners(cornor_index), pos, rot);
    player_Trans->GetTransform().SetPosition(pos);
    player_Trans->GetTransform().SetRotation(rot);
  }
}

// ---------------------------------------------------------------- reward rules

int GameManager::GetCashRangeIndex() const {
  return config.GetCashRangeIndex(Player().cash);
}

int GameManager::GetExtraBonusNeedStep() const {
  return config.ExtraBonusConfigs[static_cast<std::size_t>(GetCashRangeIndex())].needTargetStep;
}

void GameManager::ReduceTimeToBonus(int n) {
  Player().stepToGetExtraBonus = ClampedSum(Player().stepToGetExtraBonus, -static_cast<int64_t>(n),
                                            "stepToGetExtraBonus", GetWorld().GetLog());
  if (Player().stepToGetExtraBonus <= 0) {
    Player().stepToGetExtraBonus = GetExtraBonusNeedStep();
    canGetExtraBonus = true;
  }
}

namespace {
// Integer from lo to hi, both included; the engine's integer range excludes its upper end.
int32_t Inclusive(engine::Random& rnd, int32_t lo, int32_t hi) {
  if (hi >= std::numeric_limits<int>::max()) return rnd.Range(lo, hi);
  return rnd.Range(lo, hi + 1);
}
}  // namespace

int32_t GameManager::GetExtraBonusRandom(RewardType& kind) {
  const ExtraBonusConfig& row =
      config.ExtraBonusConfigs[static_cast<std::size_t>(GetCashRangeIndex())];
  engine::Random& rnd = GetWorld().Rand();
  const float r = rnd.Range(0.0f, row.cashBonusRate + row.goldBonusRate);
  if (r >= row.cashBonusRate) {
    kind = RewardType::ExtraBonusGold;
    return Inclusive(rnd, row.minGoldBonus, row.maxGoldBonus) / 10 * 10;
  }
  kind = RewardType::ExtraBonusCash;
  return Inclusive(rnd, row.minCashBonus, row.maxCashBonus);
}

void GameManager::GetExtraBonus() {
  RewardType kind = RewardType::Null;
  const int32_t amount = GetExtraBonusRandom(kind);
  nextRewardNum = amount;
  nextRewardMutiple = 1;
  nextRewardType = kind;
  if (panelManager) panelManager->ShowPanel(PanelType::Reward);
}

void GameManager::GetSpecialPropsRandom(bool isGold) {
  const SpecialPropsConfig& row =
      config.SpecialPropsConfigs[static_cast<std::size_t>(GetCashRangeIndex())];
  engine::Random& rnd = GetWorld().Rand();
  int32_t amount = 0;
  const std::vector<float>* multiples = nullptr;
  if (isGold) {
    amount = Inclusive(rnd, row.minGoldReward, row.maxGoldReward) / 10 * 10;
    multiples = &row.goldMutiple;
  } else {
    amount = Inclusive(rnd, row.minCashReward, row.maxCashReward);
    multiples = &row.cashMutiple;
  }
  const float multiple =
      (*multiples)[static_cast<std::size_t>(rnd.Range(0, static_cast<int>(multiples->size())))];
  nextRewardNum = amount;
  nextRewardType = isGold ? RewardType::Gold : RewardType::Cash;
  nextRewardMutiple = multiple;
}

int32_t GameManager::GetJackpotRandom(RewardType& kind) {
  const std::size_t rowIndex = static_cast<std::size_t>(GetCashRangeIndex());
  const JackpotConfig& row = config.JackpotConfigConfigs[rowIndex];
  const SpecialPropsConfig& props = config.SpecialPropsConfigs[rowIndex];
  engine::Random& rnd = GetWorld().Rand();
  const float r = rnd.Range(0.0f, row.noRewardRate + row.goldRewardRate + row.cashRewardRate);
  if (r < row.noRewardRate) {
    kind = RewardType::Null;
    return 0;
  }
  const bool gold = r < row.noRewardRate + row.goldRewardRate;
  const auto& pool = gold ? row.goldPool : row.cashPool;
  const auto& multiples = gold ? props.goldMutiple : props.cashMutiple;
  kind = gold ? RewardType::Gold : RewardType::Cash;
  const int32_t amount =
      pool[static_cast<std::size_t>(rnd.Range(0, static_cast<int>(pool.size())))];
  const float multiple =
      multiples[static_cast<std::size_t>(rnd.Range(0, static_cast<int>(multiples.size())))];
  nextRewardType = kind;
  nextRewardMutiple = multiple;
  nextRewardNum = amount;
  return amount;
}

// ---------------------------------------------------------------- gold, cash and energy

int32_t GameManager::ClampedSum(int64_t a, int64_t b, const char* what, engine::Log& log) {
  const int64_t sum = a + b;
  if (sum > std::numeric_limits<int32_t>::max()) {
    log.Error(std::string("GameManager ") + what + " Error : " + std::to_string(sum) +
              " is past the largest amount; clamped.");
    return std::numeric_limits<int32_t>::max();
  }
  if (sum < std::numeric_limits<int32_t>::min()) {
    log.Error(std::string("GameManager ") + what + " Error : " + std::to_string(sum) +
              " is past the smallest amount; clamped.");
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(sum);
}

bool GameManager::ChangeMoney(int32_t& value, int64_t n, const char* message, bool isGold,
                              bool effect) {
  engine::Log& log = GetWorld().GetLog();
  if (static_cast<int64_t>(value) + n < 0) {
    notice = message;
    if (panelManager) panelManager->ShowPanel(PanelType::Notice);
    return false;
  }
  value = ClampedSum(value, n, isGold ? "AddGold" : "AddCash", log);
  if (isGold && effect) {
    // The coin task follows every change of gold, spending included.
    coinsNum = ClampedSum(GetTaskGetCoins(), n, "coinsNum", log);
    log.Info("coinsNum =======" + std::to_string(coinsNum));
    SetTaskGetCoins(coinsNum);
  }
  if (isGold)
    RefreshGold();
  else
    RefreshCash();
  if (effect && n > 0) {
    coinCollectIsGold = isGold;
    if (coinCollect) coinCollect->SetActive(true);
    PlayGainEffect();
  }
  return true;
}

bool GameManager::AddGold(int64_t n) {
  return ChangeMoney(Player().gold, n, "You have not enough gold", true, true);
}
bool GameManager::AddGoldDontPlayEffect(int64_t n) {
  return ChangeMoney(Player().gold, n, "You have not enough gold", true, false);
}
bool GameManager::AddCash(int64_t n) {
  return ChangeMoney(Player().cash, n, "You have not enough cash", false, true);
}
bool GameManager::AddCashDontPlayEffect(int64_t n) {
  return ChangeMoney(Player().cash, n, "You have not enough cash", false, false);
}
int32_t GameManager::GetGold() const {
  return Player().gold;
}
int32_t GameManager::GetCash() const {
  return Player().cash;
}
int32_t GameManager::GetEnergy() const {
  return Player().energy;
}

bool GameManager::ReduceEnergy(int n) {
  if (static_cast<int64_t>(Player().energy) - n < 0) return false;
  Player().energy -= n;
  RefreshEnergy();
  Player().totalWasteEnergy =
      ClampedSum(Player().totalWasteEnergy, n, "totalWasteEnergy", GetWorld().GetLog());
  return true;
}

int32_t GameManager::AddEnergy(int n) {
  const int64_t e =
      std::min<int64_t>(static_cast<int64_t>(Player().energy) + n, SaveManager::PLAYER_MAXENERGY);
  Player().energy = ClampedSum(e, 0, "AddEnergy", GetWorld().GetLog());
  RefreshEnergy();
  return Player().energy;
}

int32_t GameManager::AddEnergyNatural(int n) {
  const int64_t e =
      std::min<int64_t>(static_cast<int64_t>(Player().energy) + n, SaveManager::PLAYER_MAXENERGY);
  Player().energy = ClampedSum(e, 0, "AddEnergyNatural", GetWorld().GetLog());
  Player().lastRevertEnergyDate = GetWorld().Clock().Now();
  return Player().energy;
}

int32_t GameManager::GetOfflineEnergyAndNextRevertTime(int& seconds) {
  const engine::DateTime now = GetWorld().Clock().Now();
  const int64_t s =
      (now.Micros() - Player().lastRevertEnergyDate.Micros()) / engine::DateTime::kMicrosPerSecond;
  if (s < -899) {
    seconds = SaveManager::PLAYER_SECOND;
    return Player().energy;
  }
  const int64_t earned = s / SaveManager::PLAYER_SECOND;
  const int64_t r = s % SaveManager::PLAYER_SECOND;
  if (s >= SaveManager::PLAYER_SECOND) {
    Player().lastRevertEnergyDate = now.AddSeconds(-static_cast<double>(r));
  }
  const int64_t e = std::min<int64_t>(Player().energy + earned, SaveManager::PLAYER_MAXENERGY);
  Player().energy = static_cast<int32_t>(e);
  seconds = static_cast<int>(SaveManager::PLAYER_SECOND - r);
  return Player().energy;
}

void GameManager::CheckShowForceKSGuid() {
  if (Player().totalWasteEnergy > 4 && KS_Manager::Instance) KS_Manager::Instance->ShowForceGuid();
}

Panel_Game* GameManager::GetGamePanel() {
  if (gamePanel) return gamePanel.get();
  if (!panelManager) return nullptr;
  engine::Object* panel = panelManager->GetPanel(PanelType::Game);
  if (!panel) return nullptr;
  gamePanel = panel->GetComponentInChildren<Panel_Game>(true);
  return gamePanel.get();
}

void GameManager::RefreshGold() {
  if (Panel_Game* p = GetGamePanel()) p->RefreshGold();
}
void GameManager::RefreshCash() {
  if (Panel_Game* p = GetGamePanel()) p->RefreshCash();
}
void GameManager::RefreshEnergy() {
  if (Panel_Game* p = GetGamePanel()) p->RefreshEnergy();
}

// ---------------------------------------------------------------- record facade

int GameManager::GetNextSigninDay() const {
  return Player().nextsigninDay;
}
int GameManager::GetTimeToBonus() const {
  return Player().stepToGetExtraBonus;
}

void GameManager::Signin(engine::DateTime date) {
  Player().lastSigninDate = date;
  Player().nextsigninDay += 1;
}

bool GameManager::CheckCanSignin() const {
  if (Player().nextsigninDay > 7) return false;
  const engine::DateTime l = Player().lastSigninDate;
  const engine::DateTime n = GetWorld().Clock().Now();
  if (l.Year() < n.Year()) return true;
  if (l.Year() != n.Year()) return false;
  if (l.Month() < n.Month()) return true;
  if (l.Month() != n.Month()) return false;
  return l.Day() < n.Day();
}

bool GameManager::CheckFirstSignin(bool keep) {
  if (!Player().firstLogin) return false;
  Player().firstLogin = keep;
  return true;
}

bool GameManager::GetShowExchange() const {
  return Player().showExchange;
}
void GameManager::SetShowExchange(bool on) {
  if (!Player().showExchange) Player().showExchange = on;
}
bool GameManager::GetSoundOn() const {
  return Player().soundOn;
}
bool GameManager::GetMusicOn() const {
  return Player().musicOn;
}
void GameManager::SetSoundOn(bool on) {
  Player().soundOn = on;
  if (audioManager) audioManager->SetSound(on);
}
void GameManager::SetMusicOn(bool on) {
  Player().musicOn = on;
  if (audioManager) audioManager->SetMusic(on);
}

bool GameManager::GetDialyTaskRP() const {
  const PlayerInfo& p = Player();
  return (p.firstLoginTime > 0 && !p.isLoginGetReward) ||
         (p.thowSieveTimes >= p.taskRollDiceTime && !p.isThowSieveReward) ||
         (p.watchVideoTimes >= p.taskVideoTime && !p.isWatchVideoReward) ||
         (p.getCoinsTimes >= p.taskCoinTime && !p.isGetCoinsReward) ||
         (p.playScratchTimes >= p.taskScratchTime && !p.isPlayScratchReward) ||
         (p.playWheelTimes >= p.taskWheelTime && !p.isPlayWheelReward) ||
         (p.watchFreeDrawTimes >= p.taskDrawTime && !p.isWatchFreeDraw);
}

#define RH_PAIR(Type, Get, Set, member) \
  Type GameManager::Get() const {       \
    return Player().member;             \
  }                                     \
  void GameManager::Set(Type v) {       \
    Player().member = v;                \
  }

RH_PAIR(int, GetOnLineIndex, SetOnLineIndex, onLineIndex)
RH_PAIR(int, GetOnLineIndexTime, SetOnLineIndexTime, onLineTime)
RH_PAIR(bool, GetOnLineGetReward, SetOnLineGetReward, isOnLineGet)
RH_PAIR(int, GetTaskFirstLogin, SetTaskFirstLogin, firstLoginTime)
RH_PAIR(int, GetTaskThrowSieve, SetTaskThrowSieve, thowSieveTimes)
RH_PAIR(int, GetTaskWatchVideo, SetTaskWatchVideo, watchVideoTimes)
RH_PAIR(int, GetTaskGetCoins, SetTaskGetCoins, getCoinsTimes)
RH_PAIR(int, GetTaskPlayScratch, SetTaskPlayScratch, playScratchTimes)
RH_PAIR(int, GetTaskPlayWheel, SetTaskPlayWheel, playWheelTimes)
RH_PAIR(int, GetTaskFreeDraw, SetTaskFreeDraw, watchFreeDrawTimes)
RH_PAIR(bool, GetTaskGetFirstLoginReward, SetTaskGetFirstLoginReward, isLoginGetReward)
RH_PAIR(bool, GetTaskGetThrowSieveReward, SetTaskGetThrowSieveReward, isThowSieveReward)
RH_PAIR(bool, GetTaskGetWatchVideoReward, SetTaskGetWatchVideoReward, isWatchVideoReward)
RH_PAIR(bool, GetIsTaskGetCoinsReward, SetIsTaskGetCoinsReward, isGetCoinsReward)
RH_PAIR(bool, GetTaskGetPlayScratchReward, SetTaskGetPlayScratchReward, isPlayScratchReward)
RH_PAIR(bool, GetTaskGetPlayWheelReward, SetTaskGetPlayWheelReward, isPlayWheelReward)
RH_PAIR(bool, GetTaskGetFreeDrawReward, SetTaskGetFreeDrawReward, isWatchFreeDraw)
RH_PAIR(int, GetTaskDiceMaxNum, SetTaskDiceMaxNum, taskRollDiceTime)
RH_PAIR(int, GetTaskVideoMaxNum, SetTaskVideoMaxNum, taskVideoTime)
RH_PAIR(int, GetTaskCoinMaxNum, SetTaskCoinMaxNum, taskCoinTime)
RH_PAIR(int, GetTaskScratchMaxNum, SetTaskScratchMaxNum, taskScratchTime)
RH_PAIR(int, GetTaskWheelMaxNum, SetTaskWheelMaxNum, taskWheelTime)
RH_PAIR(int, GetTaskDrawMaxNum, SetTaskDrawMaxNum, taskDrawTime)
RH_PAIR(int, GetFreeDrawWatchVideoNum, SetFreeDrawWatchVideoNum, freeDrawVideoNum)
RH_PAIR(int, GetFreeDrawDateTime, SetFreeDrawDateTime, freeDrawDateTime)
RH_PAIR(bool, GetFreeDrawTimeEnd, SetFreeDrawTimeEnd, isFreeDrawTimeEnd)
RH_PAIR(int, GetFreeDrawTime, SetFreeDrawTime, getFreeDrawTime)
RH_PAIR(int, GetDividendDiceNum, SetDividendDiceNum, dividendDiceNum)
RH_PAIR(int, GetDividendTotalDiceNum, SetDividendTotalDiceNum, dividendTotalDiceNum)
RH_PAIR(float, GetDividendEveryDayCash, SetDividendEveryDayCash, dividendEveryDayCash)
RH_PAIR(int, GetOnClickScratchButton, SetOnClickScratchButton, onClickScratchButton)
RH_PAIR(int, GetOnClickWheelButton, SetOnClickWheelButton, onClickWheelButton)
RH_PAIR(int, GetOnClickSignInButton, SetOnClickSignInButton, onClickSignButton)
RH_PAIR(int, GetOnClickDrawButton, SetOnClickDrawButton, onClickDrawButton)
RH_PAIR(int, GetOnClickTaskButton, SetOnClickTaskButton, onClickTaskButton)
RH_PAIR(int, GetOnClickOnlineButton, SetOnClickOnlineButton, onClickOnLineButton)
RH_PAIR(int, GetOnClickSlotsButton, SetOnClickSlotsButton, onClickSlotsButton)
RH_PAIR(int, GetOnClickDividendButton, SetOnClickDividendButton, onClickDividendButton)
RH_PAIR(int, GetUseScratchAnalysis, SetUseScratchAnalysis, useScratchAnalysis)
RH_PAIR(int, GetUseWheelAnalysis, SetUseWheelAnalysis, useWheelAnalysis)
RH_PAIR(int, GetUseSignInAnalysis, SetUseSignInAnalysis, useSignInAnalysis)
RH_PAIR(int, GetUseDrawAnalysis, SetUseDrawAnalysis, useDrawAnalysis)
RH_PAIR(int, GetUseTaskAnalysis, SetUseTaskAnalysis, useTaskAnalysis)
RH_PAIR(int, GetUseTaskRollAnalysis, SetUseTaskRollAnalysis, useTaskRollAnalysis)
RH_PAIR(int, GetUseTaskVideoAnalysis, SetUseTaskVideoAnalysis, useTaskVideoAnalysis)
RH_PAIR(int, GetUseTaskCoinAnalysis, SetUseTaskCoinAnalysis, useTaskCoinAnalysis)
RH_PAIR(int, GetUseTaskScratchAnalysis, SetUseTaskScratchAnalysis, useTaskScratchAnalysis)
RH_PAIR(int, GetUseTaskWheelAnalysis, SetUseTaskWheelAnalysis, useTaskWheelAnalysis)
RH_PAIR(int, GetGuideStepNum, SetGuideStepNum, guideStepNum)
RH_PAIR(int, GetOnClickRollTime, SetOnClickRollTime, clickRollTime)
#undef RH_PAIR

void GameManager::SetFreeDrawOverTime(int v) {
  Player().freeDrawOverTime = v;
}
void GameManager::SetUseTaskDrawAnalysis(int v) {
  Player().useTaskFreeAnalysis = v;
}

std::string GameManager::GetFreeDrawTitleNewLabel() const {
  GetWorld().GetLog().Info("======== freeDrawNewLabel " + Player().freeDrawNewLabel);
  return Player().freeDrawNewLabel;
}
void GameManager::SetFreeDrawTitleNewLabel(const std::string& v) {
  GetWorld().GetLog().Info("======== freeDrawNewLabel was " + Player().freeDrawNewLabel);
  Player().freeDrawNewLabel = v;
}
std::string GameManager::GetFreeDrawTitleOldLabel() const {
  GetWorld().GetLog().Info("======== freeDrawOldLabel " + Player().freeDrawOldLabel);
  return Player().freeDrawOldLabel;
}
void GameManager::SetFreeDrawTitleOldLabel(const std::string& v) {
  GetWorld().GetLog().Info("======== freeDrawOldLabel was " + Player().freeDrawOldLabel);
  Player().freeDrawOldLabel = v;
}
std::vector<int64_t>& GameManager::GetFreeDrawMyRaffleCode() {
  return Player().freeDrawRaffleCode;
}
void GameManager::SetFreeDrawMyRaffleCode(int64_t code) {
  Player().freeDrawRaffleCode.push_back(code);
}
std::vector<int64_t>& GameManager::GetFreeDrawOldMyRaffleCode() {
  if (Player().freeDrawOldRaffleCode.empty())
    GetWorld().GetLog().Info("-----------是空的-----------");
  return Player().freeDrawOldRaffleCode;
}
void GameManager::SetFreeDrawOldMyRaffleCode(int64_t code) {
  Player().freeDrawOldRaffleCode.push_back(code);
}

std::string GameManager::GetLoginTime() const {
  return GetWorld().Get<engine::KeyValueStore>().GetString("game_loginTime", "");
}
void GameManager::SetLoginTime(const std::string& v) {
  GetWorld().Get<engine::KeyValueStore>().SetString("game_loginTime", v);
}
std::string GameManager::GetRegisterTime() const {
  return GetWorld().Get<engine::KeyValueStore>().GetString("game_RegisterTime", "");
}
void GameManager::SetRegisterTime(const std::string& v) {
  GetWorld().Get<engine::KeyValueStore>().SetString("game_RegisterTime", v);
}
std::string GameManager::GetD1RR() const {
  return GetWorld().Get<engine::KeyValueStore>().GetString("game_D1RR", "");
}
void GameManager::SetD1RR(const std::string& v) {
  GetWorld().Get<engine::KeyValueStore>().SetString("game_D1RR", v);
}

// ---------------------------------------------------------------- analytics senders

namespace {
void Param(const char* event, const char* key, int value) {
  if (AnalysisManager::Instance)
    AnalysisManager::Instance->LogEventParam(event, key, std::to_string(value));
}
}  // namespace

void GameManager::SendClickDividendButtonEvent() {
  Param("user_weidu_fenhong", "onClickDividend", Player().onClickDividendButton);
}
void GameManager::SendClickWheelButtonEvent() {
  Param("user_weidu_zhuanpan", "onClickWheel", Player().onClickWheelButton);
}
void GameManager::SendClickOnlineButtonEvent() {
  Param("user_weidu_zaixian", "onClickOnline", Player().onClickOnLineButton);
}
void GameManager::SendClickScratchButtonEvent() {
  Param("user_weidu_guaguale", "onClickScratch", Player().onClickScratchButton);
}
void GameManager::SendClickSignButtonEvent() {
  Param("user_weidu_qiandao", "onClickSignIn", Player().onClickSignButton);
}
void GameManager::SendClickSlotsButtonEvent() {
  Param("user_weidu_laohuji", "onClickSlots", Player().onClickSlotsButton);
}
void GameManager::SendClickDrawButtonEvent() {
  Param("user_weidu_choujiang", "onClickDraw", Player().onClickDrawButton);
}
void GameManager::SendClickTaskButtonEvent() {
  Param("user_weidu_renwu", "onClickTask", Player().onClickTaskButton);
}

void GameManager::SendGuideStep(const char* prefix) {
  if (!isGuidePlayer || Player().guideStepNum > 10 || !AnalysisManager::Instance) return;
  AnalysisManager::Instance->LogEventOnce(prefix + std::to_string(Player().guideStepNum), "0");
}
void GameManager::SendGuideStepSign() {
  SendGuideStep("xinshou_qiandao_");
}
void GameManager::SendGuideStepWheel() {
  SendGuideStep("xinshou_zhuanpan_");
}
void GameManager::SendGuideStepOnLine() {
  SendGuideStep("xinshou_zaixian_");
}
void GameManager::SendGuideStepTask() {
  SendGuideStep("xinshou_renwu_");
}
void GameManager::SendGuideStepSlots() {
  SendGuideStep("xinshou_laohuji_");
}
void GameManager::SendGuideStepDraw() {
  SendGuideStep("xinshou_choujiang_");
}
void GameManager::SendGuideStepScratch() {
  SendGuideStep("xinshou_guaguale_");
}

void GameManager::SendInventory() {
  KS_Manager* ks = KS_Manager::Instance;
  Param("user_inventory_zuanshi", "diamondCount", ks ? ks->Get_Save_Diamond() : 0);
  Param("user_inventory_xianjin", "cashCount", GetCash());
  Param("user_inventory_yamaxun", "amazonCount", ks ? ks->Get_Save_Amazon() : 0);
  Param("user_inventory_sanqi", "777Count", ks ? ks->Get_Save_777() : 0);
  Param("user_inventory_shuiguo", "fruitsCount", ks ? ks->Get_Save_Fruits() : 0);
  Param("user_shendu_shaizi", "diceTotalCount", GetOnClickRollTime());
}

void GameManager::SendUseSignInAnalysisEvent() {
  LD_SaveStore::LoadData(GetWorld());
  Param("user_shendu_qiandao", "useSignIn", Player().useSignInAnalysis);
  SendInventory();
}
void GameManager::SendUseScratchAnalysisEvent() {
  LD_SaveStore::LoadData(GetWorld());
  Param("user_shendu_guaguale", "useScratch", Player().useScratchAnalysis);
  SendInventory();
}
void GameManager::SendUseDrawAnalysisEvent() {
  LD_SaveStore::LoadData(GetWorld());
  Param("user_shendu_choujiang", "useDraw", Player().useDrawAnalysis);
  SendInventory();
}
void GameManager::SendUseWheelAnalysisEvent() {
  LD_SaveStore::LoadData(GetWorld());
  Param("user_shendu_zhuanpan", "useWheel", Player().useWheelAnalysis);
  SendInventory();
}
void GameManager::SendUseTaskAnalysisEvent() {
  LD_SaveStore::LoadData(GetWorld());
  const PlayerInfo& p = Player();
  Param("user_shendu_renwu", "useTask_signIn", p.useTaskAnalysis);
  Param("user_shendu_renwu", "useTask_rollTime", p.useTaskRollAnalysis);
  Param("user_shendu_renwu", "useTask_watchVideo", p.useTaskVideoAnalysis);
  Param("user_shendu_renwu", "useTask_getCoin", p.useTaskCoinAnalysis);
  Param("user_shendu_renwu", "useTask_getScratch", p.useTaskScratchAnalysis);
  Param("user_shendu_renwu", "useTask_getWheel", p.useTaskWheelAnalysis);
  SendInventory();
}
void GameManager::SendAFDiceEvent() {
  if (AnalysisManager::Instance) AnalysisManager::Instance->LogEvent("RollDiceTime");
}
void GameManager::SendAFAdsEvent() {
  if (AnalysisManager::Instance) AnalysisManager::Instance->LogEvent("ShowAdsTime");
}
void GameManager::SendAdjustDiceEvent() {
  if (KS_Manager::Instance) KS_Manager::Instance->SendAdjustDiceEvent();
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

void GameManager::ShowDie() {
  if (!dice_Trans) return;
  dice_Trans->SetActive(true);
  dice_Trans->GetTransform().SetPosition(diceStartPos);
  dice_Trans->GetTransform().SetRotation(diceStartRotation);
}

void GameManager::ThrowDieBody(const DiceThrow& t) {
  if (!diceRigidbody) return;
  diceRigidbody->WakeUp();
  diceRigidbody->angularVelocity = t.angularVelocity;
  diceRigidbody->velocity = t.velocity;
}

bool GameManager::DieAtRest() const {
  // Without a die body there is nothing to wait for; the roll goes straight to the hops.
  if (!diceRigidbody) return true;
  auto still = [](Vec3 v) { return v.Length() < 1e-5f; };
  return still(diceRigidbody->velocity) && still(diceRigidbody->angularVelocity);
}

void GameManager::SetJump(bool on) {
  if (playerAnimator) playerAnimator->SetBool("Jump", on);
}

void GameManager::SetBrickMaterial(int brick) {
  if (brick <= 0 || static_cast<std::size_t>(brick) >= Go_bricks.size() || !Go_bricks[brick])
    return;
  int kind = Player().brickReward[static_cast<std::size_t>(brick)];
  // Fortune-card and all-money bricks wear the cash brick's material.
  if (kind == 9 || kind == 10) kind = 2;
  if (kind < 0 || static_cast<std::size_t>(kind) >= Mat_bricks.size()) return;
  if (auto* mesh = Go_bricks[brick]->GetComponentInChildren<engine::MeshRenderer>(true))
    mesh->SetSharedMaterial(Mat_bricks[static_cast<std::size_t>(kind)]);
}

void GameManager::SetBackground() {
  if (!img_Scene) return;
  img_Scene->sprite = GetWorld().Get<engine::Resources>().LoadSprite(
      "Scenes/Scene" + std::to_string(Player().sceneIndex));
}

void GameManager::SetCashBrickTex() {
  auto texture = GetWorld().Get<engine::Resources>().LoadTexture(
      GetShowExchange() ? "SpecialBrick/coinB" : "SpecialBrick/coinA");
  for (auto* pool : {&goldProps, &cashProps}) {
    for (auto& prop : *pool) {
      if (!prop) continue;
      if (auto* mesh = prop->GetComponentInChildren<engine::MeshRenderer>(true)) {
        if (auto material = mesh->GetMaterial())
          material->SetTexture(engine::Material::kMainTex, texture);
      }
    }
  }
}

void GameManager::PlayGainEffect() {
  if (KS_AudioManager::Instance) KS_AudioManager::Instance->PlayOneShot(KS_AudioType::Effect);
  if (ps_effect1) ps_effect1->Play(true);
  if (ps_effect2) ps_effect2->Play(true);
}
