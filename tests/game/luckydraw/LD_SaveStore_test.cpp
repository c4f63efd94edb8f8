/*
 * Checks how the lucky draw's record is turned into JSON and back, and how it is loaded from the
 * world's key-value store. The plain tests call ToJson and FromJson on text alone; the world tests
 * put raw text under the store's key and look at what LoadData returns and what it leaves stored.
 * Three outcomes are kept apart: a missing member gets a fresh value, a count outside its useful
 * range is pulled to the nearest end, and text that cannot be read as a record is moved aside for
 * a fresh one. The last test plays on after such a replacement.
 */
#include "game/luckydraw/LD_SaveStore.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "game/luckydraw/LD_Main.h"
#include "game/luckydraw/LD_Pop.h"
#include "game/luckydraw/LD_Templates.h"
#include "support/HostileJson.h"

namespace {

// The values differ from a fresh record's, so a member lost on the way shows up. The out-of-range
// cases below also search the JSON for the ticket count 3, the target 20 and the task kind,
// written as 1, so those must change together.
LD_SaveData Sample() {
  LD_SaveData d;
  d.ticketCount = 3;
  d.phoneDebris = 25;
  d.moreTimesTasks = {{true, LD_TaskType::DiceCircleTime, 20, false}};
  d.signDays = 2;
  d.lastSignDate = *engine::DateTime::FromCivil(2026, 3, 1, 8, 30, 0);
  return d;
}

TEST(LD_SaveStore, ARecordReadsBackAsWritten) {
  std::string error;
  auto back = LD_SaveStore::FromJson(LD_SaveStore::ToJson(Sample()), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->ticketCount, 3);
  EXPECT_EQ(back->phoneDebris, 25);
  ASSERT_EQ(back->moreTimesTasks.size(), 1u);
  EXPECT_EQ(back->moreTimesTasks[0].target, 20);
  EXPECT_EQ(back->lastSignDate, Sample().lastSignDate);
}

TEST(LD_SaveStore, HostileOrOutOfRangeTextIsNoRecord) {
  std::vector<std::pair<std::string, std::string>> docs;
  for (const auto& doc : testsupport::HostileJsonDocuments()) docs.emplace_back(doc.name, doc.text);
  // Counts beyond an int would wrap to small plausible values if taken as they are.
  const std::string good = LD_SaveStore::ToJson(Sample());
  // Swaps the first match in the good JSON, leaving a single fault in an otherwise readable
  // record. The searched text has to be there: if find fails, replace throws out_of_range.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  // 4294967299 is 2^32 + 3, which cut down to 32 bits would be the believable count 3.
  docs.emplace_back("a count past int",
                    replaced("\"ticketCount\":3", "\"ticketCount\":4294967299"));
  // This is 2^64 - 1, the largest unsigned 64-bit value; taken as signed it would turn into -1.
  docs.emplace_back("a count past int64",
                    replaced("\"ticketCount\":3", "\"ticketCount\":18446744073709551615"));
  // 2^32 + 20 would wrap to the sample's own target of 20.
  docs.emplace_back("a task goal past int", replaced("\"target\":20", "\"target\":4294967316"));
  // 2^32 + 1 would wrap to 1, which is a valid task kind.
  docs.emplace_back("a task kind past int", replaced("\"taskType\":1", "\"taskType\":4294967297"));
  for (const auto& [name, text] : docs) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(LD_SaveStore::FromJson(text, &error));
    // A refusal has to come with a reason, since the caller gets no other detail.
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace

namespace {

class LD_SaveStoreWorld : public gametest::GameFixture {
 protected:
  engine::DateTime Now() { return world->Clock().Now(); }
  // An empty result means that nothing is stored under the key.
  std::string Stored() { return Store().GetString(LD_SaveStore::kKey, ""); }
  // The record's error lines so far (the game's trace lines are error lines too).
  std::size_t Errors() {
    std::size_t n = 0;
    for (const engine::LogLine& l : world->GetLog().Lines())
      n += l.level == engine::LogLevel::Error && l.text.starts_with("LD_SaveStore");
    return n;
  }
};

TEST_F(LD_SaveStoreWorld, TheFirstLoadStoresAFreshRecordWithBothGatesOpen) {
  ASSERT_EQ(Stored(), "");
  const auto first = LD_SaveStore::LoadData(*world);
  ASSERT_TRUE(first);
  // Sign-in and free spin open once the stored date lies before today, so a fresh record dates
  // both one day back and a new player can use them at once.
  EXPECT_EQ(first->lastSignDate, Now().AddDays(-1));
  EXPECT_EQ(first->lastFreeSpinDate, Now().AddDays(-1));
  EXPECT_EQ(first->resetDate, Now());
  EXPECT_EQ(Stored(), LD_SaveStore::ToJson(*first));
  // A second load reads the same record and writes nothing.
  world->Clock().Set(Now().AddHours(3));
  // The clock has moved three hours since the first load. A record made anew would carry other
  // dates, so equal JSON proves that the stored one was read.
  auto second = LD_SaveStore::LoadData(*world);
  ASSERT_TRUE(second);
  EXPECT_EQ(LD_SaveStore::ToJson(*second), LD_SaveStore::ToJson(*first));
  // A loaded record is a plain value: changing it reaches neither the earlier copy nor the store
  // until it is saved.
  second->ticketCount = 5;  // independent copies
  EXPECT_EQ(first->ticketCount, 0);
  EXPECT_EQ(Stored(), LD_SaveStore::ToJson(*first));
}

TEST_F(LD_SaveStoreWorld, AStoredDateReadsBackAsLocalTime) {
  // The month comes first: 03/04/2026 is the 4th of March. All other members are missing and take
  // fresh values.
  Store().SetString(LD_SaveStore::kKey, R"({"lastSignDate":"03/04/2026 00:05:09"})");
  const auto d = LD_SaveStore::LoadData(*world);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->lastSignDate, *engine::DateTime::FromCivil(2026, 3, 4, 0, 5, 9));
  EXPECT_NE(LD_SaveStore::ToJson(*d).find(R"("lastSignDate":"03/04/2026 00:05:09")"),
            std::string::npos);
}

TEST_F(LD_SaveStoreWorld, MissingMembersTakeFreshValuesAndUnknownOnesAreSkipped) {
  struct Case {
    const char* name;
    const char* text;
    int tickets;
    std::size_t tasks;
    bool freeSpinOpen;
  };
  const std::vector<Case> cases = {
      {"an empty object", "{}", 0, 0, true},
      {"tickets only", R"({"ticketCount":4})", 4, 0, true},
      {"an unknown member", R"({"ticketCount":2,"futureThing":[1,{"x":null}]})", 2, 0, true},
      {"a list and a date of today",
       R"({"moreTimesTasks":[{"claimed":true,"taskType":2,"target":3,"notified":false}],
           "lastFreeSpinDate":"03/30/2026 08:00:00"})",
       0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store().SetString(LD_SaveStore::kKey, c.text);
    const auto d = LD_SaveStore::LoadData(*world);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->ticketCount, c.tickets);
    EXPECT_EQ(d->moreTimesTasks.size(), c.tasks);
    EXPECT_EQ(d->lastSignDate, Now().AddDays(-1));
    // Only the calendar days are compared, so a free spin at 08:00 today keeps the gate shut
    // whatever the hour is now.
    EXPECT_EQ(d->lastFreeSpinDate.Date() < Now().Date(), c.freeSpinOpen);
    EXPECT_EQ(Stored(), c.text);  // reading writes nothing
  }
}

// These numbers all fit an int but make no sense as counts, so only the member is corrected and
// the record is kept. A number past int, by contrast, makes the whole text unreadable. Counts stop
// at 0 from below, and signDays also stops at 7, the length of the sign board.
TEST_F(LD_SaveStoreWorld, StoredCountsOutsideTheirRangeReadAsItsNearestEnd) {
  struct Case {
    const char* member;
    long long stored;
    // A pointer to member lets one loop check a different field in each case.
    int LD_SaveData::*field;
    int read;
  } cases[] = {
      {"ticketCount", -1, &LD_SaveData::ticketCount, 0},
      {"phoneDebris", -5, &LD_SaveData::phoneDebris, 0},
      {"phoneDebris", std::numeric_limits<int>::max(), &LD_SaveData::phoneDebris,
       std::numeric_limits<int>::max()},
      {"spinCount", std::numeric_limits<int>::min(), &LD_SaveData::spinCount, 0},
      {"signDays", -1, &LD_SaveData::signDays, 0},
      {"signDays", std::numeric_limits<int>::max(), &LD_SaveData::signDays, 7},
      {"signDays", 7, &LD_SaveData::signDays, 7},
      {"diceRollCount", -1, &LD_SaveData::diceRollCount, 0},
      {"diceCircleCount", -1, &LD_SaveData::diceCircleCount, 0},
      {"watchVideoCount", std::numeric_limits<int>::min(), &LD_SaveData::watchVideoCount, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " " + std::to_string(c.stored));
    Store().SetString(LD_SaveStore::kKey,
                      "{\"" + std::string(c.member) + "\":" + std::to_string(c.stored) + "}");
    const auto d = LD_SaveStore::LoadData(*world);
    ASSERT_TRUE(d);
    EXPECT_EQ((*d).*c.field, c.read);
  }
}

TEST_F(LD_SaveStoreWorld, AnUnreadableRecordIsKeptAsideAndAFreshOneTakesItsPlace) {
  ExpectError("LD_SaveStore LoadData Error");
  StartGame();
  // The time goes into the name of the key that keeps the damaged text, so the clock is set to a
  // known second: 2026-04-05 06:07:08 gives .damaged-20260405-060708.
  world->Clock().Set(*engine::DateTime::FromCivil(2026, 4, 5, 6, 7, 8));
  const std::string stem = std::string(LD_SaveStore::kKey) + ".damaged-20260405-060708";
  // In order: no JSON, text in place of a number, a date in another format, a task kind of 9, a
  // number in place of a bool, and a list in place of an object. One bad member costs the whole
  // record; the good ticket count beside the bad date is not carried over.
  const std::vector<std::string> damaged = {
      "not json at all",
      R"({"ticketCount":"3"})",
      R"({"ticketCount":3,"lastSignDate":"2026-03-04"})",
      R"({"moreDebrisTasks":[{"claimed":true,"taskType":9,"target":1,"notified":false}]})",
      R"({"gotoPhoneShown":1})",
      "[]",
  };
  // Each damage in the same second gets a key of its own, so none is written over.
  std::vector<std::string> keys = {stem};
  // The first copy has the plain name and later ones count from 2, so six damaged texts end at -6.
  for (std::size_t i = 2; i <= damaged.size(); ++i) keys.push_back(stem + "-" + std::to_string(i));
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    const std::string& text = damaged[i];
    SCOPED_TRACE(text);
    const std::size_t errorsBefore = Errors();
    Store().SetString(LD_SaveStore::kKey, text);
    const auto d = LD_SaveStore::LoadData(*world);
    ASSERT_TRUE(d);
    // The clock stands still between the load and this line, so a fresh record built here has the
    // same dates.
    EXPECT_EQ(LD_SaveStore::ToJson(*d), LD_SaveStore::ToJson(LD_SaveStore::Fresh(Now())));
    EXPECT_EQ(Stored(), LD_SaveStore::ToJson(*d));
    EXPECT_EQ(Store().GetString(keys[i]), text);
    EXPECT_EQ(Errors(), errorsBefore + 1);
    EXPECT_TRUE(
        world->GetLog().Contains(engine::LogLevel::Error, "kept the damaged record as " + keys[i]));
    // From here on the record reads: the callers that only report say nothing more.
    Game().SendUseSignInAnalysisEvent();
    Game().SendUseTaskAnalysisEvent();
    EXPECT_EQ(Errors(), errorsBefore + 1);
  }
  for (std::size_t i = 0; i < damaged.size(); ++i)
    EXPECT_EQ(Store().GetString(keys[i]), damaged[i]);
}

// Follows one damaged record through a whole start. The ticket claim must land in the replacement,
// and the single error line at the end shows that the record was found damaged once and read
// normally from then on.
TEST_F(LD_SaveStoreWorld, TheLuckyDrawEarnsAgainAfterAnUnreadableRecord) {
  ExpectError("LD_SaveStore LoadData Error");
  const std::string damaged = R"({"ticketCount":true})";
  Store().SetString(LD_SaveStore::kKey, damaged);
  StartGame();
  LD_Templates::Register(*world);
  LD_Templates::BuildObjects(*world);
  Frames(2);
  ASSERT_NE(LD_Main::Instance, nullptr);
  LD_Main::Instance->ShowLD();
  Frames(30);
  // The reward is handed straight to the pop-up, so the result does not hang on where a spin
  // stops.
  LD_Pop::Instance->ShowPop(LD_RewardType::Ticekt, 2);
  Frames(30);
  LD_Pop::Instance->OnClaimClick();
  Frames(30);
  const auto d = LD_SaveStore::LoadData(*world);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->ticketCount, 2);
  EXPECT_EQ(Errors(), 1u);
}

}  // namespace
