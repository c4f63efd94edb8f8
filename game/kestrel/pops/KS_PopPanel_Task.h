// The daily tasks pop-up: seven rows (log in, roll the dice, watch videos, obtain coins,
// scratch cards, spin the wheel, play the free raffle), each with its progress against a
// target. A finished row pays a reward drawn by the slot machine's draw; the six rows after
// the login then raise their target a step up a fixed ladder, so each can be claimed up to
// three times a day. A row not finished closes the pop-up and, for some rows, opens the game
// that advances it. The counters, targets and claim flags live in the player record.
#pragma once

#include <array>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "game/kestrel/core/KS_Types.h"
#include "game/kestrel/core/KS_UIBase.h"

namespace engine {
class Button;
class Image;
class Slider;
class SpriteAtlas;
class Text;
}  // namespace engine

class GameManager;
class KS_Manager;

class KS_PopPanel_Task : public KS_UIBase {
 public:
  static constexpr int kRows = 7;  // 0 login, 1 dice, 2 video, 3 coins, 4 scratch, 5 wheel, 6 draw
  static constexpr int kDrawRow = 6;
  static constexpr int kRewardBase = 1000;  // the bet base of the claim's draw

  // One ladder row (1 to 6): where it reads and writes, and its target steps. A count in
  // [low, mid) raises the target to mid, one in [mid, last) to last; last finishes the row.
  struct Row {
    int (GameManager::*count)() const;
    void (GameManager::*setCount)(int);
    int (KS_Manager::*target)() const;
    void (KS_Manager::*setTarget)(int);
    bool (GameManager::*flag)() const;
    void (GameManager::*setFlag)(bool);
    int (GameManager::*uses)() const;
    void (GameManager::*setUses)(int);
    int low, mid, last;
  };
  // Rows 1 to 6, at index row - 1.
  static const std::array<Row, kRows - 1> kLadder;
  // The next target for a claim at count c; the target itself when c lies outside both steps.
  static int NextTarget(const Row& row, int c, int target);

  // --- set in the template ---
  engine::Ref<engine::Button> btn_close;
  std::vector<engine::Ref<engine::Text>> needMaxNum;       // 7 progress texts
  std::vector<engine::Ref<engine::Slider>> sld_DailyTask;  // 7 bars
  std::vector<engine::Ref<engine::Image>> RedList;         // 7 red dots
  engine::Ref<engine::Button> btn_login, btn_sieve, btn_video, btn_coins, btn_search, btn_wheel,
      btn_draw;
  std::vector<engine::Ref<engine::Text>> changeText;  // 7 claim captions
  std::vector<engine::Ref<engine::Text>> dialyName;   // names of rows 1 to 6

  // --- loaded at set-up ---
  const engine::SpriteAtlas* panelAtlas = nullptr;
  engine::SpritePtr greySprite;                         // a finished row's button
  std::array<engine::SpritePtr, kRows> claimSprites{};  // each button's own look, kept

  KS_SlotsRewardType drawnRewardType = KS_SlotsRewardType::Diamond;
  int drawnRewardNum = 0;
  // How often each row was claimed, in row order (analytics).
  int useTaskCount = 0, useTaskRollCount = 0, useTaskVideoCount = 0, useTaskCoinCount = 0,
      useTaskScratchCount = 0, useTaskWheelCount = 0, useTaskDrawCount = 0;

  void OnInit() override;
  engine::Sequence OnEnter() override;
  engine::Sequence OnExit() override;
  void OnPause() override {}
  void OnResume() override {}
  void Update() override;

  // --- buttons ---
  void OnCloseClick();
  void OnLoginTaskClick();
  void OnDiceTaskClick() { ClaimRow(1); }
  void OnVideoTaskClick() { ClaimRow(2); }
  void OnCoinsTaskClick() { ClaimRow(3); }
  void OnScratchTaskClick() { ClaimRow(4); }
  void OnWheelTaskClick() { ClaimRow(5); }
  void OnDrawTaskClick() { ClaimRow(6); }

  // --- refreshers ---
  void OnInitRedPoint();
  void OnInitNeedAllNum();
  void InitNeedMaxNum();
  void OnInitDialyNameDesc();
  void OnInitSlider();
  void onInitButtonState();
  void OnRefreshRedPoint();
  // Closes the pop-up, takes the player where the drawn reward belongs and queues it.
  void ShowTaskReward();

  // Row i's claim button (0 to 6), or null.
  engine::Button* ClaimButton(int row) const;
  int Count(int row) const;
  int Target(int row) const;
  bool Flag(int row) const;

 private:
  void ClaimRow(int row);
  int& UseCount(int row);
  // Fills a 0 target of row i (1 to 6) from the configuration.
  void FillTarget(int row);
  void ClampCount(int row);
  void SetRedDot(int row, bool shown);
  static void ShowGame(KS_GamePanelType game, KS_SpecialTokenType token);
};
