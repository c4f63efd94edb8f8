// The UI's per-frame bookkeeping: at the end of every frame (after updates, tweens and
// destroys, before drawing) it lays out every enabled layout group, parents first. Layout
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
  // Lays out every registered group now, parents before children.
  void RebuildAll();
  std::size_t GroupCount() const { return groups_.size(); }

  void OnEndOfFrame() override { RebuildAll(); }

 private:
  std::vector<Ref<LayoutGroup>> groups_;
};

}  // namespace engine
