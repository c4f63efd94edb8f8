// GameManager: every change of gold, cash and energy, the natural energy refill, and the board
// screen's counters and gain effect that follow a change.
#include "game/core/GameManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "game/core/PlayerInfo.h"
#include "game/core/SaveManager.h"
#include "game/kestrel/core/KS_AudioManager.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/panels/PanelManager.h"
#include "game/panels/Panel_Game.h"

// ---------------------------------------------------------------- gold, cash and energy

int32_t GameManager::ClampedSum(int64_t a, int64_t b, const char* what, engine::Log& log) {
  // The sum is taken in 64 bits before the range test, so a balance of 2147483600 plus 100 is seen
  // as 2147483700, logged and cut to 2147483647 instead of wrapping to a negative amount.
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

// `value` is a reference into the player record, so the balance is changed in place. The test for
// a negative result comes before any write: with 30 gold, n = -50 gives -20, so the notice is
// shown and balance and coin task stay as they were, while n = -30 passes and leaves 0.
bool GameManager::ChangeMoney(int32_t& value, int64_t n, const char* message, bool isGold,
                              bool effect) {
  engine::Log& log = GetWorld().GetLog();
  if (static_cast<int64_t>(value) + n < 0) {
    notice = message;
    if (panelManager) panelManager->ShowPanel(PanelType::Notice);
    return false;
  }
  value = ClampedSum(value, n, isGold ? "AddGold" : "AddCash", log);
  // With `effect` false this step is skipped too, so the flag decides more than visuals. Gaining
  // 100 and then spending 40 with it on moves the task count up by 60 in total.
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
  // Spending plays nothing. The kind is set before the object is activated, so code that runs on
  // activation already finds the right one.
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

// Too little energy returns false with nothing changed and, unlike ChangeMoney, with no notice.
// The spent total only grows on success, and CheckShowForceKSGuid depends on it.
bool GameManager::ReduceEnergy(int n) {
  if (static_cast<int64_t>(Player().energy) - n < 0) return false;
  Player().energy -= n;
  RefreshEnergy();
  Player().totalWasteEnergy =
      ClampedSum(Player().totalWasteEnergy, n, "totalWasteEnergy", GetWorld().GetLog());
  return true;
}

// The cap is applied to the sum, so a refill near the maximum loses the surplus. The call with 0
// then serves only to narrow the 64-bit result to int32.
int32_t GameManager::AddEnergy(int n) {
  const int64_t e =
      std::min<int64_t>(static_cast<int64_t>(Player().energy) + n, SaveManager::PLAYER_MAXENERGY);
  Player().energy = ClampedSum(e, 0, "AddEnergy", GetWorld().GetLog());
  RefreshEnergy();
  return Player().energy;
}

// Unlike AddEnergy, this restarts the refill period at the present time and leaves the board
// counter unrefreshed.
int32_t GameManager::AddEnergyNatural(int n) {
  const int64_t e =
      std::min<int64_t>(static_cast<int64_t>(Player().energy) + n, SaveManager::PLAYER_MAXENERGY);
  Player().energy = ClampedSum(e, 0, "AddEnergyNatural", GetWorld().GetLog());
  Player().lastRevertEnergyDate = GetWorld().Clock().Now();
  return Player().energy;
}

// Credits the periods passed since the stored refill time and reports the wait for the next one.
// With P for PLAYER_SECOND, an elapsed time of 2P + 100 seconds earns 2 energy and leaves a wait
// of P - 100.
int32_t GameManager::GetOfflineEnergyAndNextRevertTime(int& seconds) {
  const engine::DateTime now = GetWorld().Clock().Now();
  const int64_t s =
      (now.Micros() - Player().lastRevertEnergyDate.Micros()) / engine::DateTime::kMicrosPerSecond;
  // A clock set back by 900 seconds or more earns nothing and keeps the stored time; a full period
  // is reported as the wait.
  if (s < -899) {
    seconds = SaveManager::PLAYER_SECOND;
    return Player().energy;
  }
  const int64_t earned = s / SaveManager::PLAYER_SECOND;
  const int64_t r = s % SaveManager::PLAYER_SECOND;
  // The stored time moves to now minus the remainder, so the part of a period already waited is
  // kept. Below one period it stays put and the wait goes on adding up.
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

// A found panel is cached. A failed lookup is not, so the next call tries again, and the Refresh
// methods do nothing meanwhile.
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

void GameManager::PlayGainEffect() {
  if (KS_AudioManager::Instance) KS_AudioManager::Instance->PlayOneShot(KS_AudioType::Effect);
  if (ps_effect1) ps_effect1->Play(true);
  if (ps_effect2) ps_effect2->Play(true);
}
