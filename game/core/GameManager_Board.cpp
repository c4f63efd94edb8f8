// GameManager: the board's layout (the five prop kinds, their pools, a new board and a restored
// one, brick materials) and the rules for what its bricks pay.
#include "game/core/GameManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "game/core/PlayerInfo.h"
#include "game/panels/PanelManager.h"

namespace {

// The five prop kinds: template, pool and its count on the board, pool size, and the error line
// of a saved board that holds more of the kind than its pool.
struct PropKind {
  // Doubles as the saved form: its integer value is what brickReward holds for a brick of this
  // kind.
  RewardType kind;
  const char* path;
  // A pointer to member, so one constant table can serve any GameManager; it is resolved with
  // this->*k.pool.
  std::vector<engine::Ref<engine::Object>> GameManager::*pool;
  // Props handed out so far, which is also the index of the next unused pool slot.
  int GameManager::*count;
  std::size_t size;
  const char* full;
};

const PropKind kPropKinds[] = {
    {RewardType::Gold, GameManager::goldPropPrefab, &GameManager::goldProps,
     &GameManager::goldPropCount, 12, "golds is more than max"},
    {RewardType::Cash, GameManager::cashPropPrefab, &GameManager::cashProps,
     &GameManager::cashPropCount, 3, "cashs is more than max"},
    {RewardType::Jackpot, GameManager::jackpotPropPrefab, &GameManager::jackpotProps,
     &GameManager::jackpotPropCount, 4, "jackpots is more than max"},
    {RewardType::FortuneCard, GameManager::fortunePropPrefab, &GameManager::fortuneProps,
     &GameManager::fortunePropCount, 1, "fortune is more than max"},
    {RewardType::AllMoney, GameManager::allMoneyPropPrefab, &GameManager::allMoneyProps,
     &GameManager::allMoneyPropCount, 1, "allMoney is more than max"},
};

// Returns null for a reward without a prop, such as the bare brick's Null, and callers take that
// as nothing to place.
const PropKind* FindPropKind(RewardType kind) {
  for (const PropKind& k : kPropKinds) {
    if (k.kind == kind) return &k;
  }
  return nullptr;
}

// Integer from lo to hi, both included; the engine's integer range excludes its upper end.
int32_t Inclusive(engine::Random& rnd, int32_t lo, int32_t hi) {
  // Adding 1 to the largest int would overflow, so at that limit the plain range is used and hi
  // itself cannot come up.
  if (hi >= std::numeric_limits<int>::max()) return rnd.Range(lo, hi);
  return rnd.Range(lo, hi + 1);
}

}  // namespace

// ---------------------------------------------------------------- board layout

void GameManager::LoadPropPools() {
  engine::World& world = GetWorld();
  for (const PropKind& k : kPropKinds) {
    std::vector<engine::Ref<engine::Object>>& pool = this->*k.pool;
    // Slots start as null and the pool keeps its full size even when the template is missing. The
    // board then still works, with bricks that pay but show no prop.
    pool.assign(k.size, nullptr);
    if (!world.HasTemplate(k.path)) {
      world.GetLog().Error(std::string("GameManager LoadPropPools Error : no template ") + k.path +
                           ".");
      continue;
    }
    for (auto& slot : pool) {
      // Props hang under specialBrickParent, so hiding that one parent clears them from view
      // during the all-money lap.
      engine::Object* o = world.Instantiate(k.path, specialBrickParent.get());
      if (o) o->SetActive(false);
      slot = o;
    }
  }
}

// Takes the next unused object of the kind's pool: the first gold gets slot 0, the second slot 1.
// Once the pool runs out the brick is still recorded, with a null prop.
void GameManager::PlaceProp(RewardType kind, int brick) {
  const PropKind* k = FindPropKind(kind);
  if (!k) return;
  std::vector<engine::Ref<engine::Object>>& pool = this->*k->pool;
  int& count = this->*k->count;
  engine::Object* prop = static_cast<std::size_t>(count) < pool.size()
                             ? pool[static_cast<std::size_t>(count)].get()
                             : nullptr;
  if (prop) {
    if (brick >= 0 && static_cast<std::size_t>(brick) < Go_bricks.size() && Go_bricks[brick])
      prop->GetTransform().SetPosition(Go_bricks[brick]->GetTransform().Position());
    prop->SetActive(true);
  }
  // Recorded even without an object, because ResetBoardRewards looks in this map to tell whether a
  // brick is taken.
  propTypeByBrick[brick] = kind;
  propByBrick[brick] = prop;
  count += 1;
}

// Rebuilds props and materials from the saved rewards. It clears neither the maps nor the counts,
// so it expects a board on which nothing has been placed yet.
void GameManager::RestoreBoard() {
  engine::Log& log = GetWorld().GetLog();
  auto& rewards = Player().brickReward;
  auto& got = Player().brickRewardGet;
  for (int b = 1; b < kBrickCount; ++b) {
    SetBrickMaterial(b);
    // A saved number that matches no prop kind finds no table row, and the brick is left without a
    // prop.
    const auto kind = static_cast<RewardType>(rewards[b]);
    const PropKind* k = FindPropKind(kind);
    if (!k) continue;
    if (static_cast<std::size_t>(this->*k->count) >= k->size) {
      log.Error(k->full);
      continue;
    }
    // A collected brick keeps its material but gets no prop and uses no pool slot: of 10 saved
    // golds with 3 collected, 7 slots are taken.
    if (!got[b]) PlaceProp(kind, b);
  }
}

// Hop calls this when the piece completes the ring. The maps, pools and counts must be cleared
// before anything is placed, since placing reads the map for free bricks and the count for the
// next slot.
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
  // The objects were destroyed through the map above; emptying the slots makes OnShowAllMoney
  // create new ones.
  for (auto& slot : allMoneyCashObjects) slot.reset();
  auto& rewards = Player().brickReward;
  auto& got = Player().brickRewardGet;
  std::fill(got.begin(), got.end(), false);
  for (const PropKind& k : kPropKinds) {
    for (auto& p : this->*k.pool) {
      if (p) p->SetActive(false);
    }
    this->*k.count = 0;
  }
  engine::Random& rnd = world.Rand();
  // The upper ends are excluded, giving 8 to 11 golds, 1 or 2 cash and 1 to 3 jackpots. Raising a
  // range must keep it within the pool size in kPropKinds.
  const int golds = rnd.Range(8, 12);
  const int cashs = rnd.Range(1, 3);
  const int jackpots = rnd.Range(1, 4);
  std::fill(rewards.begin(), rewards.end(), 0);
  auto place = [&](RewardType kind, int count) {
    for (int i = 0; i < count; ++i) {
      // Drawing from 1 keeps the start brick bare, which the lap's end relies on when
      // SettleLanding reads brick 0.
      int brick = rnd.Range(1, kBrickCount);
      // The board has 27 free bricks and at most 17 props, so a free brick is always found.
      while (propTypeByBrick.count(brick)) brick = rnd.Range(1, kBrickCount);
      PlaceProp(kind, brick);
      // PlaceProp fills the runtime maps only; this entry in the player record is what
      // RestoreBoard and the dice draw read.
      rewards[brick] = static_cast<int32_t>(kind);
    }
  };
  place(RewardType::Gold, golds);
  place(RewardType::Cash, cashs);
  place(RewardType::Jackpot, jackpots);
  place(RewardType::FortuneCard, 1);
  place(RewardType::AllMoney, 1);
  // Runs over bare bricks too, so those that held a prop on the last board lose its material.
  for (int b = 1; b < kBrickCount; ++b) SetBrickMaterial(b);
}

void GameManager::SetBrickMaterial(int brick) {
  if (brick <= 0 || static_cast<std::size_t>(brick) >= Go_bricks.size() || !Go_bricks[brick])
    return;
  int kind = Player().brickReward[static_cast<std::size_t>(brick)];
  // Fortune-card and all-money bricks wear the cash brick's material.
  if (kind == 9 || kind == 10) kind = 2;
  // The reward number is the index into Mat_bricks; one outside the list leaves the brick as it
  // looks now.
  if (kind < 0 || static_cast<std::size_t>(kind) >= Mat_bricks.size()) return;
  if (auto* mesh = Go_bricks[brick]->GetComponentInChildren<engine::MeshRenderer>(true))
    mesh->SetSharedMaterial(Mat_bricks[static_cast<std::size_t>(kind)]);
}

void GameManager::SetCashBrickTex() {
  auto texture = GetWorld().Get<engine::Resources>().LoadTexture(
      GetShowExchange() ? "SpecialBrick/coinB" : "SpecialBrick/coinA");
  // Goes through the whole pools, hidden props included, so a prop shown later already has the
  // right texture.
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

// ---------------------------------------------------------------- reward rules

int GameManager::GetCashRangeIndex() const {
  return config.GetCashRangeIndex(Player().cash);
}

// The cash range picks the row here and in the other reward tables, so each table needs a row for
// every index that GetCashRangeIndex can return.
int GameManager::GetExtraBonusNeedStep() const {
  return config.ExtraBonusConfigs[static_cast<std::size_t>(GetCashRangeIndex())].needTargetStep;
}

// Counts down to the extra bonus. With 2 steps left and n = 5 the counter drops to zero or below,
// restarts at the full target for the current cash, and the surplus is not carried over.
// SettleLanding pays the bonus on a later bare brick.
void GameManager::ReduceTimeToBonus(int n) {
  Player().stepToGetExtraBonus = ClampedSum(Player().stepToGetExtraBonus, -static_cast<int64_t>(n),
                                            "stepToGetExtraBonus", GetWorld().GetLog());
  if (Player().stepToGetExtraBonus <= 0) {
    Player().stepToGetExtraBonus = GetExtraBonusNeedStep();
    canGetExtraBonus = true;
  }
}

int32_t GameManager::GetExtraBonusRandom(RewardType& kind) {
  const ExtraBonusConfig& row =
      config.ExtraBonusConfigs[static_cast<std::size_t>(GetCashRangeIndex())];
  engine::Random& rnd = GetWorld().Rand();
  // The rates are weights and need not add up to 1. With cash 1 and gold 3, a draw below 1 gives
  // cash and the rest gives gold.
  const float r = rnd.Range(0.0f, row.cashBonusRate + row.goldBonusRate);
  if (r >= row.cashBonusRate) {
    kind = RewardType::ExtraBonusGold;
    // Integer division rounds gold down to a multiple of ten, so 137 becomes 130 and the result
    // can fall below minGoldBonus.
    return Inclusive(rnd, row.minGoldBonus, row.maxGoldBonus) / 10 * 10;
  }
  kind = RewardType::ExtraBonusCash;
  return Inclusive(rnd, row.minCashBonus, row.maxCashBonus);
}

// Leaves the bonus in the nextReward fields for the reward panel and adds nothing to the balance
// here. canGetExtraBonus is left to the caller, since the end of a lap also pays through this
// method.
void GameManager::GetExtraBonus() {
  RewardType kind = RewardType::Null;
  const int32_t amount = GetExtraBonusRandom(kind);
  nextRewardNum = amount;
  nextRewardMutiple = 1;
  nextRewardType = kind;
  if (panelManager) panelManager->ShowPanel(PanelType::Reward);
}

// Stores amount and multiple separately, without multiplying them. Callers must run it before they
// show the reward panel.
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
  // Each entry is equally likely, so listing a multiple twice doubles its chance. The list must
  // not be empty.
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
  // One draw over three bands laid end to end: with weights 5, 3 and 2, below 5 wins nothing, 5 up
  // to 8 wins gold, and 8 up to 10 wins cash.
  const float r = rnd.Range(0.0f, row.noRewardRate + row.goldRewardRate + row.cashRewardRate);
  if (r < row.noRewardRate) {
    // A loss returns before the nextReward fields are written, so they keep their earlier values
    // and callers must go by kind.
    kind = RewardType::Null;
    return 0;
  }
  const bool gold = r < row.noRewardRate + row.goldRewardRate;
  const auto& pool = gold ? row.goldPool : row.cashPool;
  // Amounts come from the jackpot row but multiples from the special-props row, so changing those
  // multiples also changes jackpot wins.
  const auto& multiples = gold ? props.goldMutiple : props.cashMutiple;
  kind = gold ? RewardType::Gold : RewardType::Cash;
  const int32_t amount =
      pool[static_cast<std::size_t>(rnd.Range(0, static_cast<int>(pool.size())))];
  const float multiple =
      multiples[static_cast<std::size_t>(rnd.Range(0, static_cast<int>(multiples.size())))];
  nextRewardType = kind;
  nextRewardMutiple = multiple;
  nextRewardNum = amount;
  // This is the amount before the multiple, which is left in nextRewardMutiple.
  return amount;
}
