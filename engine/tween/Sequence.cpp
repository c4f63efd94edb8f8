/*
 * Builds sequence nodes and edits their timelines. An edit takes the node through Editable, which
 * gives null for a dead or locked sequence, so such a call changes nothing and the chain goes on.
 * Tweens pass through Place, callbacks become nodes of their own, and both end in AddStep; gaps
 * add no step and just move times, among them length and lastAt, the two cursors that Append and
 * Join read.
 */
#include "engine/tween/Sequence.h"

#include <cmath>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenNode.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {

void Refuse(const TweenNode& node, const char* op, const char* why) {
  node.runner->GetWorld().GetLog().Error(std::string("Sequence ") + op + " " +
                                         (node.owner ? node.owner->Name() : std::string("?")) +
                                         " Error : " + why);
}

// Times from callers: negative and non-finite ones count as 0.
double CleanTime(double seconds) {
  return (std::isfinite(seconds) && seconds > 0) ? seconds : 0;
}

}  // namespace

std::shared_ptr<TweenNode> Sequence::Editable(const char* op) const {
  std::shared_ptr<TweenNode> n = Lock();
  if (!n) return nullptr;
  if (n->TimingLocked()) {
    Refuse(*n, op, "a sequence cannot change once it has started or joined another.");
    return nullptr;
  }
  return n;
}

Sequence& Sequence::Place(double at, Tween tween, const char* op) {
  std::shared_ptr<TweenNode> seq = Editable(op);
  if (!seq) return *this;
  std::shared_ptr<TweenNode> child = tween.Lock();
  if (!child) return *this;  // a dead tween adds nothing (its maker has said why)
  // Without this test the node would become its own parent, and walks up the parent chain would
  // not end.
  if (child == seq) {
    Refuse(*seq, op, "a sequence cannot contain itself.");
    return *this;
  }
  if (child->runner != seq->runner) {
    Refuse(*seq, op, "the tween belongs to another world.");
    return *this;
  }
  if (child->TimingLocked()) {
    Refuse(*seq, op, "the tween has started or belongs to a sequence already.");
    return *this;
  }
  // An endless child has an infinite Span, which AddStep would turn into an infinite timeline
  // length.
  if (child->loops < 0) {
    Refuse(*seq, op, "a step cannot loop forever; it plays once.");
    child->loops = 1;
  }
  seq->AddStep(CleanTime(at), std::move(child));
  return *this;
}

Sequence& Sequence::Append(Tween tween) {
  auto n = Lock();
  return Place(n ? n->length : 0, std::move(tween), "Append");
}

Sequence& Sequence::Join(Tween tween) {
  auto n = Lock();
  return Place(n ? n->lastAt : 0, std::move(tween), "Join");
}

Sequence& Sequence::Insert(double atSeconds, Tween tween) {
  return Place(atSeconds, std::move(tween), "Insert");
}

Sequence& Sequence::AppendInterval(double seconds) {
  if (auto n = Editable("AppendInterval")) {
    // No step stands for the gap. With length 1 and a gap of 0.5, Join now starts at 1 and Append
    // at 1.5.
    n->lastAt = n->length;
    n->length += CleanTime(seconds);
  }
  return *this;
}

Sequence& Sequence::PrependInterval(double seconds) {
  if (auto n = Editable("PrependInterval")) {
    double gap = CleanTime(seconds);
    // Moving all steps by the same amount keeps them sorted by start time, which AddStep's search
    // relies on.
    for (TweenNode::Step& s : n->steps) s.at += gap;
    n->length += gap;
    n->lastAt += gap;
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  auto n = Lock();
  return InsertCallback(n ? n->length : 0, std::move(fn));
}

Sequence& Sequence::InsertCallback(double atSeconds, std::function<void()> fn) {
  if (auto n = Editable("InsertCallback")) {
    // A callback step lives and dies with its sequence: no owner or target of its own.
    auto step =
        std::make_shared<TweenNode>(TweenNode::Kind::Callback, *n->runner, nullptr, nullptr);
    step->callback = std::move(fn);
    // A callback has zero Span, so it lengthens the timeline only when placed past its end.
    n->AddStep(CleanTime(atSeconds), std::move(step));
  }
  return *this;
}

Sequence NewSequence(Component* owner) {
  if (!owner) return {};
  TweenRunner& runner = owner->GetWorld().Get<TweenRunner>();
  auto node = std::make_shared<TweenNode>(TweenNode::Kind::Sequence, runner, owner, nullptr);
  node->ease = Ease::Linear;
  // The returned handle holds just a weak_ptr, so the node must be given to the runner before the
  // local shared_ptr goes.
  runner.Adopt(node);
  return Sequence(std::weak_ptr<TweenNode>(node));
}

}  // namespace engine
