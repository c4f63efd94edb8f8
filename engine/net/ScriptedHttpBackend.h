// A deterministic HTTP backend for tests and headless runs: replies and failures come from
// rules keyed by URL prefix, optionally held back for some frames. No threads; everything runs
// on the main thread. Every requested URL is recorded.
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

  // Rules: the longest prefix matching the URL wins; a rule for a prefix already present
  // replaces it. The empty prefix matches every URL. A reply with a delay of d frames completes
  // d frames later than one without (negative counts as 0). No rule: fails with "no route".
  void Reply(std::string prefix, long status, std::string body, int delayFrames = 0);
  void Fail(std::string prefix, std::string error, int delayFrames = 0);
  void ClearRules() { rules_.clear(); }

  // Every URL sent, in order.
  const std::vector<std::string>& Requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }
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
  };
  struct Held {
    HttpResult result;
    int framesLeft = 0;
    std::function<void(HttpResult)> done;
  };
  void AddRule(Rule rule);

  std::vector<Rule> rules_;
  std::vector<std::string> requests_;
  std::vector<Held> pending_;
};

}  // namespace engine
