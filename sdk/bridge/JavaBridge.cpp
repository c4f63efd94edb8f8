/*
 * Looks answers up by the pair of class and method name alone; the arguments go to the log and to
 * the handler but take no part in the lookup, so one entry answers a method whatever it is called
 * with.
 */
#include "sdk/bridge/JavaBridge.h"

namespace sdk {

std::string JavaBridge::CallStatic(const std::string& className, const std::string& method,
                                   const std::vector<std::string>& args) {
  // Logged before the handler runs, so calls the handler itself makes through the bridge come
  // later in the log.
  calls_.push_back({className, method, args});
  Key key{className, method};
  if (auto it = handlers_.find(key); it != handlers_.end()) {
    // Copied: the handler may replace or remove itself.
    Handler handler = it->second;
    return handler(args);
  }
  if (auto it = results_.find(key); it != results_.end()) return it->second;
  return "";
}

void JavaBridge::SetResult(const std::string& className, const std::string& method,
                           std::string value) {
  results_[{className, method}] = std::move(value);
}

void JavaBridge::SetHandler(const std::string& className, const std::string& method,
                            Handler handler) {
  if (handler) {
    handlers_[{className, method}] = std::move(handler);
  } else {
    handlers_.erase({className, method});
  }
}

}  // namespace sdk
