#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <string>

#include "engine/core/CallGuarded.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenNode.h"

namespace engine {

namespace {
// Requests made from inside completion callbacks can chain; this bounds one settle.
constexpr int kMaxSettleRounds = 16;

std::string OwnerName(const TweenNode& node) {
  return node.owner ? node.owner->Name() : std::string("?");
}
}  // namespace

TweenRunner::TweenRunner(World& world) : Subsystem(world) {}

TweenRunner::~TweenRunner() = default;

Tween TweenRunner::Adopt(std::shared_ptr<TweenNode> node) {
  node->bornFrame = GetWorld().Time().FrameCount();
  Tween handle{std::weak_ptr<TweenNode>(node)};
  if (inPass_) {
    pending_.push_back(std::move(node));
  } else {
    active_.push_back(std::move(node));
  }
  return handle;
}

void TweenRunner::Drive(TweenNode& node, double to, bool silent) {
  node.busy = true;
  // A tween whose own stepping threw (its setter, say) is killed; the others go on.
  if (!CallGuarded(
          GetWorld().GetLog(), [&] { return "Tween " + OwnerName(node); },
          [&] { node.Goto(to, silent ? TweenNode::Mode::Silent : TweenNode::Mode::Play); }))
    node.killed = true;
  node.busy = false;
}

void TweenRunner::Settle(TweenNode& node) {
  for (int round = 0; round < kMaxSettleRounds && !node.killed; ++round) {
    if (!node.AliveChain()) {
      node.killed = true;  // silently: its owner or target is gone
      return;
    }
    if (node.killRequested && node.killComplete) {
      node.killComplete = false;
      node.killRequested = false;  // let the completing move fire its callbacks
      bool forever = node.loops < 0;
      Drive(node, node.CompleteTarget(), false);
      // Looping forever never reaches an end of its own, so completion is announced here.
      if (forever && node.Live()) node.Fire(node.onComplete, "OnComplete");
      node.killRequested = true;
      continue;
    }
    if (node.killRequested) {
      node.killRequested = false;
      node.killed = true;
      node.FireKill();
      return;
    }
    if (node.restartRequested) {
      node.restartRequested = false;
      Drive(node, TweenNode::kBefore, true);
      node.clock = 0;
      node.paused = false;
      continue;
    }
    if (node.u == node.Span()) {
      node.killRequested = true;  // completed: ends like a kill, OnKill included
      continue;
    }
    return;
  }
}

void TweenRunner::Kill(TweenNode& node, bool complete) {
  if (node.killed) return;
  if (node.parent) {
    GetWorld().GetLog().Error("Tween Kill " + OwnerName(node) +
                              " Error : a step of a sequence is driven by its sequence.");
    return;
  }
  node.killRequested = true;
  node.killComplete = node.killComplete || complete;
  if (!node.busy) Settle(node);
}

void TweenRunner::Restart(TweenNode& node) {
  if (node.killed) return;
  if (node.parent) {
    GetWorld().GetLog().Error("Tween Restart " + OwnerName(node) +
                              " Error : a step of a sequence is driven by its sequence.");
    return;
  }
  node.restartRequested = true;
  if (!node.busy) Settle(node);
}

void TweenRunner::OnTweens() {
  const FrameClock& clock = GetWorld().Time();
  const int64_t frame = clock.FrameCount();
  const double gameDelta = clock.DeltaTime();
  const double realDelta = clock.UnscaledDeltaTime();
  inPass_ = true;
  // Tweens made during the pass go to pending_, so active_ keeps its size and order here.
  for (std::size_t i = 0; i < active_.size(); ++i) {
    TweenNode& node = *active_[i];
    if (node.killed || node.parent) continue;
    if (!node.AliveChain()) {
      node.killed = true;
      continue;
    }
    if (node.paused || node.bornFrame >= frame) continue;
    double dt = node.realTime ? realDelta : gameDelta;
    if (!(dt > 0)) continue;  // time stands still for it
    node.clock += dt;
    Drive(node, node.clock, false);
    Settle(node);
  }
  inPass_ = false;
  std::erase_if(active_, [](const auto& n) { return n->killed || n->parent; });
  for (auto& n : pending_) {
    if (!n->killed && !n->parent) active_.push_back(std::move(n));
  }
  pending_.clear();
}

std::size_t TweenRunner::KillMatching(const Tracked* key, bool matchOwner, bool complete) {
  if (!key) return 0;
  std::size_t count = 0;
  // Kills may run callbacks that make more tweens: only those present now are considered.
  auto sweep = [&](std::vector<std::shared_ptr<TweenNode>>& list) {
    std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
      std::shared_ptr<TweenNode> node = list[i];
      if (node->killed || node->parent || node->killRequested) continue;
      if (node->targetKey != key && !(matchOwner && node->ownerKey == key)) continue;
      ++count;
      Kill(*node, complete);
    }
  };
  sweep(active_);
  sweep(pending_);
  return count;
}

std::size_t TweenRunner::KillAll(const Tracked* ownerOrTarget, bool complete) {
  return KillMatching(ownerOrTarget, true, complete);
}

std::size_t TweenRunner::KillTweensOf(const Tracked* target, bool complete) {
  return KillMatching(target, false, complete);
}

std::size_t TweenRunner::ActiveCount() const {
  std::size_t n = 0;
  for (const auto* list : {&active_, &pending_}) {
    for (const auto& node : *list) {
      if (!node->parent && node->Active()) ++n;
    }
  }
  return n;
}

}  // namespace engine
