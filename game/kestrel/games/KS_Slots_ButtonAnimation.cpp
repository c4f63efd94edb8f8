/*
 * Runs the base button's own handling first, then the panel's action if one is set; Init replaces
 * both actions at once.
 */
#include "game/kestrel/games/KS_Slots_ButtonAnimation.h"

#include <utility>

void KS_Slots_ButtonAnimation::Init(std::function<void()> down, std::function<void()> up) {
  onDown = std::move(down);
  onUp = std::move(up);
}

void KS_Slots_ButtonAnimation::OnPointerDown(const engine::PointerEvent& e) {
  Button::OnPointerDown(e);
  if (onDown) onDown();
}

void KS_Slots_ButtonAnimation::OnPointerUp(const engine::PointerEvent& e) {
  Button::OnPointerUp(e);
  if (onUp) onUp();
}
