#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Object.h"

namespace engine {

namespace {

// The group among an object's components, told by its kind: these walks run for every
// control and graphic in every frame, and a type comparison that fails compares names.
const CanvasGroup* AsGroup(const Component& c) {
  return ComponentAs<const CanvasGroup>(&c);
}

// A group counts while it is alive and enabled; its object's activity does not matter here
// because inactive subtrees are neither drawn nor hit.
template <class Fn>
void ForEachGroupUp(const Object& object, Fn fn) {
  for (const Object* o = &object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      const CanvasGroup* g = AsGroup(*c);
      if (!g || !g->IsAlive() || !g->Enabled()) continue;
      if (!fn(*g)) return;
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

void CanvasGroup::GroupsAbove(const Object& object, std::vector<const CanvasGroup*>& out) {
  out.clear();
  for (const Object* o = &object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      if (const CanvasGroup* g = AsGroup(*c)) out.push_back(g);
    }
  }
}

bool CanvasGroup::AllowsInteraction(const std::vector<const CanvasGroup*>& groups) {
  for (const CanvasGroup* g : groups) {
    if (g->IsAlive() && g->Enabled() && !g->interactable) return false;
  }
  return true;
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
    const CanvasGroup* g = AsGroup(*c);
    if (g && g->IsAlive() && g->Enabled() && !g->blocksRaycasts) return true;
  }
  return false;
}

}  // namespace engine
