/*
 * Runs a chain of timed rewards. A countdown routine ends by raising GameManager's reward flag; a
 * click while the flag is up lowers it, grants a random slots reward and starts the next wait. The
 * flag, not the button shown, decides whether a click pays. Progress is loaded from GameManager in
 * Start and written back on each paid click, and once rewardIndex reaches kRewardsPerDay the node
 * hides itself.
 */
#include "game/panels/OnLineNode.h"

#include <memory>

#include "engine/scene/World.h"
#include "engine/time/DateTime.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_UIManager.h"

namespace {

GameManager* GM() {
  return GameManager::Instance;
}

// Switches the object that carries the component, and only when its state differs, so the
// countdown can repeat these calls on each pass without toggling anything.
template <class T>
void SetShown(const engine::Ref<T>& c, bool shown) {
  if (c && c->GetObject().ActiveSelf() != shown) c->GetObject().SetActive(shown);
}
void SetShown(const engine::Ref<engine::Object>& o, bool shown) {
  if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

std::string OnLineNode::TimeText(int seconds) {
  return engine::ClockText(seconds);
}

void OnLineNode::Awake() {
  // Both buttons share one handler: btn_red is up when a reward is ready, btn_red1 while waiting,
  // where a click brings the not-ready toast.
  if (btn_red) btn_red->AddListener([this] { OnOpenRedClick(); });
  if (btn_red1) btn_red1->AddListener([this] { OnOpenRedClick(); });
}

void OnLineNode::Start() {
  GameManager* game = GM();
  engine::World& w = GetWorld();
  // OnEnable starts no countdown before this is set, since the index and wait are not loaded until
  // Start.
  started = true;
  if (!game) {
    w.GetLog().Error("OnLineNode Start Error : no GameManager.");
    return;
  }
  game->guideStep = game->GetGuideStepNum();
  clickOnlineNum = game->GetOnClickOnlineButton();
  rewardIndex = game->GetOnLineIndex();
  remainingSeconds = game->GetOnLineIndexTime();
  SetShown(trans_bgLight, false);
  SetShown(btn_red, false);
  SetShown(btn_red1, false);
  w.GetLog().Info("nextTimeIndex ===========" + std::to_string(rewardIndex));
  w.GetLog().Info(std::string("Get_Save_OnLineGetReward ===========") +
                  (game->GetOnLineGetReward() ? "True" : "False"));
  if (timeText) timeText->text = TimeText(remainingSeconds);
  if (rewardIndex >= kRewardsPerDay) {
    GetObject().SetActive(false);
    return;
  }
  BeginCountdown();
  // Only permits turning: Update still does nothing until ShowReady makes the light visible.
  lightTurning = true;
}

void OnLineNode::OnEnable() {
  // Routines stop while the node is hidden; a countdown cut off that way picks up where it
  // stood.
  if (started && rewardIndex < kRewardsPerDay && !IsRoutineRunning(kCountdownRoutine))
    BeginCountdown();
}

void OnLineNode::Update() {
  if (!lightTurning || !trans_bgLight || !trans_bgLight->ActiveSelf()) return;
  engine::Transform& t = trans_bgLight->GetTransform();
  const engine::Vec3 e = t.LocalEulerAngles();
  const auto step = static_cast<float>(GetWorld().Time().DeltaTime()) * kLightDegreesPerSecond;
  t.SetLocalEulerAngles({e.x, e.y, e.z + step});
}

void OnLineNode::BeginCountdown() {
  // Two countdowns would both take from remainingSeconds, so the old one is stopped first.
  StopRoutine(kCountdownRoutine);
  StartRoutine(kCountdownRoutine, TimeClock());
}

// With 3 left and the flag down, the passes show 2, 1 and 0, and the fourth raises the flag and
// leaves the loop. If the flag is already up, the loop is skipped and the ready look follows the
// first wait.
engine::Routine OnLineNode::TimeClock() {
  engine::World& w = GetWorld();
  GameManager* game = GM();
  if (!game) co_return;
  const bool ready = game->GetOnLineGetReward();
  w.GetLog().Info(std::string("TimeClock ===========") + (ready ? "True" : "False"));
  w.GetLog().Info(ready ? "--------------timeTimeClock 1" : "--------------timeTimeClock 2");
  co_await engine::WaitGame(2.0);
  // The manager is fetched anew after each wait, because it may have gone while the routine was
  // suspended.
  while (GM() && !GM()->GetOnLineGetReward()) {
    if (remainingSeconds <= 0) {
      GM()->SetOnLineGetReward(true);
      break;
    }
    ShowWaiting();
    remainingSeconds -= 1;
    if (timeText) timeText->text = TimeText(remainingSeconds);
    co_await engine::WaitGame(2.0);
  }
  ShowReady();
}

void OnLineNode::ShowReady() {
  SetShown(trans_bgLight, true);
  OnAnimCallback();
  SetShown(btn_red, true);
  SetShown(btn_red1, false);
}

void OnLineNode::ShowWaiting() {
  SetShown(btn_red, false);
  SetShown(btn_red1, true);
  SetShown(trans_bgLight, false);
}

void OnLineNode::OnAnimCallback() {
  if (!btn_red) return;
  engine::Object* target = &btn_red->GetObject();
  // The angle is tweened as a signed number: a swing from -20 to 20 passes through 0.
  auto angle = std::make_shared<float>(0.0f);
  engine::Sequence s = engine::NewSequence(this);
  // Each step starts from the shared angle the last one left. Seven steps of 0.1 and the rest of 4
  // make a round of 4.7.
  for (float z : {0.0f, -20.0f, 20.0f, -20.0f, 20.0f, -20.0f, 0.0f}) {
    s.Append(engine::To(
        this, target, [angle] { return *angle; },
        [angle, target](float v) {
          *angle = v;
          target->GetTransform().SetLocalEulerAngles({0, 0, v});
        },
        z, 0.1));
  }
  s.AppendInterval(4.0).SetLoops(-1);
}

void OnLineNode::OnOpenRedClick() {
  GameManager* game = GM();
  if (!game) return;
  game->isGamePanel = true;
  if (!game->GetOnLineGetReward()) {
    if (KS_Manager::Instance) KS_Manager::Instance->Show_PopTipsPanel(kNotReadyToast, 1);
    return;
  }
  clickOnlineNum += 1;
  game->guideStep += 1;
  game->SetGuideStepNum(game->guideStep);
  game->SetOnClickOnlineButton(clickOnlineNum);
  // Lowered before the next countdown begins, as TimeClock would otherwise skip its loop and show
  // the reward as ready. It also turns a second click into the toast.
  game->SetOnLineGetReward(false);
  game->SendClickOnlineButtonEvent();
  game->SendGuideStepOnLine();
  ShowWaiting();
  if (KS_Manager* ks = KS_Manager::Instance) {
    rewardKind = ks->Random_SlotsReward(kSlotsBase, rewardAmount);
    GetWorld().GetLog().Info("_OnLine_RewardTypes ===========" + KS_Name(rewardKind));
    Grant(rewardKind, rewardAmount);
  }
  rewardIndex += 1;
  // Saved before the limit check, so after the last reward a later Start finds the limit reached
  // and hides the node.
  game->SetOnLineIndex(rewardIndex);
  if (rewardIndex < kRewardsPerDay) {
    GetObject().SetActive(true);
    // Looked up with the index already moved on, so this is the wait for the coming reward. The
    // full wait is stored; the countdown's steps change only the field.
    remainingSeconds = KS_Manager::Instance
                           ? KS_Manager::Instance->Get_Config_NextOnLineTime(rewardIndex)
                           : KS_Manager::kFallbackOnLineSeconds;
    game->SetOnLineIndexTime(remainingSeconds);
    // The text keeps what it read until the countdown's first step writes the new wait.
    BeginCountdown();
  } else {
    StopRoutine(kCountdownRoutine);
    GetObject().SetActive(false);
  }
}

// Brings the panel, its button, the menu and the token display into line with one game. Grant
// calls it before opening the reward panel; without a UI manager the reward panel still opens.
void OnLineNode::SwitchTo(KS_GamePanelType kind, KS_SpecialTokenType token) {
  KS_UIManager* ui = KS_UIManager::Instance;
  if (!ui) return;
  ui->ShowGamePanel(kind);
  ui->UpdateButtonState(kind);
  ui->SetMenuPanelKSState(true);
  ui->SetMenuSpecialToken(token);
}

void OnLineNode::Grant(KS_SlotsRewardType kind, int amount) {
  KS_Manager* ks = KS_Manager::Instance;
  if (!ks) return;
  using P = KS_RewardPanelType;
  using R = KS_RewardType;
  constexpr auto kSlots = KS_GamePanelType::SlotsPanel;
  constexpr auto kScratch = KS_GamePanelType::ScratchPanel;
  // Gold, cash and gift leave the current game panel as it is; the other kinds first switch to the
  // slots or scratch game their token belongs to. There is no default, so a value outside the list
  // grants nothing.
  switch (kind) {
    case KS_SlotsRewardType::Gold:
      ks->Show_MostRewardPanel(P::AdDouble, R::Gold, amount, 1);
      break;
    case KS_SlotsRewardType::Diamond:
      SwitchTo(kSlots, KS_SpecialTokenType::SlotsToken);
      ks->Show_MostRewardPanel(P::AdRandom, R::Diamond, amount, 1);
      break;
    case KS_SlotsRewardType::Cash:
      ks->Show_CashRewardPanel(P::AdRandom, amount, 1);
      break;
    case KS_SlotsRewardType::Gift:
      // The amount is not passed on here; the extra reward is left to KS_Manager.
      ks->Random_DiceOrExtraReward(KS_DiceRewardType::Extra);
      break;
    case KS_SlotsRewardType::Cherry:
      SwitchTo(kSlots, KS_SpecialTokenType::SlotsToken);
      ks->Show_MostRewardPanel(P::AdRandom, R::Cherry, amount, 1);
      break;
    case KS_SlotsRewardType::Orange:
      SwitchTo(kSlots, KS_SpecialTokenType::SlotsToken);
      ks->Show_MostRewardPanel(P::AdRandom, R::Orange, amount, 1);
      break;
    case KS_SlotsRewardType::Watermalen:
      SwitchTo(kSlots, KS_SpecialTokenType::SlotsToken);
      ks->Show_MostRewardPanel(P::AdRandom, R::Watermalen, amount, 1);
      break;
    case KS_SlotsRewardType::SSS:
      SwitchTo(kScratch, KS_SpecialTokenType::ScratchToken);
      ks->Show_MostRewardPanel(P::AdRandom, R::SSS, amount, 1);
      break;
    // An empty draw still pays: a fixed 50 diamonds, whatever the amount drawn.
    case KS_SlotsRewardType::Null:
      SwitchTo(kSlots, KS_SpecialTokenType::SlotsToken);
      ks->Show_MostRewardPanel(P::AdRandom, R::Diamond, 50, 1);
      break;
    // Pays a single SSS and ignores the amount, unlike the SSS case above.
    case KS_SlotsRewardType::SS_Other:
      SwitchTo(kScratch, KS_SpecialTokenType::ScratchToken);
      ks->Show_MostRewardPanel(P::AdRandom, R::SSS, 1, 1);
      break;
  }
}
