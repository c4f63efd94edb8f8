#include "engine/task/Routine.h"

#include "engine/task/Scheduler.h"
#include "engine/time/FrameClock.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    // A nested routine ended: hand control straight back to the routine awaiting it.
    if (p.state && !p.state->stack.empty()) p.state->stack.pop_back();
    return p.continuation;
  }
  if (p.state) p.state->finished = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
  if (state && state->scheduler) state->scheduler->ReportException(state);
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
  RoutineState* state = parent.promise().state;
  child.promise().state = state;
  child.promise().continuation = parent;
  if (state) state->stack.push_back(child);
  return child;
}

void Routine::Awaiter::await_resume() noexcept {}

Routine::Awaiter::~Awaiter() {
  // Runs when the awaiting routine resumes or is destroyed while waiting: either way the
  // nested frame (finished or suspended) goes with it, its locals' destructors first.
  if (child) child.destroy();
}

bool WaitAwaiter::await_ready() const noexcept {
  if (wait.kind == WaitSpec::Kind::Until) return !wait.ready || wait.ready();
  return false;
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  RoutineState* state = h.promise().state;
  if (!state || !state->scheduler) return;
  const FrameClock& clock = state->scheduler->Clock();
  // Written field by field into the state; only a predicate wait has a function to copy.
  WaitSpec& s = state->wait;
  s.kind = wait.kind;
  s.until = wait.until;
  s.frame = wait.frame;
  if (wait.kind == WaitSpec::Kind::Until) {
    s.ready = wait.ready;
  } else if (s.ready) {
    s.ready = nullptr;
  }
  switch (s.kind) {
    case WaitSpec::Kind::NextFrame:
      s.frame = clock.FrameCount();
      break;
    case WaitSpec::Kind::GameUntil:
      s.until = clock.Time() + seconds;
      break;
    case WaitSpec::Kind::RealUntil:
      s.until = clock.UnscaledTime() + seconds;
      break;
    case WaitSpec::Kind::Until:
      break;
  }
}

WaitAwaiter NextFrame() {
  return WaitAwaiter{WaitSpec{WaitSpec::Kind::NextFrame, 0, 0, {}}, 0};
}

WaitAwaiter WaitGame(double seconds) {
  return WaitAwaiter{WaitSpec{WaitSpec::Kind::GameUntil, 0, 0, {}}, seconds};
}

WaitAwaiter WaitReal(double seconds) {
  return WaitAwaiter{WaitSpec{WaitSpec::Kind::RealUntil, 0, 0, {}}, seconds};
}

WaitAwaiter WaitUntil(std::function<bool()> pred) {
  return WaitAwaiter{WaitSpec{WaitSpec::Kind::Until, 0, 0, std::move(pred)}, 0};
}

WaitAwaiter WaitWhile(std::function<bool()> pred) {
  return WaitUntil([pred = std::move(pred)] { return !pred || !pred(); });
}

}  // namespace engine
