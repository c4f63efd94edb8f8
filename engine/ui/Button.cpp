/*
 * Passes clicks on to the listeners, labelled with the button's name; destroyed buttons ignore
 * them, and pointer clicks also require interactability.
 */
#include "engine/ui/Button.h"

#include <string>

#include "engine/scene/World.h"

namespace engine {

void Button::Click() {
  if (!IsAlive()) return;
  std::string what = "Button " + Name() + " onClick";
  onClick.Invoke(GetWorld().GetLog(), what.c_str());
}

void Button::OnPointerClick(const PointerEvent& /*e*/) {
  if (IsInteractable()) Click();
}

}  // namespace engine
