// The reward panel: grants the reward GameManager handed over (kind, amount, multiple). Gold and
// cash are taken by a rewarded video that turns the multiplier wheel to the multiple chosen
// beforehand, or declined after an interstitial (a declined gold reward pays its plain amount,
// anything else nothing); a gift is opened (free the first time, else by video) and claimed; a
// sign-in reward is claimed already multiplied. Loaded once and kept; every enter starts a fresh
// cycle. Its exit hands on: a due extra bonus, the rate-us panel, the Kestrel go-to-draw pop-up
// or force guide, and only then releases the roll.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"
#include "game/core/RewardType.h"
#include "game/panels/PanelBase.h"

namespace engine {
class CanvasGroup;
class Image;
class SpriteAtlas;
class Text;
}  // namespace engine

class Panel_Reward : public PanelBase {
 public:
  static constexpr const char* kAtlasPath = "SpriteAtlas/RewardPanel";
  static constexpr std::array<float, 5> multiplierSlots{1, 1.5f, 2, 3, 5};
  static constexpr std::array<float, 5> handlePositions{-535.130493f, -267.391602f, 0.347412f,
                                                        268.086304f, 535.825317f};

  // --- scene references (template) ---
  engine::Ref<engine::CanvasGroup> rewardCG;        // the reward view
  engine::Ref<engine::CanvasGroup> bounusNoticeCG;  // the gift view (with btn_adOpen)
  engine::Ref<engine::Object> slider;               // the multiplier wheel
  engine::Ref<engine::Object> trans_handle;         // the wheel's pointer
  engine::Ref<engine::Image> img_title;
  engine::Ref<engine::Image> img_mid;
  engine::Ref<engine::Image> img_midMutiple;
  engine::Ref<engine::Image> img_Light;
  engine::Ref<engine::Object> trans_bgLight;
  engine::Ref<engine::Object> trans_giftLight;
  engine::Ref<engine::Image> img_rewardicon;
  engine::Ref<engine::Text> text_rewardNum;
  engine::Ref<engine::Text> text_nothanks1;  // decline texts, each with a button of its own
  engine::Ref<engine::Text> text_nothanks2;
  engine::Ref<engine::Button> btn_adGet;      // video for the multiplier
  engine::Ref<engine::Button> btn_adOpen;     // open the gift
  engine::Ref<engine::Object> go_adOpenMark;  // the video mark on btn_adOpen, while it plays one
  engine::Ref<engine::Button> btn_get;        // plain claim
  engine::Ref<engine::Text> MutipleNum;
  engine::Ref<engine::Object> card;  // the card both views stand on

  // Where the card and the buttons go (canvas pixels from the screen's middle): the card's
  // top stays; it ends under the shown view's lowest button, with the decline under it.
  static constexpr float kCardTop = 650;           // the title's band above the light's ring
  static constexpr float kButtonsY = -520;         // under the multiplier wheel
  static constexpr float kButtonsNoWheelY = -330;  // a view without the wheel takes its place
  static constexpr float kAdOpenY = -340;          // the gift view's open button
  static constexpr float kButtonHalf = 75, kCardMargin = 45, kDeclineGap = 80;

  // --- own state ---
  RewardType rewardKind = RewardType::Null;
  int32_t rewardAmount = 0;  // cents for the cash kinds
  float rewardMultiple = 1;
  bool adWatched = false;      // the multiplier video has paid
  bool rewardGranted = false;  // granted or being granted
  int adClicks = 0;            // video-button taps since the enter
  const engine::SpriteAtlas* rewardPanelAtlas = nullptr;
  engine::Ref<engine::Object> midRect;  // img_mid's rectangle, taken at creation
  int wheelTicks = 0;                   // pointer moves of the last wheel turn

  // Base set-up (close button), then the claim, video, gift and decline buttons.
  void OnInit() override;
  void OnEnter() override;
  // Hides, stops every sequence and the spin sound, then hands on to the next step.
  void OnExit() override;
  void OnCloseButtonClick() override;

  // Moves the buttons and sizes the card for the view shown (see kButtonsY).
  void FitCard(bool rewardView, bool wheel);

  void OnNoThanksClick();
  void OnNoThanksAdClosed();
  void OnAdMultiplierClick();
  void OnMultiplierVideoRewarded();
  void OnAdOpenClick();
  void RevealGift();
  void OnClaimClick();
  // Pays multiple × amount (single precision, truncated, clamped to the int32 range) by kind.
  int32_t GrantReward();

  // multiple × amount as paid: truncated towards zero and clamped to the int32 range.
  static int32_t MultipliedAmount(float multiple, int32_t amount);
  // Shortest decimal form of a multiple ("3", "1.5").
  static std::string MultipleText(float multiple);

 private:
  engine::Routine StartSliding();
  engine::Routine LightBlink();
  engine::Routine LightRotate();
  engine::Routine FadeIn(engine::Ref<engine::Text> text, float endAlpha);
  engine::Routine ShowCloseLater();
  void SetPointer(int slot);
  void SetSprite(const engine::Ref<engine::Image>& image, const char* name);
  void SetClickable(const engine::Ref<engine::Text>& text, bool clickable);
  void ClosePanel();
  void GrantAndClose();
};
