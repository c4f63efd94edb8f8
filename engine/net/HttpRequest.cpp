#include "engine/net/HttpRequest.h"

namespace engine {

HttpRequest::HttpRequest() : state_(std::make_shared<State>()) {
  state_->done = true;
  state_->result.networkError = true;
  state_->result.error = "no request";
}

bool HttpRequest::Done() const {
  return state_->done;
}

const HttpResult& HttpRequest::Result() const {
  return state_->result;
}

const std::string& HttpRequest::Url() const {
  return state_->url;
}

WaitAwaiter HttpRequest::operator co_await() const {
  // The predicate holds the shared state, so the wait stays valid if this handle goes away.
  return WaitUntil([state = state_] { return state->done; });
}

}  // namespace engine
