// A deterministic HTTP backend for tests and headless runs: replies and failures come from
// rules keyed by URL prefix, optionally held back for some frames or some seconds. No threads;
// everything runs on the main thread. Every requested URL is recorded with the time it was sent.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/net/HttpBackend.h"

namespace engine {

class ScriptedHttpBackend : public HttpBackend {
 public:
  ScriptedHttpBackend() = default;
  // Requests still held back complete with a network error "cancelled".
  ~ScriptedHttpBackend() override;

  // Where the time comes from (seconds): request times and delays in seconds read it. The Http
  // subsystem sets its world's real time since start; without a clock the time stays 0.
  void SetClock(std::function<double()> now) { clock_ = std::move(now); }

  // Rules: the longest prefix matching the URL wins; a rule for a prefix already present
  // replaces it. The empty prefix matches every URL. A reply with a delay of d frames completes
  // d frames later than one without (negative counts as 0). No rule: fails with "no route".
  void Reply(std::string prefix, long status, std::string body, int delayFrames = 0);
  void Fail(std::string prefix, std::string error, int delayFrames = 0);
  // The same, held back until `delaySeconds` of the clock have passed since the request (it
  // completes in the first frame at or after that time; not a positive finite number: no delay).
  void ReplyLate(std::string prefix, long status, std::string body, double delaySeconds);
  void FailLate(std::string prefix, std::string error, double delaySeconds);
  void ClearRules() { rules_.clear(); }

  // Every URL sent, in order, and the clock's time when each was sent (same indices).
  const std::vector<std::string>& Requests() const { return requests_; }
  const std::vector<double>& RequestTimes() const { return requestTimes_; }
  void ClearRequests() {
    requests_.clear();
    requestTimes_.clear();
  }
  // Replies held back by a delay and not delivered yet.
  std::size_t Pending() const { return pending_.size(); }

  void Send(const std::string& url, double timeoutSeconds,
            std::function<void(HttpResult)> done) override;
  void OnFrame() override;

 private:
  struct Rule {
    std::string prefix;
    HttpResult result;
    int delayFrames = 0;
    double delaySeconds = 0;
  };
  struct Held {
    HttpResult result;
    int framesLeft = 0;
    double dueTime = 0;  // clock time from which it may complete
    std::function<void(HttpResult)> done;
  };
  void AddRule(Rule rule);
  double Now() const { return clock_ ? clock_() : 0.0; }

  std::function<double()> clock_;
  std::vector<Rule> rules_;
  std::vector<std::string> requests_;
  std::vector<double> requestTimes_;
  std::vector<Held> pending_;
};

}  // namespace engine
