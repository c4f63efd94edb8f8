/*
 * Checks how the remote configuration reply is parsed, when its values take effect in a starting
 * game, and when the second-day event is sent. HTTP answers are scripted before StartGame, and
 * frames are then run so that the reply is handled. What must outlast a launch sits in the
 * key-value store under dataPath, so a relaunch is played by quitting one world and making another
 * on the same folder.
 */
#include <climits>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Settings.h"
#include "engine/io/KeyValueStore.h"
#include "game/GameFixture.h"
#include "game/core/PlatformManager.h"
#include "sdk/analytics/SimulatedAnalytics.h"

namespace {

using gametest::GameFixture;

class RemoteConfig : public GameFixture {
 protected:
  // The events belong to the current world, so the count starts again after MakeWorld; a test that
  // spans launches has to add the counts up itself.
  int Count(const std::string& event) {
    int n = 0;
    for (const auto& e : sdk::SimulatedAnalytics::Of(*world).Events()) n += e.name == event;
    return n;
  }
};

TEST(RemoteConfigReply, ParsingIsTotalOverAnyText) {
  // The rows pin a text match rather than JSON rules. Cash is on only for the exact spelling with
  // a capital C and a blank after the colon. The number is read from the second member and ends at
  // a further colon, so 12:34 gives 12.
  struct Case {
    const char* name;
    // Held as std::string because one body begins with a zero byte, which would end a C string at
    // once.
    std::string body;
    bool kept;
    // The whole int32 range is kept: 2147483647 passes, while 2147483648 drops the reply instead
    // of being clamped.
    int interval;
    bool cash;
  } cases[] = {
      {"cash and interval", R"({"Cash": true,"t":90})", true, 90, true},
      {"blanks around the number", "{\"Cash\": true,\"t\": \t 90 }", true, 90, true},
      {"a sign", R"({"Cash": false,"t":-5})", true, -5, false},
      {"no blank after the colon", R"({"Cash":true,"t":90})", true, 90, false},
      {"case counts", R"({"cash": true,"t":90})", true, 90, false},
      {"several colons", R"({"Cash": true,"t":12:34})", true, 12, true},
      {"a third member", R"({"Cash": true,"t":30,"x":1})", true, 30, true},
      {"int32 top", R"({"Cash": true,"t":2147483647})", true, 2147483647, true},
      {"int32 bottom", R"({"Cash": true,"t":-2147483648})", true, INT_MIN, true},
      {"past int32", R"({"Cash": true,"t":2147483648})", false, 0, false},
      {"far past int64", R"({"Cash": true,"t":99999999999999999999999})", false, 0, false},
      {"no comma", R"({"Cash": true})", false, 0, false},
      {"no colon", R"({"Cash": true,90})", false, 0, false},
      {"not a number", R"({"Cash": true,"t":"abc"})", false, 0, false},
      {"empty number", R"({"Cash": true,"t":})", false, 0, false},
      {"sign alone", R"({"Cash": true,"t":-})", false, 0, false},
      {"decimal", R"({"Cash": true,"t":1.5})", false, 0, false},
      {"empty", "", false, 0, false},
      {"bytes", std::string("\0,\xff:\x80}", 6), false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto reply = PlatformManager::ParseReply(c.body);
    // This has to be an assertion that stops the test, since the checks below read the reply
    // whenever it holds a value.
    ASSERT_EQ(reply.has_value(), c.kept);
    if (!reply) continue;
    EXPECT_EQ(reply->interval, c.interval);
    EXPECT_EQ(reply->cashOn, c.cash);
  }
  // Every prefix of a valid reply parses or drops without harm.
  const std::string body = R"({"Cash": true,"interval":90})";
  // Only the absence of harm is checked: whether a prefix parses is not the point here.
  for (std::size_t n = 0; n <= body.size(); ++n)
    (void)PlatformManager::ParseReply(body.substr(0, n));
}

TEST_F(RemoteConfig, AReplyBeforeLoadingEndsSwitchesCashModeAndSetsTheInterval) {
  Http().Reply("", 200, R"({"Cash": true,"t":90})");
  GameManager& game = StartGame();
  Frames(3);
  EXPECT_EQ(PlatformManager::interstialTimes, 90);
  EXPECT_TRUE(game.GetShowExchange());
  ASSERT_EQ(Http().Requests().size(), 1u);
  const std::string prefix = "https://config.rollhaven.example/rollhaven-android.json?id=";
  const std::string& url = Http().Requests()[0];
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. It
  // must stop the test on failure because the id is cut out by the prefix's length.
  ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
  // The id is the local time in milliseconds (13 digits now) followed by a number 1..9999.
  const std::string id = url.substr(prefix.size());
  const long long millis = std::stoll(id.substr(0, 13));
  EXPECT_GE(millis, kStart.UnixMillis());
  // The request leaves within the first frames, so its time may lie slightly after the start time.
  EXPECT_LE(millis, kStart.UnixMillis() + 100);
  const int random = std::stoi(id.substr(13));
  EXPECT_GE(random, 1);
  EXPECT_LE(random, 9999);
  // The start also stores the login date, which the second-day check reads.
  EXPECT_FALSE(world->Get<engine::KeyValueStore>().GetString("game_loginTime").empty());
}

TEST_F(RemoteConfig, AfterLoadingOrWithABrokenReplyCashModeStaysAsItWas) {
  // The two values follow different rules. The interval is taken even after loading has ended,
  // while cash mode is switched on only before that and is never switched off by a false. A reply
  // with a broken number is dropped whole, so its cash flag has no effect either.
  struct Case {
    const char* name;
    long status;
    std::string body;
    bool loadEnd;
    bool cashBefore;
    // 60 is the interval that stands when no reply was accepted.
    int interval;
    bool cashAfter;
    // Set only where a body was read and rejected; a server error is not parsed and logs no such
    // line.
    bool dropped;
    // The trace is the text before the comma with a closing brace added. A body without a comma
    // still has its own brace, which is why that row expects two.
    const char* trace;  // the first member as traced, or nullptr when the body is not read
  } cases[] = {
      {"after loading", 200, R"({"Cash": true,"t":90})", true, false, 90, false, false,
       R"(webRequest==========={"Cash": true})"},
      {"false keeps it on", 200, R"({"Cash": false,"t":45})", false, true, 45, true, false,
       R"(webRequest==========={"Cash": false})"},
      {"broken second member", 200, R"({"Cash": true,"t":x})", false, false, 60, false, true,
       R"(webRequest==========={"Cash": true})"},
      {"first member only", 200, R"({"Cash": true})", false, false, 60, false, true,
       R"(webRequest==========={"Cash": true}})"},
      {"server error", 500, R"({"Cash": true,"t":90})", false, false, 60, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeWorld();
    Http().Reply("", c.status, c.body, 2);
    if (c.dropped) ExpectError("PlatformManager RequestConfig Error");
    GameManager& game = StartGame();
    // Both states are set after StartGame but before the first frame, so they are in place when
    // the reply is handled.
    game.loadEnd = c.loadEnd;
    if (c.cashBefore) game.SetShowExchange(true);
    Frames(5);
    // The interval is static and outlives a world, so the 60 expected after the row with 45 also
    // shows that a start resets it.
    EXPECT_EQ(PlatformManager::interstialTimes, c.interval);
    EXPECT_EQ(game.GetShowExchange(), c.cashAfter);
    int traced = 0, readLines = 0;
    for (const auto& l : world->GetLog().Lines()) {
      // Lines are counted by prefix as well as by full text, so an extra trace with other content
      // would fail too.
      readLines += l.text.rfind("webRequest===", 0) == 0;
      traced += c.trace && l.text == c.trace;
    }
    EXPECT_EQ(readLines, c.trace ? 1 : 0);
    EXPECT_EQ(traced, c.trace ? 1 : 0);
  }
}

TEST_F(RemoteConfig, ANetworkFailureChangesNothingAndTheBaseAddressIsASetting) {
  // The setting must be in place before the start, which sends the request. The address carries
  // its own trailing slash, and the file name is appended directly.
  world->Get<engine::Settings>().Set("remoteConfig.baseUrl", "http://127.0.0.1:8080/");
  Http().Fail("", "refused");
  GameManager& game = StartGame();
  Frames(3);
  EXPECT_EQ(PlatformManager::interstialTimes, 60);
  EXPECT_FALSE(game.GetShowExchange());
  ASSERT_EQ(Http().Requests().size(), 1u);
  EXPECT_EQ(Http().Requests()[0].rfind("http://127.0.0.1:8080/rollhaven-android.json?id=", 0), 0u);
}

TEST_F(RemoteConfig, TheNonOrganicFlagSwitchesCashModeOnWithinAFrame) {
  GameManager& game = StartGame();
  // Unlike the remote reply, the stored flag works after loading has ended, and the running game
  // picks it up without a restart.
  game.loadEnd = true;
  Frames(2);
  EXPECT_FALSE(game.GetShowExchange());
  world->Get<engine::KeyValueStore>().SetInt("glyph_maze_ab", 1);
  Frames(1);
  EXPECT_TRUE(game.GetShowExchange());
}

TEST_F(RemoteConfig, TheSecondDayEventIsSentOnceAndIgnoresMonthEnds) {
  // The second day is judged by the day of the month: 30 to 31 is one more and sends the event, 31
  // to 1 is not and sends nothing. The third launch shows that a sent event is not repeated.
  struct Case {
    const char* name;
    engine::DateTime first, second, third;
    int sentAfterSecond;
    int sentAfterThird;
  } cases[] = {
      {"30 then 31 March", *engine::DateTime::FromCivil(2026, 3, 30, 9),
       *engine::DateTime::FromCivil(2026, 3, 31, 9), *engine::DateTime::FromCivil(2026, 4, 1, 9), 1,
       1},
      {"31 March then 1 April", *engine::DateTime::FromCivil(2026, 3, 31, 9),
       *engine::DateTime::FromCivil(2026, 4, 1, 9), *engine::DateTime::FromCivil(2026, 4, 1, 12), 0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old world goes first so that it no longer uses the store file being deleted. Without the
    // deletion the second row would inherit the login date of the first.
    world.reset();
    std::filesystem::remove(dataPath + "/" + engine::KeyValueStore::kFileName);
    MakeWorld();
    // The clock is set before StartGame because the start records the login date.
    world->Clock().Set(c.first);
    StartGame();
    Frames(2);
    EXPECT_EQ(world->Get<engine::KeyValueStore>().GetString("game_D1RR"), "0");
    EXPECT_EQ(Count("D1RR"), 0);
    int sent = 0;
    for (auto when : {c.second, c.third}) {
      world->Quit();
      MakeWorld();
      world->Clock().Set(when);
      StartGame();
      Frames(2);
      sent += Count("D1RR");
      // The total covers both relaunches, so a repeated event would show up as 2.
      EXPECT_EQ(sent, when == c.second ? c.sentAfterSecond : c.sentAfterThird);
    }
  }
}

TEST_F(RemoteConfig, AnUnreadableStoredDateAnswersNoWithOneErrorLine) {
  StartGame();
  world->Get<engine::KeyValueStore>().SetString("game_loginTime", "30.03.2026 10:00");
  ExpectError("PlatformManager IsSecondDayLogin Error");
  // Several frames run, yet one line is allowed: the failed check must not log again on every
  // frame.
  Frames(5);
  int lines = 0;
  for (const auto& l : world->GetLog().Lines())
    lines += l.text.find("IsSecondDayLogin Error") != std::string::npos;
  EXPECT_EQ(lines, 1);
  // Called after the count, so that a line logged by this call cannot change it.
  EXPECT_FALSE(PlatformManager::Instance->IsSecondDayLogin());
}

}  // namespace
