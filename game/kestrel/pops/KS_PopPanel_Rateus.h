// The Kestrel rate-us pop-up: opening it marks the game as rated, whichever button is chosen;
// yes opens the game's store page.
#pragma once

#include "engine/scene/Ref.h"
#include "game/kestrel/core/KS_UIBase.h"

namespace engine {
class Button;
}

class KS_PopPanel_Rateus : public KS_UIBase {
 public:
  engine::Ref<engine::Button> btn_no, btn_yes;

  void OnInit() override;
  engine::Sequence OnEnter() override;
  engine::Sequence OnExit() override;
  void OnPause() override {}
  void OnResume() override {}

  void OnRateYesClick();
  void OnRateNoClick();
};
