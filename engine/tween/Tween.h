// A handle to a tween or sequence run by the world's TweenRunner. Handles are small, copyable
// and never dangle: once the tween ends, is killed, or its owner or target is destroyed, every
// operation on the handle is a no-op and IsActive() is false. Tweens are made by the factories
// in engine/tween/Tweens.h and engine/tween/Sequence.h; they start on the next frame.
#pragma once

#include <functional>
#include <memory>

#include "engine/task/Routine.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenNode;

// How a tween repeats: from the start each time, back and forth, or onward from each end.
enum class LoopType { Restart, Yoyo, Incremental };

class Tween {
 public:
  // A dead handle.
  Tween() = default;

  // --- set-up (builder style) ---
  // Any time; a value tween defaults to OutQuad, a sequence's own timeline to Linear.
  Tween& SetEase(Ease ease);
  // count < 0 repeats forever, 0 counts as 1. Only before the tween starts and before it is put
  // in a sequence (refused with an error line after); inside a sequence forever counts as 1.
  // Incremental on a sequence behaves as Restart.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // Seconds before the tween starts (negative counts as 0); same timing rule as SetLoops.
  Tween& SetDelay(double seconds);
  // Real (unscaled) time instead of game time. Ignored inside a sequence: the outermost
  // sequence's clock drives all of its steps.
  Tween& SetRealTime(bool realTime = true);
  // The end value is taken as an offset from the start value. Only before the tween starts;
  // no effect on a sequence.
  Tween& SetRelative(bool relative = true);

  // --- callbacks; none fires once the owner or target is destroyed ---
  // Once, when the tween first starts (after its delay), before its first value is written.
  Tween& OnStart(std::function<void()> fn);
  // Every frame the tween's value (or a sequence's position) changes.
  Tween& OnUpdate(std::function<void()> fn);
  // At the end of each loop, moving forward (a yoyo's or backward pass fires none).
  Tween& OnStepComplete(std::function<void()> fn);
  // When the last loop ends, moving forward.
  Tween& OnComplete(std::function<void()> fn);
  // When the tween is killed by hand or after it completes (a step of a sequence: when its
  // sequence ends); not when its owner or target dies.
  Tween& OnKill(std::function<void()> fn);

  // --- control (top-level tweens only: a tween inside a sequence is driven by it) ---
  // Stops the tween for good; complete = true first jumps to the end as Complete() does.
  void Kill(bool complete = false);
  // Jumps to the end (final value, OnStepComplete, OnComplete), then kills. A tween that loops
  // forever ends at the end of its current loop.
  void Complete();
  void Pause();
  void Play();
  // Back to the start (start values written back, delay again) and playing; OnStart does not
  // fire again.
  void Restart();

  // --- state ---
  // Neither ended nor killed, and owner and target alive (a tween in a sequence: as long as its
  // sequence is active).
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;
  // Seconds, without the delay; infinity when it loops forever; 0 for a dead handle.
  double Duration(bool includeLoops = true) const;
  // Seconds played since the delay ended (in the current loop when includeLoops is false).
  double Elapsed(bool includeLoops = true) const;

  // In a routine, `co_await tween;` resumes once the tween is no longer active.
  WaitAwaiter operator co_await() const;

 protected:
  friend class TweenRunner;
  friend class Sequence;
  explicit Tween(std::weak_ptr<TweenNode> node) : node_(std::move(node)) {}
  // The node if the handle is live (not killed; owner and target may still be dead).
  std::shared_ptr<TweenNode> Lock() const;

  std::weak_ptr<TweenNode> node_;
};

}  // namespace engine
