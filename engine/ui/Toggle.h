// An on/off switch: a tap flips it while it is interactable; its graphic (a check mark) shows
// only while it is on. Listeners hear only real changes.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable {
 public:
  // Called with the new state after every change.
  UiEvent<bool> onValueChanged{LifeToken()};
  // Shown (tint alpha 1) while on, hidden (alpha 0) while off; it still takes taps when hidden.
  // Use a graphic other than targetGraphic: that one's tint is rewritten every frame.
  Ref<Graphic> graphic;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  // Shows or hides the graphic for the current state (done on every change and when enabled).
  void UpdateGraphic();

  void OnEnable() override;
  void OnPointerClick(const PointerEvent& e) override;

 private:
  bool isOn_ = true;
};

}  // namespace engine
