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

void UiSystem::RebuildAll(bool onlyChanged) {
  std::erase_if(groups_, [](const Ref<LayoutGroup>& g) { return !g; });
  // A rebuild may enable or disable groups (and so edit groups_): work on a snapshot, kept
  // between frames so that its storage is reused (a rebuild that comes back here gets its own).
  std::vector<std::pair<int, Ref<LayoutGroup>>> order;
  order.swap(order_);
  order.clear();
  for (const auto& g : groups_) order.emplace_back(Depth(g->GetObject()), g);
  // Parents first, groups of one depth in the order they registered: an insertion sort, as
  // there are few groups and it needs no buffer.
  for (std::size_t i = 1; i < order.size(); ++i) {
    for (std::size_t j = i; j > 0 && order[j - 1].first > order[j].first; --j)
      std::swap(order[j - 1], order[j]);
  }
  for (auto& [depth, g] : order) {
    LayoutGroup* group = g.get();
    if (!group) continue;
    if (onlyChanged) {
      group->RebuildIfChanged();
    } else {
      group->Rebuild();
    }
  }
  order.clear();
  order_.swap(order);
}

}  // namespace engine
