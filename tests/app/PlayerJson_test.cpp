/*
 * Checks the conversions between the player record, its JSON form and its save bytes: a round trip
 * changes nothing, and a value that does not fit its member is refused with a message naming it.
 * Whole records are compared through their serialized bytes, so a difference in a member no test
 * mentions still shows. One sample record feeds the round-trip, text and damage tests, while a
 * table drives the converter for single members at the limits of their types. The fixture near the
 * end builds fresh records from a temporary assets folder, with and without a usable config.
 */
#include "app/PlayerJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "app/Dumps.h"
#include "game/core/Config.h"
#include "game/core/PlayerInfo.h"
#include "support/SameRecord.h"
#include "support/TempFolder.h"

namespace {

// Changes members of several types away from the fresh record, so that a member lost in conversion
// shows. 123456789012 does not fit 32 bits, the label needs its quotes escaped, and 0.1f has no
// exact binary form, so careless number or text handling would alter them.
PlayerInfo Sample() {
  PlayerInfo p = PlayerInfo::Fresh(*engine::DateTime::FromCivil(2026, 7, 8, 9, 10, 11, 123456), 7);
  p.gold = 1234;
  p.cash = 95;
  p.brickReward[3] = 2;
  p.brickRewardGet[4] = true;
  p.freeDrawRaffleCode = {123456789012LL, 5};
  p.freeDrawNewLabel = "A \"quoted\" label";
  p.dividendEveryDayCash = 0.1f;
  return p;
}

TEST(PlayerJson, RoundTripsEveryMemberExactly) {
  const PlayerInfo p = Sample();
  const engine::OrderedJson json = app::PlayerToJson(p);
  std::string error;
  // The base for left-out members is a default record, not the sample, so a member missing from
  // the JSON would come back with a default value and fail the comparison.
  auto back = app::PlayerFromJson(json, PlayerInfo{}, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_TRUE(testsupport::SameRecord(back->Serialize(), p.Serialize()));
  // Members come in declaration order, and microseconds are kept in the date text.
  EXPECT_EQ(json.begin().key(), "firstLogin");
  // The fresh record dates the last sign-in one day before the moment it is given, so 8 July in
  // the sample becomes 7 July here.
  EXPECT_EQ(json["lastSigninDate"], "2026-07-07 09:10:11.123456");
  // The text form parses back through the save bytes too.
  auto fromBytes = app::SaveBytesToJson(p.Serialize(), &error);
  ASSERT_TRUE(fromBytes) << error;
  EXPECT_EQ(*fromBytes, json);
}

// A save file is outside data: a string member that is not UTF-8 still decodes to printable
// text (the save tool prints it with replacement characters instead of aborting).
TEST(PlayerJson, AStringMemberThatIsNotUtf8StillPrints) {
  PlayerInfo p = Sample();
  // 0xC3 opens a two-byte sequence but a space follows it, and 0xFF never occurs in UTF-8, so
  // there are two separate bad bytes with a valid space between them.
  p.freeDrawOldLabel = "caf\xC3 \xFF";
  std::string error;
  auto json = app::SaveBytesToJson(p.Serialize(), &error);
  ASSERT_TRUE(json) << error;
  std::string text;
  EXPECT_NO_THROW(text = app::DumpText(*json));
  // Each bad byte becomes U+FFFD, whose UTF-8 bytes are EF BF BD, and the space between them
  // survives.
  EXPECT_NE(text.find("\"freeDrawOldLabel\": \"caf\xEF\xBF\xBD \xEF\xBF\xBD\""), std::string::npos);
}

TEST(PlayerJson, RefusesWhatTheRecordCannotHold) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Some rows look valid but are not: 30 February is well formed yet no real day, and
  // 9223372036854775807.0 is read as a double and rounds up to 2^63, one more than a signed 64-bit
  // number holds. One bad element refuses the whole array.
  const Case cases[] = {
      {R"({"gold": "lots"})", "member \"gold\": expected a 32-bit whole number"},
      {R"({"gold": 3000000000})", "member \"gold\": expected a 32-bit whole number"},
      {R"({"gold": 1.5})", "member \"gold\": expected a 32-bit whole number"},
      {R"({"firstLogin": 1})", "member \"firstLogin\": expected true or false"},
      {R"({"brickReward": [1, "x"]})", "member \"brickReward\": expected an array"},
      {R"({"lastSigninDate": "2026-02-30 00:00:00"})",
       "member \"lastSigninDate\": expected a date-time"},
      {R"({"freeDrawRaffleCode": [9223372036854775807.0]})",
       "member \"freeDrawRaffleCode\": expected an array of 64-bit whole numbers"},
      {R"({"dividendEveryDayCash": 1e300})",
       "member \"dividendEveryDayCash\": expected a number within the float range"},
      {R"({"dividendEveryDayCash": null})",
       "member \"dividendEveryDayCash\": expected a number within the float range"},
      {R"({"noSuchMember": 1})", "unknown member \"noSuchMember\""},
      {R"([1, 2])", "expected a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    auto json = engine::OrderedJson::parse(c.json);
    EXPECT_FALSE(app::PlayerFromJson(json, PlayerInfo{}, &error));
    // Searching backwards from position 0 can match just at the start, so the message must begin
    // with the listed text but may go on after it.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

TEST(PlayerJson, MembersLeftOutTakeTheFreshRecordsValues) {
  const PlayerInfo fresh = PlayerInfo::Fresh(*engine::DateTime::FromCivil(2026, 3, 4, 5, 6, 7), 8);
  std::string error;
  auto p = app::PlayerFromJson(engine::OrderedJson::parse(R"({"gold": 5})"), fresh, &error);
  ASSERT_TRUE(p) << error;
  EXPECT_EQ(p->gold, 5);
  EXPECT_EQ(p->energy, PlayerInfo{}.energy);
  EXPECT_EQ(p->stepToGetExtraBonus, 8);
  EXPECT_EQ(app::DateTimeToJsonText(p->lastSigninDate), "2026-03-03 05:06:07");
  // The checks above look at a few members; this one shows that nothing but gold departs from the
  // fresh record.
  PlayerInfo expected = fresh;
  expected.gold = 5;
  EXPECT_TRUE(testsupport::SameRecord(p->Serialize(), expected.Serialize()));
}

// Every numeric type at the edges of what it can hold. A JSON number is taken only when the
// member stores exactly that number; anything else is refused, naming the member.
TEST(PlayerJson, NumbersAreTakenOnlyWithinTheirTypesRange) {
  using engine::MemberValue;
  using I64 = std::vector<int64_t>;
  const double inf = std::numeric_limits<double>::infinity();
  const float floatMax = std::numeric_limits<float>::max();
  // Marks the rows that must be refused. It is a string, and no row has a string slot, so it
  // cannot be mistaken for a converted value.
  const MemberValue refused = std::string("refused");
  struct Case {
    MemberValue slot;  // the member's type
    engine::OrderedJson json;
    MemberValue expect;
  };
  // Infinity and NaN have no JSON spelling, so their rows build the value directly instead of
  // parsing it.
  auto J = [](const char* text) { return engine::OrderedJson::parse(text); };
  // Whole numbers written with a fraction reach int64 only up to 2^53: 9007199254740992.0 is taken
  // and 9007199254740994.0 refused, though the largest int64 is taken when written without a
  // point. Floats are held to their range, not to exactness: 0.1 becomes the nearest float, while
  // 3.402823466385289e38, just above the largest float, is refused rather than rounded down.
  const Case cases[] = {
      {int32_t{}, J("2147483647"), int32_t{2147483647}},
      {int32_t{}, J("2147483648"), refused},
      {int32_t{}, J("-2147483648"), std::numeric_limits<int32_t>::min()},
      {int32_t{}, J("-2147483649"), refused},
      {int32_t{}, J("2147483647.0"), int32_t{2147483647}},
      {int32_t{}, J("2147483648.0"), refused},
      {int32_t{}, J("-2147483648.0"), std::numeric_limits<int32_t>::min()},
      {int32_t{}, J("1e3"), int32_t{1000}},
      {int32_t{}, J("1.5"), refused},
      {int32_t{}, J("true"), refused},
      {int64_t{}, J("9223372036854775807"), std::numeric_limits<int64_t>::max()},
      {int64_t{}, J("9223372036854775808"), refused},
      {int64_t{}, J("18446744073709551615"), refused},
      {int64_t{}, J("-9223372036854775808"), std::numeric_limits<int64_t>::min()},
      {int64_t{}, J("-9223372036854775809"), refused},
      {int64_t{}, J("9223372036854775807.0"), refused},
      {int64_t{}, J("9007199254740992.0"), int64_t{9007199254740992}},
      {int64_t{}, J("-9007199254740992.0"), int64_t{-9007199254740992}},
      {int64_t{}, J("9007199254740994.0"), refused},
      {float{}, J("3.4028234663852886e38"), floatMax},
      {float{}, J("-3.4028234663852886e38"), -floatMax},
      {float{}, J("3.402823466385289e38"), refused},
      {float{}, J("1e300"), refused},
      {float{}, J("0.1"), 0.1f},
      {float{}, J("7"), 7.0f},
      {float{}, engine::OrderedJson(inf), refused},
      {float{}, engine::OrderedJson(std::nan("")), refused},
      {float{}, J("null"), refused},
      {double{}, J("1.7976931348623157e308"), std::numeric_limits<double>::max()},
      {double{}, J("-5"), -5.0},
      {double{}, engine::OrderedJson(-inf), refused},
      {double{}, engine::OrderedJson(std::nan("")), refused},
      {double{}, J("\"1\""), refused},
      {bool{}, J("true"), true},
      {bool{}, J("false"), false},
      {bool{}, J("1"), refused},
      {bool{}, J("\"true\""), refused},
      {std::vector<int32_t>{}, J("[-2147483648, 2147483647]"),
       std::vector<int32_t>{std::numeric_limits<int32_t>::min(), 2147483647}},
      {std::vector<int32_t>{}, J("[1, 2147483648]"), refused},
      {I64{}, J("[9223372036854775807, -9223372036854775808]"),
       I64{std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}},
      {I64{}, J("[9223372036854775807.0]"), refused},
      {std::vector<float>{}, J("[3.4028234663852886e38]"), std::vector<float>{floatMax}},
      {std::vector<float>{}, J("[0, 1e300]"), refused},
      {std::vector<bool>{}, J("[true, false]"), std::vector<bool>{true, false}},
      {std::vector<bool>{}, J("[true, 0]"), refused},
      {std::vector<bool>{}, J("[]"), std::vector<bool>{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json.dump() + " as " +
                 engine::MemberTypeName(engine::MemberTypeOfValue(c.slot)));
    // The converter writes into this copy, which leaves c.slot as the reference for showing that a
    // refusal changed nothing.
    MemberValue slot = c.slot;
    std::string error;
    const bool taken = app::MemberValueFromJson("m", c.json, slot, &error);
    if (c.expect == refused) {
      EXPECT_FALSE(taken);
      EXPECT_EQ(error.rfind("member \"m\": expected ", 0), 0u) << error;
      EXPECT_EQ(slot, c.slot);  // left as it was
    } else {
      EXPECT_TRUE(taken) << error;
      EXPECT_EQ(slot, c.expect);
    }
  }
}

class FreshPlayerFromAssets : public ::testing::Test {
 protected:
  const engine::DateTime now = *engine::DateTime::FromCivil(2026, 5, 6, 7, 8, 9);
  testsupport::TempFolder assets;
  std::vector<std::string> problems;

  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before a record is built from the folder. An earlier Config.json is replaced.
  void WriteConfig(const std::string& text) { std::ofstream(assets / "Config.json") << text; }
};

TEST_F(FreshPlayerFromAssets, CountsDownFromTheBoardsRowForNoCash) {
  nlohmann::json config;
  std::ifstream(ROLLHAVEN_SOURCE_ASSETS "/Config.json") >> config;
  // The planted 23 has to come out as the new record's step count, which ties the result to the
  // file in this folder.
  config["ExtraBonusConfigs"][0]["needTargetStep"] = 23;
  WriteConfig(config.dump());
  const PlayerInfo p = app::FreshPlayer(now, assets.Path(), problems);
  // The message is evaluated just when the check fails, that is when the list has a first element.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_TRUE(testsupport::SameRecord(p.Serialize(), PlayerInfo::Fresh(now, 23).Serialize()));
}

TEST_F(FreshPlayerFromAssets, AMissingOrBrokenBoardGivesTheBuiltInOneAndSaysWhy) {
  const int32_t fallback = Config::Fallback().FreshStepToGetExtraBonus();
  // The empty text stands for no file and has to come first, because a config written in a later
  // round stays in the folder.
  for (const char* text : {"", "{not json", R"({"Range": [0]})"}) {
    SCOPED_TRACE(text);
    problems.clear();
    if (*text) WriteConfig(text);
    const PlayerInfo p = app::FreshPlayer(now, assets.Path(), problems);
    EXPECT_FALSE(problems.empty());
    EXPECT_TRUE(
        testsupport::SameRecord(p.Serialize(), PlayerInfo::Fresh(now, fallback).Serialize()));
  }
  problems.clear();
  EXPECT_EQ(app::FreshPlayer(now, "", problems).stepToGetExtraBonus, fallback);
  EXPECT_FALSE(problems.empty());
}

TEST(PlayerJson, DamagedBytesAreReportedNotDecoded) {
  std::string bytes = Sample().Serialize();
  std::string error;
  EXPECT_FALSE(app::SaveBytesToJson(bytes.substr(0, bytes.size() / 2), &error));
  EXPECT_FALSE(error.empty());
  // XOR with a non-zero value is certain to change the byte while the length stays right, unlike
  // the halved copy above.
  bytes[bytes.size() / 2] ^= 0x5A;
  // Cleared so that the first failure's message cannot satisfy the last check.
  error.clear();
  EXPECT_FALSE(app::SaveBytesToJson(bytes, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
