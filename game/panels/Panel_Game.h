// The board screen: the heads-up display over the dice board with gold, cash, energy and the
// countdown to the next energy, the bonus counter, the roll button and the entry buttons. It
// is preloaded hidden at start, shown once when loading ends and then stays at the bottom of
// the panel stack for the whole run. Its creation runs the daily reset of the record's day
// values. The new-player guide and the dividend collect box live in Panel_Game_Guide.cpp.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"
#include "game/panels/PanelBase.h"

namespace engine {
class Image;
class Slider;
class SpriteAtlas;
class Text;
}  // namespace engine

class Panel_Game : public PanelBase {
 public:
  static constexpr int kMaxEnergy = 50;
  static constexpr const char* kAtlasPath = "SpriteAtlas/GamePanel";
  static constexpr const char* kResetStampKey = "game_dailyResetDate";
  static constexpr const char* kCountdownRoutine = "EnergyCountdown";
  // The guide's hand, from the roll button's centre: where it rests, and where it presses with
  // its fingertip on the button's rim, off the button's word.
  static constexpr engine::Vec2 kHandRest{250, -240};
  static constexpr engine::Vec2 kHandPress{137, -143};

  // --- scene references (template) ---
  engine::Ref<engine::Button> btn_Roll;
  engine::Ref<engine::Button> btn_Setting;
  engine::Ref<engine::Button> btn_Signin;
  engine::Ref<engine::Button> btn_LD;  // bound by the scene, no handler here
  engine::Ref<engine::Object> go_LDRP;
  engine::Ref<engine::Object> go_signRedpoint;
  engine::Ref<engine::Button> btn_Gold;
  engine::Ref<engine::Text> text_Gold;
  engine::Ref<engine::Button> btn_Cash;
  engine::Ref<engine::Text> text_Cash;
  engine::Ref<engine::Text> text_Bonus;
  engine::Ref<engine::Slider> sld_Energy;
  engine::Ref<engine::Text> text_Energy;
  engine::Ref<engine::Text> text_NextEnergy;
  engine::Ref<engine::Image> img_cashIcon;
  engine::Ref<engine::Object> noticeNode;  // the withdrawal-notice ticker (SpinNotice)
  engine::Ref<engine::Object> go_taskRP;
  engine::Ref<engine::Button> btn_task;
  engine::Ref<engine::Object> OnLineBtn;  // the online-time node
  engine::Ref<engine::Button> DrawBtn;
  engine::Ref<engine::Button> btn_dividend;
  engine::Ref<engine::Object> diceObj;
  engine::Ref<engine::Button> GoBtn;
  // --- guide and dividend collect box ---
  engine::Ref<engine::Text> dividendCashText;
  engine::Ref<engine::Object> GuideoPanel;
  engine::Ref<engine::Object> hander;
  engine::Ref<engine::Object> flyPos;
  engine::Ref<engine::Object> CollectPanel;
  engine::Ref<engine::Button> CloseBtn;
  engine::Ref<engine::Button> ClaimBtn;
  engine::Ref<engine::Slider> scaleSlider;
  engine::Ref<engine::Text> sliderText;
  engine::Ref<engine::Text> DescText;
  engine::Ref<engine::Object> FlyCoin;
  engine::Ref<engine::Object> CoinsNode;

  // --- own state ---
  const engine::SpriteAtlas* gamePanelAtlas = nullptr;
  int secondsToNextEnergy = 900;  // 1..1799
  int rollClicks = 0;             // every roll ever made from this screen
  int dailyRolls = 0;             // rolls today
  int signClicks = 0, drawClicks = 0, taskClicks = 0, dividendClicks = 0;
  float dividendTarget = 0, dividendShown = 0, dividendStep = 1;
  bool dailyResetRan = false;  // the daily reset ran at this creation

  // Creation work (no close button): handlers, texts, energy, countdown, daily reset.
  void OnInit() override;
  void OnEnter() override;
  void OnResume() override;
  void Update() override;
  // Back from the background: the energy earned meanwhile, as at creation.
  void OnApplicationPause(bool paused) override;

  void RefreshGold();
  void RefreshCash();
  void RefreshEnergy();
  void UpdateTaskRP();
  void RefreshSigninState();
  // Sets the shown entries of the bottom row (LeftColumn's buttons, then the online-time node)
  // side by side, centred on the screen, whichever of them the mode and the day hide.
  void LayOutEntries();
  void OnLDButtonClick();
  void UpdateLDState() {}
  void OnLoadingEnd() {}

  // Buttons.
  void OnRollClick();
  void OnSettingClick();
  void OnSigninClick();
  void OnGoldClick();
  void OnCashClick();
  void OnTaskClick();
  void OnFreeDrawClick();
  void OnDividendClick();
  void OnRollDiceBtn();
  // The collect box's buttons.
  void OnCollectCloseClick();
  void OnCollectClaimClick();

  // --- the new-player guide and the dividend collect box ---
  // Creation work after the daily reset: the collect box at a new day's start (once the guide
  // is over), the first-run mark, the guide player test and the guide hand.
  void InitGuideAndCollect();
  // Marks a first run ("is_new_game") and decides whether the player is led by the guide.
  void InitGuideStep();
  // The hand's endless move towards the roll button.
  void OnPlayAnimHander();
  // Every frame: the guide shows until the first roll, or until the guide's claim was rolled.
  void UpdateGuidePanel();
  // At every enter: the day's pool, drawn to the cent at the first enter of a day.
  void RefreshDividendCash();
  // Every frame: the collect box's bar climbs a roll a frame towards the day's rolls.
  void UpdateDividendSlider();
  // The coin stack flies from the collect box to the dividend button.
  void FlyCoinsToDividend();
  // In the cash-out variant: one dice icon flies from flyPos to its Kestrel menu target.
  void OnAnimCashToDividend();

  // A float in its shortest decimal form that reads back the same: 215.5f -> "215.5".
  static std::string ShortestText(float v);
  // The nearest hundredth, as two decimals read back: 215.456 -> 215.46, 200.004 -> 200.
  static float RoundToCents(float v);

  // Whether the day's values are due for a reset: `newDay` (the Kestrel store's answer), or
  // this panel's own stamp from an earlier day; with no readable stamp, `newDay` alone.
  bool DailyResetDue(bool newDay) const;
  // Sets the day's values to zero, stamps the day and saves the record.
  void RunDailyReset();

  // Lucky-draw task checks (nothing in the game calls them yet).
  bool UpdateDailyTask();
  bool UpdateMoreDebrisTask();
  bool CheckCanPopGotoPhonePanel();

  // Cents with a point before the last two digits ("1234" -> "12.34", "5" -> "0.05"); a
  // negative amount gets a leading "-".
  static std::string CashText(int cents);
  // "1 ROLL IN 14:5": minutes and seconds without leading zeros.
  static std::string NextEnergyText(int seconds);

 private:
  // Adds the energy earned since the last refill, shows it with the time to the next one and
  // (re)starts the countdown from there; at creation and on every return from the background.
  void CatchUpEnergy();
  // The count "energy/50" and the bar.
  void ShowEnergy(int energy);
  engine::Routine EnergyCountdown();
  void SetBonusText(bool upper);
  bool CanRoll() const;
  void CountGuideStep();
  engine::Routine FlyCoins();
};
