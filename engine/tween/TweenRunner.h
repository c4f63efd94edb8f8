// The world's tween runner: holds every top-level tween and sequence and advances them in frame
// step 6 (Subsystem::OnTweens), each by the frame's game or real delta. A tween made during a
// frame first advances in the next frame's pass; in a frame where its clock stands still (time
// scale 0 for a game-time tween) a tween does nothing, not even start. Tweens whose owner or target
// has been destroyed are dropped silently at the next pass, and no callback of theirs fires once
// that happened. Callbacks may make and kill tweens freely: kills are marks, compacted after the
// pass in a stable order, and tweens made during the pass join the list after it.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Subsystem.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenNode;

class TweenRunner : public Subsystem {
 public:
  explicit TweenRunner(World& world);
  ~TweenRunner() override;

  // Frame step 6: advances every playing top-level tween, then applies kills and additions.
  void OnTweens() override;

  // Kills every top-level tween or sequence whose owner or target is `ownerOrTarget` (steps
  // inside sequences are left to their sequence); returns how many it killed.
  std::size_t KillAll(const Tracked* ownerOrTarget, bool complete = false);
  // As KillAll, matching the target only.
  std::size_t KillTweensOf(const Tracked* target, bool complete = false);
  // Top-level tweens and sequences still active (not nested ones).
  std::size_t ActiveCount() const;

  // --- used by Tween, Sequence and the factories ---
  // Takes a freshly built node into the runner and returns its handle.
  Tween Adopt(std::shared_ptr<TweenNode> node);
  // Kill or complete a top-level node now, or right after its running move if inside one.
  void Kill(TweenNode& node, bool complete);
  void Restart(TweenNode& node);

 private:
  // Moves a top-level node, turning an exception from a getter or setter into a logged kill.
  void Drive(TweenNode& node, double to, bool silent);
  // Carries out kill, complete and restart requests and ends a node that reached its end.
  void Settle(TweenNode& node);
  std::size_t KillMatching(const Tracked* key, bool matchOwner, bool complete);

  std::vector<std::shared_ptr<TweenNode>> active_;
  std::vector<std::shared_ptr<TweenNode>> pending_;  // made during a pass
  bool inPass_ = false;
};

}  // namespace engine
