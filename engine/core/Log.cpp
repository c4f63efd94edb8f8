#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
  if (tracer_) tracer_(level, text);
  if (!enabled_) {
    // Nothing is kept or echoed, but a watcher still hears the line: the game may switch its
    // log off for good, and what it writes after that must not pass unseen.
    if (listener_) listener_(LogLine{level, std::string(text)});
    return;
  }
  if (echo_) {
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                 text.data());
  }
  lines_.push_back({level, std::string(text)});
  if (lines_.size() > kMaxLines) lines_.pop_front();
  if (listener_) listener_(lines_.back());
}

bool Log::Contains(std::string_view fragment) const {
  for (const auto& line : lines_) {
    if (line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

bool Log::Contains(LogLevel level, std::string_view fragment) const {
  for (const auto& line : lines_) {
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

std::size_t Log::Count(LogLevel level) const {
  std::size_t n = 0;
  for (const auto& line : lines_) n += line.level == level ? 1 : 0;
  return n;
}

}  // namespace engine
