// The prompt that points to the lucky draw: its one button runs the board screen's lucky-draw
// button and closes the prompt.
#pragma once

#include "engine/scene/Ref.h"
#include "game/kestrel/core/KS_UIBase.h"

namespace engine {
class Button;
}

class KS_PopPanel_GotoDrawPhone : public KS_UIBase {
 public:
  engine::Ref<engine::Button> btn_go;

  void OnInit() override;
  engine::Sequence OnEnter() override;
  engine::Sequence OnExit() override;
  void OnPause() override {}
  void OnResume() override {}

  void OnGoDrawClick();
};
