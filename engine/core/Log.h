// The engine log: every error and trace line of a run goes here. Lines are kept in memory
// (bounded) so tests and dumps can read them, optionally echoed to stderr, and the whole log
// can be switched off, after which lines are neither kept nor echoed. A tracer (the app's trace
// file) and a listener (the tests' and the soak's error watch) hear every line, switched off or
// not.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Name of a level as printed and dumped: "info", "warning", "error".
const char* LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static constexpr std::size_t kMaxLines = 20000;  // oldest lines are dropped past this

  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text);

  // A switched-off log drops every line (the game may turn it off for good).
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Enabled() const { return enabled_; }

  // Echo lines to stderr as they are written (the app does; tests do not).
  void SetEcho(bool echo) { echo_ = echo; }
  // Called for every line written, also while the log is switched off, before anything else
  // (the app's trace file). Empty: none.
  void SetTracer(std::function<void(LogLevel, std::string_view)> tracer) {
    tracer_ = std::move(tracer);
  }
  // Called for every line written, after it is stored when the log is on, and also while it is
  // switched off (the test fixture and the soak watch errors through it).
  void SetListener(std::function<void(const LogLine&)> listener) {
    listener_ = std::move(listener);
  }

  const std::deque<LogLine>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }
  // True when some kept line contains `fragment` (at `level`, when given).
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  std::size_t Count(LogLevel level) const;

 private:
  std::deque<LogLine> lines_;
  std::function<void(const LogLine&)> listener_;
  std::function<void(LogLevel, std::string_view)> tracer_;
  bool enabled_ = true;
  bool echo_ = false;
};

}  // namespace engine
