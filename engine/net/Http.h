// The world's HTTP GET service. Requests go to a pluggable backend (scripted by default, libcurl
// in the apps); their completion always runs on the main thread in a frame's queue step. When
// the world (or this subsystem) goes away, requests still open are dropped without a callback.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpBackend.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/Subsystem.h"

namespace engine {

class ScriptedHttpBackend;

class Http : public Subsystem {
 public:
  static constexpr double kDefaultTimeoutSeconds = 10.0;

  // Starts with a scripted backend without rules: every request fails with "no route".
  explicit Http(World& world);
  ~Http() override;

  // Starts a GET. Done and `onDone` happen in a later frame step, never inside this call. A
  // time-out that is not a positive finite number is replaced by the default, with a warning.
  HttpRequest Get(std::string url, double timeoutSeconds = kDefaultTimeoutSeconds,
                  std::function<void(const HttpResult&)> onDone = {});

  // Replaces the backend; the old one's open requests complete with "cancelled". Null puts
  // back an empty scripted backend (with an error line).
  HttpBackend& SetBackend(std::unique_ptr<HttpBackend> backend);
  HttpBackend& Backend() { return *backend_; }
  // The backend when it is the scripted one, else null.
  ScriptedHttpBackend* Scripted();

  // Requests started and not completed yet.
  std::size_t InFlight() const { return inFlight_.size(); }

  void OnPlatformEvents() override;

 private:
  struct Token;
  void Complete(const std::shared_ptr<HttpRequest::State>& state, HttpResult result);
  // A scripted backend times its requests and late replies by the world's real time.
  void UseWorldClock();

  std::shared_ptr<Token> token_;
  std::unique_ptr<HttpBackend> backend_;
  std::vector<std::shared_ptr<HttpRequest::State>> inFlight_;
};

}  // namespace engine
