// The Kestrel layer's own dice board: a ring of 26 bricks (0 the start brick, 1 to 25 in walking
// order) on which a piece moves. A roll costs one dice energy; the number the die shows is
// picked beforehand by a weighted draw over the kinds of the bricks ahead of the piece, and the
// die animation only displays it. The landing brick's kind decides which reward opens; every
// lap draws a fresh layout and, while gifts remain today, opens a gift. The energy refills by
// one a minute while the panel exists, and what was earned while the game was away or in the
// background is credited when the panel is made and when the game comes back.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"
#include "game/kestrel/core/KS_Config.h"
#include "game/kestrel/core/KS_Types.h"
#include "game/kestrel/core/KS_UIBase.h"

namespace engine {
class Animator;
class Button;
class Image;
class Log;
class Random;
class SpriteAtlas;
class Text;
}  // namespace engine

class KS_GamePanel_Dice : public KS_UIBase {
 public:
  using BrickConfigs = std::map<KS_DiceBrickType, KS_Dice_BrickConfig>;

  static constexpr int kBricks = 26;
  static constexpr int kLastBrick = 25;
  static constexpr int kWindow = 6;  // bricks ahead that a roll can reach
  // A hop lasts 0.25 real seconds and lifts the piece by up to 50 canvas pixels.
  static constexpr float kHopSpeed = 4;
  static constexpr float kHopLift = 100;
  static constexpr const char* kRollStart = "RollStart";
  static constexpr const char* kRollEndEvent = "RollEnd";
  static constexpr const char* kFaceSpritePrefix = "KS_Sprites_Dice";
  static constexpr const char* kOldBrickSprite = "KS_Sprites_DiceOldBrick";
  // Brick sprites by brick kind value (Cash 0 ... Empty 5).
  static constexpr std::array<const char*, 6> kBrickSpriteNames = {
      "KS_Sprite_DiceCash",    "KS_Sprite_DiceGold",   "KS_Sprite_DiceSlots",
      "KS_Sprite_DiceScratch", "KS_Sprite_DiceAmazon", "KS_Sprite_DiceEmpty"};

  // --- set in the template ---
  std::vector<engine::Ref<engine::Image>> img_Bricks;  // 26; their local positions are the stops
  engine::Ref<engine::Object> trans_CurrentStep;       // the piece, beside the bricks
  engine::Ref<engine::Button> btn_Roll;
  engine::Ref<engine::Text> text_RollNum;
  engine::Ref<engine::Text> text_GiftNum;
  engine::Ref<engine::Image> img_Dice;  // carries the animator and the relay
  engine::Ref<engine::Image> img_Bg;    // the board's backdrop, one of four by the stored index

  // --- taken when the panel is made ---
  engine::Ref<engine::Animator> diceAnimator;
  std::array<engine::SpritePtr, 6> diceFaceSprites{};  // element k shows face k + 1
  std::vector<engine::SpritePtr> brickSprites;         // by brick kind value
  engine::SpritePtr oldBrickSprite;
  BrickConfigs brickConfigs;
  std::vector<int> brickLayout;  // 26 brick kind values
  const engine::SpriteAtlas* diceAtlas = nullptr;
  int rollSteps = 0;
  KS_DiceBrickType landingKind = KS_DiceBrickType::Empty;
  bool giftTextShowsTime = false;

  void OnInit() override;
  engine::Sequence OnEnter() override;
  engine::Sequence OnExit() override;
  void OnPause() override {}
  void OnResume() override {}
  // Coming back from the background credits the energy earned meanwhile.
  void OnApplicationPause(bool paused) override;

  void OnRollClick();
  // The end of the die's roll animation.
  void RollEnd();
  void UpdateDiceLifeAndGiftStepText();

  // --- the rules, on plain values ---
  struct Pick {
    int steps = 0;  // 1 to 6
    KS_DiceBrickType kind = KS_DiceBrickType::Empty;
  };
  // The weighted pick over the window ahead of brick `current`: each kind in the window weighs
  // its row's weight once, cash and gift-card bricks count only below their caps; then one
  // brick of the winning kind, uniformly. When no brick ahead counts, any brick of the window
  // alike, paying as an empty brick. Needs a layout of 26 kinds.
  static Pick PickSteps(const std::vector<int>& layout, int current, const BrickConfigs& configs,
                        int64_t cash, int amazon, engine::Random& rand, engine::Log& log);
  // A fresh layout: counts drawn per kind from their rows (gift cards only in the cash-out
  // variant), placed on random free bricks other than the start brick; the rest are Empty.
  static std::vector<int> DrawLayout(const BrickConfigs& configs, bool cashOut,
                                     engine::Random& rand, engine::Log& log);
  // Hours, minutes and seconds to midnight from a local time of day, two digits each.
  static std::string TimeToMidnight(int hour, int minute, int second);
  static std::string RollNumText(int energy);
  static std::string GiftStepText(int rolls);

 private:
  int PickRollSteps();
  void BuildBrickLayout();
  void PaintBricks();
  void PlacePiece();
  // The backdrop for the stored background index; the template's own colour when none loads.
  void ShowBackground();
  void MovePiece();
  std::string FormatTimeToMidnight() const;
  // Credits the energy earned since the last refill and restarts the countdown from there.
  void CreditEnergyAndRestartCountdown();
  engine::Routine RunEnergyCountdown(int nextEnergyTime);
  engine::Routine DiceMoveRoutine();
  // Acts on the landing once the piece has stopped.
  void Land(int from);
  engine::Vec3 StopOf(int brick) const;
};

// On the die image: hands the end of the roll animation to the dice board above it, and turns
// the die over while it rolls.
class KS_GamePanel_DiceAnimation : public engine::Component {
 public:
  engine::Ref<KS_GamePanel_Dice> dicePanel;  // found among the parents when made

  void Awake() override;
  void Update() override;
  void RollEnd();

 private:
  int rollingFrames_ = 0;
};
