#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A switched-off log keeps nothing, but its tracer and its listener hear every line: the game
// switches its log off for good, and an error written after that must still reach the watch.
TEST(Log, TheTracerAndTheListenerHearEveryLineWhetherTheLogIsOnOrNot) {
  struct Case {
    bool enabled;
    bool kept;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.enabled ? "on" : "off");
    Log log;
    std::vector<std::string> traced, heard;
    log.SetTracer([&](LogLevel, std::string_view text) { traced.emplace_back(text); });
    log.SetListener([&](const LogLine& line) {
      heard.push_back(std::string(LogLevelName(line.level)) + " " + line.text);
    });
    log.SetEnabled(c.enabled);
    log.Info("a");
    log.Error("b");
    EXPECT_EQ(traced, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"info a", "error b"}));
    EXPECT_EQ(log.Lines().size(), c.kept ? 2u : 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), c.kept ? 1u : 0u);
  }
}

}  // namespace
}  // namespace engine
