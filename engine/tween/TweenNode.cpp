/*
 * Moves a tween, callback or sequence to a given local time and fires what lies between the old
 * and new positions. Goto clamps the time, stores it in u and hands over to the method for the
 * node's kind; a sequence turns the time into a timeline position and calls Goto on its steps in
 * turn. u counts from the start of the delay, and kBefore stands for not yet reached. Callbacks
 * may kill, restart or destroy things, so the moves check Live after them and stop when it is
 * false.
 */
#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/CallGuarded.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

TweenNode::TweenNode(Kind kind_, TweenRunner& runner_, Component* owner_, Tracked* target_)
    : kind(kind_), runner(&runner_) {
  if (owner_) {
    owner = Ref<Component>(owner_);
    ownerKey = owner_;
    // With this flag, a Ref that reads null later means destroyed, not absent. Callback steps have
    // neither owner nor target and depend on their parents through the chain walks.
    hasOwner = true;
  }
  // With no target of its own, a tween lives as long as its owner.
  Tracked* t = target_ ? target_ : static_cast<Tracked*>(owner_);
  if (t) {
    target = Ref<Tracked>(t);
    targetKey = t;
    hasTarget = true;
  }
}

TweenNode::~TweenNode() {
  // A handle may still hold a step for a moment; it must not reach back into freed memory.
  for (Step& s : steps) {
    s.node->parent = nullptr;
    s.node->killed = true;
  }
}

bool TweenNode::AliveChain() const {
  for (const TweenNode* n = this; n; n = n->parent) {
    if (n->hasOwner && !n->owner) return false;
    if (n->hasTarget && !n->target) return false;
  }
  return true;
}

// Stricter than AliveChain: kills and pending kills or restarts anywhere up the chain also stop
// further writes and callbacks.
bool TweenNode::Live() const {
  for (const TweenNode* n = this; n; n = n->parent) {
    if (n->killed || n->killRequested || n->restartRequested) return false;
    if (n->hasOwner && !n->owner) return false;
    if (n->hasTarget && !n->target) return false;
  }
  return true;
}

double TweenNode::LoopLength() const {
  switch (kind) {
    case Kind::Value:
      return duration;
    case Kind::Sequence:
      return length;
    case Kind::Callback:
      return 0;
  }
  return 0;
}

double TweenNode::Span() const {
  if (kind == Kind::Callback) return 0;
  if (loops < 0) return std::numeric_limits<double>::infinity();
  // The delay counts once, not per loop: delay 0.5, length 2 and 3 loops give 6.5.
  return delay + LoopLength() * loops;
}

double TweenNode::ClampLocal(double to) const {
  if (!(to >= 0)) return kBefore;
  double s = Span();
  // Snapping to the exact Span lets callers test for the end with ==, despite rounding.
  if (to + kEpsilon >= s) return s;
  return to;
}

double TweenNode::CompleteTarget() const {
  if (loops >= 0) return Span();
  double len = LoopLength();
  double a = u - delay;
  long long k = 0;
  // Finds the loop in progress: delay 1, length 2 and u = 4 give k = 1 and a target of 5. During
  // the delay k stays 0, so the target is the end of the first loop.
  if (a >= 0 && len > 0) k = static_cast<long long>(std::floor((a + kEpsilon) / len));
  return delay + static_cast<double>(k + 1) * len;
}

void TweenNode::Locate(double a, bool atEnd, long long& loop, double& pos) const {
  double len = LoopLength();
  // The end belongs to the last loop at full length, not to a further loop at 0.
  if (atEnd) {
    loop = loops > 0 ? loops - 1 : 0;
    pos = len;
    return;
  }
  if (!(len > 0)) {
    loop = 0;
    pos = 0;
    return;
  }
  double q = std::floor((a + kEpsilon) / len);
  loop = q > 0 ? static_cast<long long>(q) : 0;
  if (loops > 0 && loop > loops - 1) loop = loops - 1;
  // Epsilon may pick the next loop a hair early; the clamp turns the tiny negative remainder into
  // 0.
  pos = std::clamp(a - static_cast<double>(loop) * len, 0.0, len);
}

long long TweenNode::LoopsDone(double a, bool atEnd) const {
  if (a < 0) return 0;
  if (atEnd) return loops;
  double len = LoopLength();
  if (!(len > 0)) return 0;
  long long done = static_cast<long long>(std::floor((a + kEpsilon) / len));
  if (loops > 0) done = std::min<long long>(done, loops);
  return done;
}

void TweenNode::Call(const std::function<void()>& fn, const char* what) {
  // A copy: the callback may replace itself through its own handle while it runs.
  std::function<void()> call = fn;
  // Logged inside; the tween goes on after a callback that threw, as after one that returned.
  (void)CallGuarded(
      runner->GetWorld().GetLog(),
      [&] {
        return std::string("Tween ") + what + " " + (owner ? owner->Name() : std::string("?"));
      },
      call);
}

bool TweenNode::Fire(const std::function<void()>& fn, const char* what) {
  if (!fn) return true;
  if (!Live()) return false;
  Call(fn, what);
  return Live();
}

void TweenNode::FireKill() {
  // Steps end with their sequence: theirs come first, in timeline order.
  for (std::size_t i = 0; i < steps.size(); ++i) steps[i].node->FireKill();
  // Live would be false for a killed node and silence this callback.
  if (onKill && AliveChain()) Call(onKill, "OnKill");
}

void TweenNode::Goto(double to, Mode mode) {
  if (u == kBefore && loops < 0 && kind != Kind::Callback && !(LoopLength() > 0)) {
    // Endless loops of nothing would never let the frame end.
    runner->GetWorld().GetLog().Error("Tween " + (owner ? owner->Name() : std::string("?")) +
                                      " Error : endless loops of zero length; playing once.");
    loops = 1;
  }
  to = ClampLocal(to);
  if (to == u) return;
  double from = u;
  // Stored before dispatch, so that Elapsed() read inside a callback gives the new position.
  u = to;
  switch (kind) {
    case Kind::Value:
      GotoValue(from, to, mode);
      break;
    case Kind::Sequence:
      GotoSequence(from, to, mode);
      break;
    case Kind::Callback:
      GotoCallback(to, mode);
      break;
  }
}

void TweenNode::GotoValue(double from, double to, Mode mode) {
  double a = to - delay;
  double aFrom = from - delay;
  if (a < 0) {
    // Rewound before its start (a restarting or yoyo sequence): show the start value again.
    if (started && aFrom >= 0 && Live() && track) track->Write(0, 0.0f, loopType);
    return;
  }
  if (!started) {
    if (!Live()) return;
    started = true;
    // The start value is taken when the delay ends, not when the tween was made, so earlier
    // changes to the target are respected.
    if (track) track->Capture(relative);
    if (mode == Mode::Play && !Fire(onStart, "OnStart")) return;
  }
  double span = Span();
  bool atEnd = to == span;
  long long loop = 0;
  double pos = 0;
  Locate(a, atEnd, loop, pos);
  double frac = duration > 0 ? pos / duration : 1.0;
  // A yoyo's odd loops play the forward curve backwards in time.
  if (loopType == LoopType::Yoyo && (loop & 1) != 0) frac = 1.0 - frac;
  float eased = Evaluate(ease, static_cast<float>(frac));
  if (!Live()) return;
  if (track) track->Write(loop, eased, loopType);
  if (mode == Mode::Silent) return;
  if (!Fire(onUpdate, "OnUpdate")) return;
  if (to <= from) return;
  long long doneFrom = LoopsDone(aFrom, from == span);
  long long doneTo = LoopsDone(a, atEnd);
  // One write can cover several loop ends: with length 1, no delay and a move from 0.5 to 2.5,
  // doneFrom is 0 and doneTo 2, so OnStepComplete fires twice. The cap bounds the calls when a
  // long move meets a very short loop.
  for (long long i = doneFrom; i < doneTo && i - doneFrom < kMaxLoopsPerMove; ++i) {
    if (!Fire(onStepComplete, "OnStepComplete")) return;
  }
  if (atEnd) Fire(onComplete, "OnComplete");
}

// Mirrors first, then eases: with length 2, a yoyo's loop 1 and pos 0.5 give 1.5, which OutQuad
// makes 1.875. An overshooting ease can leave the range 0 to length; each step then clamps to its
// own range.
double TweenNode::TimelineAt(long long loop, double pos) const {
  double x = pos;
  if (loopType == LoopType::Yoyo && (loop & 1) != 0) x = length - pos;
  if (ease != Ease::Linear && length > 0) {
    x = length * static_cast<double>(Evaluate(ease, static_cast<float>(x / length)));
  }
  return x;
}

void TweenNode::MoveChildren(double to, Mode mode) {
  // Later steps write last when moving forward, earlier ones when moving back, so where steps
  // touch the same value the one nearest the playhead wins.
  bool forward = to >= timeline;
  timeline = to;
  std::size_t n = steps.size();
  if (forward) {
    for (std::size_t i = 0; i < n; ++i) {
      // Steps not reached yet get a negative time, which becomes kBefore; finished ones are
      // already at their Span and return at once.
      steps[i].node->Goto(to - steps[i].at, mode);
      if (!Live()) return;
    }
  } else {
    for (std::size_t i = n; i-- > 0;) {
      steps[i].node->Goto(to - steps[i].at, mode);
      if (!Live()) return;
    }
  }
}

void TweenNode::RewindChildren() {
  timeline = kBefore;
  // Goes last to first, so that where two steps share a value, the earlier one's start value is
  // written last and stays.
  for (std::size_t i = steps.size(); i-- > 0;) steps[i].node->Goto(kBefore, Mode::Silent);
}

void TweenNode::GotoSequence(double from, double to, Mode mode) {
  double a = to - delay;
  double aFrom = from - delay;
  if (a < 0) {
    if (aFrom >= 0) RewindChildren();
    return;
  }
  if (!started) {
    if (!Live()) return;
    started = true;
    if (mode == Mode::Play && !Fire(onStart, "OnStart")) return;
  }
  double span = Span();
  bool atEnd = to == span;
  bool yoyo = loopType == LoopType::Yoyo;
  long long kTo = 0;
  double pTo = 0;
  Locate(a, atEnd, kTo, pTo);
  if (to > from) {
    long long kFrom = 0;
    if (aFrom >= 0) {
      double pFrom = 0;
      Locate(aFrom, from == span, kFrom, pFrom);
    }
    if (kTo - kFrom > kMaxLoopsPerMove) {
      kFrom = kTo - kMaxLoopsPerMove;
      if (yoyo) {
        MoveChildren(TimelineAt(kFrom, 0), Mode::Silent);
      } else {
        RewindChildren();
      }
    }
    // With length 1, no delay and a move from 0.5 to 2.25, loop 0 plays on to 1, loop 1 from 0 to
    // 1 and loop 2 to 0.25, with OnStepComplete after the first two. Jumping straight to the last
    // position would miss steps and callbacks in the loops between.
    for (long long k = kFrom;; ++k) {
      // A restarting loop begins from a rewound timeline; a yoyo turns round where it is.
      if (k != kFrom && !yoyo) RewindChildren();
      bool last = k == kTo;
      MoveChildren(TimelineAt(k, last ? pTo : length), mode);
      if (!Live()) return;
      if (mode == Mode::Play && (!last || atEnd) && !Fire(onStepComplete, "OnStepComplete")) {
        return;
      }
      if (last) break;
    }
  } else {
    long long kFrom = 0;
    double pFrom = 0;
    Locate(aFrom, from == span, kFrom, pFrom);
    if (kFrom - kTo > kMaxLoopsPerMove) kFrom = kTo + kMaxLoopsPerMove;
    // The same walk in reverse: from 2.25 to 0.5, loop 2 runs back to 0, loop 1 from 1 to 0, and
    // loop 0 from 1 to 0.5.
    for (long long k = kFrom;; --k) {
      // Backing into the previous restarting loop starts from that loop's end.
      if (k != kFrom && !yoyo) MoveChildren(TimelineAt(k, length), Mode::Silent);
      bool last = k == kTo;
      MoveChildren(TimelineAt(k, last ? pTo : 0), mode);
      if (!Live()) return;
      if (last) break;
    }
  }
  if (mode == Mode::Silent) return;
  if (!Fire(onUpdate, "OnUpdate")) return;
  if (atEnd && to > from) Fire(onComplete, "OnComplete");
}

void TweenNode::GotoCallback(double to, Mode mode) {
  // Span is 0, so any reached time clamps to 0, and further moves return early in Goto until a
  // move back to kBefore arms the callback again.
  if (to == 0 && mode == Mode::Play) Fire(callback, "Callback");
}

void TweenNode::AddStep(double at, std::shared_ptr<TweenNode> child) {
  child->parent = this;
  // Measured once, with the child's delay and loops included, and before child is moved from.
  double end = at + child->Span();
  // Steps with equal start times keep the order they were added in. A step that ends inside the
  // timeline leaves length alone: at 1 with Span 1.5 ends at 2.5, so a length of 3 stays.
  auto pos = std::upper_bound(steps.begin(), steps.end(), at,
                              [](double t, const Step& s) { return t < s.at; });
  steps.insert(pos, Step{at, std::move(child)});
  length = std::max(length, end);
  lastAt = at;
}

}  // namespace engine
