#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {

int Depth(const Object& o) {
  int d = 0;
  for (const Object* p = o.Parent(); p; p = p->Parent()) ++d;
  return d;
}

}  // namespace

void UiSystem::Register(LayoutGroup* group) {
  if (!group) return;
  for (const auto& g : groups_) {
    if (g.get() == group) return;
  }
  groups_.emplace_back(group);
}

void UiSystem::Unregister(LayoutGroup* group) {
  std::erase_if(groups_, [group](const Ref<LayoutGroup>& g) { return !g || g.get() == group; });
}

void UiSystem::RebuildAll() {
  std::erase_if(groups_, [](const Ref<LayoutGroup>& g) { return !g; });
  // A rebuild may enable or disable groups (and so edit groups_): work on a snapshot.
  std::vector<std::pair<int, Ref<LayoutGroup>>> order;
  order.reserve(groups_.size());
  for (const auto& g : groups_) order.emplace_back(Depth(g->GetObject()), g);
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [depth, g] : order) {
    if (LayoutGroup* group = g.get()) group->Rebuild();
  }
}

}  // namespace engine
