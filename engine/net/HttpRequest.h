// A handle to one HTTP GET started through the world's Http subsystem. Copies share the same
// request. The result is filled in, and Done turns true, on the main thread during a frame's
// queue step, never inside Http::Get. A handle may outlive its world; it then never completes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/net/HttpBackend.h"
#include "engine/task/Routine.h"

namespace engine {

class HttpRequest {
 public:
  // An empty handle: Done at once, with a network error "no request" (so awaiting it never hangs).
  HttpRequest();

  // True once the result is in (main thread only).
  bool Done() const;
  // The result; meaningful once Done.
  const HttpResult& Result() const;
  // The URL as given to Http::Get (empty for an empty handle).
  const std::string& Url() const;

  // `co_await request;` inside a routine resumes in the frame after the request completes.
  WaitAwaiter operator co_await() const;

 private:
  friend class Http;
  struct State {
    std::string url;
    bool done = false;
    HttpResult result;
    std::function<void(const HttpResult&)> onDone;
  };
  explicit HttpRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

}  // namespace engine
