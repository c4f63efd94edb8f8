/*
 * Offers dice energy for a rewarded video and closes itself once the energy is granted. Each
 * opening hides the close button and brings it back with a routine that starts after the opening
 * animation. The buy button only requests the video; the grant happens in the callback. Both the
 * grant and the close button end in the same close request to the UI manager.
 */
#include "game/kestrel/pops/KS_PopPanel_BuyEnergy.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_PopPanelType.h"
#include "game/kestrel/core/KS_UIManager.h"

namespace {
constexpr const char* kFadeName = "FadeInCloseButton";
}

void KS_PopPanel_BuyEnergy::OnInit() {
  KS_UIBase::OnInit();
  if (btn_Close) {
    btn_Close->AddListener([this] { OnCloseClick(); });
    closeButtonImage = btn_Close->GetComponent<engine::Image>();
  }
  if (btn_Buy) btn_Buy->AddListener([this] { OnBuyEnergyClick(); });
}

engine::Sequence KS_PopPanel_BuyEnergy::OnEnter() {
  rvClickCount = 0;
  // Clearing the colour is also what lets the fade run again, since the routine leaves at once
  // when it finds any alpha. Without raycasts the unseen button cannot be tapped.
  if (closeButtonImage) {
    closeButtonImage->color = {0, 0, 0, 0};
    closeButtonImage->raycastTarget = false;
  }
  engine::Sequence s = PopOpenSequence();
  s.AppendCallback([this] { FadeInCloseButton(); });
  return s;
}

engine::Sequence KS_PopPanel_BuyEnergy::OnExit() {
  engine::Sequence s = PopCloseSequence();
  // Appended after the closing animation, so a fade still under way goes on until the panel has
  // closed and does not run into the next opening.
  s.AppendCallback([this] { StopRoutine(kFadeName); });
  return s;
}

void KS_PopPanel_BuyEnergy::OnBuyEnergyClick() {
  PlayButtonSound();
  // Counted before the request, so the first tap sends 1 and a repeated tap 2, until a grant or a
  // new opening resets it.
  ++rvClickCount;
  RequestRewardVideo(
      "KS_PopPanel_BuyEnergy OnBuyEnergyClick", [this] { GrantDiceEnergy(); }, rvClickCount,
      "buy dice energy", "BuyDiceEnergy");
}

void KS_PopPanel_BuyEnergy::OnCloseClick() {
  PlayButtonSound();
  if (KS_UIManager::Instance)
    KS_UIManager::Instance->ClosePopPanelAsync(KS_PopPanelType::BuyDiceEnergy);
}

void KS_PopPanel_BuyEnergy::GrantDiceEnergy() {
  rvClickCount = 0;
  if (KS_Manager::Instance) KS_Manager::Instance->Add_Save_DiceLife(kEnergyPerVideo);
  if (KS_UIManager::Instance)
    KS_UIManager::Instance->ClosePopPanelAsync(KS_PopPanelType::BuyDiceEnergy);
}

void KS_PopPanel_BuyEnergy::FadeInCloseButton() {
  StopRoutine(kFadeName);
  StartRoutine(kFadeName, BuyEnergyCloseFadeRoutine());
}

// Runs on unscaled time, so a paused game does not hold it up. At 60 frames a second the step is 2
// / 60, about 0.033, and the fade takes some 30 frames. The image is checked again after every
// wait because it may be gone by then. The last step can pass 1, so the colour is set to exact
// white at the end.
engine::Routine KS_PopPanel_BuyEnergy::BuyEnergyCloseFadeRoutine() {
  engine::World& world = GetWorld();
  if (!closeButtonImage || closeButtonImage->color.a > 0) co_return;
  co_await engine::WaitReal(1);
  while (closeButtonImage && closeButtonImage->color.a < 1) {
    const float step = 2 * static_cast<float>(world.Time().UnscaledDeltaTime());
    engine::Color& c = closeButtonImage->color;
    c = {c.r + step, c.g + step, c.b + step, c.a + step};
    co_await engine::NextFrame();
  }
  if (!closeButtonImage) co_return;
  closeButtonImage->color = engine::Color::White();
  closeButtonImage->raycastTarget = true;
}
