// The relay on the scratch card's layer: pointer down, drag and up over the layer go to the
// scratch panel among the layer's parents, with the pointer's canvas position.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"

class KS_GamePanel_Scratch;

class KS_GamePanel_Scratch_Mask : public engine::Component, public engine::PointerHandler {
 public:
  engine::Ref<KS_GamePanel_Scratch> ownerPanel;

  void Awake() override;
  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;
};
