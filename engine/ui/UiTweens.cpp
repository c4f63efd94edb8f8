/*
 * Each tween function rejects a null target first, then hands engine::To a getter and a setter
 * that work on the target's own field. The lambdas capture the raw pointer, so the target is also
 * passed to To, which ends the tween when it dies.
 */
#include "engine/ui/UiTweens.h"

#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

// A null or dead owner makes the failure silent, because the log is reached through the owner's
// world.
[[nodiscard]] bool CheckTarget(Component* owner, const void* target, const char* what) {
  if (target) return true;
  if (owner && owner->IsAlive()) {
    owner->GetWorld().GetLog().Error(std::string(what) + " " + owner->Name() +
                                     " Error : no target.");
  }
  return false;
}

}  // namespace

Tween Fade(Component* owner, CanvasGroup* target, float endAlpha, double duration) {
  if (!CheckTarget(owner, target, "Fade")) return {};
  return To(
      owner, target, [target] { return target->alpha; }, [target](float a) { target->alpha = a; },
      endAlpha, duration);
}

Tween Fade(Component* owner, Graphic* target, float endAlpha, double duration) {
  if (!CheckTarget(owner, target, "Fade")) return {};
  return To(
      owner, target, [target] { return target->color.a; },
      [target](float a) { target->color.a = a; }, endAlpha, duration);
}

// Writes all four channels at each step, so a Fade running on the same graphic competes with it
// for alpha.
Tween ColorTo(Component* owner, Graphic* target, Color endValue, double duration) {
  if (!CheckTarget(owner, target, "ColorTo")) return {};
  return To(
      owner, target, [target] { return target->color; }, [target](Color c) { target->color = c; },
      endValue, duration);
}

// endValue is passed on unclamped.
Tween FillTo(Component* owner, Image* target, float endValue, double duration) {
  if (!CheckTarget(owner, target, "FillTo")) return {};
  return To(
      owner, target, [target] { return target->fillAmount; },
      [target](float f) { target->fillAmount = f; }, endValue, duration);
}

}  // namespace engine
