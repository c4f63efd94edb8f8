/*
 * Checks how Settings builds one JSON tree from a defaults file and an override file, and how
 * dotted paths read and write it. Each test writes its files into a temporary folder, loads them
 * and then looks at both the values and the error lines in the world's log. Bad input must cost a
 * log line and never the values that came from the other file. The last test loads the real
 * settings file from the source assets instead.
 */
#include "engine/app/Settings.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/scene/World.h"
#include "support/HostileJson.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"

namespace {

using engine::LogLevel;
using engine::Settings;
using engine::World;
using nlohmann::json;

// Every test ends with a check of the error count, so a test that forgets to look at the log still
// fails on an unexpected error.
class SettingsTest : public testsupport::WorldFixture {
 protected:
  void TearDown() override {
    EXPECT_EQ(world->GetLog().Count(LogLevel::Error), expectedErrors) << "unexpected error lines";
    WorldFixture::TearDown();
  }
  Settings& settings() { return world->Get<Settings>(); }

  testsupport::TempFolder dir;
  // A test that provokes errors sets this to the number still in the log at its end; lines dropped
  // by Clear do not count.
  std::size_t expectedErrors = 0;
};

TEST_F(SettingsTest, OverrideMergesIntoDefaultsKeyByKey) {
  dir.Write("defaults.json", R"({"ads": {"appKey": "", "fill": 1.0, "showSeconds": 3},
                                 "store": {"scheme": "https", "host": "a.example"},
                                 "list": [1, 2, 3]})");
  dir.Write("user.json", R"({"ads": {"appKey": "0A1B2C3D", "fill": 0.5},
                             "list": [9], "extra": {"deep": {"x": true}}})");
  settings().Load(dir / "defaults.json", dir / "user.json");

  EXPECT_EQ(settings().GetString("ads.appKey"), "0A1B2C3D");
  EXPECT_DOUBLE_EQ(settings().GetNumber("ads.fill"), 0.5);
  EXPECT_EQ(settings().GetInt("ads.showSeconds"), 3);  // kept from the defaults
  EXPECT_EQ(settings().GetString("store.host"), "a.example");
  EXPECT_EQ(settings().Get("list"), json::array({9}));  // arrays are replaced, not merged
  EXPECT_TRUE(settings().GetBool("extra.deep.x"));
}

TEST_F(SettingsTest, MissingOverrideIsFineAndEmptyPathsAreSkipped) {
  dir.Write("defaults.json", R"({"a": {"b": 1}})");
  // A missing override adds no error line; the count in TearDown, still expected to be 0, proves
  // it.
  settings().Load(dir / "defaults.json", dir / "nope.json");
  EXPECT_EQ(settings().GetInt("a.b"), 1);
  // Load starts afresh rather than adding to the earlier tree, so with no files the old "a" is
  // gone.
  settings().Load("", "");
  EXPECT_FALSE(settings().Has("a"));
}

TEST_F(SettingsTest, DamagedFilesAreReportedAndIgnored) {
  ExpectError("Settings Error : ");
  struct Case {
    const char* name;
    const char* defaults;
    const char* override;
    int expectAB;  // value of "a.b" afterwards, -1 when absent
    int errors;
  };
  // A damaged file contributes nothing, not even the part before the fault: the first override
  // already reads b as 2 when it breaks off, but 1 stays. Damaged defaults do not stop a good
  // override, which gives 2. With both damaged there is no value and each file has its own error
  // line.
  const Case cases[] = {
      {"damaged override", R"({"a": {"b": 1}})", R"({"a": {"b": 2)", 1, 1},
      {"override not an object", R"({"a": {"b": 1}})", R"([1, 2])", 1, 1},
      {"damaged defaults", R"({"a": )", R"({"a": {"b": 2}})", 2, 1},
      {"both damaged", "nonsense", "{", -1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log belongs to the world, which all cases share, so it is emptied to count each case
    // alone.
    world->GetLog().Clear();
    dir.Write("d.json", c.defaults);
    dir.Write("o.json", c.override);
    settings().Load(dir / "d.json", dir / "o.json");
    EXPECT_EQ(settings().GetInt("a.b", -1), c.expectAB);
    EXPECT_EQ(world->GetLog().Count(LogLevel::Error), static_cast<std::size_t>(c.errors));
  }
  expectedErrors = 2;  // the last case's
}

TEST_F(SettingsTest, ErrorLineNeverQuotesTheFileContents) {
  ExpectError("Settings Error : ");
  // A damaged user file may hold a service key next to the fault; the log must not show it.
  dir.Write("d.json", "{}");
  // The stray word comes right after the key, where the JSON library's own message would quote the
  // text last read. The error may therefore name the file but not pass that message on.
  dir.Write("o.json", R"({"ads": {"appKey": "SECRETKEY1234" oops}})");
  settings().Load(dir / "d.json", dir / "o.json");
  ASSERT_EQ(world->GetLog().Count(LogLevel::Error), 1u);
  EXPECT_FALSE(world->GetLog().Contains("SECRETKEY1234"));
  EXPECT_TRUE(world->GetLog().Contains(LogLevel::Error, "o.json"));
  expectedErrors = 1;
}

// Unlike the override, the defaults file has to exist.
TEST_F(SettingsTest, MissingDefaultsIsAnError) {
  ExpectError("Settings Error : ");
  settings().Load(dir / "missing.json", "");
  EXPECT_TRUE(world->GetLog().Contains(LogLevel::Error, "missing.json"));
  expectedErrors = 1;
}

TEST_F(SettingsTest, SetMakesDottedPathsAndTypedGettersFallBack) {
  settings().Set("ads.appKey", "ABCDEF12");
  settings().Set("ads.fill", 0.25);
  settings().Set("flag", true);
  settings().Set("a.b", 1);
  settings().Set("a.b.c", 2);  // a number in the way becomes an object
  EXPECT_EQ(settings().GetString("ads.appKey"), "ABCDEF12");
  EXPECT_EQ(settings().GetInt("a.b.c"), 2);

  // Wrong types and absent keys give the caller's default.
  EXPECT_EQ(settings().GetInt("ads.appKey", 7), 7);
  EXPECT_EQ(settings().GetString("ads.fill", "x"), "x");
  EXPECT_FALSE(settings().GetBool("ads.fill", false));
  EXPECT_EQ(settings().GetInt("ads.fill", 7), 0);  // a float number truncates
  EXPECT_EQ(settings().GetInt("no.such.key", 5), 5);
  // Going below a value that is not an object gives null rather than an error.
  EXPECT_TRUE(settings().Get("flag.deeper").is_null());
  EXPECT_FALSE(settings().Has("ads.none"));

  // 1e12 is beyond the range of int, so the getter returns the nearest limit, 2147483647.
  settings().Set("big", 1e12);
  EXPECT_EQ(settings().GetInt("big"), std::numeric_limits<int>::max());
}

TEST_F(SettingsTest, HostileFilesAreIgnoredWithALineNamingThem) {
  ExpectError("Settings Error : ");
  for (const auto& doc : testsupport::HostileJsonDocuments()) {
    SCOPED_TRACE(doc.name);
    // Refused while parsing, or parsed but not an object: the file is ignored with one line.
    // An object of odd members merges, and the typed getters fall back on its values.
    const bool ignored = !doc.parses || doc.text.front() != '{';
    world->GetLog().Clear();
    dir.Write("d.json", R"({"a": {"b": 1}, "keep": 2})");
    dir.Write("o.json", doc.text);
    settings().Load(dir / "d.json", dir / "o.json");
    EXPECT_EQ(settings().GetInt("keep"), 2);
    // An ignored override leaves the 1 from the defaults. One that merges puts its own value in
    // the way of "a.b", so the caller's -1 comes back.
    EXPECT_EQ(settings().GetInt("a.b", -1), ignored ? 1 : -1);
    EXPECT_EQ(world->GetLog().Count(LogLevel::Error), ignored ? 1u : 0u);
    EXPECT_EQ(world->GetLog().Contains(LogLevel::Error, "o.json"), ignored);

    world->GetLog().Clear();
    // The same document is now the defaults file: refused, it leaves an empty tree; accepted, it
    // fills it.
    settings().Load(dir / "o.json", "");
    EXPECT_EQ(world->GetLog().Count(LogLevel::Error), ignored ? 1u : 0u);
    EXPECT_EQ(settings().All().empty(), ignored);
  }
  // The last document may have left an error line, while TearDown expects none.
  world->GetLog().Clear();
}

TEST_F(SettingsTest, ShippedDefaultsAreValid) {
  settings().Load(std::string(ROLLHAVEN_SOURCE_ASSETS) + "/settings.json", "");
  EXPECT_EQ(settings().GetString("store.scheme"), "https");
  EXPECT_FALSE(settings().GetString("store.host").empty());
  EXPECT_FALSE(settings().GetString("remoteConfig.baseUrl").empty());
  // Only the type is required here, so an empty key passes, unlike the host and the base URL
  // above.
  EXPECT_TRUE(settings().Get("ads.appKey").is_string());
  EXPECT_TRUE(settings().Get("analytics").is_object());
}

}  // namespace
