// The Kestrel layer's manager: the one place where its panels read and change the layer's
// currencies, tokens, energy and play counts (and the classic record's gold, cash and switches),
// play its gain effect and sounds, forward ads, hold the reward request the reward pop-ups
// read, and draw every game's outcome from the configuration asset before anything animates.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/kestrel/core/KS_Config.h"
#include "game/kestrel/core/KS_Types.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class SpriteAtlas;
}  // namespace engine

class KS_Pop_FlyReward;
class KS_PopPanel_Tips;

class KS_Manager : public engine::Component {
 public:
  static KS_Manager* Instance;  // set in Awake, cleared in OnDestroy

  // The root's children, in order; the audio sources live under a child of its own.
  static constexpr int kBackgroundChild = 0;
  static constexpr int kGamePanelChild = 1;
  static constexpr int kMenuChild = 2;
  static constexpr int kPopPanelChild = 3;
  static constexpr const char* kAudioRootName = "KS_AudioRoot";
  static constexpr int kRewardAtlasKind = 11;
  static constexpr const char* kRewardSpritePrefix = "KS_Sprite_Reward_";
  static constexpr const char* kGamePanelBgPrefix = "KS_GamePanel_BG/KS_GamePanel_BG";
  // What the getters give when their table is empty: a gift every ten rolls, ten minutes to an
  // online reward, a task target of ten.
  static constexpr int kFallbackGiftStep = 10;
  static constexpr int kFallbackOnLineSeconds = 600;
  static constexpr int kFallbackTaskTarget = 10;

  bool canChangeGame = true;  // the player may switch games and open pop-ups from the menu
  bool hasGift = false;       // a gift box is due when the current reward pop-up closes
  engine::Ref<KS_Pop_FlyReward> KS_Fly;  // the reward fly effect
  engine::Ref<KS_PopPanel_Tips> _Tips;   // the toast
  std::string str_Tips;                  // the toast's text
  float time_Tips = 2;                   // the toast's real seconds on screen
  // Told of every toast asked for, with its text and seconds (the runner's record of toasts).
  std::function<void(const std::string& text, float seconds)> onTipsShown;
  std::array<engine::SpritePtr, 4> gamePanelBgs;
  bool loadEnd = false;  // the loading panel has finished
  engine::Ref<engine::ParticleSystem> ps_effectL;
  engine::Ref<engine::ParticleSystem> ps_effectR;
  bool willRateus = false;  // the rate-us pop-up is due when the current reward pop-up closes
  bool isGuid = false;      // a forced guide is on screen
  KS_GuidType next_GuidType = KS_GuidType::Null;
  bool NeedForceCashoutGuid = true;
  bool NeedRateusGuid = true;
  bool forceGuidPending = false;  // the Kestrel entry's force guide has been asked for this run
  engine::Ref<engine::Object> background;
  std::optional<KS_Config> configAsset;  // none when the asset is missing
  std::map<KS_SlotsRewardType, KS_Slots_Config> slotsConfigByType;  // built on the first draw
  std::vector<std::optional<std::pair<int, int>>> wheelRanges;      // none: not eligible
  std::map<KS_RewardType, engine::SpritePtr> rewardSprites;
  const engine::SpriteAtlas* rewardAtlas = nullptr;

  // The reward request the reward pop-ups read.
  KS_RewardType RewardType = KS_RewardType::Gold;
  KS_RewardPanelType RewardPanelType = KS_RewardPanelType::AdClaim;
  int RewardNum = 1;
  float RewardMutiple = 1;

  void Awake() override;
  // Before the first frame: the panel framework shows the menu bar.
  void Start() override;
  void OnDestroy() override;

  // Loads the configuration asset; a missing or damaged one leaves `configAsset` empty, a bad
  // list is reported by name and left empty.
  void LoadConfig();
  // Loading has ended: marks it and sets up the menu bar when there is one.
  void OnLoadingEnd();
  void SetBGState(bool shown);

  // --- currencies and counters ---
  int Get_Save_Gold() const;
  int Get_Save_Cash() const;  // cents
  int Get_Save_Amazon() const;
  int Get_Save_Diamond() const;
  int Get_Save_777() const;
  int Get_Save_Fruits() const;
  int Get_Save_DiceLife() const;
  int Get_Save_ScratchTicket() const;
  int Get_Save_WheelTickets() const;
  int Get_Save_TotalTimes() const;
  int Get_Save_DiceTotalTimes() const;
  int Get_Save_ScratchTotalTimes() const;
  int Get_Save_SlotsTotalTimes() const;
  int Get_Save_WheelTotalTimes() const;
  int Get_Save_NextSignDay() const;
  bool Get_Save_WetherSign() const;  // a sign-in is due today
  bool Get_Save_SoundOn() const;
  void Set_Save_SoundOn(bool on);
  bool Get_Save_PackB() const;  // the cash-out variant is on
  void Set_Save_isPackB();      // switches it on when it is off
  int Get_Save_TaskDiceMaxNum() const;
  int Get_Save_TaskVideoMaxNum() const;
  int Get_Save_TaskScratchMaxNum() const;
  int Get_Save_TaskWheelMaxNum() const;
  int Get_Save_TaskCoinMaxNum() const;
  int Get_Save_TaskDrawMaxNum() const;
  void Set_Save_TaskDiceMaxNum(int v);
  void Set_Save_TaskVideoMaxNum(int v);
  void Set_Save_TaskScratchMaxNum(int v);
  void Set_Save_TaskWheelMaxNum(int v);
  void Set_Save_TaskCoinMaxNum(int v);
  void Set_Save_TaskDrawMaxNum(int v);

  // --- adders: store through the save store's rules, then react by the sign of n ---
  void Add_Save_Gold(int n);
  void Add_Save_Cash(int n);
  void Add_Save_Diamond(int n);
  void Add_Save_Amazon(int n);
  void Add_Save_777(int n);
  void Add_Save_Fruits(int n);
  void Add_Save_ScratchTicket(int n);  // spending counts scratch plays
  void Add_Save_WheelTickets(int n);   // spending counts wheel spins
  void Add_Save_DiceLife(int n);       // spending counts dice plays
  void Add_Save_DiceTotalTimes(int n);
  void Add_Save_ScratchTotalTimes(int n);
  void Add_Save_SlotsTotalTimes(int n);
  void Add_Save_WheelTotalTimes(int n);

  // --- dice energy ---
  // Energy + n (clamped), the refill time stamped now; the new energy.
  int AddEnergyNatural(int n);
  // Credits one energy per whole minute since the refill time and gives the seconds to the
  // next one (1 to 60). A refill time later than now (a clock set back) takes nothing away:
  // the time becomes now and the next energy is a full minute away.
  int Get_OfflineDiceLifeAndNextRevertTime(int& secondsToNext);
  // What that call would give now, storing nothing: an absent refill time counts as now.
  int Peek_DiceLife(int& secondsToNext) const;

  // --- effects and sounds ---
  void Play_Effect();
  engine::AudioSource* Play_ButtonClick();
  engine::AudioSource* Play_SpinDice();
  engine::AudioSource* Play_FlyOver();
  engine::AudioSource* Play_SpinSlots();  // looped; the caller stops it

  // --- sprites ---
  // "KS_Sprite_Reward_" + the kind's name from the reward atlas; none without the atlas.
  engine::SpritePtr Get_RewardSprite(KS_RewardType kind);
  // The dice board's background for the stored index; an index outside 0..3 shows 0.
  engine::SpritePtr Get_GamePanelBg();

  // Cents as dollars with two decimals, without sign or separators: 5 -> "0.05".
  static std::string Get_CashShowText(int64_t cents);

  // --- ads ---
  static bool ShowRV(std::function<void()> callback, int clickTimes, const std::string& des,
                     const std::string& placement);
  static void ShowIV(std::function<void()> callback, const std::string& des,
                     const std::string& placement);

  // --- pop-up shortcuts ---
  // Shows the toast with `text` for `seconds` real seconds.
  void Show_PopTipsPanel(const std::string& text, float seconds);
  void Show_MostRewardPanel(KS_RewardPanelType panelType, KS_RewardType rewardType, int amount,
                            float multiple);
  void Show_CashRewardPanel(KS_RewardPanelType panelType, int cents, float multiple);
  // Asks the menu bar for the Kestrel entry's force guide unless it was shown before.
  void ShowForceGuid();

  // --- reward draws ---
  // The cash stage: k - 1 for the first threshold R[k] (k >= 1) at or above the cash; the
  // last stage above them all; -1 without thresholds.
  int GetCashRangeIndex() const;
  // The dice-slots jackpot: 0 for nothing (isGold true, multiple 0), else gold or cents.
  int Random_DiceSlotsReward(bool& isGold, float& multiple);
  // The slot machine's result for a bet base in gold, its amount in `amount`.
  KS_SlotsRewardType Random_SlotsReward(int base, int& amount);
  // The next scratch card: its amount; `code` -1 gold, -2 cash, -3 lucky seven, 0 no table.
  int Random_ScratchCardReward(int& code);
  // The wheel segment to stop on, -1 when none qualifies.
  int Random_WheelReward();
  // Draws a gift (Extra), a gold brick (Gold) or a cash brick (Cash) reward and queues its
  // pop-up; other kinds do nothing.
  void Random_DiceOrExtraReward(KS_DiceRewardType kind);

  // --- configuration getters ---
  std::map<KS_DiceBrickType, KS_Dice_BrickConfig> Get_Config_DiceBrick();
  // Each segment's kind, amounts in `amounts`; outside the cash-out variant a gift-card
  // segment shows 500 gold.
  std::vector<KS_WheelRewardType> Get_Config_WheelReward(std::vector<int>& amounts);
  int Get_Config_NextGiftStep();
  int Get_Config_NextOnLineTime(int index);
  int Get_Config_MaxDialyTaskNum(int index);

  // --- analytics ---
  // The roll's data report: thirteen one-parameter events (needs the lucky-draw record).
  void SendAdjustDiceEvent();
  void SendAdjustPackBEvent() {}
  void SendAdjustGameStartEvent() {}
  void SendAdjustWheelEvent() {}
  void SendAdjustSlotsEvent() {}
  void SendAdjustScratchEvent() {}
  void SendFBAttributeEvent(const std::string& /*uri*/) {}
  void SendAdjustPlayAdEvent(bool /*success*/, bool /*rewarded*/, const std::string& /*adDes*/) {}
  void SendPlayPhoneEvent(int, int) {}

 private:
  const KS_Config& Config() const;
  // The row of the current cash stage, the stage clamped into the rows there are; null (with
  // an error line naming `op` and `table`) when there are none.
  template <class Row>
  const Row* StageRow(const std::vector<Row>& rows, const char* op, const char* table);
  void ConfigError(const char* op, const std::string& what);
  int RandInt(int lo, int hi);
  float RandFloat(float lo, float hi);
  engine::AudioSource* PlaySound(KS_AudioType kind, bool loop);
};
