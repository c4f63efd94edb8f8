// The bridge for static calls into the phone's Java classes. On the desktop there is no Java:
// every call is recorded and answered by a handler or a scripted result ("" by default), so
// tests and the app can stand in for a plug-in. A world subsystem: world.Get<sdk::JavaBridge>().
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Subsystem.h"

namespace sdk {

struct JavaCall {
  std::string className;
  std::string method;
  std::vector<std::string> args;
};

class JavaBridge : public engine::Subsystem {
 public:
  using Handler = std::function<std::string(const std::vector<std::string>& args)>;

  explicit JavaBridge(engine::World& world) : Subsystem(world) {}

  // Records the call, then answers: the handler's result, else the scripted result, else "".
  std::string CallStatic(const std::string& className, const std::string& method,
                         const std::vector<std::string>& args = {});

  // The answer to every later call of className.method (replaces an earlier one).
  void SetResult(const std::string& className, const std::string& method, std::string value);
  // Runs `handler` for every later call of className.method; wins over SetResult. An empty
  // handler removes it.
  void SetHandler(const std::string& className, const std::string& method, Handler handler);

  // Every call so far, in order.
  const std::vector<JavaCall>& Calls() const { return calls_; }

 private:
  using Key = std::pair<std::string, std::string>;
  std::vector<JavaCall> calls_;
  std::map<Key, std::string> results_;
  std::map<Key, Handler> handlers_;
};

}  // namespace sdk
