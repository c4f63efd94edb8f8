/*
 * Feeds JSON text to the parse helpers as strings and through files in a temporary folder, then
 * checks the value or the error that comes back. Refusal shows up as an empty optional or a false
 * return, with the explanation left in an error string or a JsonError. The plain and ordered
 * document types go through the same hostile and nesting inputs, so the two parsers have to agree
 * on what they accept. The later tests start from documents that parse and check the step after
 * it, where a number or a list of numbers is taken out as a C++ type.
 */
#include "engine/io/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/io/AtomicFile.h"
#include "support/HostileJson.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

TEST(Json, ParseGivesValueOrMessageWithoutThrowing) {
  std::string error;
  auto ok = ParseJson(R"({"cash": 5, "names": ["a", "b"]})", &error);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ((*ok)["cash"], 5);

  // The entries break in different ways: no input at all, an unclosed object, a missing value, a
  // trailing comma, a byte that is not valid UTF-8, and text after a complete document. The error
  // is cleared each round so that a message from the round before cannot satisfy the search.
  for (const char* bad : {"", "{", "{\"a\": }", "[1, 2,]", "\"\xff\"", "{} trailing"}) {
    error.clear();
    EXPECT_EQ(ParseJson(bad, &error), std::nullopt) << bad;
    EXPECT_NE(error.find("parse error"), std::string::npos) << bad << ": " << error;
  }
  // Deep nesting is refused or parsed, never a stack overflow.
  std::string deep(100000, '[');
  EXPECT_EQ(ParseJson(deep), std::nullopt);
}

TEST(Json, OrderedFormKeepsDocumentOrder) {
  // The keys are deliberately out of alphabetical order: a container that sorts would dump alpha,
  // mid, zeta and fail the comparison.
  auto j = ParseOrderedJson(R"({"zeta": 1, "alpha": 2, "mid": 3})");
  ASSERT_TRUE(j);
  EXPECT_EQ(j->dump(), R"({"zeta":1,"alpha":2,"mid":3})");
}

TEST(Json, ReadFileReportsThePathAndLeavesOutAloneOnFailure) {
  testsupport::TempFolder dir;
  // A recognisable value goes in first, so a failed read that clears or half fills the output is
  // noticed.
  Json out = {{"untouched", true}};
  std::string error;
  EXPECT_FALSE(ReadJsonFile(dir / "missing.json", out, &error));
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;

  ASSERT_TRUE(AtomicFile::Write(dir / "bad.json", "{\"a\": 1,"));
  EXPECT_FALSE(ReadJsonFile(dir / "bad.json", out, &error));
  EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
  EXPECT_EQ(out, (Json{{"untouched", true}}));

  ASSERT_TRUE(AtomicFile::Write(dir / "good.json", "{\"b\": 2, \"a\": 1}"));
  OrderedJson ordered;
  ASSERT_TRUE(ReadJsonFile(dir / "good.json", ordered, &error)) << error;
  EXPECT_EQ(ordered.dump(), R"({"b":2,"a":1})");
}

TEST(Json, HostileDocumentsAreRefusedWhileParsingNeverThrown) {
  testsupport::TempFolder dir;
  for (const auto& doc : testsupport::HostileJsonDocuments()) {
    SCOPED_TRACE(doc.name);
    JsonError why;
    // The same text goes through three entry points, and doc.parses is the expected answer for
    // each of them. Documents that parse stop at the continue below; the rest must also leave the
    // output untouched and fill both parts of the JsonError.
    EXPECT_EQ(ParseJson(doc.text, why).has_value(), doc.parses);
    EXPECT_EQ(ParseOrderedJson(doc.text).has_value(), doc.parses);
    ASSERT_TRUE(AtomicFile::Write(dir / "doc.json", doc.text));
    Json out = {{"untouched", true}};
    std::string error;
    EXPECT_EQ(ReadJsonFile(dir / "doc.json", out, &error), doc.parses);
    if (doc.parses) continue;
    EXPECT_NE(error.find("doc.json"), std::string::npos) << error;
    EXPECT_EQ(out, (Json{{"untouched", true}}));
    EXPECT_FALSE(why.message.empty());
    EXPECT_FALSE(why.summary.empty());
  }
}

// Probes both sides of the limit: kMaxJsonDepth levels must parse and kMaxJsonDepth + 1 must not,
// so an off-by-one in either direction fails.
TEST(Json, NestingUpToTheLimitIsReadOneLevelMoreIsNot) {
  auto arrays = [](int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
  };
  // Innermost is a plain 0, so objects(2) gives {"k":{"k":0}}: two levels, since the number adds
  // none.
  auto objects = [](int levels) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += R"({"k":)";
    return s + "0" + std::string(static_cast<std::size_t>(levels), '}');
  };
  // The unary plus turns each lambda, which captures nothing, into a plain function pointer. Both
  // then have one type, which the list needs and which lets the trace line compare them.
  for (auto nest : {+arrays, +objects}) {
    SCOPED_TRACE(nest == +arrays ? "arrays" : "objects");
    EXPECT_TRUE(ParseJson(nest(kMaxJsonDepth)));
    EXPECT_TRUE(ParseOrderedJson(nest(kMaxJsonDepth)));
    std::string error;
    EXPECT_FALSE(ParseJson(nest(kMaxJsonDepth + 1), &error));
    EXPECT_NE(error.find("deeper than"), std::string::npos) << error;
    EXPECT_FALSE(ParseOrderedJson(nest(kMaxJsonDepth + 1)));
  }
  // The depth counts the containers around a value, wherever it sits in the document.
  EXPECT_FALSE(ParseJson(R"({"fine": 1, "deep": )" + arrays(kMaxJsonDepth) + "}"));
}

TEST(Json, TheSummaryQuotesNoneOfTheText) {
  // Placed as a value inside an object, the 100 arrays make 101 levels, so the nesting case
  // depends on kMaxJsonDepth being below that.
  const std::string deep = std::string(100, '[') + R"("SECRETKEY1234")" + std::string(100, ']');
  struct Case {
    std::string text;
    const char* summary;
  } cases[] = {
      {R"({"key": "SECRETKEY1234" oops})", "syntax error at byte"},
      {R"({"key": "SECRETKEY1234", "n": 1e400})", "a number out of range"},
      {R"({"key": )" + deep + "}", "nesting deeper than"},
  };
  for (const Case& c : cases) {
    JsonError why;
    EXPECT_FALSE(ParseJson(c.text, why)) << c.text;
    EXPECT_NE(why.summary.find(c.summary), std::string::npos) << why.summary;
    EXPECT_EQ(why.summary.find("SECRET"), std::string::npos) << why.summary;
    EXPECT_EQ(why.summary.find("1e400"), std::string::npos) << why.summary;
  }
}

// An integer must fit int32_t and be written as one: 3.0 is refused although its value is whole. A
// float may lose precision but not range, so 2147483647 is accepted and rounds to 2147483648.0f,
// while 1e300 fits a double but not a float and is refused.
TEST(Json, NumbersAreTakenOnlyWhereTheTypeHoldsThem) {
  struct Case {
    const char* text;
    std::optional<int32_t> asInt;
    std::optional<float> asFloat;
  } cases[] = {
      {"7", 7, 7.0f},
      {"-2147483648", std::numeric_limits<int32_t>::min(), -2147483648.0f},
      {"2147483647", std::numeric_limits<int32_t>::max(), 2147483647.0f},
      {"2147483648", std::nullopt, 2147483648.0f},
      {"-2147483649", std::nullopt, -2147483649.0f},
      {"4294967297", std::nullopt, 4294967297.0f},            // would wrap to 1
      {"18446744073709551615", std::nullopt, 1.8446744e19f},  // would wrap to -1
      {"3.0", std::nullopt, 3.0f},
      {"1.5", std::nullopt, 1.5f},
      {"1e300", std::nullopt, std::nullopt},
      {"-1e300", std::nullopt, std::nullopt},
      {"\"7\"", std::nullopt, std::nullopt},
      {"true", std::nullopt, std::nullopt},
      {"null", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto v = ParseJson(c.text);
    ASSERT_TRUE(v);
    EXPECT_EQ(JsonInt32(*v), c.asInt);
    EXPECT_EQ(JsonFloat(*v), c.asFloat);
    EXPECT_EQ(JsonInt32(OrderedJson(*v)), c.asInt);
  }
}

// An empty list is a valid answer, an empty vector, and must stay distinct from the nullopt that
// stands for a refusal. One unfit entry refuses the whole list: [1, 2147483648] yields no ints at
// all, not a list holding just the 1, yet passes as floats.
TEST(Json, NumberListsAreRefusedWholeWhenOneEntryIsOfAnotherKind) {
  using Ints = std::vector<int32_t>;
  using Floats = std::vector<float>;
  struct Case {
    const char* text;
    std::optional<Ints> asInts;
    std::optional<Floats> asFloats;
  } cases[] = {
      {"[]", Ints{}, Floats{}},
      {"[1, -2]", Ints{1, -2}, Floats{1.0f, -2.0f}},
      {"[1, 2.5]", std::nullopt, Floats{1.0f, 2.5f}},
      {"[1, 2147483648]", std::nullopt, Floats{1.0f, 2147483648.0f}},
      {"[1, 1e300]", std::nullopt, std::nullopt},
      {"[1, \"2\"]", std::nullopt, std::nullopt},
      {"[[1]]", std::nullopt, std::nullopt},
      {"1", std::nullopt, std::nullopt},
      {"{\"a\": 1}", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto v = ParseJson(c.text);
    ASSERT_TRUE(v);
    EXPECT_EQ(JsonNumbers<int32_t>(*v), c.asInts);
    EXPECT_EQ(JsonNumbers<float>(*v), c.asFloats);
  }
}

}  // namespace
}  // namespace engine
