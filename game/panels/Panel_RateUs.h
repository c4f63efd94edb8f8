// The classic rate-us prompt, shown once per player from the reward panel's exit in cash mode.
// Yes opens the application's store page; either way the exit hands on to the Kestrel
// go-to-draw pop-up or force guide and releases the board's roll. Loaded once and kept.
#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "game/panels/PanelBase.h"

namespace engine {
class Button;
class World;
}  // namespace engine

class Panel_RateUs : public PanelBase {
 public:
  static constexpr const char* kStorePath = "/store/apps/details?id=";

  engine::Ref<engine::Button> btn_yes;

  void OnInit() override;
  void OnEnter() override;
  // Hides, clears needRateUs, hands on to the Kestrel layer, then releases the roll.
  void OnExit() override;
  // Closes without a sound.
  void OnCloseButtonClick() override;

  // Opens the store page (when the settings name one) and closes.
  void OnRateYesClick();

  // The store page from the settings "store.scheme" and "store.host" and the application
  // identifier; empty (with an error line) when either setting is missing.
  static std::string StoreUrl(engine::World& world);
};
