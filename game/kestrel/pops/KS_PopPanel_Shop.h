// The Kestrel layer's exchange shop: five rows, each showing what the player has collected
// against a target and the card offered for it. No exchange ever takes place: every exchange
// button answers that there is not enough, and nothing is spent or granted.
#pragma once

#include <array>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/kestrel/core/KS_UIBase.h"

namespace engine {
class Button;
class Image;
class Slider;
class SpriteAtlas;
class Text;
}  // namespace engine

// One exchange row, on its exchange button.
class KS_PopPanel_Shop_Item : public engine::Component {
 public:
  engine::Ref<engine::Image> img_icon;         // what is collected
  engine::Ref<engine::Image> img_rewardIcon;   // the card offered
  engine::Ref<engine::Text> text_rewardValue;  // the card's value written on it, in two lines
  engine::Ref<engine::Text> text_des;
  engine::Ref<engine::Text> text_progress;
  engine::Ref<engine::Slider> slider_progress;

  void Init(engine::SpritePtr icon, engine::SpritePtr card, const std::string& description);
  // "<color=#F34518>value</color>/target", and value / target on the slider (0 when either
  // text is not a number or the target is 0).
  void RefreshProgress(const std::string& value, const std::string& target);
};

class KS_PopPanel_Shop : public KS_UIBase {
 public:
  static constexpr int kRows = 5;
  static constexpr const char* kNotEnough = "Not enough money to exchange.";
  struct Row {
    const char* icon;
    const char* card;
    const char* description;
    const char* target;
  };
  static constexpr std::array<Row, kRows> kRowTable = {{
      {"KS_Sprite_Shop_Diamond", "KS_Sprite_Shop_Paypal50", "5M Gems=$50", "5000000"},
      {"KS_Sprite_Shop_Cash", "KS_Sprite_Shop_Paypal100", "100 Dollar=$100", "100"},
      {"KS_Sprite_Shop_Amazon", "KS_Sprite_Shop_AmazonCard500", "100 Cards=$500", "100"},
      {"KS_Sprite_Shop_SSS", "KS_Sprite_Shop_AmazonCard1000", "150 Lukcy=$1000", "150"},
      {"KS_Sprite_Shop_Fruits", "KS_Sprite_Shop_AmazonCard10000", "200 Fruits=$10,000", "200"},
  }};

  engine::Ref<engine::Object> rect_Top;  // the top bar
  engine::Ref<engine::Button> btn_back;
  std::array<engine::Ref<engine::Button>, kRows> btn_get;  // btn_get0 .. btn_get4
  const engine::SpriteAtlas* shopAtlas = nullptr;
  std::array<engine::SpritePtr, 2 * kRows> rowSprites{};  // icon and card of each row
  std::array<engine::Ref<KS_PopPanel_Shop_Item>, kRows> items;

  void OnInit() override;
  engine::Sequence OnEnter() override;
  engine::Sequence OnExit() override;
  void OnPause() override {}
  void OnResume() override {}

  // On a screen at least twice as tall as wide the top bar moves to the anchored origin.
  void ApplyScreenLayout(int width, int height);
  void OnExchangeClick();
  void OnCloseClick();
  // Row i's collected value as shown.
  std::string ProgressValue(int row) const;
  void RefreshRows();
};
