#include "engine/io/Json.h"

#include <gtest/gtest.h>

#include "engine/io/AtomicFile.h"
#include "engine/io/TempFolder.h"

namespace engine {
namespace {

TEST(Json, ParseGivesValueOrMessageWithoutThrowing) {
  std::string error;
  auto ok = ParseJson(R"({"cash": 5, "names": ["a", "b"]})", &error);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ((*ok)["cash"], 5);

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
  auto j = ParseOrderedJson(R"({"zeta": 1, "alpha": 2, "mid": 3})");
  ASSERT_TRUE(j);
  EXPECT_EQ(j->dump(), R"({"zeta":1,"alpha":2,"mid":3})");
}

TEST(Json, ReadFileReportsThePathAndLeavesOutAloneOnFailure) {
  testio::TempFolder dir;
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

}  // namespace
}  // namespace engine
