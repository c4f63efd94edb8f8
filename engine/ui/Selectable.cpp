/*
 * Derives whether a control can be operated and tints its target graphic to match. RefreshTint
 * works from a kept group list, while IsInteractable starts from the object on each call.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return IsAlive() && interactable && CanvasGroup::AllowsInteraction(GetObject());
}

void Selectable::RefreshTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  const uint64_t revision = GetWorld().StructureRevision();
  // The flag forces a first listing even if the world's revision equals the initial 0.
  if (!groupsListed_ || groupsRevision_ != revision) {
    CanvasGroup::GroupsAbove(GetObject(), groups_);
    groupsRevision_ = revision;
    groupsListed_ = true;
  }
  const bool on = IsAlive() && interactable && CanvasGroup::AllowsInteraction(groups_);
  g->SetTint(on ? normalColor : disabledColor);
}

}  // namespace engine
