#include "engine/net/Http.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/net/ScriptedHttpBackend.h"
#include "engine/scene/World.h"

namespace engine {

// Shared by this subsystem and every completion it handed out. Workers post only while
// `alive` holds, under the mutex, so once the destructor has cleared it nothing can reach the
// world from another thread any more; posted completions check it again on the main thread.
struct Http::Token {
  std::mutex mutex;
  bool alive = true;
  World* world = nullptr;
  Http* http = nullptr;
};

namespace {

// Query strings may carry keys: log lines show the URL up to its query.
std::string LoggedUrl(const std::string& url) {
  return url.substr(0, url.find_first_of("?#"));
}

}  // namespace

Http::Http(World& world)
    : Subsystem(world),
      token_(std::make_shared<Token>()),
      backend_(std::make_unique<ScriptedHttpBackend>()) {
  token_->world = &world;
  token_->http = this;
  UseWorldClock();
}

Http::~Http() {
  {
    std::lock_guard<std::mutex> lock(token_->mutex);
    token_->alive = false;
  }
  // The backend joins its workers and cancels what is open; those completions are dropped.
  backend_.reset();
  // A callback may hold its own request handle: dropping the callbacks breaks that cycle.
  for (auto& state : inFlight_) state->onDone = nullptr;
  inFlight_.clear();
}

HttpRequest Http::Get(std::string url, double timeoutSeconds,
                      std::function<void(const HttpResult&)> onDone) {
  if (!(timeoutSeconds > 0) || !std::isfinite(timeoutSeconds)) {
    GetWorld().GetLog().Warning("Http GET " + LoggedUrl(url) + ": time-out " +
                                std::to_string(timeoutSeconds) + " s refused, using " +
                                std::to_string(kDefaultTimeoutSeconds) + " s");
    timeoutSeconds = kDefaultTimeoutSeconds;
  }
  auto state = std::make_shared<HttpRequest::State>();
  state->url = std::move(url);
  state->onDone = std::move(onDone);
  inFlight_.push_back(state);

  // Runs on whatever thread the backend finishes on; it only hands the result to the main thread.
  auto done = [token = token_, state](HttpResult result) {
    std::lock_guard<std::mutex> lock(token->mutex);
    if (!token->alive) return;
    token->world->Post([token, state, result = std::move(result)]() mutable {
      if (token->alive) token->http->Complete(state, std::move(result));
    });
  };
  backend_->Send(state->url, timeoutSeconds, std::move(done));
  return HttpRequest(state);
}

void Http::Complete(const std::shared_ptr<HttpRequest::State>& state, HttpResult result) {
  if (state->done) return;  // a backend that calls back twice is ignored the second time
  std::erase(inFlight_, state);
  state->result = std::move(result);
  state->done = true;
  if (state->result.networkError) {
    GetWorld().GetLog().Warning("Http GET " + LoggedUrl(state->url) +
                                " failed: " + state->result.error);
  }
  if (state->onDone) {
    auto fn = std::move(state->onDone);
    state->onDone = nullptr;
    fn(state->result);
  }
}

HttpBackend& Http::SetBackend(std::unique_ptr<HttpBackend> backend) {
  if (!backend) {
    GetWorld().GetLog().Error("Http SetBackend Error : null backend, using an empty script.");
    backend = std::make_unique<ScriptedHttpBackend>();
  }
  // Swap first so that the old backend is destroyed while this one is already in place.
  std::swap(backend_, backend);
  backend.reset();
  UseWorldClock();
  return *backend_;
}

void Http::UseWorldClock() {
  if (auto* scripted = Scripted()) {
    scripted->SetClock([world = &GetWorld()] { return world->Time().RealtimeSinceStartup(); });
  }
}

ScriptedHttpBackend* Http::Scripted() {
  return dynamic_cast<ScriptedHttpBackend*>(backend_.get());
}

void Http::OnPlatformEvents() {
  backend_->OnFrame();
}

}  // namespace engine
