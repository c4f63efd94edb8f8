#include "engine/ui/Selectable.h"

#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return IsAlive() && interactable && CanvasGroup::AllowsInteraction(GetObject());
}

void Selectable::RefreshTint() {
  if (Graphic* g = targetGraphic.get()) g->SetTint(IsInteractable() ? normalColor : disabledColor);
}

}  // namespace engine
