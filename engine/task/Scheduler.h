// The scheduler runs routines and delayed calls for one world. Every entry has an owning
// component and dies with it. Starting or stopping entries from inside a running routine or
// call is safe: passes work on a snapshot and dead entries are swept afterwards.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"

namespace engine {

class Component;
class FrameClock;
class Log;

struct RoutineState {
  uint64_t id = 0;
  Ref<Component> owner;
  const Component* ownerKey = nullptr;         // identity, still comparable once it dies
  std::string name;                            // empty when started by handle only
  std::vector<std::coroutine_handle<>> stack;  // outermost first; the top one runs
  WaitSpec wait;
  bool running = false;        // inside Resume right now
  bool stopRequested = false;  // stop once it next suspends
  bool finished = false;       // the outermost frame returned
  bool dead = false;
  class Scheduler* scheduler = nullptr;
};

// A handle to a started routine; stays safe to use (and to stop) after the routine ends.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  uint64_t Id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }

 private:
  uint64_t id_ = 0;
};

class Scheduler {
 public:
  Scheduler(const FrameClock& clock, Log& log) : clock_(clock), log_(log) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine at once up to its first wait. An empty handle if it finished already.
  RoutineHandle Start(Component* owner, std::string name, Routine routine);
  void Stop(RoutineHandle handle);
  // Stops every routine of `owner` filed under `name` (and no other).
  void Stop(const Component* owner, std::string_view name);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t CountRunning(const Component* owner, std::string_view name) const;
  std::size_t RoutineCount() const;

  // Delayed calls, timed in game seconds. A period of 0 or less repeats once per frame.
  void Invoke(Component* owner, std::string name, double delay, std::function<void()> fn);
  void InvokeRepeating(Component* owner, std::string name, double delay, double period,
                       std::function<void()> fn);
  void CancelInvoke(const Component* owner, std::string_view name);
  void CancelInvoke(const Component* owner);
  bool IsInvoking(const Component* owner, std::string_view name) const;
  bool IsInvoking(const Component* owner) const;

  // Frame step: resume routines whose wait is over, in start order.
  void ResumeRoutines();
  // Frame step: run delayed calls that are due.
  void RunInvokes();

  const FrameClock& Clock() const { return clock_; }
  Log& GetLog() { return log_; }
  // Routines call this while an exception that escaped them is being handled: logs it and
  // ends the routine at its next wait.
  void ReportException(RoutineState* state);

 private:
  struct InvokeEntry {
    Ref<Component> owner;
    const Component* ownerKey;
    std::string name;
    double due;
    double period;  // < 0 for a single call
    std::function<void()> fn;
    bool dead = false;
  };

  bool Ready(const RoutineState& s) const;
  void Resume(RoutineState& s);
  void Finish(RoutineState& s);  // destroys frames, marks dead
  void Sweep();
  RoutineState* Find(uint64_t id) const;

  const FrameClock& clock_;
  Log& log_;
  std::vector<std::unique_ptr<RoutineState>> routines_;
  std::vector<InvokeEntry> invokes_;
  uint64_t nextId_ = 1;
  int routinePass_ = 0;
  int invokePass_ = 0;
};

}  // namespace engine
