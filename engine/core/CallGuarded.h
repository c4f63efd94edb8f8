// The one way the engine calls code it does not own (component hooks, templates, routines,
// delayed calls, tween callbacks, pointer handlers, UI listeners): whatever the call throws, of
// any type, becomes one error line and the caller's pass goes on.
#pragma once

#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

// Runs `fn`. A std::exception is logged as "<context> Error : exception: <what>", anything
// else as "<context> Error : unknown exception.". `context` is text, or a callable returning
// it that runs only after a throw (so the hot paths build no string). True when `fn` returned.
template <class Context, class Fn>
[[nodiscard]] bool CallGuarded(Log& log, Context&& context, Fn&& fn) {
  auto contextText = [&context]() -> std::string {
    if constexpr (std::is_invocable_v<Context&>) {
      return std::string(context());
    } else {
      return std::string(context);
    }
  };
  try {
    std::forward<Fn>(fn)();
    return true;
  } catch (const std::exception& e) {
    log.Error(contextText() + " Error : exception: " + e.what());
  } catch (...) {
    log.Error(contextText() + " Error : unknown exception.");
  }
  return false;
}

}  // namespace engine
