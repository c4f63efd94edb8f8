/*
 * Shows a short tip that hides itself: opening makes the canvas group visible and starts a
 * countdown in unscaled time, whose end calls OnExit.
 */
#include "game/kestrel/pops/KS_PopPanel_Tips.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/kestrel/core/KS_Manager.h"

void KS_PopPanel_Tips::Awake() {
  canvasGroup = GetComponent<engine::CanvasGroup>();
}

void KS_PopPanel_Tips::WriteText() {
  if (text_content && KS_Manager::Instance) text_content->text = KS_Manager::Instance->str_Tips;
}

void KS_PopPanel_Tips::OnEnter() {
  if (canvasGroup) {
    canvasGroup->alpha = 1;
    canvasGroup->blocksRaycasts = true;
  }
  WriteText();
  const double now = GetWorld().Time().RealtimeSinceStartup();
  const double ends = now + (KS_Manager::Instance ? KS_Manager::Instance->time_Tips : 0);
  // A deadline still ahead is not pushed back: opened at 10 for 2 seconds and again at 11, it
  // stays 12 instead of becoming 13.
  hideAt_ = hideAt_ >= now ? std::min(hideAt_, ends) : ends;
  StartRoutine("CountdownHide", CountdownHide());
}

// Empty while no deadline is set, and 0 once the deadline has passed but OnExit has not yet run.
std::optional<double> KS_PopPanel_Tips::SecondsLeft() const {
  if (hideAt_ < 0) return std::nullopt;
  return std::max(0.0, hideAt_ - GetWorld().Time().RealtimeSinceStartup());
}

void KS_PopPanel_Tips::OnExit() {
  hideAt_ = -1;
  if (!canvasGroup) return;
  canvasGroup->alpha = 0;
  canvasGroup->blocksRaycasts = false;
}

engine::Routine KS_PopPanel_Tips::CountdownHide() {
  double time = KS_Manager::Instance ? KS_Manager::Instance->time_Tips : 0;
  if (time <= 0) {
    OnExit();
    co_return;
  }
  engine::World& world = GetWorld();
  while (true) {
    co_await engine::NextFrame();
    time -= world.Time().UnscaledDeltaTime();
    // Written again each frame, so a tip text changed during the countdown still appears.
    WriteText();
    if (time <= 0) break;
  }
  OnExit();
}
