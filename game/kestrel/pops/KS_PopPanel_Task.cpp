/*
 * Runs the seven task rows through helpers that take a row number, which ties together a row's
 * button, texts, bar and dot. Row 0 goes to calls of its own, while rows 1 to 6 reach their stored
 * values through a table of member pointers. Opening the panel first settles the stored counts and
 * targets, then paints everything from them. A claim updates the record, draws a reward into
 * drawnRewardType and drawnRewardNum, and hands over to ShowTaskReward, which reads both and
 * closes the panel.
 */
#include "game/kestrel/pops/KS_PopPanel_Task.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/pops/KS_PopKit.h"

// Entry i serves row i + 1, in the same order as ClaimButton and UseCount. The pointers are
// matched to Row's fields by position and several share a signature, so two swapped ones would
// still compile and quietly use another value. The login has no entry because its target is read
// straight from the configuration and never steps up.
const std::array<KS_PopPanel_Task::Row, KS_PopPanel_Task::kRows - 1> KS_PopPanel_Task::kLadder = {{
    {&GameManager::GetTaskThrowSieve, &GameManager::SetTaskThrowSieve,
     &KS_Manager::Get_Save_TaskDiceMaxNum, &KS_Manager::Set_Save_TaskDiceMaxNum,
     &GameManager::GetTaskGetThrowSieveReward, &GameManager::SetTaskGetThrowSieveReward,
     &GameManager::GetUseTaskRollAnalysis, &GameManager::SetUseTaskRollAnalysis, 5, 10, 30},
    {&GameManager::GetTaskWatchVideo, &GameManager::SetTaskWatchVideo,
     &KS_Manager::Get_Save_TaskVideoMaxNum, &KS_Manager::Set_Save_TaskVideoMaxNum,
     &GameManager::GetTaskGetWatchVideoReward, &GameManager::SetTaskGetWatchVideoReward,
     &GameManager::GetUseTaskVideoAnalysis, &GameManager::SetUseTaskVideoAnalysis, 5, 10, 35},
    {&GameManager::GetTaskGetCoins, &GameManager::SetTaskGetCoins,
     &KS_Manager::Get_Save_TaskCoinMaxNum, &KS_Manager::Set_Save_TaskCoinMaxNum,
     &GameManager::GetIsTaskGetCoinsReward, &GameManager::SetIsTaskGetCoinsReward,
     &GameManager::GetUseTaskCoinAnalysis, &GameManager::SetUseTaskCoinAnalysis, 5000, 10000,
     20000},
    {&GameManager::GetTaskPlayScratch, &GameManager::SetTaskPlayScratch,
     &KS_Manager::Get_Save_TaskScratchMaxNum, &KS_Manager::Set_Save_TaskScratchMaxNum,
     &GameManager::GetTaskGetPlayScratchReward, &GameManager::SetTaskGetPlayScratchReward,
     &GameManager::GetUseTaskScratchAnalysis, &GameManager::SetUseTaskScratchAnalysis, 2, 5, 10},
    {&GameManager::GetTaskPlayWheel, &GameManager::SetTaskPlayWheel,
     &KS_Manager::Get_Save_TaskWheelMaxNum, &KS_Manager::Set_Save_TaskWheelMaxNum,
     &GameManager::GetTaskGetPlayWheelReward, &GameManager::SetTaskGetPlayWheelReward,
     &GameManager::GetUseTaskWheelAnalysis, &GameManager::SetUseTaskWheelAnalysis, 2, 5, 10},
    {&GameManager::GetTaskFreeDraw, &GameManager::SetTaskFreeDraw,
     &KS_Manager::Get_Save_TaskDrawMaxNum, &KS_Manager::Set_Save_TaskDrawMaxNum,
     &GameManager::GetTaskGetFreeDrawReward, &GameManager::SetTaskGetFreeDrawReward,
     &GameManager::GetUseTaskDrawAnalysis, &GameManager::SetUseTaskDrawAnalysis, 2, 4, 6},
}};

namespace {

using KS_PopKit::Bind;
using KS_PopKit::ClassicButtonSound;

constexpr const char* kNotReady = "Please finish the daily task first!";
constexpr const char* kClaim = "Claim CASH";
constexpr const char* kEarn = "Earn CASH";

// Gives null for an index outside the list, so a template with fewer texts, bars or dots than rows
// leaves the extra rows unpainted instead of reading out of bounds.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get()
                                                     : nullptr;
}

void SetText(engine::Text* t, const std::string& s) {
  if (t) t->text = s;
}

}  // namespace

// The dice steps are 5, 10 and 30: a claim at 5 moves the target to 10, one at 10 moves it to 30,
// and one at 30 lies outside both steps and keeps 30. The count decides, not the old target, so 12
// rolls against a target of 5 would jump straight to 30; ClampCount prevents that when the panel
// opens.
int KS_PopPanel_Task::NextTarget(const Row& row, int c, int target) {
  if (c >= row.low && c < row.mid) return row.mid;
  if (c >= row.mid && c < row.last) return row.last;
  return target;
}

// ------------------------------------------------------------------------------ the rows

engine::Button* KS_PopPanel_Task::ClaimButton(int row) const {
  // Two names differ from their rows: btn_sieve belongs to the dice row and btn_search to the
  // scratch row.
  switch (row) {
    case 0:
      return btn_login.get();
    case 1:
      return btn_sieve.get();
    case 2:
      return btn_video.get();
    case 3:
      return btn_coins.get();
    case 4:
      return btn_search.get();
    case 5:
      return btn_wheel.get();
    case 6:
      return btn_draw.get();
    default:
      return nullptr;
  }
}

int KS_PopPanel_Task::Count(int row) const {
  GameManager* g = GameManager::Instance;
  if (!g) return 0;
  if (row == 0) return g->GetTaskFirstLogin();
  return (g->*kLadder[static_cast<std::size_t>(row - 1)].count)();
}

// Row 0 reads the configuration each time. The other rows read a stored target, where 0 means that
// it has not been filled yet.
int KS_PopPanel_Task::Target(int row) const {
  KS_Manager* ks = KS_Manager::Instance;
  if (!ks) return 0;
  if (row == 0) return ks->Get_Config_MaxDialyTaskNum(0);
  return (ks->*kLadder[static_cast<std::size_t>(row - 1)].target)();
}

// For rows 1 to 6 this means finished for the day, not claimed once: ClaimRow stores false for a
// claim below the last step.
bool KS_PopPanel_Task::Flag(int row) const {
  GameManager* g = GameManager::Instance;
  if (!g) return false;
  if (row == 0) return g->GetTaskGetFirstLoginReward();
  return (g->*kLadder[static_cast<std::size_t>(row - 1)].flag)();
}

// Returns a reference to the row's own member, so callers can reset, load and raise the count
// through it. The row is not range-checked and must be 0 to 6.
int& KS_PopPanel_Task::UseCount(int row) {
  int* counts[kRows] = {&useTaskCount,     &useTaskRollCount,    &useTaskVideoCount,
                        &useTaskCoinCount, &useTaskScratchCount, &useTaskWheelCount,
                        &useTaskDrawCount};
  return *counts[row];
}

// Only a target of 0 is replaced, so a step already reached, such as 10 for the dice, survives
// reopening the panel. Row 0 must not be passed, as it has no ladder entry.
void KS_PopPanel_Task::FillTarget(int row) {
  KS_Manager* ks = KS_Manager::Instance;
  if (!ks || Target(row) != 0) return;
  (ks->*kLadder[static_cast<std::size_t>(row - 1)].setTarget)(ks->Get_Config_MaxDialyTaskNum(row));
}

// Cuts off progress beyond the current target so that the steps are claimed in turn: 12 rolls
// against a target of 5 become 5, the claim raises the target to 10, and five more rolls are
// needed. Against an unfilled target of 0 the count drops to 0, which is how OnEnter clears the
// raffle row.
void KS_PopPanel_Task::ClampCount(int row) {
  GameManager* g = GameManager::Instance;
  const int t = Target(row);
  if (g && Count(row) >= t) (g->*kLadder[static_cast<std::size_t>(row - 1)].setCount)(t);
}

void KS_PopPanel_Task::SetRedDot(int row, bool shown) {
  if (engine::Image* dot = At(RedList, row)) dot->GetObject().SetActive(shown);
}

// --------------------------------------------------------------------------- set-up

void KS_PopPanel_Task::OnInit() {
  KS_UIBase::OnInit();
  if (KS_UIManager::Instance)
    panelAtlas = KS_UIManager::Instance->GetSpriteAtlas(static_cast<int>(KS_PopPanelType::Task));
  if (panelAtlas) greySprite = panelAtlas->GetSprite("KS_Sprite_Task_grey");
  // The buttons' own sprites are kept before Update can swap in the grey one; taken later, a
  // finished row's grey could be stored as its normal look.
  for (int i = 0; i < kRows; ++i)
    if (engine::Button* b = ClaimButton(i))
      if (auto* img = b->GetObject().GetComponent<engine::Image>()) claimSprites[i] = img->sprite;
  Bind(btn_close, [this] { OnCloseClick(); });
  Bind(btn_login, [this] { OnLoginTaskClick(); });
  Bind(btn_sieve, [this] { OnDiceTaskClick(); });
  Bind(btn_video, [this] { OnVideoTaskClick(); });
  Bind(btn_coins, [this] { OnCoinsTaskClick(); });
  Bind(btn_search, [this] { OnScratchTaskClick(); });
  Bind(btn_wheel, [this] { OnWheelTaskClick(); });
  Bind(btn_draw, [this] { OnDrawTaskClick(); });
  OnInitRedPoint();
  for (int i = 0; i < kRows; ++i) UseCount(i) = 0;
}

engine::Sequence KS_PopPanel_Task::OnEnter() {
  GameManager* g = GameManager::Instance;
  if (g) {
    // Every row's claim count is reloaded, so the analytics carry the day's claims made in
    // earlier runs too.
    useTaskCount = g->GetUseTaskAnalysis();
    for (int i = 1; i < kRows; ++i)
      UseCount(i) = (g->*kLadder[static_cast<std::size_t>(i - 1)].uses)();
    // The raffle row's target is 0 only on the day's first opening (the daily reset keeps its
    // count and flag): yesterday's finished claim must not lock today's.
    if (Target(kDrawRow) == 0) g->SetTaskGetFreeDrawReward(false);
  }
  // Targets first, then the clamp: what was done today before the first opening counts. The
  // raffle row's count carries over from yesterday's round, so it is still cleared by the
  // clamp before its target is filled.
  for (int i = 1; i < kDrawRow; ++i) FillTarget(i);
  for (int i = 1; i < kRows; ++i) ClampCount(i);
  // This loop includes the raffle row, whose target is filled only now that the clamp has cleared
  // its old count. The texts, bars, captions and dots below read the targets, so they have to
  // follow.
  OnInitNeedAllNum();
  InitNeedMaxNum();
  OnInitDialyNameDesc();
  OnInitSlider();
  onInitButtonState();
  OnRefreshRedPoint();
  // Set in both directions, so a row switched off earlier can be clicked again once its flag is
  // cleared.
  for (int i = 0; i < kRows; ++i)
    if (engine::Button* b = ClaimButton(i)) b->interactable = !Flag(i);
  return PopOpenSequence();
}

engine::Sequence KS_PopPanel_Task::OnExit() {
  return KS_PopKit::ThenUpdateWheelRP(PopCloseSequence());
}

void KS_PopPanel_Task::Update() {
  // A finished row's button looks finished; the raffle row's is only disabled. A flag cleared
  // again (the next day's reset) gives the button its own sprite back, or a claimable row would
  // still look finished for the rest of the run.
  for (int i = 0; i < kDrawRow; ++i) {
    engine::Button* b = ClaimButton(i);
    auto* img = b ? b->GetObject().GetComponent<engine::Image>() : nullptr;
    // Without the grey sprite neither branch runs and the buttons keep the look they have.
    if (img && greySprite) img->sprite = Flag(i) ? greySprite : claimSprites[i];
  }
}

// ------------------------------------------------------------------------- refreshers

void KS_PopPanel_Task::OnInitRedPoint() {
  for (int i = 0; i < kRows; ++i) SetRedDot(i, false);
}

void KS_PopPanel_Task::OnInitNeedAllNum() {
  GetWorld().GetLog().Info("OnInitNeedAllNum################## ");
  for (int i = 1; i < kRows; ++i) FillTarget(i);
}

void KS_PopPanel_Task::InitNeedMaxNum() {
  GetWorld().GetLog().Info("----------------------InitNeedMaxNum");
  for (int i = 0; i < kRows; ++i) {
    const int c = Count(i), t = Target(i);
    // Only the coins row shortens its target, to whole thousands: 3200 coins against 5000 read
    // "3200/5K".
    SetText(At(needMaxNum, i), i == 3 ? std::to_string(c) + "/" + std::to_string(t / 1000) + "K"
                                      : std::to_string(c) + "/" + std::to_string(t));
  }
}

void KS_PopPanel_Task::OnInitDialyNameDesc() {
  static const char* const kNames[kRows - 1][2] = {
      {"Roll Dice ", " Times"},        {"Watch ", " Video"},
      {"Obtain ", " Coins"},           {"Scratch ", " Times"},
      {"Draw Lucky Wheel ", " Times"}, {"Play Free Draw ", " Times"}};
  // The name list leaves out the login, hence i - 1. A dice target of 10 gives "Roll Dice 10
  // Times".
  for (int i = 1; i < kRows; ++i)
    SetText(At(dialyName, i - 1), kNames[i - 1][0] + std::to_string(Target(i)) + kNames[i - 1][1]);
}

void KS_PopPanel_Task::OnInitSlider() {
  for (int i = 0; i < kRows; ++i) {
    engine::Slider* s = At(sld_DailyTask, i);
    if (!s) continue;
    // The casts below matter: 3 of 5 gives 0.6, where integer division would give 0.
    const int t = Target(i);
    // A target of 0 (a configuration without one) reads as a full bar rather than a division
    // by zero.
    s->SetValue(t > 0 ? static_cast<float>(Count(i)) / static_cast<float>(t) : 1.0f);
  }
}

void KS_PopPanel_Task::onInitButtonState() {
  GetWorld().GetLog().Info("----------------------onInitButtonState");
  // The login needs only a count above 0, while the other rows are measured against their targets.
  SetText(At(changeText, 0), Count(0) > 0 ? kClaim : kEarn);
  for (int i = 1; i < kRows; ++i)
    SetText(At(changeText, i), Count(i) >= Target(i) ? kClaim : kEarn);
}

void KS_PopPanel_Task::OnRefreshRedPoint() {
  if (Count(0) >= Target(0)) SetRedDot(0, !Flag(0));
  // A dot marks a reward that can be claimed now, so a finished row shows none even though its
  // count still meets the target.
  for (int i = 1; i < kRows; ++i) SetRedDot(i, Count(i) >= Target(i) && !Flag(i));
}

// ---------------------------------------------------------------------------- claims

void KS_PopPanel_Task::OnCloseClick() {
  ClassicButtonSound();
  if (KS_UIManager::Instance) KS_UIManager::Instance->ClosePopPanelAsync(KS_PopPanelType::Task);
}

void KS_PopPanel_Task::OnLoginTaskClick() {
  GameManager* g = GameManager::Instance;
  KS_Manager* ks = KS_Manager::Instance;
  if (!g || !ks) return;
  g->isGamePanel = true;
  // A second claim is refused by the button's state, which OnEnter sets from the stored flag.
  if (!btn_login || !btn_login->interactable) return;
  ClassicButtonSound();
  g->SetTaskGetFirstLoginReward(true);
  btn_login->interactable = false;
  SetRedDot(0, false);
  // The type is returned and the amount is read back from drawnRewardNum. ShowTaskReward uses
  // both, so the draw must come before it.
  drawnRewardType = ks->Random_SlotsReward(kRewardBase, drawnRewardNum);
  GetWorld().GetLog().Info("_OnLine_RewardTypes =========== " + KS_Name(drawnRewardType));
  useTaskCount += 1;
  g->SetUseTaskAnalysis(useTaskCount);
  g->SendUseTaskAnalysisEvent();
  ShowTaskReward();
}

// The panel, the button state and the menu token are set separately, so callers must pass a game
// and a token that belong together.
void KS_PopPanel_Task::ShowGame(KS_GamePanelType game, KS_SpecialTokenType token) {
  KS_UIManager* ui = KS_UIManager::Instance;
  if (!ui) return;
  ui->ShowGamePanel(game);
  ui->UpdateButtonState(game);
  ui->SetMenuPanelKSState(true);
  ui->SetMenuSpecialToken(token);
}

// One click path for rows 1 to 6: a count below the target sends the player off to play, and a met
// target pays. The row's texts and bar are not repainted after paying, because ShowTaskReward
// closes the panel and the next OnEnter rebuilds them.
void KS_PopPanel_Task::ClaimRow(int row) {
  GameManager* g = GameManager::Instance;
  KS_Manager* ks = KS_Manager::Instance;
  KS_UIManager* ui = KS_UIManager::Instance;
  if (!g || !ks || !ui) return;
  const Row& r = kLadder[static_cast<std::size_t>(row - 1)];
  engine::Log& log = GetWorld().GetLog();
  if (row != kDrawRow) g->isGamePanel = true;
  // A finished row's button is off; a call that reaches here anyway claims nothing.
  if (Flag(row)) return;
  ClassicButtonSound();
  // Read before anything is stored, since both the finished test and the next target depend on the
  // values the claim was made with.
  const int c = Count(row), t = Target(row);
  if (row == kDrawRow) log.Info("1======================== " + std::to_string(c));
  if (c < t) {
    ui->ClosePopPanelAsync(KS_PopPanelType::Task);
    // If the game may not be changed, the click ends with the panel closing and no tip. Otherwise
    // the dice, video and coins rows get the tip alone.
    if (!ks->canChangeGame) return;
    if (row == 4) ShowGame(KS_GamePanelType::ScratchPanel, KS_SpecialTokenType::ScratchToken);
    if (row == 5) ShowGame(KS_GamePanelType::WheelPanel, KS_SpecialTokenType::WheelToken);
    if (row == kDrawRow) ui->ShowPopPanelAsync(KS_PopPanelType::FreeDraw);
    ks->Show_PopTipsPanel(kNotReady, 1);
    return;
  }
  // Judged by the ladder's last step, not the current target: dice at 10 of 10 pay but store
  // false, which leaves the row open for 30.
  const bool finished = c >= r.last;
  (g->*r.setFlag)(finished);
  if (row == kDrawRow) {
    log.Info("2======================== " + std::string(finished ? "true" : "false"));
    log.Info("3======================== " + std::string(Flag(row) ? "true" : "false"));
  }
  if (finished) {
    if (engine::Button* b = ClaimButton(row)) b->interactable = false;
    SetRedDot(row, false);
  }
  drawnRewardType = ks->Random_SlotsReward(kRewardBase, drawnRewardNum);
  (ks->*r.setTarget)(NextTarget(r, c, t));
  int& uses = UseCount(row);
  uses += 1;
  (g->*r.setUses)(uses);
  g->SendUseTaskAnalysisEvent();
  ShowTaskReward();
}

// Works on the reward left by the latest draw. A type found neither in the switch nor in the route
// table closes the panel and shows no reward.
void KS_PopPanel_Task::ShowTaskReward() {
  KS_UIManager* ui = KS_UIManager::Instance;
  KS_Manager* ks = KS_Manager::Instance;
  if (!ui || !ks) return;
  ui->ClosePopPanelAsync(KS_PopPanelType::Task);
  using S = KS_SlotsRewardType;
  switch (drawnRewardType) {
    case S::Gold:
      ks->Show_MostRewardPanel(KS_RewardPanelType::AdDouble, KS_RewardType::Gold, drawnRewardNum,
                               1);
      return;
    case S::Cash:
      ks->Show_CashRewardPanel(KS_RewardPanelType::AdRandom, drawnRewardNum, 1);
      return;
    case S::Gift:
      ks->Random_DiceOrExtraReward(KS_DiceRewardType::Extra);
      return;
    default:
      break;
  }
  // The rest take the player to the game the reward belongs to, then offer it by video; an
  // amount of -1 is the drawn one.
  struct Route {
    S drawn;
    KS_GamePanelType game;
    KS_RewardType kind;
    int amount;
  };
  // The last two routes ignore the drawn amount: Null offers 50 Diamond and SS_Other offers 1 SSS.
  static constexpr Route kRoutes[] = {
      {S::Diamond, KS_GamePanelType::SlotsPanel, KS_RewardType::Diamond, -1},
      {S::Cherry, KS_GamePanelType::SlotsPanel, KS_RewardType::Cherry, -1},
      {S::Orange, KS_GamePanelType::SlotsPanel, KS_RewardType::Orange, -1},
      {S::Watermalen, KS_GamePanelType::SlotsPanel, KS_RewardType::Watermalen, -1},
      {S::SSS, KS_GamePanelType::ScratchPanel, KS_RewardType::SSS, -1},
      {S::Null, KS_GamePanelType::SlotsPanel, KS_RewardType::Diamond, 50},
      {S::SS_Other, KS_GamePanelType::ScratchPanel, KS_RewardType::SSS, 1},
  };
  for (const Route& r : kRoutes) {
    if (r.drawn != drawnRewardType) continue;
    // The table names only the slots and scratch panels, so the else branch means scratch; a route
    // to another game would need its own token here.
    if (r.game == KS_GamePanelType::SlotsPanel)
      ShowGame(r.game, KS_SpecialTokenType::SlotsToken);
    else
      ShowGame(r.game, KS_SpecialTokenType::ScratchToken);
    ks->Show_MostRewardPanel(KS_RewardPanelType::AdRandom, r.kind,
                             r.amount < 0 ? drawnRewardNum : r.amount, 1);
    return;
  }
}
