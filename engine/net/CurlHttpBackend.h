// HTTP GET over libcurl for the apps. One worker thread (started on the first request) drives
// every transfer; results are handed to `done` on that thread. Destroying the backend cancels
// open transfers at once and joins the worker, so nothing runs after the destructor returns.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/HttpBackend.h"

namespace engine {

class CurlHttpBackend : public HttpBackend {
 public:
  static constexpr std::size_t kMaxBodyBytes = 4u << 20;  // bigger replies fail
  static constexpr long kMaxRedirects = 5;

  CurlHttpBackend();
  ~CurlHttpBackend() override;

  // http and https only; any other scheme fails with a network error. The time-out covers
  // the whole transfer, redirects included.
  void Send(const std::string& url, double timeoutSeconds,
            std::function<void(HttpResult)> done) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
