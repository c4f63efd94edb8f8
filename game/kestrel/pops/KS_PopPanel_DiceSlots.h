// The dice-slots pop-up: three reels that open when the piece of the Kestrel dice board lands
// on a slots brick. The first spin of an opening is free, every further one needs a rewarded
// video. The prize (nothing, or gold or cash with a multiple) is drawn before the reels turn;
// a prize closes the pop-up and hands the prize to its claim pop-up, a miss offers another
// spin by video and, a moment later, a no-thanks text that leaves through an interstitial.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"
#include "game/kestrel/core/KS_UIBase.h"

namespace engine {
class Button;
class Image;
class Object;
class SpriteAtlas;
class Text;
}  // namespace engine

class KS_Slots_ButtonAnimation;

class KS_PopPanel_DiceSlots : public KS_UIBase {
 public:
  static constexpr const char* kSevenSymbol = "7";

  // Set in the template.
  engine::Ref<engine::Button> btn_Spin;
  engine::Ref<engine::Image> img_buttonText;
  engine::Ref<engine::Image> img_L, img_M, img_R;
  engine::Ref<engine::Image> img_Light;
  engine::Ref<engine::Object> trans_spinbutton;
  engine::Ref<KS_Slots_ButtonAnimation> _ButtonAnimation;
  // From the slot machine's atlas.
  engine::SpritePtr spinSprite, againSprite, lightSpriteA, lightSpriteB;

  // Each symbol's name and texture y offset on the strip, in strip order.
  static const std::vector<std::pair<std::string, float>> symbolOffsets;

  float reelOffsetX = 0;
  const engine::SpriteAtlas* slotsAtlas = nullptr;
  bool spinning = false;  // after a prize it stays set until the pop-up has closed
  int rewardAmount = 0;   // 0: nothing
  bool rewardIsGold = true;
  float rewardMultiple = 1;
  int adClicks = 0;  // video requests since the opening or the last video spin
  bool freeSpinUsed = false;
  engine::Ref<engine::Text> text_nothanks;   // set in the template; carries a button
  engine::Ref<engine::Button> btn_nothanks;  // the button on text_nothanks
  static constexpr engine::Color noThanksShownColor{154 / 255.0f, 154 / 255.0f, 154 / 255.0f, 1};
  static constexpr engine::Color noThanksHiddenColor{154 / 255.0f, 154 / 255.0f, 154 / 255.0f, 0};
  // The targets the last spin stopped on, left to right.
  std::vector<float> reelTargets;

  void OnInit() override;
  engine::Sequence OnEnter() override;
  engine::Sequence OnExit() override;
  void OnPause() override {}
  void OnResume() override {}

  void OnSpinClick();
  void OnNoThanksClick();
  // Rewarded-video result: one more spin.
  void SpinByAd();
  // Queues the closing of this pop-up.
  void ClosePanel();

  // The strip offset of a symbol name, or none.
  static const float* OffsetOf(const std::string& symbol);

 private:
  void Draw();
  void SetCaption(const engine::SpritePtr& sprite);
  void SetNoThanks(engine::Color color, bool clickable);
  void FadeInNoThanks();
  engine::Routine DiceSlotsSpinRoutine();
  engine::Routine DiceSlotsLightsRoutine();
  engine::Routine DiceSlotsNoThanksFadeRoutine();
};
