#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/Object.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {

void RebuildTree(Object& o) {
  if (o.IsDestroyed() || !o.ActiveInHierarchy()) return;
  // A group sizes and places its children before their own groups place theirs.
  for (LayoutGroup* g : o.GetComponents<LayoutGroup>()) g->Rebuild();
  for (std::size_t i = 0; i < o.ChildCount(); ++i) RebuildTree(*o.GetChild(i));
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(Transform& rect) {
  RebuildTree(rect.GetObject());
}

}  // namespace engine
