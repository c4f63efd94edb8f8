// GameManager: the facade over the player record (getter and setter pairs, sign-in, the first
// login, cash mode, sound switches, the daily-task red dot) and three key-value properties.
#include "game/core/GameManager.h"

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/World.h"
#include "game/core/AudioManager.h"
#include "game/core/PlayerInfo.h"

// ---------------------------------------------------------------- record facade

int GameManager::GetNextSigninDay() const {
  return Player().nextsigninDay;
}
int GameManager::GetTimeToBonus() const {
  return Player().stepToGetExtraBonus;
}

// Nothing is tested here, so callers need CheckCanSignin first; otherwise a second call on the
// same day would move the sign-in day on again.
void GameManager::Signin(engine::DateTime date) {
  Player().lastSigninDate = date;
  Player().nextsigninDay = PlusOne(Player().nextsigninDay);
}

// Sign-in ends once the next day number passes 7. Only calendar dates are compared, so signing in
// at 23:50 allows the next one at 00:10. A clock set back to an earlier date gives false until the
// stored date has passed.
bool GameManager::CheckCanSignin() const {
  if (Player().nextsigninDay > 7) return false;
  return Player().lastSigninDate.Date() < GetWorld().Clock().Now().Date();
}

// Reads the first-login flag and may use it up. With `keep` false the first call returns true and
// later ones false; with `keep` true the flag survives and the next call returns true again.
bool GameManager::CheckFirstSignin(bool keep) {
  if (!Player().firstLogin) return false;
  Player().firstLogin = keep;
  return true;
}

bool GameManager::GetShowExchange() const {
  return Player().showExchange;
}
// Works as a latch: once the switch is on, passing false leaves it on. PlatformManager relies on
// this when it passes true frame after frame, and its reply with cash off cannot undo an earlier
// switch.
void GameManager::SetShowExchange(bool on) {
  if (!Player().showExchange) Player().showExchange = on;
}
bool GameManager::GetSoundOn() const {
  return Player().soundOn;
}
bool GameManager::GetMusicOn() const {
  return Player().musicOn;
}
// The record is written even when there is no audio manager, so the choice is kept and only the
// immediate effect on playback is skipped.
void GameManager::SetSoundOn(bool on) {
  Player().soundOn = on;
  if (audioManager) audioManager->SetSound(on);
}
void GameManager::SetMusicOn(bool on) {
  Player().musicOn = on;
  if (audioManager) audioManager->SetMusic(on);
}

// True while at least one task has reached its goal and its reward is unclaimed. With 5 videos
// watched, a goal of 5 and no claim, the video line holds; setting its reward flag ends it. The
// login task has no stored goal, so one login is enough. Since spending gold lowers getCoinsTimes,
// the coin line can turn false again without a claim.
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

// Expands to a plain read and a plain write of one record member. The setter checks no range,
// saves nothing and refreshes nothing, so callers do that where it matters. Each use needs both
// methods declared in the class with the same type.
#define RH_PAIR(Type, Get, Set, member) \
  Type GameManager::Get() const {       \
    return Player().member;             \
  }                                     \
  void GameManager::Set(Type v) {       \
    Player().member = v;                \
  }

// The public names and the record members do not always match, so follow the last argument. For
// example, the ...MaxNum pairs reach the task...Time goals that GetDialyTaskRP compares with the
// counters, and GetTaskGetFreeDrawReward reads isWatchFreeDraw.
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
RH_PAIR(int, GetUseTaskDrawAnalysis, SetUseTaskDrawAnalysis, useTaskFreeAnalysis)
RH_PAIR(int, GetGuideStepNum, SetGuideStepNum, guideStepNum)
RH_PAIR(int, GetOnClickRollTime, SetOnClickRollTime, clickRollTime)
#undef RH_PAIR

void GameManager::SetFreeDrawOverTime(int v) {
  // Written out by hand, as RH_PAIR would define a getter along with it.
  Player().freeDrawOverTime = v;
}

// Returns a copy of the label and writes a log line on every call, so reading it each frame would
// flood the log.
std::string GameManager::GetFreeDrawTitleNewLabel() const {
  GetWorld().GetLog().Info("======== freeDrawNewLabel " + Player().freeDrawNewLabel);
  return Player().freeDrawNewLabel;
}
void GameManager::SetFreeDrawTitleNewLabel(const std::string& v) {
  // Logged before the assignment, because afterwards the old label is gone.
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
// Hands out the list inside the record, not a copy, so a caller's edits change the record itself.
// Adding a code may reallocate the list, so iterators and element references must not be kept
// across SetFreeDrawMyRaffleCode.
std::vector<int64_t>& GameManager::GetFreeDrawMyRaffleCode() {
  return Player().freeDrawRaffleCode;
}
// Despite the name this appends: after codes 7 and 9 the list holds both, and a repeated code is
// stored twice. Starting over means clearing the list through the getter's reference.
void GameManager::SetFreeDrawMyRaffleCode(int64_t code) {
  Player().freeDrawRaffleCode.push_back(code);
}
// An empty list is only logged; the caller still receives a reference it can fill.
std::vector<int64_t>& GameManager::GetFreeDrawOldMyRaffleCode() {
  if (Player().freeDrawOldRaffleCode.empty())
    GetWorld().GetLog().Info("-----------是空的-----------");
  return Player().freeDrawOldRaffleCode;
}
// Appends as well, without touching the current draw's list.
void GameManager::SetFreeDrawOldMyRaffleCode(int64_t code) {
  Player().freeDrawOldRaffleCode.push_back(code);
}

// This and the next two properties live in the key-value store, not in the player record, so
// replacing the record leaves them alone. PlatformManager reads and writes the same keys.
std::string GameManager::GetLoginTime() const {
  return GetWorld().Get<engine::KeyValueStore>().GetString("game_loginTime", "");
}
// PlatformManager reads this text back with DateTime::ParseStored, so it should come from
// ToStoredText; text that cannot be parsed makes its second-day test return false.
void GameManager::SetLoginTime(const std::string& v) {
  GetWorld().Get<engine::KeyValueStore>().SetString("game_loginTime", v);
}
std::string GameManager::GetRegisterTime() const {
  return GetWorld().Get<engine::KeyValueStore>().GetString("game_RegisterTime", "");
}
// PlatformManager fills this key only while it is empty, so a time set here is kept as the
// registration time.
void GameManager::SetRegisterTime(const std::string& v) {
  GetWorld().Get<engine::KeyValueStore>().SetString("game_RegisterTime", v);
}
std::string GameManager::GetD1RR() const {
  return GetWorld().Get<engine::KeyValueStore>().GetString("game_D1RR", "");
}
// PlatformManager sets "0" when nothing is stored and "1" when it logs the second-day event.
// Putting "0" back lets the event be logged again while the second-day test still holds.
void GameManager::SetD1RR(const std::string& v) {
  GetWorld().Get<engine::KeyValueStore>().SetString("game_D1RR", v);
}
