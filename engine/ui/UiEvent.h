// A list of listeners a UI control calls (a button's click, a slider's new value). Invoking
// iterates a snapshot: listeners added during a call wait for the next one, listeners removed
// during a call are skipped, and the call stops as soon as the owning component is destroyed.
// A listener that throws is logged by the caller's log, and the rest still run.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/CallGuarded.h"
#include "engine/core/Log.h"

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  // `ownerLife` is the owning component's life token: once it expires, Invoke stops.
  explicit UiEvent(std::weak_ptr<const void> ownerLife) : ownerLife_(std::move(ownerLife)) {}

  // Returns an id for RemoveListener (ids are never reused). An empty function is ignored: -1.
  int AddListener(Listener fn) {
    if (!fn) return -1;
    int id = nextId_++;
    entries_.push_back({id, std::make_shared<Listener>(std::move(fn))});
    return id;
  }
  // Unknown ids are ignored.
  void RemoveListener(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { entries_.clear(); }
  std::size_t ListenerCount() const { return entries_.size(); }

  // Calls the listeners registered when the call began, in order. `log` gets a line for a
  // listener that throws; `what` names the event in that line.
  void Invoke(Log& log, const char* what, Args... args) {
    std::vector<Entry> snapshot = entries_;
    std::weak_ptr<const void> life = ownerLife_;
    bool owned = !life.expired();
    for (const Entry& e : snapshot) {
      // `this` may belong to a destroyed component from here on: check before touching it.
      if (owned && life.expired()) return;
      if (!Contains(e.id)) continue;
      // Logged inside; the remaining listeners run either way.
      (void)CallGuarded(log, what, [&] { (*e.fn)(args...); });
    }
  }

 private:
  struct Entry {
    int id;
    std::shared_ptr<Listener> fn;  // shared so a listener that removes itself stays alive
  };

  bool Contains(int id) const {
    for (const Entry& e : entries_) {
      if (e.id == id) return true;
    }
    return false;
  }

  std::weak_ptr<const void> ownerLife_;
  std::vector<Entry> entries_;
  int nextId_ = 1;
};

}  // namespace engine
