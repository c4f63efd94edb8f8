/*
 * Checks that ParseNumber accepts a text only when all of it is a finite number that fits the
 * target type. One table runs each text as both int32_t and double, since the answers may differ.
 */
#include "engine/core/ParseNumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace engine {
namespace {

// Turns the success flag and the output argument into one value, so that a refusal can stand in
// the table as nullopt.
template <class T>
std::optional<T> Parsed(std::string_view s) {
  T v{};
  if (!ParseNumber(s, v)) return std::nullopt;
  return v;
}

TEST(ParseNumber, TakesOnlyATextThatIsWhollyANumberOfTheType) {
  struct Case {
    const char* text;
    std::optional<int32_t> asInt;
    std::optional<double> asDouble;
  } cases[] = {
      {"42", 42, 42.0},
      {"-7", -7, -7.0},
      {"2147483648", std::nullopt, 2147483648.0},
      {"1.5", std::nullopt, 1.5},
      {"", std::nullopt, std::nullopt},
      {" 1", std::nullopt, std::nullopt},
      {"1 ", std::nullopt, std::nullopt},
      {"+1", std::nullopt, std::nullopt},
      {"1,2", std::nullopt, std::nullopt},
      {"inf", std::nullopt, std::nullopt},
      {"nan", std::nullopt, std::nullopt},
      {"1e999", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Parsed<int32_t>(c.text), c.asInt);
    EXPECT_EQ(Parsed<double>(c.text), c.asDouble);
  }
  // A minus sign is refused for unsigned types instead of wrapping round to 18446744073709551615.
  EXPECT_EQ(Parsed<uint64_t>("-1"), std::nullopt);
}

}  // namespace
}  // namespace engine
