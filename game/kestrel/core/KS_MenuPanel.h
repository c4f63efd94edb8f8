// The Kestrel layer's menu bar. This part holds what the classic side touches: the Kestrel
// state flag and the scratch-out shortcut that the classic panel stack hides while a panel is
// open over the board screen. Made once by the Kestrel UI manager and kept for the run.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}

class KS_MenuPanel : public engine::Component {
 public:
  bool isInKS = false;                         // the player is inside the Kestrel layer
  engine::Ref<engine::Button> btn_ScratchOut;  // shortcut into the scratch card, outside only

  // Set-up once loading has ended: shows the scratch-out shortcut.
  void Init();
};
