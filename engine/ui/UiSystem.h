// The UI's per-frame bookkeeping: at the end of every frame (after updates, tweens and
// destroys, before drawing) it lays out every enabled layout group whose layout may have
// changed, parents first. Layout
// groups register themselves while enabled; the system holds only weak handles.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Subsystem.h"

namespace engine {

class LayoutGroup;

class UiSystem : public Subsystem {
 public:
  explicit UiSystem(World& world) : Subsystem(world) {}

  // Called by LayoutGroup on enable and disable; registering twice counts once.
  void Register(LayoutGroup* group);
  void Unregister(LayoutGroup* group);
  // Lays out every registered group now, parents before children; with `onlyChanged`, only
  // those whose inputs changed since their last layout (LayoutGroup::RebuildIfChanged).
  void RebuildAll(bool onlyChanged = false);
  std::size_t GroupCount() const { return groups_.size(); }

  void OnEndOfFrame() override { RebuildAll(true); }

 private:
  std::vector<Ref<LayoutGroup>> groups_;
  std::vector<std::pair<int, Ref<LayoutGroup>>> order_;  // reused by RebuildAll
};

}  // namespace engine
