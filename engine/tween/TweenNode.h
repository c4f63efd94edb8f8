// The state behind a Tween handle: one value tween, sequence or sequence callback, held by the
// TweenRunner (top level) or by its enclosing sequence. Internal to engine/tween: game code uses
// Tween and Sequence. A node is positioned by its local time (Goto), so any frame step lands on
// the same values as an exact analytic evaluation, and leftover time flows into later steps.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class Component;
class TweenRunner;

class TweenNode {
 public:
  enum class Kind : uint8_t { Value, Sequence, Callback };
  // Play fires callbacks; Silent only writes values (rewinds and fast-forwards).
  enum class Mode : uint8_t { Play, Silent };

  // Local time of a node its timeline has not reached (or has been rewound before).
  static constexpr double kBefore = -1.0;
  // Frame steps summed in doubles drift by a few ulps: an end this close counts as reached.
  static constexpr double kEpsilon = 1e-9;
  // Most loop ends handled in one move; a tiny loop under a long frame skips the rest.
  static constexpr long long kMaxLoopsPerMove = 100;

  // Reads a start value, then writes eased values between start and end.
  class Track {
   public:
    virtual ~Track() = default;
    virtual void Capture(bool relative) = 0;
    // `loop` is the loop index (Incremental moves the range on by one change per loop).
    virtual void Write(long long loop, float eased, LoopType type) = 0;
  };

  struct Step {
    double at = 0;  // start within the sequence's timeline
    std::shared_ptr<TweenNode> node;
  };

  TweenNode(Kind kind, TweenRunner& runner, Component* owner, Tracked* target);
  ~TweenNode();
  TweenNode(const TweenNode&) = delete;
  TweenNode& operator=(const TweenNode&) = delete;

  // Owner and target (and every enclosing sequence's) alive.
  bool AliveChain() const;
  // AliveChain, and neither this node nor an enclosing one killed or asked to stop.
  bool Live() const;
  // Not killed and alive (what a handle reports as active).
  bool Active() const { return !killed && AliveChain(); }
  // Set-up that changes timing is refused once the node has started moving or is nested.
  bool TimingLocked() const { return u != kBefore || parent != nullptr; }

  // One loop's length in seconds (a sequence: its timeline's length).
  double LoopLength() const;
  // Delay plus every loop; infinity when looping forever.
  double Span() const;
  // Moves the node to local time `to` (delay included), writing values and firing callbacks.
  // Only a node whose time moves forward fires OnStepComplete, OnComplete and sequence
  // callbacks.
  void Goto(double to, Mode mode);
  // Where Complete() sends the node: its end, or the end of the current loop when looping
  // forever.
  double CompleteTarget() const;

  // Calls `fn` guarded (exceptions are logged); false once the node is no longer Live.
  bool Fire(const std::function<void()>& fn, const char* what);
  // OnKill of the steps (depth first, in timeline order), then this node's, each only while
  // its owner and target are alive.
  void FireKill();

  // --- sequence building ---
  // Places `child` at `at` in this sequence (kept ordered by start, stable for equal starts).
  void AddStep(double at, std::shared_ptr<TweenNode> child);

  // --- identity ---
  Kind kind;
  TweenRunner* runner;
  TweenNode* parent = nullptr;  // the enclosing sequence, if nested
  Ref<Component> owner;
  Ref<Tracked> target;
  const Tracked* ownerKey = nullptr;  // identity, comparable after death
  const Tracked* targetKey = nullptr;
  bool hasOwner = false;
  bool hasTarget = false;

  // --- set-up ---
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  int loops = 1;        // < 0: forever
  double duration = 0;  // a value tween's single loop
  double delay = 0;
  bool realTime = false;
  bool relative = false;
  std::unique_ptr<Track> track;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
  std::function<void()> callback;  // Kind::Callback

  // --- sequence ---
  std::vector<Step> steps;
  double length = 0;  // timeline length of one loop
  double lastAt = 0;  // start of the last step added (what Join joins)

  // --- play state ---
  double u = kBefore;         // local time, delay included
  double clock = 0;           // top level: time accumulated by the runner
  double timeline = kBefore;  // sequence: the position its children were last moved to
  int64_t bornFrame = 0;
  bool started = false;  // start values captured, OnStart fired
  bool paused = false;
  bool killed = false;
  bool busy = false;  // top level: inside a Goto right now
  bool killRequested = false;
  bool killComplete = false;
  bool restartRequested = false;

 private:
  void Call(const std::function<void()>& fn, const char* what);
  void GotoValue(double from, double to, Mode mode);
  void GotoSequence(double from, double to, Mode mode);
  void GotoCallback(double to, Mode mode);
  // Loop index and position within the loop (seconds) for active time a >= 0.
  void Locate(double a, bool atEnd, long long& loop, double& pos) const;
  long long LoopsDone(double a, bool atEnd) const;
  double ClampLocal(double to) const;
  double TimelineAt(long long loop, double pos) const;
  void MoveChildren(double to, Mode mode);
  void RewindChildren();
};

}  // namespace engine
