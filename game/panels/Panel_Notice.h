// The classic notice panel: shows GameManager.notice (the game's refusals, such as "You have
// not enough gold"). Its exit hands on to a due extra bonus. Loaded once and kept.
#pragma once

#include "engine/scene/Ref.h"
#include "game/panels/PanelBase.h"

namespace engine {
class Text;
}

class Panel_Notice : public PanelBase {
 public:
  engine::Ref<engine::Text> text_msg;

  void OnEnter() override;
  // Hides; a due extra bonus is then prepared and shown on the reward panel.
  void OnExit() override;
  void OnCloseButtonClick() override;
};
