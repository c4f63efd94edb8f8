// GameManager: the ring's geometry, the dice draw and the die throw, the piece's hops and
// laps, and what a landing sets off.
#include "game/core/GameManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/ParseNumber.h"
#include "engine/core/Random.h"
#include "engine/io/KeyValueStore.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/scene/World.h"
#include "game/core/AudioManager.h"
#include "game/core/BoardDrawers.h"
#include "game/core/DieFaces.h"
#include "game/core/PlayerInfo.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/panels/PanelManager.h"

namespace {

using engine::Quat;
using engine::Vec3;

// Serves both the log lines and the stored piece entries, so a position read back can be off by up
// to 0.005 on each axis.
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

// With corners 6, 13, 20 and 27, bricks 0 to 5 lead along +z, 6 to 12 along -x, 13 to 19 along -z
// and 20 to 26 along +x. Brick 27 leads along +z again, which makes seven hops each way and closes
// the ring.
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
  // The turn belongs to leaving a corner, not to reaching it, so the piece arrives on brick 6
  // still facing its old way.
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
  // Any size other than four falls back to the default. A list of four is used as given, and
  // LegFrom needs it in rising order.
  return given.size() == 4 ? given : kDefault;
}

}  // namespace

// The outer index is the drawn number minus one, and ThrowDice picks one entry of that row at
// random, so no row may be empty. The entries shape how the throw looks; the number shown is set
// afterwards.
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

// ---------------------------------------------------------------- the ring and the piece's entries

void GameManager::PoseForStep(int n, const std::vector<int>& corners, Vec3& pos, Quat& rot) {
  // Adds up the legs from the start brick, so the pose depends on n alone. With the default
  // corners, n = 8 is six hops along +z and two along -x, facing corner1Rotation; n = 0 is the
  // start pose.
  const std::vector<int>& k = Corners(corners);
  pos = startPos;
  rot = startRotation;
  for (int i = 1; i <= n; ++i) {
    Leg leg = LegFrom(i - 1, k);
    pos += leg.offset;
    // A corner brick counts with the side that leads to it, matching Hop, which turns the piece as
    // it leaves.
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

// Called after each normal hop but not during quick ones. While the all-money lap runs, the
// entries therefore still describe the all-money brick to which the piece returns.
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

// ---------------------------------------------------------------- dice

void GameManager::RollDice() {
  // The all-money lap owns the piece until its landing; a roll now would race it.
  if (!canRollDice || isAllMoney) return;
  SendAdjustDiceEvent();
  // Closed before the routine starts, so a second tap cannot begin another throw. SettleLanding
  // reopens it on landings that need no reward panel.
  canRollDice = false;
  ShowDie();
  // The number is settled before the die moves; the physics throw has no say in it.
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

// Groups the bricks within reach by reward, picks a group by weight, then a brick inside it, and
// returns the distance to that brick. The weight belongs to the group, so four golds in reach are
// together no likelier than one.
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
  // From brick 10 the reach is 11 to 16. From brick 22 on it stops at 27 and the start brick is
  // added, so a drawn brick never carries the piece past the start.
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
    // A reward number without a list makes the brick no candidate at all.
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
  // Above 96 the cash group drops out of the draw; at exactly 96 it still takes part. The list
  // stays filled, and the log line above shows the state before this rule.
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
  // Absent groups take up no width. With empty, jackpot and gold present the total is 580: 0 to 79
  // is empty, 80 to 379 jackpot, 380 to 579 gold.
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
      // Within the group each brick is equally likely: golds at 12 and 14 seen from brick 10 give
      // a 2 or a 4, evenly.
      const int pick =
          (*s.list)[static_cast<std::size_t>(rnd.Range(0, static_cast<int>(s.list->size())))];
      // Zero can only be the start brick, as other candidates lie beyond the current one. From
      // brick 24 it means 28 - 24 = 4 hops.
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
  // The clamp keeps the row lookup inside the six rows; the hops below still use n as it came.
  const auto& rows = diceThrowTable[static_cast<std::size_t>(std::clamp(n, 1, 6) - 1)];
  const auto& row =
      rows[static_cast<std::size_t>(GetWorld().Rand().Range(0, static_cast<int>(rows.size())))];
  ThrowDieBody(row);
  co_await engine::NextFrame();
  while (!DieAtRest()) co_await engine::NextFrame();
  // The throw only has to look like one: once the die rests it shows the number drawn.
  if (dice_Trans) {
    engine::Transform& t = dice_Trans->GetTransform();
    t.SetRotation(TurnDieFaceUp(t.Rotation(), n));
    // Runs as a routine of its own, so the die slides aside while the piece is already hopping.
    // ShowDie stops it if the next roll comes first.
    StartRoutine(kDieToRest, DieToRest());
  }
  co_await JumpForStep(n);
}

// ---------------------------------------------------------------- hops

engine::Routine GameManager::MoveTowards(Vec3 target, float factor) {
  // Speed depends on frames, not on time. With a factor of 0.5 a gap of 1 halves to 0.5, 0.25 and
  // so on, and falls below 0.02 after six frames. The caller must have checked that the piece
  // exists.
  engine::Transform& t = player_Trans->GetTransform();
  // Each frame covers `factor` of the gap (a factor of 1 or more jumps there in one frame).
  // The last step puts the piece exactly on the target, so error never adds up over laps.
  while (Vec3::Distance(t.Position(), target) >= 0.02f) {
    t.SetPosition(Vec3::Lerp(t.Position(), target, factor));
    co_await engine::NextFrame();
  }
  t.SetPosition(target);
}

// Moves the piece one brick: turn if on a corner, rise to the apex, collect on the last hop, land,
// then advance the step. i is the hop's index within the n hops of this move, and quick marks the
// all-money pace.
engine::Routine GameManager::Hop(int i, int n, bool quick) {
  engine::World& world = GetWorld();
  const std::vector<int>& k = Corners(cornor_index);
  // currentStep changes only after the landing, so until then c is the brick being left and c + 1
  // the one ahead.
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
  // From brick 27 this asks for step 28, which after the full ring is the start position again.
  PoseForStep(c + 1, k, target, rot);
  (void)unusedRot;
  // The apex lies halfway across, but its height is measured from the board, so an odd height of
  // the piece does not add up from hop to hop.
  Vec3 apex = (oldPos + target) * 0.5f;
  apex.y = startPos.y + HOP_HEIGHT;
  const float factor = quick ? 10.0f : 0.5f;
  co_await MoveTowards(apex, factor);
  // On the all-money lap the bricks carry borrowed cash, not their own props: brick 27's prop
  // must survive the lap.
  if (i == n - 1 && !isAllMoney) {
    auto it = propByBrick.find(c + 1);
    // Bricks passed on the way keep their props. brickReward is left alone because SettleLanding
    // still has to read it; the brickRewardGet mark stops RestoreBoard from showing the prop
    // again.
    if (it != propByBrick.end() && it->second && it->second->ActiveSelf()) {
      it->second->SetActive(false);
      Player().brickRewardGet[static_cast<std::size_t>(c + 1)] = true;
    }
  }
  target.y = startPos.y;
  co_await MoveTowards(target, factor);
  currentStep += 1;
  if (quick && isAllMoney) {
    // Each borrowed cash prop goes as the piece lands on it. This is for show: the money is added
    // in one sum when the lap settles.
    auto it = allMoneyCashByBrick.find(currentStep);
    if (it != allMoneyCashByBrick.end()) {
      world.Destroy(it->second.get());
      allMoneyCashByBrick.erase(it);
    }
  }
  if (!quick) WritePieceEntries();
  // Step 28 means the ring is complete. The bonus is drawn and a new board laid before the step
  // returns to 0, so the landing that follows reads the new board's bare start brick.
  if (currentStep > kBrickCount - 1) {
    t.SetPosition(startPos);
    t.SetRotation(startRotation);
    GetExtraBonus();
    ResetBoardRewards();
    currentStep = 0;
    NextScene();
    // hasRateUs is set together with the request, so the request is raised once per player record.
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
    // The wait also follows the last hop, so the landing settles after a pause. With n at 0 or
    // below there is no hop and nothing settles.
    co_await engine::WaitGame(1.0);
    if (i == n - 1) SettleLanding();
  }
  SetJump(false);
}

// Same walk as JumpForStep, but without the pause between hops and with quick movement. The flag
// is read at the last hop to choose between the lap payout and a normal landing.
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

// Pays by the reward of the brick under the piece, so it must run after Hop has updated
// currentStep.
void GameManager::SettleLanding() {
  const int b = currentStep;
  GetWorld().GetLog().Error("======== landing on " + std::to_string(b));
  switch (static_cast<RewardType>(Player().brickReward[static_cast<std::size_t>(b)])) {
    case RewardType::Null:
      // The start brick is left out because Hop has just paid the lap's own bonus there; a waiting
      // extra bonus stays for the next bare brick. This branch leaves the roll blocked while the
      // reward panel is due.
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
      // The draw fills the nextReward fields and so has to come before the panel is requested.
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
      // RollDice still refuses while isAllMoney is set, so this takes effect once the lap is over.
      canRollDice = true;
      break;
    default:
      break;
  }
}

void GameManager::OnShowAllMoney() {
  engine::World& world = GetWorld();
  world.GetLog().Info("======== all-money mode begins");
  // Must be saved before currentStep is set to 0 below, as it is the only live record of where to
  // put the piece back.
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
  // The start brick carries no cash, and the loop below begins at brick 1.
  if (allMoneyCashObjects[0]) world.Destroy(allMoneyCashObjects[0].get());
  for (int b = 1; b < kBrickCount; ++b) {
    engine::Object* o = allMoneyCashObjects[static_cast<std::size_t>(b)].get();
    if (!o) continue;
    if (static_cast<std::size_t>(b) < Go_bricks.size() && Go_bricks[b])
      o->GetTransform().SetPosition(Go_bricks[b]->GetTransform().Position());
    // Hop looks up its landing brick here to remove the cash, and the settling step clears what is
    // left.
    allMoneyCashByBrick[b] = o;
  }
}

bool GameManager::IsAllMoneyLapRunning() const {
  return allMoneyLapRunning_;
}

void GameManager::OnDiceJumpAllMoneyBtn() {
  // The lap waits for this button after the mode has begun; further taps are ignored until the
  // running lap ends.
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
  // From brick 0 this makes 27 hops and ends on brick 27, one short of the start, so the lap
  // neither lays a new board nor pays the lap bonus.
  co_await QuickJumpForStep(kBrickCount - 1);
}

void GameManager::SettleAllMoneyLanding(int n) {
  engine::World& world = GetWorld();
  canRollDice = true;
  isAllMoney = false;
  for (auto& [brick, object] : allMoneyCashByBrick) world.Destroy(object.get());
  allMoneyCashByBrick.clear();
  // Pays 2 for each hop, so the full lap of 27 brings 54.
  AddCash(2LL * n);
  world.GetLog().Error("======== all-money lap pays " + std::to_string(2 * n));
  if (allMoneyBrickParent) allMoneyBrickParent->SetActive(false);
  if (specialBrickParent) specialBrickParent->SetActive(true);
  // Back onto the all-money brick. The entries written by the hop onto it say the same; the
  // pose is rebuilt from the ring itself because the entries keep only two decimals.
  auto& kv = world.Get<engine::KeyValueStore>();
  const std::string stored = kv.GetString("game_player_step", "");
  int step = 0;
  // A mismatch is only logged; the piece goes back to allMoneyStep_ whatever the entry holds.
  if (!engine::ParseNumber(stored, step) || step != allMoneyStep_) {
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

// ---------------------------------------------------------------- engine parts

void GameManager::ShowDie() {
  // A slide left over from the last roll would go on moving the die away from its start position,
  // so it is stopped first.
  StopRoutine(kDieToRest);
  if (!dice_Trans) return;
  dice_Trans->SetActive(true);
  dice_Trans->GetTransform().SetPosition(diceStartPos);
  dice_Trans->GetTransform().SetRotation(diceStartRotation);
}

engine::Vec3 GameManager::DieRestSpot(float height) const {
  // The ring's middle and scale as the board is framed (BoardDrawers): x runs across the
  // canvas, z up it, with the height lifting a thing by 0.6 of a unit.
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  // Measures the ring by posing all its bricks, so the spot follows the scene's corners and step
  // sizes.
  for (int b = 0; b < kBrickCount; ++b) {
    Vec3 pos;
    Quat rot;
    PoseForStep(b, cornor_index, pos, rot);
    minX = std::min(minX, pos.x);
    maxX = std::max(maxX, pos.x);
    minZ = std::min(minZ, pos.z);
    maxZ = std::max(maxZ, pos.z);
  }
  if (minX > maxX) return diceStartPos;
  const float span = BoardDrawers::kBoardSpan;
  // Canvas units per world unit, taking the tighter of the two fits. If x and z both span 7, the
  // widths are 8 and 8 * 0.8 = 6.4, so x decides.
  const float unit = std::min(span / (maxX - minX + 1.0f), span / ((maxZ - minZ + 1.0f) * 0.8f));
  const float x = (minX + maxX) * 0.5f + (kDieRestSpot.x - 540.0f) / unit;
  // Turns the canvas height back into z. A raised thing appears higher up, so its lift is taken
  // off first: a height of 2 moves z down by 2 * 0.6 / 0.8 = 1.5.
  const float z = (minZ + maxZ) * 0.5f +
                  ((kDieRestSpot.y - BoardDrawers::kBoardCentreY) / unit - height * 0.6f) / 0.8f;
  return {x, height, z};
}

engine::Routine GameManager::DieToRest() {
  if (!dice_Trans) co_return;
  engine::Ref<engine::Object> die = dice_Trans;
  const Vec3 from = die->GetTransform().Position();
  // The die keeps the height at which it came to rest and slides level.
  const Vec3 to = DieRestSpot(from.y);
  for (int f = 1; f <= kDieRestFrames; ++f) {
    co_await engine::NextFrame();
    // The die may be destroyed while the routine waits for a frame, so the reference is tested
    // again each time.
    if (!die) co_return;
    const float t = static_cast<float>(f) / kDieRestFrames;
    // Eases in and out: a quarter of the way through the frames the die has covered about 0.16 of
    // the path, halfway 0.5, and at the end exactly all of it.
    die->GetTransform().SetPosition(Vec3::Lerp(from, to, t * t * (3 - 2 * t)));
  }
}

// Without a body nothing is thrown, and DieAtRest then reports true, so the roll still reaches its
// hops.
void GameManager::ThrowDieBody(const DiceThrow& t) {
  if (!diceRigidbody) return;
  diceRigidbody->WakeUp();
  diceRigidbody->angularVelocity = t.angularVelocity;
  diceRigidbody->velocity = t.velocity;
}

bool GameManager::DieAtRest() const {
  // Without a die body there is nothing to wait for; the roll goes straight to the hops.
  if (!diceRigidbody) return true;
  // Both speeds must have died down: a die that spins on the spot, or slides without turning,
  // still counts as moving.
  auto still = [](Vec3 v) { return v.Length() < 1e-5f; };
  return still(diceRigidbody->velocity) && still(diceRigidbody->angularVelocity);
}

void GameManager::SetJump(bool on) {
  if (playerAnimator) playerAnimator->SetBool("Jump", on);
}
