// Base of every classic panel: an optional close button and the canvas group the panel shows
// and hides itself through (its object stays active). PanelManager calls the hooks; panels
// override those they need.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

class PanelBase : public engine::Component {
 public:
  engine::Ref<engine::Button> btn_close;         // optional, set by the template
  engine::Ref<engine::CanvasGroup> canvasGroup;  // cached on the first enter

  // Set-up when the panel object is created: wires the close button.
  void Awake() override { OnInit(); }

  virtual void OnInit();
  // Caches the canvas group; overrides call this first and then show themselves.
  virtual void OnEnter();
  virtual void OnExit() {}
  virtual void OnCloseButtonClick() {}
  virtual void OnResume() {}
  virtual void OnPause() {}

  // Shows (alpha 1, input on) or hides (alpha 0, input off) the panel through its group.
  void SetVisible(bool visible);
};
