// Where HTTP GET requests actually go: the scripted backend for tests and headless runs, libcurl
// for the apps. A backend is owned by the world's Http subsystem and dies with it; whatever it
// still has in flight then is cancelled.
#pragma once

#include <functional>
#include <string>

namespace engine {

// What one GET gave: a network error (no reply at all), or a status and a body.
struct HttpResult {
  bool networkError = false;  // true: no reply; `error` says why, status is 0
  std::string error;          // empty unless networkError
  long status = 0;            // HTTP status of the final reply (after redirects)
  std::string body;           // raw bytes, may hold anything including NULs
};

class HttpBackend {
 public:
  HttpBackend() = default;
  virtual ~HttpBackend() = default;
  HttpBackend(const HttpBackend&) = delete;
  HttpBackend& operator=(const HttpBackend&) = delete;

  // Starts a GET. `done` must be called exactly once, from any thread, possibly inside Send;
  // requests still open when the backend is destroyed get a network error "cancelled".
  virtual void Send(const std::string& url, double timeoutSeconds,
                    std::function<void(HttpResult)> done) = 0;
  // Called on the main thread at the start of every frame (frame-timed backends deliver here).
  virtual void OnFrame() {}
};

}  // namespace engine
