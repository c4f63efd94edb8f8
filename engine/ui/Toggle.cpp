/*
 * Holds an on/off state flipped by clicks and mirrors it in a graphic's alpha. State and graphic
 * change before listeners run, so they read the new state.
 */
#include "engine/ui/Toggle.h"

#include <string>

#include "engine/scene/World.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  UpdateGraphic();
  std::string what = "Toggle " + Name() + " onValueChanged";
  onValueChanged.Invoke(GetWorld().GetLog(), what.c_str(), isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  UpdateGraphic();
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic.get()) {
    // Starting from the current tint keeps its colour; only alpha is replaced.
    Color tint = g->Tint();
    tint.a = isOn_ ? 1.0f : 0.0f;
    g->SetTint(tint);
  }
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  UpdateGraphic();
}

void Toggle::OnPointerClick(const PointerEvent& /*e*/) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
