/*
 * Drives the board screen: it copies GameManager's gold, cash, energy and bonus values into texts,
 * turns taps into rolls or other panels, and keeps the roll and tap counts. OnInit binds the
 * buttons, catches up the energy, runs the daily reset if it is due and then loads the counts, an
 * order the counts depend on. From then on Update sets visibility by game mode and lays out the
 * entry row, while a routine ticks the energy countdown. Counts are raised in the panel and
 * written back to GameManager after a tap.
 */
#include "game/panels/Panel_Game.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/KeyValueStore.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/kestrel/core/KS_PopPanelType.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/luckydraw/LD_SaveStore.h"
#include "game/panels/PanelManager.h"

namespace {

GameManager* GM() {
  return GameManager::Instance;
}

// Comparing with the current state first means SetActive runs on a change alone, which matters
// because Update calls this for several nodes every frame.
void SetShown(const engine::Ref<engine::Object>& o, bool shown) {
  if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}
template <class T>
void SetShown(const engine::Ref<T>& c, bool shown) {
  if (c && c->GetObject().ActiveSelf() != shown) c->GetObject().SetActive(shown);
}

void Bind(const engine::Ref<engine::Button>& b, std::function<void()> fn) {
  if (b) b->AddListener(std::move(fn));
}

// Task types other than these two count as not reached, so their rows do not trigger the checks
// that use this. A count past the target still passes: 12 rolls meet a target of 10.
bool Reached(const LD_TaskState& row, const LD_SaveData& d) {
  if (row.taskType == LD_TaskType::PlayDiceTime) return d.diceRollCount >= row.target;
  if (row.taskType == LD_TaskType::DiceCircleTime) return d.diceCircleCount >= row.target;
  return false;
}

bool ShowsAChild(const engine::Object& o) {
  for (const auto& child : o.Children())
    if (child->ActiveSelf()) return true;
  return false;
}

// An exact match, not a threshold: the collect box opens on the day's 6th roll, and the 7th gives
// false and hides it again.
bool IsCollectCount(int n) {
  return n == 6 || n == 14 || n == 23 || n == 34 || n == 41;
}

}  // namespace

std::string Panel_Game::CashText(int cents) {
  const long long v = cents;
  // Widening before taking the absolute value lets even the smallest int lose its sign without
  // overflow. The sign is put back last, so -5 becomes "0.05" and then "-0.05".
  const long long a = std::llabs(v);
  std::string digits = std::to_string(a);
  if (a < 10)
    digits = "0.0" + digits;
  else if (a < 100)
    digits = "0." + digits;
  else
    digits.insert(digits.size() - 2, ".");
  return (v < 0 ? "-" : "") + digits;
}

std::string Panel_Game::NextEnergyText(int seconds) {
  return "1 ROLL IN " + std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60);
}

// Also false without a GameManager, so handlers that return on it can use GM() afterwards without
// a second test.
bool Panel_Game::CanRoll() const {
  return GM() && GM()->canRollDice;
}

void Panel_Game::SetBonusText(bool upper) {
  if (!text_Bonus || !GM()) return;
  const std::string n = std::to_string(GM()->GetTimeToBonus());
  text_Bonus->text = upper ? "BONUS IN <color=#ff4b4b>" + n + "</color> ROLLS"
                           : "Bonus in <color=#ff4b4b>" + n + "</color> rolls";
}

void Panel_Game::OnInit() {
  engine::World& world = GetWorld();
  GameManager* game = GM();
  Bind(btn_Roll, [this] { OnRollClick(); });
  Bind(btn_Setting, [this] { OnSettingClick(); });
  Bind(btn_Signin, [this] { OnSigninClick(); });
  Bind(btn_Gold, [this] { OnGoldClick(); });
  Bind(btn_Cash, [this] { OnCashClick(); });
  Bind(btn_task, [this] { OnTaskClick(); });
  Bind(DrawBtn, [this] { OnFreeDrawClick(); });
  Bind(btn_dividend, [this] { OnDividendClick(); });
  Bind(CloseBtn, [this] { OnCollectCloseClick(); });
  Bind(ClaimBtn, [this] { OnCollectClaimClick(); });
  Bind(GoBtn, [this] { OnRollDiceBtn(); });
  if (!gamePanelAtlas) gamePanelAtlas = world.Get<engine::Resources>().LoadAtlas(kAtlasPath);
  if (!game) {
    world.GetLog().Error("Panel_Game Init Error : no GameManager.");
    return;
  }
  // GameManager keeps the addresses of these text objects, so they must stay alive for as long as
  // it uses them.
  if (text_Gold) game->goldTrans = &text_Gold->GetObject();
  if (text_Cash) game->cashTrans = &text_Cash->GetObject();
  SetShown(go_signRedpoint, game->CheckCanSignin());
  RefreshGold();
  RefreshCash();
  SetBonusText(true);
  CatchUpEnergy();
  SetShown(CollectPanel, false);
  game->SetTaskFirstLogin(1);
  const bool newDay = KS_SaveStore::CheckNewOnLineDay(world);
  if (DailyResetDue(newDay)) {
    world.GetLog().Error("===================第二天=====================");
    RunDailyReset();
  }
  InitGuideAndCollect();
  // Loaded after the reset, so on a new day dailyRolls reads back 0 while the running totals carry
  // on. A tap raises these copies and writes them over the record; without this load the stored
  // counts would be replaced by ones starting again from 0.
  rollClicks = game->GetOnClickRollTime();
  dailyRolls = game->GetTaskThrowSieve();
  dividendClicks = game->GetOnClickDividendButton();
  signClicks = game->GetOnClickSignInButton();
  drawClicks = game->GetOnClickDrawButton();
  taskClicks = game->GetOnClickTaskButton();
  auto& kv = world.Get<engine::KeyValueStore>();
  if (kv.GetString("is_show_collect", "").empty()) kv.SetString("is_show_collect", "0");
}

bool Panel_Game::DailyResetDue(bool newDay) const {
  if (newDay) return true;
  engine::World& world = GetWorld();
  const std::string stamp = world.Get<engine::KeyValueStore>().GetString(kResetStampKey, "");
  // An older install has no stamp: the Kestrel store's day test alone decides, as before.
  if (stamp.empty()) return false;
  const auto date = engine::DateTime::ParseStored(stamp);
  if (!date) {
    world.GetLog().Error(std::string("Panel_Game DailyReset Error : unreadable ") + kResetStampKey +
                         "; the Kestrel day test decides.");
    return false;
  }
  // Both sides are cut to whole days: a stamp from 23:50 yesterday is due at 00:10 today, and one
  // from earlier today is not. A stamp later than today, as after the clock was set back, is not
  // due either.
  return date->Date() < world.Clock().Now().Date();
}

// Clears the day's values in GameManager together with the panel's own dailyRolls, which the next
// roll would otherwise write back over the record. Running totals such as rollClicks are left
// alone.
void Panel_Game::RunDailyReset() {
  GameManager* game = GM();
  if (!game) return;
  game->SetOnLineIndex(0);
  game->SetOnLineIndexTime(0);
  game->SetTaskGetFirstLoginReward(false);
  dailyRolls = 0;
  game->SetTaskThrowSieve(0);
  game->SetTaskGetThrowSieveReward(false);
  game->watchVideoNum = 0;
  game->SetTaskWatchVideo(0);
  game->SetTaskGetWatchVideoReward(false);
  game->SetTaskGetCoins(0);
  game->SetIsTaskGetCoinsReward(false);
  game->clickScratchTimes = 0;
  game->SetTaskPlayScratch(0);
  game->SetTaskGetPlayScratchReward(false);
  game->SetTaskPlayWheel(0);
  game->SetTaskGetPlayWheelReward(false);
  game->SetDividendDiceNum(0);
  game->dailyDiceNum = 0;
  game->SetDividendEveryDayCash(0);
  game->SetUseTaskAnalysis(0);
  game->SetUseTaskRollAnalysis(0);
  game->SetUseTaskVideoAnalysis(0);
  game->SetUseTaskCoinAnalysis(0);
  game->SetUseTaskScratchAnalysis(0);
  game->SetUseTaskWheelAnalysis(0);
  game->SetUseTaskDrawAnalysis(0);
  game->SetTaskDiceMaxNum(0);
  game->SetTaskVideoMaxNum(0);
  game->SetTaskCoinMaxNum(0);
  game->SetTaskScratchMaxNum(0);
  game->SetTaskWheelMaxNum(0);
  game->SetTaskDrawMaxNum(0);
  dailyResetRan = true;
  // The stamp and the record are written at once: a run that ends without a clean quit must
  // neither lose the reset nor run it again over the day's new counts.
  engine::World& world = GetWorld();
  auto& kv = world.Get<engine::KeyValueStore>();
  kv.SetString(kResetStampKey, world.Clock().Now().ToStoredText());
  kv.Save();
  if (game->saveManager) game->saveManager->Save();
}

void Panel_Game::OnEnter() {
  PanelBase::OnEnter();
  SetVisible(true);
  GameManager* game = GM();
  if (!game) return;
  if (game->CheckFirstSignin(true)) game->GetExtraBonus();
  if (img_cashIcon && gamePanelAtlas)
    img_cashIcon->sprite = gamePanelAtlas->GetSprite(game->GetShowExchange() ? "cashB" : "cashA");
  game->SetCashBrickTex();
  if (game->GetNextSigninDay() > 6) SetShown(btn_Signin, false);
  SetShown(noticeNode, game->GetShowExchange());
  RefreshDividendCash();
  dividendShown = 0;
}

void Panel_Game::OnResume() {
  GameManager* game = GM();
  if (!game) return;
  SetShown(go_signRedpoint, game->CheckCanSignin());
  if (game->GetNextSigninDay() > 6) SetShown(btn_Signin, false);
}

void Panel_Game::Update() {
  GameManager* game = GM();
  if (!game) return;
  UpdateTaskRP();
  UpdateGuidePanel();
  UpdateDividendSlider();
  const bool cash = game->GetShowExchange();
  SetShown(OnLineBtn, cash);
  SetShown(DrawBtn, cash);
  SetShown(btn_dividend, cash);
  SetShown(btn_task, cash);
  SetShown(diceObj, !game->isAllMoney);
  SetShown(GoBtn, game->isAllMoney);
  // Comes last because it reads the active flags set just above; run earlier, it would place the
  // row by the previous frame's flags.
  LayOutEntries();
}

void Panel_Game::LayOutEntries() {
  constexpr float kPitch = 170.0f;  // an entry's width and the gap to the next
  std::vector<engine::Transform*> shown;
  engine::Transform* column = nullptr;
  for (engine::Button* b :
       {btn_Signin.get(), btn_task.get(), DrawBtn.get(), btn_dividend.get(), btn_LD.get()}) {
    if (!b || !b->GetObject().ActiveSelf()) continue;
    shown.push_back(&b->GetTransform());
    // The parent of the last shown button stands for the whole column. With no button shown it
    // stays null and the offset below is 0.
    column = b->GetTransform().Parent();
  }
  // The online entry draws nothing of its own: once its node has hidden itself for the day,
  // the entry takes no slot in the row.
  if (OnLineBtn && OnLineBtn->ActiveSelf() && ShowsAChild(*OnLineBtn))
    shown.push_back(&OnLineBtn->GetTransform());
  // The column's buttons sit round its centre; the online node stands on the panel itself.
  const float columnX = column ? column->AnchoredPosition().x : 0.0f;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    engine::Transform* t = shown[i];
    // Slots are centred on 0: five entries get -340, -170, 0, 170 and 340, four get -255, -85, 85
    // and 255. A button in a column at x = -100 with slot -340 is set to -240, since its position
    // counts from the column. The size is at least 1 inside the loop, so size() - 1 cannot wrap.
    const float x = (static_cast<float>(i) - static_cast<float>(shown.size() - 1) * 0.5f) * kPitch;
    const engine::Vec2 at = t->AnchoredPosition();
    const float local = t->Parent() == column ? x - columnX : x;
    if (at.x != local) t->SetAnchoredPosition({local, at.y});
  }
}

void Panel_Game::RefreshGold() {
  if (text_Gold && GM()) text_Gold->text = std::to_string(GM()->GetGold());
}

void Panel_Game::RefreshCash() {
  if (text_Cash && GM()) text_Cash->text = CashText(GM()->GetCash());
}

void Panel_Game::RefreshEnergy() {
  if (GM()) ShowEnergy(GM()->GetEnergy());
}

void Panel_Game::ShowEnergy(int energy) {
  if (text_Energy) text_Energy->text = std::to_string(energy) + "/" + std::to_string(kMaxEnergy);
  if (sld_Energy) sld_Energy->SetValue(static_cast<float>(energy) / kMaxEnergy);
}

void Panel_Game::UpdateTaskRP() {
  if (GM()) SetShown(go_taskRP, GM()->GetDialyTaskRP());
}

void Panel_Game::RefreshSigninState() {
  if (GM()) SetShown(go_signRedpoint, GM()->CheckCanSignin());
}

void Panel_Game::OnLDButtonClick() {
  PlayButtonSound();
}

void Panel_Game::OnApplicationPause(bool paused) {
  // No frames run in the background, so the countdown stood still: count the time away.
  if (!paused) CatchUpEnergy();
}

void Panel_Game::CatchUpEnergy() {
  GameManager* game = GM();
  if (!game) return;
  // The call also fills secondsToNextEnergy, which the text and the restarted countdown read, so
  // it must come first.
  ShowEnergy(game->GetOfflineEnergyAndNextRevertTime(secondsToNextEnergy));
  if (text_NextEnergy) text_NextEnergy->text = NextEnergyText(secondsToNextEnergy);
  // The old countdown is dropped first so that a single one changes secondsToNextEnergy.
  StopRoutine(kCountdownRoutine);
  StartRoutine(kCountdownRoutine, EnergyCountdown());
}

engine::Routine Panel_Game::EnergyCountdown() {
  while (true) {
    // Two game seconds are one real second at the game's scale of 2, so one pass takes one second
    // off the countdown.
    co_await engine::WaitGame(2.0);
    GameManager* game = GM();
    if (!game) continue;
    // The tick that would bring 1 down to 0 adds the energy and starts a new span instead, so the
    // text goes from "0:1" straight to the full time.
    if (secondsToNextEnergy <= 1) {
      const int energy = game->AddEnergyNatural(1);
      secondsToNextEnergy = SaveManager::PLAYER_SECOND;
      if (text_Energy)
        text_Energy->text = std::to_string(energy) + "/" + std::to_string(kMaxEnergy);
    } else {
      secondsToNextEnergy -= 1;
    }
    if (text_NextEnergy) text_NextEnergy->text = NextEnergyText(secondsToNextEnergy);
  }
}

void Panel_Game::OnRollClick() {
  PlayButtonSound();
  GameManager* game = GM();
  if (!game || !game->canRollDice) return;
  // ReduceEnergy both tests and pays. When it fails, the tap opens the energy panel and returns
  // before any count, text or dice changes.
  if (!game->ReduceEnergy(1)) {
    if (PanelManager::Instance) PanelManager::Instance->ShowPanel(PanelType::BuyEnergy);
    return;
  }
  // Lowered before the text is built, since SetBonusText reads the remaining rolls back from
  // GameManager.
  game->ReduceTimeToBonus(1);
  SetBonusText(false);
  RefreshEnergy();
  game->RollDice();
  dailyRolls = PlusOne(dailyRolls);
  rollClicks = PlusOne(rollClicks);
  // Two counts feed four values: the day's rolls go to the daily task and the dividend's day
  // count, the total to the click record and the dividend's total.
  game->SetTaskThrowSieve(dailyRolls);
  game->SetOnClickRollTime(rollClicks);
  game->SetDividendTotalDiceNum(rollClicks);
  game->SetDividendDiceNum(dailyRolls);
  engine::World& world = GetWorld();
  auto& kv = world.Get<engine::KeyValueStore>();
  // Moves the guide mark from "0" to "1" at a paid roll; a missing or different value is left as
  // it is.
  if (kv.GetString("is_show_guide", "") == "0") kv.SetString("is_show_guide", "1");
  world.GetLog().Info("投骰子总次数 =================" +
                      std::to_string(game->GetOnClickRollTime()));
  world.GetLog().Info("每日任务投骰子次数 =================" +
                      std::to_string(game->GetTaskThrowSieve()));
  const int dividendRolls = game->GetDividendDiceNum();
  if (sliderText) sliderText->text = std::to_string(dividendRolls) + "/41";
  SetShown(CollectPanel, IsCollectCount(dividendRolls));
  PlaySound("Dice");
  game->SendAFDiceEvent();
}

// Uses GameManager without testing for it, so callers must do that first, through CanRoll or a
// check of their own.
void Panel_Game::CountGuideStep() {
  GameManager* game = GM();
  game->guideStep = PlusOne(game->guideStep);
  game->SetGuideStepNum(game->guideStep);
  GetWorld().GetLog().Info("guideStep ======== " + std::to_string(game->guideStep));
}

void Panel_Game::OnSettingClick() {
  PlayButtonSound();
  if (!CanRoll()) return;
  if (PanelManager::Instance) PanelManager::Instance->ShowPanel(PanelType::Setting);
}

void Panel_Game::OnSigninClick() {
  PlayButtonSound();
  if (!CanRoll()) return;
  GameManager* game = GM();
  signClicks = PlusOne(signClicks);
  game->SetOnClickSignInButton(signClicks);
  CountGuideStep();
  game->SendClickSignButtonEvent();
  game->SendGuideStepSign();
  if (PanelManager::Instance) PanelManager::Instance->ShowPanel(PanelType::Signin);
}

void Panel_Game::OnGoldClick() {
  // Tested before the sound, unlike in OnSettingClick, so a tap stays silent when the exchange is
  // not shown or rolling is blocked.
  if (!GM() || !GM()->GetShowExchange() || !CanRoll()) return;
  PlayButtonSound();
  if (KS_UIManager::Instance) KS_UIManager::Instance->ShowPopPanelAsync(KS_PopPanelType::ShopPanel);
}

void Panel_Game::OnCashClick() {
  OnGoldClick();
}

void Panel_Game::OnTaskClick() {
  PlayButtonSound();
  if (!CanRoll()) return;
  GameManager* game = GM();
  taskClicks = PlusOne(taskClicks);
  game->SetOnClickTaskButton(taskClicks);
  CountGuideStep();
  game->SendClickTaskButtonEvent();
  game->SendGuideStepTask();
  if (KS_UIManager::Instance) KS_UIManager::Instance->ShowPopPanelAsync(KS_PopPanelType::Task);
}

void Panel_Game::OnFreeDrawClick() {
  GameManager* game = GM();
  if (!game) return;
  drawClicks = PlusOne(drawClicks);
  CountGuideStep();
  game->SetOnClickDrawButton(drawClicks);
  game->SendClickDrawButtonEvent();
  game->SendGuideStepDraw();
  PlayButtonSound();
  if (KS_UIManager::Instance) KS_UIManager::Instance->ShowPopPanelAsync(KS_PopPanelType::FreeDraw);
}

void Panel_Game::OnDividendClick() {
  PlayButtonSound();
  if (!CanRoll()) return;
  GameManager* game = GM();
  dividendClicks = PlusOne(dividendClicks);
  game->SetOnClickDividendButton(dividendClicks);
  game->SendClickDividendButtonEvent();
  if (KS_UIManager::Instance) KS_UIManager::Instance->ShowPopPanelAsync(KS_PopPanelType::Dividend);
}

void Panel_Game::OnRollDiceBtn() {
  if (GM()) GM()->OnDiceJumpAllMoneyBtn();
}

bool Panel_Game::UpdateDailyTask() {
  const auto data = LD_SaveStore::LoadData(GetWorld());
  if (!data) return false;
  for (const LD_TaskState& row : data->moreTimesTasks)
    if (Reached(row, *data) && !row.claimed) return true;
  return false;
}

bool Panel_Game::UpdateMoreDebrisTask() {
  const auto data = LD_SaveStore::LoadData(GetWorld());
  if (!data) return false;
  for (const LD_TaskState& row : data->moreDebrisTasks)
    if (Reached(row, *data) && !row.claimed) return true;
  return false;
}

// Tells whether the prompt should pop, for at most one reason per call. The reason is marked and
// saved before returning true, so it does not come up again.
bool Panel_Game::CheckCanPopGotoPhonePanel() {
  engine::World& world = GetWorld();
  auto data = LD_SaveStore::LoadData(world);
  if (!data) return false;
  if (!data->gotoPhoneShown) {
    // Set whether or not the date test passes, and each way out below saves it, so this test runs
    // once per record. A last sign-in before today pops the prompt; one from today falls through
    // to the tasks.
    data->gotoPhoneShown = true;
    if (data->lastSignDate.Date() < world.Clock().Now().Date()) {
      LD_SaveStore::SaveData(world, *data);
      return true;
    }
  }
  // The pointers lead into data itself, so marking a row changes what is saved. With two reached
  // rows, the first call marks one and the next call the other.
  for (auto* rows : {&data->moreTimesTasks, &data->moreDebrisTasks}) {
    for (LD_TaskState& row : *rows) {
      if (Reached(row, *data) && !row.notified) {
        row.notified = true;
        LD_SaveStore::SaveData(world, *data);
        return true;
      }
    }
  }
  LD_SaveStore::SaveData(world, *data);
  return false;
}
