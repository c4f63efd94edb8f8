// Routines: C++20 coroutines that run on the main thread across frames. A routine is started
// through the component that owns it (Component::StartRoutine) and runs at once up to its first
// wait. Stopping a routine destroys its coroutine frames, so their locals' destructors run;
// scope guards inside a routine therefore release when it is stopped.
//
//   engine::Routine Blink(Image* img) {
//     for (int i = 0; i < 3; ++i) { img->SetAlpha(0); co_await engine::WaitReal(0.5); ... }
//   }
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct RoutineState;

// What a suspended routine waits for; the scheduler checks it once per frame.
struct WaitSpec {
  enum class Kind { NextFrame, GameUntil, RealUntil, Until };
  Kind kind = Kind::NextFrame;
  double until = 0;             // game or real time at which the wait ends
  long long frame = 0;          // frame during which the wait began (NextFrame)
  std::function<bool()> ready;  // Until: resumes once this returns true
};

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;         // set when started; shared by nested routines
    std::coroutine_handle<> continuation;  // the routine that awaits this one, if any
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    // Exceptions never cross the frame loop: the scheduler logs and ends the routine.
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool Valid() const { return static_cast<bool>(handle_); }
  // Gives the coroutine frame to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it to its end inside the awaiting routine.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept;
    ~Awaiter();
  };
  Awaiter operator co_await() && { return Awaiter{Release()}; }

 private:
  Handle handle_;
};

// Base of every wait: records its WaitSpec in the running routine's state.
struct WaitAwaiter {
  WaitSpec wait;
  double seconds = 0;  // for GameUntil / RealUntil: length of the wait
  bool await_ready() const noexcept;
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// Resumes on the next frame.
WaitAwaiter NextFrame();
// Resumes once `seconds` of game time (scaled by the time scale) have passed.
WaitAwaiter WaitGame(double seconds);
// Resumes once `seconds` of real time have passed, whatever the time scale.
WaitAwaiter WaitReal(double seconds);
// Resumes once `pred` returns true (checked now, then once per frame).
WaitAwaiter WaitUntil(std::function<bool()> pred);
// Resumes once `pred` returns false.
WaitAwaiter WaitWhile(std::function<bool()> pred);

}  // namespace engine
