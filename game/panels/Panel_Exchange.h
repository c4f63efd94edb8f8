// The classic gift-card exchange panel: the gold or cash balance beside gift-card redeem
// buttons that only show a tip for a moment. Registered with the panel manager, though nothing
// in the game opens it. Loaded once and kept; the tip's hide routine stops when it is disabled.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"
#include "game/panels/PanelBase.h"

namespace engine {
class Button;
class Image;
class SpriteAtlas;
class Text;
class Toggle;
}  // namespace engine

class Panel_Exchange : public PanelBase {
 public:
  static constexpr const char* kAtlas = "SpriteAtlas/ExchangePanel";
  static constexpr const char* kHideTipRoutine = "HideTipLater";
  static constexpr const char* kGoldNotice = "Reach 5b Gold to redeem the gift card!";
  static constexpr const char* kCashNotice = "Reach $100 USD to redeem the gift card!";

  // --- scene references (template) ---
  engine::Ref<engine::Toggle> tog_gold;
  engine::Ref<engine::Toggle> tog_cash;  // its change is not handled
  engine::Ref<engine::Text> num;
  engine::Ref<engine::Text> notice;
  engine::Ref<engine::Image> img_icon;
  engine::Ref<engine::Object> go_tip;
  std::vector<engine::Ref<engine::Button>> allRedeemBtns;
  std::vector<engine::Ref<engine::Image>> allRedeemImg;
  const engine::SpriteAtlas* iconAtlas = nullptr;  // the template's, else the resource
  engine::SpritePtr goldSprite, cashSprite;

  bool isGold = false;

  void OnInit() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnEnter() override;
  void OnExit() override;
  void OnCloseButtonClick() override;

  void OnGoldToggleChanged(bool isOn);
  // Shows the tip; it hides two game seconds after the last tap.
  void OnRedeemClick();

  // Cents with two decimals ("0.05", "12.34").
  static std::string CashText(int cents);

 private:
  void ShowBalance();
  engine::Routine HideTipLaterRoutine();
};
