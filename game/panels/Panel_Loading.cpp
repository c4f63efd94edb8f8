/*
 * Runs the loading screen as one routine started from OnInit: the bar fills, a short wait follows,
 * the background shrinks, and the panel closes itself. SpinDice runs beside it until Progress
 * stops it. Closing leads through the manager to OnExit, which shows the board and destroys this
 * object, so the close has to be the routine's last act.
 */
#include "game/panels/Panel_Loading.h"

#include <algorithm>
#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/panels/PanelManager.h"

namespace {
bool CashMode() {
  return GameManager::Instance && GameManager::Instance->GetShowExchange();
}
}  // namespace

void Panel_Loading::OnInit() {
  if (loadSlider) loadSlider->SetValue(0);
  StartRoutine(kProgressRoutine, Progress());
}

void Panel_Loading::OnEnter() {
  PanelBase::OnEnter();
  SetVisible(true);
}

void Panel_Loading::OnCloseButtonClick() {
  if (PanelManager::Instance) PanelManager::Instance->ClosePanel(PanelType::Loading);
}

void Panel_Loading::OnExit() {
  PanelBase::OnExit();
  if (PanelManager::Instance) PanelManager::Instance->ShowPanel(PanelType::Game);
  GetWorld().Destroy(&GetObject());
}

engine::Routine Panel_Loading::SpinDice() {
  while (true) {
    if (diceIcon) {
      engine::Transform& t = diceIcon->GetTransform();
      engine::Vec3 e = t.LocalEulerAngles();
      // 250 degrees per second of game time, whatever the frame rate.
      e.z += 250.0f * static_cast<float>(GetWorld().Time().DeltaTime());
      t.SetLocalEulerAngles(e);
    }
    co_await engine::NextFrame();
  }
}

engine::Routine Panel_Loading::Progress() {
  engine::World& world = GetWorld();
  time = 0.5f;
  if (CashMode() && notice) notice->text = kDisclaimer;
  StartRoutine(kDiceRoutine, SpinDice());
  progress = 0;
  speed = 1;
  maxWaitTime = 10;
  co_await engine::NextFrame();
  // Real seconds of a frame, as half the game frame at the game's time scale of 2.
  auto realFrame = [&world] { return static_cast<float>(world.Time().DeltaTime() * 0.5); };
  // Without a slider the counter stands in for it, so the fill loop still ends.
  auto sliderValue = [this] { return loadSlider ? loadSlider->Value() : progress / 1000.0f; };
  while (sliderValue() < 1.0f) {
    // The clamp makes the last step land on 1000, so the bar reaches exactly 1. From 0 that takes
    // 1000 frames at speed 1 and 100 at speed 10.
    progress = std::clamp(progress + speed, 0, 1000);
    if (loadSlider) loadSlider->SetValue(progress / 1000.0f);
    if (loadNum) loadNum->text = std::to_string(progress / 10) + "%";
    if (CashMode()) {
      speed = 10;
      if (notice) notice->text = kDisclaimer;
    }
    maxWaitTime -= realFrame();
    // Comes after the cash-mode line, which sets 10 again each frame, so that 50 wins once the
    // time is up.
    if (maxWaitTime <= 0) speed = 50;
    co_await engine::NextFrame();
  }
  while (true) {
    time -= realFrame();
    if (time <= 0) {
      if (title) title->SetActive(false);
      if (loadSlider && loadSlider->GetObject().ActiveSelf())
        loadSlider->GetObject().SetActive(false);
      if (diceIcon && diceIcon->ActiveSelf()) diceIcon->SetActive(false);
      if (bg) {
        // The scale drops by 1 per real second: from 1 it takes about 0.225 seconds to pass the
        // limit below.
        const float d = realFrame();
        engine::Vec3 s = bg->GetTransform().LocalScale();
        bg->GetTransform().SetLocalScale({s.x - d, s.y - d, s.z - d});
      }
      // With no background there is nothing to shrink, and loading ends as soon as the wait is
      // over.
      if (!bg || bg->GetTransform().LocalScale().x < 0.775f) {
        // Set before the close, because closing brings up the board screen.
        if (GameManager::Instance) GameManager::Instance->loadEnd = true;
        if (KS_Manager::Instance) KS_Manager::Instance->OnLoadingEnd();
        StopRoutine(kDiceRoutine);
        // Closing destroys this panel; nothing of it is touched afterwards.
        OnCloseButtonClick();
        co_return;
      }
    }
    co_await engine::NextFrame();
  }
}
