#include "game/luckydraw/LD_View.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"

namespace {

// One frame's share of a real-time wait or animation: frames of 0.04 s or more count 0.02 s.
double FrameStep(const engine::World& world) {
  const double dt = world.Time().UnscaledDeltaTime();
  return dt < 0.04 ? dt : 0.02;
}

// Sets the target's scale and the group's alpha to the curves' values `progress` seconds in,
// each held at its last key.
void ApplyCurves(const engine::Ref<engine::CanvasGroup>& group,
                 const engine::Ref<engine::Object>& target, const LD_Curve& scale,
                 const LD_Curve& alpha, float progress) {
  const float s = scale.Evaluate(std::min(progress, scale.EndTime()));
  if (target) target->GetTransform().SetLocalScale({s, s, s});
  if (group) group->alpha = alpha.Evaluate(std::min(progress, alpha.EndTime()));
}

}  // namespace

engine::Routine LD_View::CurveShow(engine::Ref<engine::CanvasGroup> group,
                                   engine::Ref<engine::Object> target, const LD_Curve& scale,
                                   const LD_Curve& alpha) {
  engine::World& world = GetWorld();
  // Input is taken at once; the buttons answer from the end.
  if (group) {
    group->blocksRaycasts = true;
    group->interactable = false;
  }
  const double run = std::max(scale.EndTime(), alpha.EndTime());
  ApplyCurves(group, target, scale, alpha, 0);
  double progress = 0;
  while (progress < run) {
    co_await engine::NextFrame();
    progress += FrameStep(world);
    ApplyCurves(group, target, scale, alpha, static_cast<float>(progress));
  }
  ApplyCurves(group, target, scale, alpha, static_cast<float>(run));
  if (group) group->interactable = true;
}

engine::Routine LD_View::WaitForSeconds(double seconds) {
  engine::World& world = GetWorld();
  double rest = seconds;
  while (rest > 0) {
    co_await engine::NextFrame();
    rest -= FrameStep(world);
  }
}
