#include "app/PlayerJson.h"

#include <gtest/gtest.h>

#include "app/Dumps.h"
#include "game/core/PlayerInfo.h"

namespace {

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
  auto back = app::PlayerFromJson(json, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->Serialize(), p.Serialize());
  // Members come in declaration order, and microseconds are kept in the date text.
  EXPECT_EQ(json.begin().key(), "firstLogin");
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
  p.freeDrawOldLabel = "caf\xC3 \xFF";
  std::string error;
  auto json = app::SaveBytesToJson(p.Serialize(), &error);
  ASSERT_TRUE(json) << error;
  std::string text;
  EXPECT_NO_THROW(text = app::DumpText(*json));
  EXPECT_NE(text.find("\"freeDrawOldLabel\": \"caf\xEF\xBF\xBD \xEF\xBF\xBD\""), std::string::npos);
}

TEST(PlayerJson, RefusesWhatTheRecordCannotHold) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"gold": "lots"})", "member \"gold\": expected a 32-bit whole number"},
      {R"({"gold": 3000000000})", "member \"gold\": expected a 32-bit whole number"},
      {R"({"gold": 1.5})", "member \"gold\": expected a 32-bit whole number"},
      {R"({"firstLogin": 1})", "member \"firstLogin\": expected true or false"},
      {R"({"brickReward": [1, "x"]})", "member \"brickReward\": expected an array"},
      {R"({"lastSigninDate": "2026-02-30 00:00:00"})",
       "member \"lastSigninDate\": expected a date-time"},
      {R"({"noSuchMember": 1})", "unknown member \"noSuchMember\""},
      {R"([1, 2])", "expected a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    auto json = engine::OrderedJson::parse(c.json);
    EXPECT_FALSE(app::PlayerFromJson(json, &error));
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

TEST(PlayerJson, MembersLeftOutKeepFreshValues) {
  std::string error;
  auto p = app::PlayerFromJson(engine::OrderedJson::parse(R"({"gold": 5})"), &error);
  ASSERT_TRUE(p) << error;
  EXPECT_EQ(p->gold, 5);
  EXPECT_EQ(p->energy, PlayerInfo{}.energy);
}

TEST(PlayerJson, DamagedBytesAreReportedNotDecoded) {
  std::string bytes = Sample().Serialize();
  std::string error;
  EXPECT_FALSE(app::SaveBytesToJson(bytes.substr(0, bytes.size() / 2), &error));
  EXPECT_FALSE(error.empty());
  bytes[bytes.size() / 2] ^= 0x5A;
  error.clear();
  EXPECT_FALSE(app::SaveBytesToJson(bytes, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
