/*
 * Checks that CallGuarded turns anything thrown by a call into one error line and a false result,
 * and that it stays silent and returns true otherwise. The context that starts the line may be a
 * text or a function that makes it.
 */
#include "engine/core/CallGuarded.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using engine::CallGuarded;
using engine::Log;
using engine::LogLevel;

TEST(CallGuarded, LogsWhatEveryKindOfThrowCarriesAndSaysItFailed) {
  struct Case {
    const char* name;
    void (*fn)();
    const char* line;
  };
  // Only a standard exception has its message logged; any other thrown value, even a text, gives
  // the same fixed words.
  const Case cases[] = {
      {"standard", [] { throw std::runtime_error("boom"); }, "Hook h Error : exception: boom"},
      {"int", [] { throw 42; }, "Hook h Error : unknown exception."},
      {"string literal", [] { throw "text"; }, "Hook h Error : unknown exception."},
  };
  for (const Case& c : cases) {
    Log log;
    EXPECT_FALSE(CallGuarded(log, "Hook h", c.fn)) << c.name;
    ASSERT_EQ(log.Lines().size(), 1u) << c.name;
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error) << c.name;
    EXPECT_EQ(log.Lines()[0].text, c.line) << c.name;
  }
}

TEST(CallGuarded, ACallThatReturnsLogsNothingAndBuildsNoContext) {
  Log log;
  int ran = 0;
  int contextBuilt = 0;
  // Counts how often the text is made: not at all for a call that returns, once for a call that
  // throws.
  auto context = [&] {
    ++contextBuilt;
    return std::string("Hook");
  };
  EXPECT_TRUE(CallGuarded(log, context, [&] { ++ran; }));
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(contextBuilt, 0);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(CallGuarded(log, context, [] { throw 1; }));
  EXPECT_EQ(contextBuilt, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Hook Error : unknown exception."));
}

}  // namespace
