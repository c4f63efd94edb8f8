#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Object.h"

namespace engine {

namespace {

// A group counts while it is alive and enabled; its object's activity does not matter here
// because inactive subtrees are neither drawn nor hit.
template <class Fn>
void ForEachGroupUp(const Object& object, Fn fn) {
  for (const Object* o = &object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      if (!c->IsAlive() || !c->Enabled()) continue;
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get())) {
        if (!fn(*g)) return;
      }
    }
  }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const Object& object) {
  float a = 1.0f;
  ForEachGroupUp(object, [&a](const CanvasGroup& g) {
    a *= Clamp01(g.alpha);
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const Object& object) {
  bool ok = true;
  ForEachGroupUp(object, [&ok](const CanvasGroup& g) {
    ok = g.interactable;
    return ok;
  });
  return ok;
}

bool CanvasGroup::BlocksRaycasts(const Object& object) {
  bool ok = true;
  ForEachGroupUp(object, [&ok](const CanvasGroup& g) {
    ok = g.blocksRaycasts;
    return ok;
  });
  return ok;
}

bool CanvasGroup::HasBlockingOff(const Object& object) {
  for (const auto& c : object.Components()) {
    if (!c->IsAlive() || !c->Enabled()) continue;
    if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && !g->blocksRaycasts) return true;
  }
  return false;
}

}  // namespace engine
