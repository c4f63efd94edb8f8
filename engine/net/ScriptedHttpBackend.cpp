/*
 * Answers HTTP requests from a table of prefix rules instead of a network. Reply, Fail and their
 * late forms all build a rule for AddRule. Send logs the URL and time, picks a rule, and either
 * calls done before it returns or parks the request in pending_. Each OnFrame call then counts
 * down what is parked and delivers what is due.
 */
#include "engine/net/ScriptedHttpBackend.h"

#include <cmath>
#include <utility>

namespace engine {

ScriptedHttpBackend::~ScriptedHttpBackend() {
  // Moved to a local first, so a callback that calls Send again does not grow the vector being
  // walked.
  auto held = std::move(pending_);
  pending_.clear();
  for (auto& h : held) h.done(HttpResult{true, "cancelled", 0, {}});
}

namespace {

// Sums of 1/60 steps fall a hair short of the decimal they stand for.
constexpr double kTimeEpsilon = 1e-9;

}  // namespace

void ScriptedHttpBackend::AddRule(Rule rule) {
  if (rule.delayFrames < 0) rule.delayFrames = 0;
  // Written as !(x > 0) so that NaN also ends up as no delay.
  if (!(rule.delaySeconds > 0) || !std::isfinite(rule.delaySeconds)) rule.delaySeconds = 0;
  for (auto& existing : rules_) {
    if (existing.prefix == rule.prefix) {
      existing = std::move(rule);
      return;
    }
  }
  rules_.push_back(std::move(rule));
}

void ScriptedHttpBackend::Reply(std::string prefix, long status, std::string body,
                                int delayFrames) {
  AddRule({std::move(prefix), HttpResult{false, {}, status, std::move(body)}, delayFrames});
}

void ScriptedHttpBackend::Fail(std::string prefix, std::string error, int delayFrames) {
  AddRule({std::move(prefix), HttpResult{true, std::move(error), 0, {}}, delayFrames});
}

void ScriptedHttpBackend::ReplyLate(std::string prefix, long status, std::string body,
                                    double delaySeconds) {
  AddRule({std::move(prefix), HttpResult{false, {}, status, std::move(body)}, 0, delaySeconds});
}

void ScriptedHttpBackend::FailLate(std::string prefix, std::string error, double delaySeconds) {
  AddRule({std::move(prefix), HttpResult{true, std::move(error), 0, {}}, 0, delaySeconds});
}

void ScriptedHttpBackend::Send(const std::string& url, double /*timeoutSeconds*/,
                               std::function<void(HttpResult)> done) {
  const double now = Now();
  requests_.push_back(url);
  requestTimes_.push_back(now);
  const Rule* best = nullptr;
  for (const auto& rule : rules_) {
    // An empty prefix compares zero characters, so it matches here. AddRule keeps prefixes unique,
    // so two matches never tie in length.
    if (url.compare(0, rule.prefix.size(), rule.prefix) == 0 &&
        (!best || rule.prefix.size() > best->prefix.size())) {
      best = &rule;
    }
  }
  if (!best) {
    done(HttpResult{true, "no route", 0, {}});
    return;
  }
  if (best->delayFrames == 0 && best->delaySeconds == 0) {
    done(best->result);
    return;
  }
  // The result is copied, so replacing or clearing rules later does not change a request already
  // waiting.
  pending_.push_back({best->result, best->delayFrames, now + best->delaySeconds, std::move(done)});
}

void ScriptedHttpBackend::OnFrame() {
  // Due entries leave the list before any is delivered, so nothing `done` does can upset the walk.
  std::vector<Held> due;
  const double now = Now();
  for (auto it = pending_.begin(); it != pending_.end();) {
    // Both delays must have run out. With delayFrames 2, the first two calls lower framesLeft to 0
    // and the third delivers.
    if (it->framesLeft == 0 && now + kTimeEpsilon >= it->dueTime) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      if (it->framesLeft > 0) --it->framesLeft;
      ++it;
    }
  }
  for (auto& h : due) h.done(std::move(h.result));
}

}  // namespace engine
