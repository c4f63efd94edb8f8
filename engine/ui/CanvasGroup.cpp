#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/Object.h"

namespace engine {

namespace {

// The group among an object's components, told by its kind: these walks run for every
// control and graphic in every frame, and a type comparison that fails compares names.
const CanvasGroup* AsGroup(const Component& c) {
  return ComponentAs<const CanvasGroup>(&c);
}

// The group a component is, when it counts: while it is alive and enabled; its object's
// activity does not matter here because inactive subtrees are neither drawn nor hit.
const CanvasGroup* Counting(const Component& c) {
  const CanvasGroup* g = AsGroup(c);
  return g && g->IsAlive() && g->Enabled() ? g : nullptr;
}

template <class Fn>
void ForEachGroupUp(const Object& object, Fn fn) {
  for (const Object* o = &object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      const CanvasGroup* g = Counting(*c);
      if (g && !fn(*g)) return;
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

CanvasGroup::Alphas::Alphas(const Object& object) {
  std::vector<const Object*> chain;
  for (const Object* o = object.Parent(); o; o = o->Parent()) chain.push_back(o);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) Push(**it);
}

std::size_t CanvasGroup::Alphas::Push(const Object& o) {
  const std::size_t mark = up_.size();
  for (const auto& c : o.Components()) {
    if (const CanvasGroup* g = Counting(*c)) up_.push_back(Clamp01(g->alpha));
  }
  // Read from the end, as Product reads them.
  std::reverse(up_.begin() + static_cast<std::ptrdiff_t>(mark), up_.end());
  return mark;
}

float CanvasGroup::Alphas::Product() const {
  float a = 1.0f;
  for (auto it = up_.rbegin(); it != up_.rend(); ++it) a *= *it;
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
