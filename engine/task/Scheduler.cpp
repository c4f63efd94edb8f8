/*
 * Drives coroutines and delayed calls from two frame passes, ResumeRoutines and RunInvokes. A
 * routine runs inside Resume until it suspends; a stop asked for meanwhile only sets a flag, which
 * Resume acts on once control is back. Finish destroys the frames and marks the state dead, and
 * Sweep erases dead states later. Both passes walk by index up to the size they began with, and
 * their depth counters hold back erasure so the indices stay valid.
 */
#include "engine/task/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/CallGuarded.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/time/FrameClock.h"

namespace engine {

namespace {
// Sums of frame steps drift by a few ulps; a wait that is due within this counts as due.
constexpr double kTimeEpsilon = 1e-9;
// A repeating call that fell behind runs at most this many times in one frame.
constexpr int kMaxCatchUp = 100;
}  // namespace

Scheduler::~Scheduler() {
  // Coroutine handles do not free their frames, so these are destroyed here, while the scheduler's
  // members still exist.
  StopAll(nullptr);
  Sweep();
}

RoutineHandle Scheduler::Start(Component* owner, std::string name, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto state = std::make_unique<RoutineState>();
  state->id = nextId_++;
  state->owner = Ref<Component>(owner);
  state->ownerKey = owner;
  state->name = std::move(name);
  state->scheduler = this;
  state->stack.push_back(h);
  h.promise().state = state.get();
  RoutineState* raw = state.get();
  routines_.push_back(std::move(state));
  Resume(*raw);
  // Read before Sweep, which frees a state that ended in its first run. Ids start at 1, so an
  // empty handle's 0 matches no routine.
  RoutineHandle handle = raw->dead ? RoutineHandle{} : RoutineHandle{raw->id};
  if (routinePass_ == 0) Sweep();
  return handle;
}

void Scheduler::Resume(RoutineState& s) {
  if (s.dead || s.stack.empty()) return;
  s.running = true;
  s.stack.back().resume();
  s.running = false;
  // Destroying a coroutine that is not suspended is undefined behaviour, so stops wait until
  // resume() has returned.
  if (s.finished || s.stopRequested) Finish(s);
}

void Scheduler::Finish(RoutineState& s) {
  if (s.dead) return;
  // Marked dead and emptied first, so a destructor in these frames that stops the routine by its
  // handle finds nothing left to destroy.
  s.dead = true;
  // Destroying the outermost frame destroys the nested ones through their awaiters.
  std::vector<std::coroutine_handle<>> stack;
  stack.swap(s.stack);
  if (!stack.empty()) stack.front().destroy();
}

RoutineState* Scheduler::Find(uint64_t id) const {
  for (const auto& s : routines_) {
    if (s->id == id) return s->dead ? nullptr : s.get();
  }
  return nullptr;
}

void Scheduler::Stop(RoutineHandle handle) {
  RoutineState* s = Find(handle.Id());
  if (!s) return;
  if (s->running) {
    s->stopRequested = true;
  } else {
    Finish(*s);
  }
  if (routinePass_ == 0) Sweep();
}

void Scheduler::Stop(const Component* owner, std::string_view name) {
  std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineState* s = routines_[i].get();
    if (s->dead || s->ownerKey != owner || s->name != name) continue;
    if (s->running) {
      s->stopRequested = true;
    } else {
      Finish(*s);
    }
  }
  if (routinePass_ == 0) Sweep();
}

void Scheduler::StopAll(const Component* owner) {
  std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineState* s = routines_[i].get();
    if (s->dead) continue;
    // A null owner stops everything (teardown).
    if (owner && s->ownerKey != owner) continue;
    if (s->running) {
      s->stopRequested = true;
    } else {
      Finish(*s);
    }
  }
  if (routinePass_ == 0) Sweep();
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
  return Find(handle.Id()) != nullptr;
}

// Leaves out a routine as soon as its stop is requested, whereas IsRunning reports it until
// Finish.
std::size_t Scheduler::CountRunning(const Component* owner, std::string_view name) const {
  std::size_t n = 0;
  for (const auto& s : routines_) {
    if (!s->dead && !s->stopRequested && s->ownerKey == owner && s->name == name) ++n;
  }
  return n;
}

std::size_t Scheduler::RoutineCount() const {
  std::size_t n = 0;
  for (const auto& s : routines_) n += s->dead ? 0 : 1;
  return n;
}

bool Scheduler::Ready(const RoutineState& s) const {
  switch (s.wait.kind) {
    case WaitSpec::Kind::NextFrame:
      // A wait begun in frame 7 is ready from frame 8 on, never within its own frame.
      return clock_.FrameCount() > s.wait.frame;
    case WaitSpec::Kind::GameUntil:
      return clock_.Time() + kTimeEpsilon >= s.wait.until;
    case WaitSpec::Kind::RealUntil:
      return clock_.UnscaledTime() + kTimeEpsilon >= s.wait.until;
    case WaitSpec::Kind::Until:
      return !s.wait.ready || s.wait.ready();
  }
  return true;
}

void Scheduler::ResumeRoutines() {
  ++routinePass_;
  // Routines started during the pass land past n; Start has already run them to their first wait,
  // so the next pass is the first to check them.
  std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineState* s = routines_[i].get();
    if (s->dead) continue;
    // Tested before Ready, so an Until predicate is not called once its component is gone.
    if (!s->owner) {
      Finish(*s);  // its component was destroyed
      continue;
    }
    if (Ready(*s)) Resume(*s);
  }
  --routinePass_;
  if (routinePass_ == 0) Sweep();
}

void Scheduler::Sweep() {
  std::erase_if(routines_, [](const auto& s) { return s->dead; });
  // A delayed call can start or stop a routine and so get here in the middle of RunInvokes, whose
  // indices must not shift.
  if (invokePass_ == 0) std::erase_if(invokes_, [](const InvokeEntry& e) { return e.dead; });
}

// Needs an exception in flight: current_exception() is null otherwise, which rethrow_exception
// must not be given. Resume acts on the flag once the routine suspends.
void Scheduler::ReportException(RoutineState* state) {
  const bool returned = CallGuarded(
      log_, [state] { return "Routine " + (state ? state->name : std::string()); },
      [] { std::rethrow_exception(std::current_exception()); });
  if (!returned && state) state->stopRequested = true;
}

void Scheduler::Invoke(Component* owner, std::string name, double delay, std::function<void()> fn) {
  invokes_.push_back(
      {Ref<Component>(owner), owner, std::move(name), clock_.Time() + delay, -1.0, std::move(fn)});
}

void Scheduler::InvokeRepeating(Component* owner, std::string name, double delay, double period,
                                std::function<void()> fn) {
  // Clamped because RunInvokes reads a negative period as a single call.
  invokes_.push_back({Ref<Component>(owner), owner, std::move(name), clock_.Time() + delay,
                      std::max(period, 0.0), std::move(fn)});
}

void Scheduler::CancelInvoke(const Component* owner, std::string_view name) {
  for (auto& e : invokes_) {
    // Only marked, since the cancel may come from inside RunInvokes; a repeating call that cancels
    // itself stops at the next dead check.
    if (e.ownerKey == owner && e.name == name) e.dead = true;
  }
}

void Scheduler::CancelInvoke(const Component* owner) {
  for (auto& e : invokes_) {
    if (e.ownerKey == owner) e.dead = true;
  }
}

bool Scheduler::IsInvoking(const Component* owner, std::string_view name) const {
  for (const auto& e : invokes_) {
    if (!e.dead && e.owner && e.ownerKey == owner && e.name == name) return true;
  }
  return false;
}

bool Scheduler::IsInvoking(const Component* owner) const {
  for (const auto& e : invokes_) {
    if (!e.dead && e.owner && e.ownerKey == owner) return true;
  }
  return false;
}

void Scheduler::RunInvokes() {
  ++invokePass_;
  std::size_t n = invokes_.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (int round = 0; round < kMaxCatchUp; ++round) {
      // Re-read the entry each time: a call may add entries and move the vector.
      InvokeEntry& e = invokes_[i];
      if (e.dead) break;
      if (!e.owner) {
        e.dead = true;
        break;
      }
      if (clock_.Time() + kTimeEpsilon < e.due) break;
      bool repeating = e.period >= 0.0;
      if (!repeating) {
        e.dead = true;
      } else if (e.period > 0.0) {
        // Steps from the old due time, not from now, to keep the rhythm: due 1.0, period 0.5 and
        // time 2.2 give three calls, for 1.0, 1.5 and 2.0, and due 2.5 then ends the loop. Calls
        // beyond kMaxCatchUp stay due for the next pass.
        e.due += e.period;
      } else {
        e.due = clock_.Time() + kTimeEpsilon * 2;  // once per frame
      }
      // Copied because a call that adds entries may reallocate the vector and destroy the stored
      // function while it runs.
      std::function<void()> fn = e.fn;
      // Logged inside; a repeating call that threw stays scheduled, as one that returned.
      if (fn)
        (void)CallGuarded(
            log_, [&] { return "Invoke " + invokes_[i].name; }, fn);
      if (!repeating || invokes_[i].period == 0.0) break;
    }
  }
  --invokePass_;
  if (invokePass_ == 0) std::erase_if(invokes_, [](const InvokeEntry& e) { return e.dead; });
}

}  // namespace engine
