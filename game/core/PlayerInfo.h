// The classic player record: money, energy, the piece's place, the board's rewards and every
// daily, raffle, dividend and analytics counter. SaveManager owns the one record of a run and
// writes it whole as the binary save; GameManager changes it in place. Plain data, no rules.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/DateTime.h"

class PlayerInfo {
 public:
  static constexpr int kBrickCount = 28;  // bricks in the board ring

  bool firstLogin = true;
  int32_t gold = 0;
  int32_t cash = 0;  // cents
  int32_t energy = 50;
  int32_t totalWasteEnergy = 0;
  int32_t gameTimes = 0;
  int32_t step = 0;
  int32_t totalStep = 0;
  int32_t sceneIndex = 0;
  int32_t stepToGetExtraBonus = 0;
  int32_t nextsigninDay = 0;
  engine::DateTime lastSigninDate;
  engine::DateTime lastRevertEnergyDate;
  std::vector<int32_t> brickReward = std::vector<int32_t>(kBrickCount, 0);
  std::vector<bool> brickRewardGet = std::vector<bool>(kBrickCount, false);
  bool soundOn = true;
  bool musicOn = true;
  bool showExchange = false;
  bool hasRateUs = false;
  int32_t onLineIndex = 0;
  int32_t onLineTime = 0;
  bool isOnLineGet = true;
  int32_t firstLoginTime = 0;
  int32_t thowSieveTimes = 0;
  int32_t watchVideoTimes = 0;
  int32_t getCoinsTimes = 0;
  int32_t playScratchTimes = 0;
  int32_t playWheelTimes = 0;
  int32_t watchFreeDrawTimes = 0;
  bool isLoginGetReward = false;
  bool isThowSieveReward = false;
  bool isWatchVideoReward = false;
  bool isGetCoinsReward = false;
  bool isPlayScratchReward = false;
  bool isPlayWheelReward = false;
  bool isWatchFreeDraw = false;
  int32_t freeDrawVideoNum = 0;
  int32_t freeDrawNewDateNum = 0;
  int32_t freeDrawOldDateNum = 0;
  int32_t freeDrawDateTime = 1;
  std::vector<int64_t> freeDrawRaffleCode;
  bool isFreeDrawTimeEnd = false;
  int32_t getFreeDrawTime = 0;
  std::vector<int64_t> freeDrawOldRaffleCode;
  int32_t freeDrawHistoryNum = 0;
  std::string freeDrawNewLabel;
  std::string freeDrawOldLabel;
  int32_t freeDrawOverTime = 43199;
  int32_t dividendDiceNum = 0;
  int32_t dividendTotalDiceNum = 0;
  float dividendEveryDayCash = 0;
  int32_t onClickScratchButton = 0;
  int32_t onClickWheelButton = 0;
  int32_t onClickSignButton = 0;
  int32_t onClickDrawButton = 0;
  int32_t onClickTaskButton = 0;
  int32_t onClickOnLineButton = 0;
  int32_t onClickSlotsButton = 0;
  int32_t onClickDividendButton = 0;
  int32_t useScratchAnalysis = 0;
  int32_t useWheelAnalysis = 0;
  int32_t useSlotsAnalysis = 0;
  int32_t useSignInAnalysis = 0;
  int32_t useTaskAnalysis = 0;
  int32_t useTaskRollAnalysis = 0;
  int32_t useTaskVideoAnalysis = 0;
  int32_t useTaskCoinAnalysis = 0;
  int32_t useTaskScratchAnalysis = 0;
  int32_t useTaskWheelAnalysis = 0;
  int32_t useTaskFreeAnalysis = 0;
  int32_t useDrawAnalysis = 0;
  int32_t guideStepNum = 0;
  int32_t clickRollTime = 0;
  int32_t taskDrawTime = 0;
  int32_t taskWheelTime = 0;
  int32_t taskScratchTime = 0;
  int32_t taskCoinTime = 0;
  int32_t taskVideoTime = 0;
  int32_t taskRollDiceTime = 0;

  // A fresh record: both dates taken from `now` (sign-in one day back, energy refill 899
  // seconds back) and the extra-bonus countdown given by the caller.
  static PlayerInfo Fresh(engine::DateTime now, int32_t stepToGetExtraBonus);

  // The whole record in the binary save format, members by name in declaration order.
  std::string Serialize() const;
  // Reads a saved record over `out` (which should hold fresh values: a member missing from
  // the file keeps its value there). False with a message when the bytes are not a readable
  // record or a member is stored with another type; `out` may then be partly overwritten.
  [[nodiscard]] static bool Deserialize(std::string_view bytes, PlayerInfo& out,
                                        std::string* error = nullptr);
};
