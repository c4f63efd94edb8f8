/*
 * Runs a dice board: a tap on the roll button spends one energy and settles both the step count
 * and the landing kind up front, the die animation plays, and the piece hops brick by brick until
 * the landing pays out. Control goes from OnRollClick through the animator's end event to the
 * relay component on the die, then RollEnd, DiceMoveRoutine and Land. rollSteps and landingKind
 * carry the pick across those stages, while the manager's canChangeGame stays false so that no
 * second roll starts. Position, layout and gift countdown are kept in the save store. Separately,
 * a one-second routine credits energy over time.
 */
#include "game/kestrel/games/KS_GamePanel_Dice.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Animator.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_MenuPanel.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_UIManager.h"

namespace {

using Store = KS_SaveStore;
using Brick = KS_DiceBrickType;

constexpr int kDiceKind = static_cast<int>(KS_GamePanelType::DicePanel);

// A kind's row; null, with an error line for `op`, when the configuration has none.
const KS_Dice_BrickConfig* RowOf(const KS_GamePanel_Dice::BrickConfigs& configs, Brick kind,
                                 const char* op, engine::Log& log) {
  // The pointer returned points into `configs`, so it is good only while that map is left alone.
  auto it = configs.find(kind);
  if (it != configs.end()) return &it->second;
  log.Error(std::string(op) + " Error : config has no row for brick " + KS_Name(kind) + ".");
  return nullptr;
}

}  // namespace

// ------------------------------------------------------------------------------ the rules

KS_GamePanel_Dice::Pick KS_GamePanel_Dice::PickSteps(const std::vector<int>& layout, int current,
                                                     const BrickConfigs& configs, int64_t cash,
                                                     int amazon, engine::Random& rand,
                                                     engine::Log& log) {
  // The draw has two stages: a brick kind by weight, then one of that kind's bricks with equal
  // chance. Nothing is stored here; the caller keeps the result.
  constexpr const char* kOp = "Random KS_DiceStep";
  struct Stop {
    int steps;
    Brick kind;
  };
  // The window, nearest first: past brick 19 the start brick leads, counted as Empty.
  std::vector<Stop> window;
  if (current + kWindow <= kLastBrick) {
    for (int i = current + 1; i <= current + kWindow; ++i)
      window.push_back({i - current, static_cast<Brick>(layout[static_cast<std::size_t>(i)])});
  } else {
    // The start brick is the furthest stop a roll can reach, so a roll never runs past it. From
    // brick 22 it is 4 steps away, and bricks 23 to 25 follow as 1 to 3 steps.
    window.push_back({kBricks - current, Brick::Empty});
    for (int i = current + 1; i <= kLastBrick; ++i)
      window.push_back({i - current, static_cast<Brick>(layout[static_cast<std::size_t>(i)])});
  }

  // A kind's share of the draw is the half-open span [lo, hi). With Gold weighing 30 and Empty 50,
  // Gold holds [0, 30) and Empty [30, 80), so a draw of 30 gives Empty. A kind without weight has
  // lo equal to hi and cannot be drawn.
  struct Range {
    Brick kind;
    int lo, hi;
    std::vector<int> steps;  // the candidate bricks, as steps from the piece
  };
  std::vector<Range> ranges;
  std::map<Brick, const KS_Dice_BrickConfig*> rows;
  int total = 0;
  for (const Stop& stop : window) {
    // A missing row is remembered as null too, so its error line is logged once per pick and not
    // for each brick of the kind.
    if (!rows.count(stop.kind)) rows[stop.kind] = RowOf(configs, stop.kind, kOp, log);
    const KS_Dice_BrickConfig* row = rows[stop.kind];
    // Once the player's total reaches the row's maximum, the kind gets no range at all, and its
    // bricks cannot be landed on while another kind ahead still carries weight.
    if (row && stop.kind == Brick::Cash && cash >= row->maxCanGetValue) continue;
    if (row && stop.kind == Brick::Amazon && amazon >= row->maxCanGetValue) continue;
    auto it = std::find_if(ranges.begin(), ranges.end(),
                           [&](const Range& r) { return r.kind == stop.kind; });
    if (it == ranges.end()) {
      // A kind weighs once however many of its bricks are ahead; a missing row weighs nothing.
      const int weight = row ? std::max(row->weight, 0) : 0;
      ranges.push_back({stop.kind, total, total + weight, {}});
      total += weight;
      it = std::prev(ranges.end());
    }
    it->steps.push_back(stop.steps);
  }
  if (total <= 0) {
    // Nothing ahead can pay (every brick is capped cash or gift cards, or weighs nothing): the
    // roll still moves the piece, or a capped player could never pass those bricks again. The
    // die lands on any of them alike, and the landing pays as an empty brick.
    const int pick = rand.Range(0, static_cast<int>(window.size()));
    log.Info("Random KS_DiceStep : no brick ahead pays; the die lands on any of them.");
    return {window[static_cast<std::size_t>(pick)].steps, Brick::Empty};
  }
  // Range leaves out its upper bound, as the index draws here also rely on, so r stays below total
  // and falls into exactly one span.
  const int r = rand.Range(0, total);
  for (const Range& range : ranges) {
    if (r < range.lo || r >= range.hi) continue;
    const int pick = rand.Range(0, static_cast<int>(range.steps.size()));
    return {range.steps[static_cast<std::size_t>(pick)], range.kind};
  }
  return {};  // not reached: the ranges cover [0, total)
}

// Deals the reward kinds onto distinct bricks chosen at random; whatever is not dealt stays Empty.
std::vector<int> KS_GamePanel_Dice::DrawLayout(const BrickConfigs& configs, bool cashOut,
                                               engine::Random& rand, engine::Log& log) {
  constexpr const char* kOp = "Build KS_DiceBrickLayout";
  static constexpr Brick kPlaced[] = {Brick::Gold, Brick::Cash, Brick::Slots, Brick::Scratch,
                                      Brick::Amazon};
  std::vector<int> layout(kBricks, static_cast<int>(Brick::Empty));
  std::vector<int> free;
  for (int i = 0; i < kBricks; ++i) free.push_back(i);

  // Each count is drawn from the minimum up to but not including the maximum: a row of 2 and 4
  // places 2 or 3 bricks. A kind without a row places none.
  int counts[std::size(kPlaced)] = {};
  for (std::size_t k = 0; k < std::size(kPlaced); ++k) {
    if (const KS_Dice_BrickConfig* row = RowOf(configs, kPlaced[k], kOp, log))
      counts[k] = rand.Range(row->minRandomNum, row->maxRandomNum);
  }
  // Index 4 is Amazon's place in kPlaced, so reordering that list means changing this index as
  // well.
  if (!cashOut) counts[4] = 0;  // gift-card bricks belong to the cash-out variant

  // Kinds are placed in list order, so when the bricks run out it is the later kinds that go
  // short, and the layout is returned as far as it was filled.
  for (std::size_t k = 0; k < std::size(kPlaced); ++k) {
    for (int n = 0; n < counts[k]; ++n) {
      // Position 0 of the free list is the start brick, which is never drawn.
      if (free.size() <= 1) {
        log.Error(std::string(kOp) + " Error : no brick left for " + KS_Name(kPlaced[k]) + ".");
        return layout;
      }
      // Drawing from position 1 upward and erasing the drawn entry keeps brick 0 at the head of
      // the list and stops a brick from being dealt twice.
      const int p = rand.Range(1, static_cast<int>(free.size()));
      layout[static_cast<std::size_t>(free[static_cast<std::size_t>(p)])] =
          static_cast<int>(kPlaced[k]);
      free.erase(free.begin() + p);
    }
  }
  return layout;
}

// Counts down to 23:59:59, which gives 0 seconds; 22:30:00 gives 86399 - 81000 = 5399.
std::string KS_GamePanel_Dice::TimeToMidnight(int hour, int minute, int second) {
  // The whole seconds left in the day, in the countdown form of every other screen.
  return engine::ClockText(86399 - (int64_t{hour} * 3600 + minute * 60 + second));
}

std::string KS_GamePanel_Dice::RollNumText(int energy) {
  return std::to_string(energy) + " / " + std::to_string(Store::kMaxDiceLife);
}

std::string KS_GamePanel_Dice::GiftStepText(int rolls) {
  return "Next in <color=#7CFFBB>" + std::to_string(rolls) + "</color> rolls";
}

// ------------------------------------------------------------------------------ the panel

void KS_GamePanel_Dice::OnInit() {
  // The order matters: sprites must be loaded before PaintBricks uses them, and the configuration
  // must be in place before BuildBrickLayout draws from it.
  KS_UIBase::OnInit();
  engine::World& w = GetWorld();
  if (btn_Roll) btn_Roll->AddListener(engine::WhileAlive(*this, [this] { OnRollClick(); }));
  if (img_Dice) diceAnimator = img_Dice->GetComponent<engine::Animator>();

  if (KS_UIManager::Instance) diceAtlas = KS_UIManager::Instance->GetSpriteAtlas(kDiceKind);
  if (diceAtlas) {
    for (int k = 0; k < 6; ++k)
      diceFaceSprites[static_cast<std::size_t>(k)] =
          diceAtlas->GetSprite(kFaceSpritePrefix + std::to_string(k));
    // Sprites are later looked up by the brick kind's number, so the name list has to follow the
    // order of KS_DiceBrickType.
    for (const char* name : kBrickSpriteNames) brickSprites.push_back(diceAtlas->GetSprite(name));
    oldBrickSprite = diceAtlas->GetSprite(kOldBrickSprite);
  }
  // Without an atlas this fills the list with null sprites, so that indexing by kind still stays
  // in bounds.
  brickSprites.resize(kBrickSpriteNames.size());

  if (KS_Manager::Instance) brickConfigs = KS_Manager::Instance->Get_Config_DiceBrick();
  // A saved board is taken up again as it was; a new one is drawn only when none is stored.
  if (auto saved = Store::GetDiceRewardEveryBrick(w))
    brickLayout = *saved;
  else
    BuildBrickLayout();
  PaintBricks();
  PlacePiece();
  ShowBackground();
  CreditEnergyAndRestartCountdown();
}

engine::Sequence KS_GamePanel_Dice::OnEnter() {
  return OneFrameSequence([this] {
    SetVisible(true);
    PlacePiece();
    ShowBackground();
    UpdateDiceLifeAndGiftStepText();
  });
}

engine::Sequence KS_GamePanel_Dice::OnExit() {
  return OneFrameSequence([this] { SetVisible(false); });
}

void KS_GamePanel_Dice::OnApplicationPause(bool paused) {
  // Nothing ran while the game was away: credit those minutes as a fresh start would.
  if (!paused) CreditEnergyAndRestartCountdown();
}

void KS_GamePanel_Dice::ShowBackground() {
  // With no picture to show, the backdrop keeps the flat card colour its template gave it.
  if (!img_Bg || !KS_Manager::Instance) return;
  engine::SpritePtr bg = KS_Manager::Instance->Get_GamePanelBg();
  if (!bg) return;
  img_Bg->sprite = std::move(bg);
  img_Bg->color = engine::Color::White();  // the backdrop shows in its own colours
}

// Credits the energy earned while nothing ran, then counts on from `seconds` as that call leaves
// it. Used both on first build and on return from a pause.
void KS_GamePanel_Dice::CreditEnergyAndRestartCountdown() {
  KS_Manager* ks = KS_Manager::Instance;
  if (!ks) return;
  int seconds = Store::kDiceLifeSeconds;
  const int energy = ks->Get_OfflineDiceLifeAndNextRevertTime(seconds);
  if (text_RollNum) text_RollNum->text = RollNumText(energy);
  // The old countdown must stop first: two running side by side would credit energy twice.
  StopRoutine("DiceEnergyRoutine");
  StartRoutine("DiceEnergyRoutine", RunEnergyCountdown(seconds));
}

// Ticks once per real second, whatever the game's time scale. Starting from 3, it waits three
// times (3 to 2, 2 to 1, then the credit) before a full interval begins again.
engine::Routine KS_GamePanel_Dice::RunEnergyCountdown(int nextEnergyTime) {
  for (;;) {
    co_await engine::WaitReal(1);
    if (nextEnergyTime <= 1) {
      if (KS_Manager* ks = KS_Manager::Instance) {
        const int energy = ks->AddEnergyNatural(1);
        if (text_RollNum) text_RollNum->text = RollNumText(energy);
      }
      nextEnergyTime = Store::kDiceLifeSeconds;
    } else {
      --nextEnergyTime;
    }
    // The same tick drives the midnight countdown, but only while the gift label is in its time
    // form; otherwise it would overwrite the roll count.
    if (giftTextShowsTime && text_GiftNum) text_GiftNum->text = "After " + FormatTimeToMidnight();
  }
}

std::string KS_GamePanel_Dice::FormatTimeToMidnight() const {
  const engine::DateTime now = GetWorld().Clock().Now();
  return TimeToMidnight(now.Hour(), now.Minute(), now.Second());
}

// Draws a fresh board and saves it at once, so the next OnInit finds the same bricks. Gift-card
// bricks are dealt only when the manager reports PackB.
void KS_GamePanel_Dice::BuildBrickLayout() {
  engine::World& w = GetWorld();
  const bool cashOut = KS_Manager::Instance && KS_Manager::Instance->Get_Save_PackB();
  brickLayout = DrawLayout(brickConfigs, cashOut, w.Rand(), w.GetLog());
  Store::SetDiceRewardEveryBrick(w, brickLayout);
}

// Bricks up to the saved step show the used picture and those ahead show their kind: at step 5,
// bricks 1 to 5 are used and 6 onward are live. Brick 0 is skipped to keep its start picture. A
// kind number outside the sprite list also falls back to the used picture.
void KS_GamePanel_Dice::PaintBricks() {
  const int s = Store::GetDiceStep(GetWorld());
  const std::size_t n = std::min(img_Bricks.size(), brickLayout.size());
  for (std::size_t i = 1; i < n; ++i) {
    engine::Image* img = img_Bricks[i].get();
    if (!img) continue;
    const auto kind = static_cast<std::size_t>(brickLayout[i]);
    img->sprite =
        static_cast<int>(i) > s && kind < brickSprites.size() ? brickSprites[kind] : oldBrickSprite;
  }
}

// The position is local to the bricks' parent. It suits the piece as well because the template
// puts both under the same object. An unknown brick gives the zero vector.
engine::Vec3 KS_GamePanel_Dice::StopOf(int brick) const {
  if (brick < 0 || brick >= static_cast<int>(img_Bricks.size()) || !img_Bricks[brick]) return {};
  return img_Bricks[static_cast<std::size_t>(brick)]->GetTransform().LocalPosition();
}

void KS_GamePanel_Dice::PlacePiece() {
  if (trans_CurrentStep)
    trans_CurrentStep->GetTransform().SetLocalPosition(StopOf(Store::GetDiceStep(GetWorld())));
}

int KS_GamePanel_Dice::PickRollSteps() {
  engine::World& w = GetWorld();
  KS_Manager* ks = KS_Manager::Instance;
  const Pick pick =
      PickSteps(brickLayout, Store::GetDiceStep(w), brickConfigs, ks ? ks->Get_Save_Cash() : 0,
                ks ? ks->Get_Save_Amazon() : 0, w.Rand(), w.GetLog());
  // The kind is kept from the pick and not read back from the layout at landing, because a capped
  // brick may be landed on yet must pay as Empty.
  landingKind = pick.kind;
  return pick.steps;
}

void KS_GamePanel_Dice::OnRollClick() {
  KS_Manager* ks = KS_Manager::Instance;
  if (!ks) return;
  ks->Play_SpinDice();
  // False from the start of a roll until Land, so taps during the animation or the hops start
  // nothing.
  if (!ks->canChangeGame) return;
  if (ks->Get_Save_DiceLife() <= 0) {
    if (KS_UIManager::Instance)
      KS_UIManager::Instance->ShowPopPanelAsync(KS_PopPanelType::BuyDiceEnergy);
    return;
  }
  // The pick comes first, before anything is spent; every window holds a brick to land on.
  rollSteps = PickRollSteps();
  if (rollSteps <= 0) return;
  // The animator rests disabled between rolls, and the relay's tumbling needs both the enabled
  // animator and the roll flag.
  if (diceAnimator) diceAnimator->SetEnabled(true);
  ks->Add_Save_DiceLife(-1);
  if (diceAnimator) diceAnimator->SetBool(kRollStart, true);
  engine::World& w = GetWorld();
  // The gift countdown moves only while extra rewards are left for today.
  if (Store::GetTodayExtraTimes(w) > 0) {
    // The label keeps the count the energy spend's refresh wrote; the next refresh shows
    // this one, and makes the gift due when it has reached 0.
    Store::SetDiceNextGiftTime(w, Store::GetDiceNextGiftTime(w) - 1);
  }
  ks->canChangeGame = false;
  ks->SendAdjustDiceEvent();
}

// Reached through the relay when the roll clip's end event fires. Switching the animator off also
// ends the tumbling, so the face set below stays on the die.
void KS_GamePanel_Dice::RollEnd() {
  if (diceAnimator) {
    diceAnimator->SetBool(kRollStart, false);
    diceAnimator->SetEnabled(false);
  }
  if (rollSteps <= 0) return;
  // Faces are stored from 0, so a roll of 4 shows sprite 3.
  if (img_Dice) img_Dice->sprite = diceFaceSprites[static_cast<std::size_t>(rollSteps - 1)];
  MovePiece();
}

void KS_GamePanel_Dice::MovePiece() {
  StartRoutine("DiceMoveRoutine", DiceMoveRoutine());
}

engine::Routine KS_GamePanel_Dice::DiceMoveRoutine() {
  // The saved step stays at c during the walk; Land is what writes the new one.
  const int c = Store::GetDiceStep(GetWorld());
  engine::Transform* piece = trans_CurrentStep ? &trans_CurrentStep->GetTransform() : nullptr;
  for (int i = 0; i < rollSteps; ++i) {
    // Passing the last brick leads to the start brick: from 23 with 3 steps the stops are 24, 25
    // and 0.
    const int to = c + i + 1 > kLastBrick ? 0 : c + i + 1;
    const engine::Vec3 start = StopOf(c + i), end = StopOf(to);
    float progress = 0;
    while (progress < 1) {
      co_await engine::NextFrame();
      // Unscaled time keeps the hops at the same pace whatever the game's time scale. A hop lasts
      // about 1 / kHopSpeed seconds, and the clamp below ends it exactly on the stop.
      progress += kHopSpeed * static_cast<float>(GetWorld().Time().UnscaledDeltaTime());
      const float t = std::min(progress, 1.0f);
      // The lift rises and falls in straight lines: 0 at both ends and half of kHopLift at the
      // middle.
      const float lift = kHopLift * (t <= 0.5f ? t : 1 - t);
      // The piece is a child of the bricks' parent, which outlives this routine.
      if (trans_CurrentStep && piece)
        piece->SetLocalPosition(engine::Vec3::Lerp(start, end, t) + engine::Vec3{0, lift, 0});
    }
    // Each brick turns to the used picture as the piece reaches it; the start brick lies past the
    // last index and keeps its own.
    if (c + i + 1 <= kLastBrick && c + i + 1 < static_cast<int>(img_Bricks.size()) &&
        img_Bricks[static_cast<std::size_t>(c + i + 1)])
      img_Bricks[static_cast<std::size_t>(c + i + 1)]->sprite = oldBrickSprite;
  }
  Land(c);
}

// Saves the new position, pays for the landing and opens the board for the next roll.
void KS_GamePanel_Dice::Land(int from) {
  engine::World& w = GetWorld();
  KS_Manager* ks = KS_Manager::Instance;
  KS_UIManager* ui = KS_UIManager::Instance;
  if (!ks) return;
  const bool rateusDue = !Store::GetRateus(w) && ks->Get_Save_PackB() && ks->NeedRateusGuid;
  // Equality is enough, since PickSteps offers the start brick as the furthest stop: 22 + 4 makes
  // a lap, and any shorter roll ends on brick 25 at the latest.
  if (from + rollSteps == kBricks) {
    // A lap: back on the start brick with a fresh board.
    Store::SetDiceStep(w, 0);
    Store::SetCurrentBgIndex(w, Store::GetCurrentBgIndex(w) + 1);
    ShowBackground();
    BuildBrickLayout();
    PaintBricks();
    // With an extra reward to show, the rating prompt is only flagged for later; without one it is
    // queued right away.
    if (Store::GetTodayExtraTimes(w) > 0) {
      ks->Random_DiceOrExtraReward(KS_DiceRewardType::Extra);
      if (rateusDue) ks->willRateus = true;
    } else if (rateusDue && ui) {
      ui->ShowPopPanelAsync(KS_PopPanelType::Rateus);
    }
  } else {
    Store::SetDiceStep(w, from + rollSteps);
    switch (landingKind) {
      case Brick::Cash:
        ks->Random_DiceOrExtraReward(KS_DiceRewardType::Cash);
        break;
      case Brick::Gold:
        ks->Random_DiceOrExtraReward(KS_DiceRewardType::Gold);
        break;
      case Brick::Slots:
        if (ui) ui->ShowPopPanelAsync(KS_PopPanelType::DiceSlotsPanel);
        break;
      case Brick::Scratch:
        ks->Show_MostRewardPanel(KS_RewardPanelType::AdDouble, KS_RewardType::ScratchTicket, 1, 1);
        break;
      case Brick::Amazon:
        ks->Show_MostRewardPanel(KS_RewardPanelType::AdClaim, KS_RewardType::Amazon, 1, 1);
        break;
      case Brick::Empty:
        // An earned gift waits for a landing that counts as Empty. The flag is cleared before the
        // reward is given, so one gift pays once.
        if (Store::GetTodayExtraTimes(w) > 0 && ks->hasGift) {
          ks->hasGift = false;
          ks->Random_DiceOrExtraReward(KS_DiceRewardType::Extra);
        } else if (ui && ui->MenuPanel) {
          ui->MenuPanel->CheckGuid();
        }
        break;
    }
  }
  ks->canChangeGame = true;
}

void KS_GamePanel_Dice::UpdateDiceLifeAndGiftStepText() {
  engine::World& w = GetWorld();
  KS_Manager* ks = KS_Manager::Instance;
  if (!ks) return;
  // A stored count of 0 means the gift is due: the count is reloaded and hasGift set. The flag
  // does not add up, so a second gift falling due before an empty landing is not paid separately.
  if (Store::GetDiceNextGiftTime(w) == 0) {
    Store::SetDiceNextGiftTime(w, ks->Get_Config_NextGiftStep());
    ks->hasGift = true;
  }
  if (text_RollNum) text_RollNum->text = RollNumText(ks->Get_Save_DiceLife());
  if (Store::GetTodayExtraTimes(w) <= 0) {
    // This flag hands the label to the energy countdown, which rewrites it each second; clearing
    // it in the other branch keeps the roll count in place.
    giftTextShowsTime = true;
    if (text_GiftNum) text_GiftNum->text = "After " + FormatTimeToMidnight();
  } else {
    giftTextShowsTime = false;
    if (text_GiftNum) text_GiftNum->text = GiftStepText(Store::GetDiceNextGiftTime(w));
  }
}

// ------------------------------------------------------------------------------ the relay

void KS_GamePanel_DiceAnimation::Awake() {
  // Needs the panel on this object or above it, and the animator on this object, as the animator
  // reports the roll's end to its own object.
  dicePanel = GetComponentInParent<KS_GamePanel_Dice>();
  if (auto* animator = GetComponent<engine::Animator>())
    animator->RegisterEvent(KS_GamePanel_Dice::kRollEndEvent,
                            engine::WhileAlive(*this, [this] { RollEnd(); }));
}

void KS_GamePanel_DiceAnimation::Update() {
  // While the die rolls it tumbles through its faces; the face it lands on is set at the end.
  auto* animator = GetComponent<engine::Animator>();
  KS_GamePanel_Dice* panel = dicePanel.get();
  if (!animator || !panel || !animator->Enabled() ||
      !animator->GetBool(KS_GamePanel_Dice::kRollStart)) {
    // Straightens the die once when rolling stops, rather than on every idle frame.
    if (rollingFrames_ != 0) GetTransform().SetLocalEulerAngles({0, 0, 0});
    rollingFrames_ = 0;
    return;
  }
  // The tumble counts frames, not time: the face changes every fourth frame and the die turns 23
  // degrees per frame. Frame 8 shows face 2 at 184 degrees; frame 16 wraps to 368 - 360 = 8
  // degrees.
  ++rollingFrames_;
  if (panel->img_Dice && rollingFrames_ % 4 == 0)
    panel->img_Dice->sprite = panel->diceFaceSprites[static_cast<std::size_t>(
        (rollingFrames_ / 4) % static_cast<int>(panel->diceFaceSprites.size()))];
  GetTransform().SetLocalEulerAngles({0, 0, static_cast<float>((rollingFrames_ * 23) % 360)});
}

void KS_GamePanel_DiceAnimation::RollEnd() {
  // The die is set upright before the panel puts the final face on it, and the counter starts from
  // 0 for the next roll.
  GetTransform().SetLocalEulerAngles({0, 0, 0});
  rollingFrames_ = 0;
  if (dicePanel) dicePanel->RollEnd();
}
