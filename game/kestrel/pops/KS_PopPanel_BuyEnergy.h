// The dice-energy pop-up: a rewarded video for ten dice energy. Its close button stays invisible
// and cannot be tapped for the first real second after opening, then fades in.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"
#include "game/kestrel/core/KS_UIBase.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class KS_PopPanel_BuyEnergy : public KS_UIBase {
 public:
  static constexpr int kEnergyPerVideo = 10;

  engine::Ref<engine::Button> btn_Close, btn_Buy;
  engine::Ref<engine::Image> closeButtonImage;  // btn_Close's image
  int rvClickCount = 0;                         // taps on buy since the panel opened

  void OnInit() override;
  engine::Sequence OnEnter() override;
  engine::Sequence OnExit() override;
  void OnPause() override {}
  void OnResume() override {}

  void OnBuyEnergyClick();
  void OnCloseClick();
  void GrantDiceEnergy();
  // Starts the close button's fade-in under its own name (a running one is replaced).
  void FadeInCloseButton();

 private:
  engine::Routine BuyEnergyCloseFadeRoutine();
};
