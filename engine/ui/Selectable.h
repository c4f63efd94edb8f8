// Base of the UI controls a player operates (Button, Toggle, Slider): an interactable flag and
// an optional target graphic tinted to show when the control is disabled. A control counts as
// interactable only when its own flag and every enclosing canvas group allow it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class CanvasGroup;

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;    // the control's own flag; see IsInteractable
  Ref<Graphic> targetGraphic;  // optional; tinted with normalColor or disabledColor
  Color normalColor = Color::White();
  Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};

  // Own flag and every enclosing canvas group's flag; false once destroyed.
  bool IsInteractable() const;
  // Applies the tint for the current state to the target graphic (also done every frame).
  void RefreshTint();

  void OnEnable() override { RefreshTint(); }
  void Update() override { RefreshTint(); }

 private:
  // The canvas groups above the control, listed again only when the world's structure changed
  // (the walk up through every ancestor's components is what a frame would cost otherwise).
  std::vector<const CanvasGroup*> groups_;
  uint64_t groupsRevision_ = 0;
  bool groupsListed_ = false;
};

}  // namespace engine
