// The classic game's central component: the board and its bricks, the dice draw and the die
// throw, the piece's hops and landings, gold, cash and energy, the reward hand-off to the
// panels and the facade over the player record. One per run, on the game's main object with
// PanelManager, SaveManager and AudioManager; reached through Instance while it lives.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"
#include "engine/time/DateTime.h"
#include "game/core/Config.h"
#include "game/core/Counting.h"  // PlusOne, for every counter kept in the record
#include "game/core/RewardType.h"

namespace engine {
class Animator;
class Image;
class Log;
class Material;
class ParticleSystem;
class Random;
class Rigidbody;
}  // namespace engine

class AudioManager;
class Panel_Game;
class PanelManager;
class PlayerInfo;
class SaveManager;

class GameManager : public engine::Component {
 public:
  static GameManager* Instance;  // set in Awake, cleared in OnDestroy

  // --- fixed poses and geometry ---
  static constexpr engine::Vec3 startPos{3.42f, -0.131f, -2.14f};
  static constexpr engine::Quat startRotation{0.2f, 0, 0, 1};
  static constexpr engine::Quat corner1Rotation{0.2f, -0.7f, -0.2f, 0.7f};
  static constexpr engine::Quat corner2Rotation{0, 1, 0.2f, 0};
  static constexpr engine::Quat corner3Rotation{0.2f, 0.7f, 0.2f, 0.7f};
  static constexpr engine::Vec3 playerScale{102.954f, 102.954f, 102.954f};
  static constexpr engine::Vec3 diceStartPos{0.18f, 3.04f, -11.79f};
  static constexpr engine::Quat diceStartRotation{0.5f, -0.5f, 0.5f, 0};
  // Where a landed die waits, in canvas pixels: right of the roll button, inside the ring.
  static constexpr engine::Vec2 kDieRestSpot{760, 975};
  static constexpr int kDieRestFrames = 18;
  static constexpr const char* kDieToRest = "DieToRest";
  static constexpr float BRICK_STEP_Z = 1.0f;
  static constexpr float BRICK_STEP_X = 0.95646f;
  static constexpr float HOP_HEIGHT = 0.45f;
  static constexpr int LAST_SCENE_INDEX = 4;
  static constexpr int kBrickCount = 28;

  // One throw of the die: angular velocity and velocity for its rigid body.
  struct DiceThrow {
    engine::Vec3 angularVelocity;
    engine::Vec3 velocity;
  };
  // Throws by face 1 to 6 (index 0 to 5).
  static const std::array<std::vector<DiceThrow>, 6> diceThrowTable;

  // --- scene references (set by the board template) ---
  engine::Ref<engine::Object> player_Trans;                   // the piece
  engine::Ref<engine::Object> dice_Trans;                     // the die
  std::vector<engine::Ref<engine::Object>> Go_bricks;         // the ring, index 0 the start brick
  std::vector<int> cornor_index;                              // c1 < c2 < c3 < c4
  std::vector<std::shared_ptr<engine::Material>> Mat_bricks;  // by kind 0..3
  engine::Ref<engine::Object> specialBrickParent;
  engine::Ref<engine::Object> allMoneyBrickParent;
  engine::Ref<engine::Image> img_Scene;
  engine::Ref<engine::Object> coinCollect;
  engine::Ref<engine::ParticleSystem> ps_effect1;
  engine::Ref<engine::ParticleSystem> ps_effect2;
  engine::Ref<engine::Object> goldTrans;  // the board screen's gold counter (coins fly there)
  engine::Ref<engine::Object> cashTrans;  // the board screen's cash counter

  // --- found at creation ---
  engine::Ref<SaveManager> saveManager;
  engine::Ref<PanelManager> panelManager;
  engine::Ref<AudioManager> audioManager;
  engine::Ref<engine::Rigidbody> diceRigidbody;
  engine::Ref<engine::Animator> playerAnimator;
  engine::Ref<Panel_Game> gamePanel;
  Config config;

  // --- live state shared with the panels and the Kestrel layer ---
  int currentStep = 0;  // the piece's brick, 0..27
  engine::Vec3 oldPos;  // where the current hop began
  bool canRollDice = true;
  bool loadEnd = false;
  bool needShowGotoPhone = false;
  bool needRateUs = false;
  bool isAllMoney = false;
  bool isGuidePlayer = false;
  int guideStep = 0;
  int clickScratchTimes = 0;
  int watchVideoNum = 0;
  bool isGamePanel = false;
  int dailyDiceNum = 0;
  bool NewTomorrowTime = false;
  bool canGetExtraBonus = false;
  std::string notice;
  bool coinCollectIsGold = true;
  int32_t coinsNum = 0;

  // --- reward hand-off, read by the reward panel when it opens ---
  RewardType nextRewardType = RewardType::Null;
  int32_t nextRewardNum = 0;  // gold, or cents for the cash kinds
  float nextRewardMutiple = 1;

  // --- board ---
  static constexpr const char* goldPropPrefab = "SpecialBrick/GoldBrick";
  static constexpr const char* cashPropPrefab = "SpecialBrick/CashBrick";
  static constexpr const char* jackpotPropPrefab = "SpecialBrick/JackpotBrick";
  static constexpr const char* fortunePropPrefab = "SpecialBrick/FortuneBrick";
  static constexpr const char* allMoneyPropPrefab = "SpecialBrick/AllMoneyBrick";
  std::map<int, RewardType> propTypeByBrick;
  std::map<int, engine::Ref<engine::Object>> propByBrick;
  std::vector<engine::Ref<engine::Object>> goldProps, cashProps, jackpotProps, fortuneProps,
      allMoneyProps;
  int goldPropCount = 0, cashPropCount = 0, jackpotPropCount = 0, fortunePropCount = 0,
      allMoneyPropCount = 0;
  std::vector<engine::Ref<engine::Object>> allMoneyCashObjects =
      std::vector<engine::Ref<engine::Object>>(kBrickCount);
  std::map<int, engine::Ref<engine::Object>> allMoneyCashByBrick;
  std::vector<int> nullCandidates, jackpotCandidates, cashCandidates, goldCandidates,
      fortuneCandidates, allMoneyCandidates;

  // --- lifecycle ---
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // The record (owned by SaveManager). Only valid once Awake has run; a const GameManager
  // hands out a read-only view.
  PlayerInfo& Player();
  const PlayerInfo& Player() const;

  // --- start, backgrounds and the piece's entries ---
  void SaveOnData();
  void NextScene();
  // The piece's pose on brick n, as the hops would leave it.
  static void PoseForStep(int n, const std::vector<int>& corners, engine::Vec3& pos,
                          engine::Quat& rot);

  // --- board layout ---
  void ResetBoardRewards();
  void SetCashBrickTex();

  // --- dice ---
  // Starts a roll; refused while canRollDice is false or during the all-money lap.
  void RollDice();
  int GetDiceStepRandom();
  // The weighted draw itself, over the record's bricks ahead of `current`; fills the six
  // candidate lists when given. Pure apart from `rnd` and the trace lines in `log`.
  static int DrawDiceStep(const std::vector<int32_t>& bricks, int current, int64_t cash,
                          engine::Random& rnd, engine::Log* log,
                          std::array<std::vector<int>*, 6> lists = {});
  void AddTotalDiceStep(int n);
  engine::Routine ThrowDice(int n);

  // --- hops, laps and landings ---
  engine::Routine JumpForStep(int n);
  engine::Routine QuickJumpForStep(int n);
  void OnShowAllMoney();
  // The board screen's all-money button; a second press while the lap runs does nothing.
  void OnDiceJumpAllMoneyBtn();
  bool IsAllMoneyLapRunning() const;

  // --- reward rules ---
  int GetCashRangeIndex() const;
  int GetExtraBonusNeedStep() const;
  void ReduceTimeToBonus(int n);
  int32_t GetExtraBonusRandom(RewardType& kind);
  void GetExtraBonus();
  void GetSpecialPropsRandom(bool isGold);
  int32_t GetJackpotRandom(RewardType& kind);

  // --- gold, cash and energy ---
  bool AddGold(int64_t n);
  bool AddGoldDontPlayEffect(int64_t n);
  bool AddCash(int64_t n);
  bool AddCashDontPlayEffect(int64_t n);
  int32_t GetGold() const;
  int32_t GetCash() const;
  int32_t GetEnergy() const;
  bool ReduceEnergy(int n);
  int32_t AddEnergy(int n);
  int32_t AddEnergyNatural(int n);
  int32_t GetOfflineEnergyAndNextRevertTime(int& seconds);
  void PlayGainEffect();
  void CheckShowForceKSGuid();

  // --- record facade ---
  int GetNextSigninDay() const;
  int GetTimeToBonus() const;
  void Signin(engine::DateTime date);
  bool CheckCanSignin() const;
  bool CheckFirstSignin(bool keep);
  bool GetShowExchange() const;
  void SetShowExchange(bool on);
  bool GetSoundOn() const;
  bool GetMusicOn() const;
  void SetSoundOn(bool on);
  void SetMusicOn(bool on);
  bool GetDialyTaskRP() const;
  int GetOnLineIndex() const;
  void SetOnLineIndex(int v);
  int GetOnLineIndexTime() const;
  void SetOnLineIndexTime(int v);
  bool GetOnLineGetReward() const;
  void SetOnLineGetReward(bool v);
  int GetTaskFirstLogin() const;
  void SetTaskFirstLogin(int v);
  int GetTaskThrowSieve() const;
  void SetTaskThrowSieve(int v);
  int GetTaskWatchVideo() const;
  void SetTaskWatchVideo(int v);
  int GetTaskGetCoins() const;
  void SetTaskGetCoins(int v);
  int GetTaskPlayScratch() const;
  void SetTaskPlayScratch(int v);
  int GetTaskPlayWheel() const;
  void SetTaskPlayWheel(int v);
  int GetTaskFreeDraw() const;
  void SetTaskFreeDraw(int v);
  bool GetTaskGetFirstLoginReward() const;
  void SetTaskGetFirstLoginReward(bool v);
  bool GetTaskGetThrowSieveReward() const;
  void SetTaskGetThrowSieveReward(bool v);
  bool GetTaskGetWatchVideoReward() const;
  void SetTaskGetWatchVideoReward(bool v);
  bool GetIsTaskGetCoinsReward() const;
  void SetIsTaskGetCoinsReward(bool v);
  bool GetTaskGetPlayScratchReward() const;
  void SetTaskGetPlayScratchReward(bool v);
  bool GetTaskGetPlayWheelReward() const;
  void SetTaskGetPlayWheelReward(bool v);
  bool GetTaskGetFreeDrawReward() const;
  void SetTaskGetFreeDrawReward(bool v);
  int GetTaskDiceMaxNum() const;
  void SetTaskDiceMaxNum(int v);
  int GetTaskVideoMaxNum() const;
  void SetTaskVideoMaxNum(int v);
  int GetTaskCoinMaxNum() const;
  void SetTaskCoinMaxNum(int v);
  int GetTaskScratchMaxNum() const;
  void SetTaskScratchMaxNum(int v);
  int GetTaskWheelMaxNum() const;
  void SetTaskWheelMaxNum(int v);
  int GetTaskDrawMaxNum() const;
  void SetTaskDrawMaxNum(int v);
  int GetFreeDrawWatchVideoNum() const;
  void SetFreeDrawWatchVideoNum(int v);
  int GetFreeDrawDateTime() const;
  void SetFreeDrawDateTime(int v);
  bool GetFreeDrawTimeEnd() const;
  void SetFreeDrawTimeEnd(bool v);
  int GetFreeDrawTime() const;
  void SetFreeDrawTime(int v);
  void SetFreeDrawOverTime(int v);
  std::string GetFreeDrawTitleNewLabel() const;
  void SetFreeDrawTitleNewLabel(const std::string& v);
  std::string GetFreeDrawTitleOldLabel() const;
  void SetFreeDrawTitleOldLabel(const std::string& v);
  std::vector<int64_t>& GetFreeDrawMyRaffleCode();
  void SetFreeDrawMyRaffleCode(int64_t code);  // appends
  std::vector<int64_t>& GetFreeDrawOldMyRaffleCode();
  void SetFreeDrawOldMyRaffleCode(int64_t code);  // appends
  int GetDividendDiceNum() const;
  void SetDividendDiceNum(int v);
  int GetDividendTotalDiceNum() const;
  void SetDividendTotalDiceNum(int v);
  float GetDividendEveryDayCash() const;
  void SetDividendEveryDayCash(float v);
  int GetOnClickScratchButton() const;
  void SetOnClickScratchButton(int v);
  int GetOnClickWheelButton() const;
  void SetOnClickWheelButton(int v);
  int GetOnClickSignInButton() const;
  void SetOnClickSignInButton(int v);
  int GetOnClickDrawButton() const;
  void SetOnClickDrawButton(int v);
  int GetOnClickTaskButton() const;
  void SetOnClickTaskButton(int v);
  int GetOnClickOnlineButton() const;
  void SetOnClickOnlineButton(int v);
  int GetOnClickSlotsButton() const;
  void SetOnClickSlotsButton(int v);
  int GetOnClickDividendButton() const;
  void SetOnClickDividendButton(int v);
  int GetUseScratchAnalysis() const;
  void SetUseScratchAnalysis(int v);
  int GetUseWheelAnalysis() const;
  void SetUseWheelAnalysis(int v);
  int GetUseSignInAnalysis() const;
  void SetUseSignInAnalysis(int v);
  int GetUseDrawAnalysis() const;
  void SetUseDrawAnalysis(int v);
  int GetUseTaskAnalysis() const;
  void SetUseTaskAnalysis(int v);
  int GetUseTaskRollAnalysis() const;
  void SetUseTaskRollAnalysis(int v);
  int GetUseTaskVideoAnalysis() const;
  void SetUseTaskVideoAnalysis(int v);
  int GetUseTaskCoinAnalysis() const;
  void SetUseTaskCoinAnalysis(int v);
  int GetUseTaskScratchAnalysis() const;
  void SetUseTaskScratchAnalysis(int v);
  int GetUseTaskWheelAnalysis() const;
  void SetUseTaskWheelAnalysis(int v);
  int GetUseTaskDrawAnalysis() const;
  void SetUseTaskDrawAnalysis(int v);
  int GetGuideStepNum() const;
  void SetGuideStepNum(int v);
  int GetOnClickRollTime() const;
  void SetOnClickRollTime(int v);
  // Key-value properties "game_loginTime", "game_RegisterTime", "game_D1RR" (no flush).
  std::string GetLoginTime() const;
  void SetLoginTime(const std::string& v);
  std::string GetRegisterTime() const;
  void SetRegisterTime(const std::string& v);
  std::string GetD1RR() const;
  void SetD1RR(const std::string& v);

  // --- gameplay analytics senders ---
  void SendClickDividendButtonEvent();
  void SendClickWheelButtonEvent();
  void SendClickOnlineButtonEvent();
  void SendClickScratchButtonEvent();
  void SendClickSignButtonEvent();
  void SendClickSlotsButtonEvent();
  void SendClickDrawButtonEvent();
  void SendClickTaskButtonEvent();
  void SendGuideStepSign();
  void SendGuideStepWheel();
  void SendGuideStepOnLine();
  void SendGuideStepTask();
  void SendGuideStepSlots();
  void SendGuideStepDraw();
  void SendGuideStepScratch();
  void SendUseSignInAnalysisEvent();
  void SendUseScratchAnalysisEvent();
  void SendUseDrawAnalysisEvent();
  void SendUseWheelAnalysisEvent();
  void SendUseTaskAnalysisEvent();
  void SendAFDiceEvent();
  void SendAFAdsEvent();
  void SendAdjustDiceEvent();

  // Adds two int32 values in 64 bits; a result past the int32 range is clamped with an error
  // line naming `what`.
  static int32_t ClampedSum(int64_t a, int64_t b, const char* what, engine::Log& log);

 private:
  void LoadPropPools();
  void RestoreBoard();
  void PlaceProp(RewardType kind, int brick);
  void SetBrickMaterial(int brick);
  void SettleLanding();
  void SettleAllMoneyLanding(int n);
  void WritePieceEntries();
  void SetBackground();
  engine::Routine AllMoneyLap();
  void SendGuideStep(const char* prefix);
  void SendInventory();
  void RefreshGold();
  void RefreshCash();
  void RefreshEnergy();
  Panel_Game* GetGamePanel();
  // Common part of AddGold/AddCash and their variants.
  bool ChangeMoney(int32_t& value, int64_t n, const char* message, bool isGold, bool effect);
  // One hop from currentStep, moved by `factor` per frame; quick hops write no entries.
  engine::Routine Hop(int i, int n, bool quick);
  engine::Routine MoveTowards(engine::Vec3 target, float factor);

  // Engine parts of the board, kept apart so the rules above read without them.
  void ShowDie();
  // A landed die glides to where it waits for the next roll: beside the roll button (canvas
  // kDieRestSpot in the board's own projection), clear of every brick, showing its number.
  engine::Routine DieToRest();
  engine::Vec3 DieRestSpot(float height) const;
  void ThrowDieBody(const DiceThrow& t);
  bool DieAtRest() const;
  void SetJump(bool on);
  void LoadConfig();
  bool LoadConfigJson(nlohmann::json& out, std::string& error);
  void InitEngineParts();

  bool allMoneyLapRunning_ = false;
  int allMoneyStep_ = 0;  // the all-money brick the piece returns to after the lap
};
