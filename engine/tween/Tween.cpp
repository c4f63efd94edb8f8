/*
 * Implements the handle's operations on a shared TweenNode. They lock the weak pointer first and
 * do nothing, or return false or 0, when the node is gone or killed. Setters write straight to the
 * node, Kill and Restart go through the runner, and the queries compute from the node's clock and
 * loop settings.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenNode.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {

void Refuse(const TweenNode& node, const char* op, const char* why) {
  node.runner->GetWorld().GetLog().Error(std::string("Tween ") + op + " " +
                                         (node.owner ? node.owner->Name() : std::string("?")) +
                                         " Error : " + why);
}

}  // namespace

// The returned shared_ptr keeps the node alive for the whole operation, even if the runner lets go
// of it meanwhile.
std::shared_ptr<TweenNode> Tween::Lock() const {
  std::shared_ptr<TweenNode> n = node_.lock();
  if (!n || n->killed) return nullptr;
  return n;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto n = Lock()) n->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (auto n = Lock()) {
    // A parent sequence measured this tween's Span when it joined, so a later change to loops or
    // delay would leave the parent's length out of step.
    if (n->TimingLocked()) {
      Refuse(*n, "SetLoops", "loops are set before the tween starts or joins a sequence.");
    } else {
      n->loops = count < 0 ? -1 : std::max(count, 1);
      n->loopType = type;
    }
  }
  return *this;
}

Tween& Tween::SetDelay(double seconds) {
  if (auto n = Lock()) {
    if (n->TimingLocked()) {
      Refuse(*n, "SetDelay", "a delay is set before the tween starts or joins a sequence.");
    } else {
      n->delay = (std::isfinite(seconds) && seconds > 0) ? seconds : 0.0;
    }
  }
  return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
  if (auto n = Lock()) n->realTime = realTime;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto n = Lock()) {
    // Weaker than TimingLocked: an offset changes no length, so it may still be set on an
    // unstarted step of a sequence.
    if (n->started) {
      Refuse(*n, "SetRelative", "the start value is already taken.");
    } else {
      n->relative = relative;
    }
  }
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  if (auto n = Lock()) n->onStart = std::move(fn);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (auto n = Lock()) n->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (auto n = Lock()) n->onStepComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto n = Lock()) n->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
  if (auto n = Lock()) n->onKill = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  if (auto n = Lock()) n->runner->Kill(*n, complete);
}

void Tween::Complete() {
  Kill(true);
}

void Tween::Pause() {
  if (auto n = Lock()) {
    // Sequences move their steps without looking at paused, so the flag on a step would stop
    // nothing yet make IsPlaying false.
    if (n->parent) {
      Refuse(*n, "Pause", "a step of a sequence is driven by its sequence.");
    } else {
      n->paused = true;
    }
  }
}

void Tween::Play() {
  if (auto n = Lock()) {
    if (n->parent) {
      Refuse(*n, "Play", "a step of a sequence is driven by its sequence.");
    } else {
      n->paused = false;
    }
  }
}

void Tween::Restart() {
  if (auto n = Lock()) n->runner->Restart(*n);
}

bool Tween::IsActive() const {
  auto n = Lock();
  return n && n->Active();
}

bool Tween::IsPlaying() const {
  auto n = Lock();
  if (!n || !n->Active()) return false;
  for (const TweenNode* p = n.get(); p; p = p->parent) {
    if (p->paused) return false;
  }
  return true;
}

double Tween::Duration(bool includeLoops) const {
  auto n = Lock();
  if (!n) return 0;
  double len = n->LoopLength();
  if (!includeLoops) return len;
  if (n->loops < 0) return std::numeric_limits<double>::infinity();
  return len * n->loops;
}

double Tween::Elapsed(bool includeLoops) const {
  auto n = Lock();
  if (!n || n->u == TweenNode::kBefore) return 0;
  // u includes the delay. With delay 0.5, length 2, 3 loops and u = 3, a is 2.5, which is 0.5 into
  // the current loop.
  double a = std::max(0.0, n->u - n->delay);
  if (includeLoops) return a;
  double len = n->LoopLength();
  if (!(len > 0)) return 0;
  // At the very end fmod would give 0, as for 6 and 2, so the full loop length is returned.
  // ClampLocal returns Span itself there, which makes the exact comparison work.
  if (n->u == n->Span()) return len;
  return std::fmod(a, len);
}

WaitAwaiter Tween::operator co_await() const {
  // The lambda keeps its own copy of the handle, since this one may be gone before the wait ends;
  // being weak, the copy does not prolong the tween.
  Tween self = *this;
  return WaitUntil([self] { return !self.IsActive(); });
}

}  // namespace engine
