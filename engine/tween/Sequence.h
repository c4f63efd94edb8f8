// A sequence: a timeline of steps (tweens, nested sequences, callbacks, gaps) played as one
// tween. Steps added to a sequence belong to it and no longer run on their own. The timeline is
// fixed once the sequence starts or is nested: build it first, in the frame it is made. Time
// left over when a step ends flows into the next step in the same frame, so none is lost.
//
//   engine::Sequence s = engine::NewSequence(this);
//   s.Append(engine::Scale(this, icon, 1.2f, 0.1)).Join(engine::Move(this, icon, to, 0.1))
//    .AppendInterval(0.5).AppendCallback([this] { Done(); });
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

class Component;

class Sequence : public Tween {
 public:
  // A dead handle.
  Sequence() = default;

  // Adds `tween` at the current end of the timeline. A tween that has started, already belongs
  // to a sequence, or is this sequence is refused with an error line; one that loops forever
  // plays once.
  Sequence& Append(Tween tween);
  // Adds `tween` at the start time of the step added last, so the two run in parallel.
  Sequence& Join(Tween tween);
  // Adds `tween` at `atSeconds` from the start of the timeline (negative counts as 0).
  Sequence& Insert(double atSeconds, Tween tween);
  // A gap at the end of the timeline; Join after it starts with the gap.
  Sequence& AppendInterval(double seconds);
  // A gap at the start: every step so far moves later by `seconds`.
  Sequence& PrependInterval(double seconds);
  // Runs `fn` when the timeline reaches its current end, moving forward.
  Sequence& AppendCallback(std::function<void()> fn);
  // Runs `fn` when the timeline reaches `atSeconds`, moving forward.
  Sequence& InsertCallback(double atSeconds, std::function<void()> fn);

  // Tween's set-up, returning the sequence so that building can go on in one chain.
  Sequence& SetEase(Ease ease) { return Chain(Tween::SetEase(ease)); }
  Sequence& SetLoops(int count, LoopType type = LoopType::Restart) {
    return Chain(Tween::SetLoops(count, type));
  }
  Sequence& SetDelay(double seconds) { return Chain(Tween::SetDelay(seconds)); }
  Sequence& SetRealTime(bool realTime = true) { return Chain(Tween::SetRealTime(realTime)); }
  Sequence& OnStart(std::function<void()> fn) { return Chain(Tween::OnStart(std::move(fn))); }
  Sequence& OnUpdate(std::function<void()> fn) { return Chain(Tween::OnUpdate(std::move(fn))); }
  Sequence& OnStepComplete(std::function<void()> fn) {
    return Chain(Tween::OnStepComplete(std::move(fn)));
  }
  Sequence& OnComplete(std::function<void()> fn) { return Chain(Tween::OnComplete(std::move(fn))); }
  Sequence& OnKill(std::function<void()> fn) { return Chain(Tween::OnKill(std::move(fn))); }

 private:
  friend Sequence NewSequence(Component* owner);
  explicit Sequence(std::weak_ptr<TweenNode> node) : Tween(std::move(node)) {}
  Sequence& Chain(Tween&) { return *this; }
  // The sequence's node if it can still be built, else null (with an error line if started).
  std::shared_ptr<TweenNode> Editable(const char* op) const;
  Sequence& Place(double at, Tween tween, const char* op);
};

// An empty sequence owned by `owner` (it dies with it); runs from the next frame. Its own ease
// is Linear. A null owner gives a dead handle.
Sequence NewSequence(Component* owner);

}  // namespace engine
