// The spin button of the slot machine and of the dice-slots pop-up: a button that also tells
// its panel when a finger goes down on it and when it comes up, so the caption can sink while
// it is held. The click itself still comes from the button.
#pragma once

#include <functional>

#include "engine/ui/Button.h"

class KS_Slots_ButtonAnimation : public engine::Button {
 public:
  std::function<void()> onDown;
  std::function<void()> onUp;

  // Stores the press and release actions.
  void Init(std::function<void()> down, std::function<void()> up);

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;
};
