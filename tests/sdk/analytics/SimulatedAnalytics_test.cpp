/*
 * Checks that the simulated analytics and social services keep each accepted event in memory and,
 * given a data folder, append it to a file as one line of JSON. The tests log through the service,
 * then compare its event list with the lines read back from analytics.jsonl or social.jsonl.
 * Analytics records inside the call, even before Init, while the social service accepts events
 * only after its Init has completed on a later frame. The last tests cover the social start-up and
 * its hide and show callback.
 */
#include "sdk/analytics/SimulatedAnalytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sdk/analytics/SimulatedSocial.h"
#include "support/WorldFixture.h"

namespace {

using sdk::SimulatedAnalytics;
using sdk::SimulatedSocial;

using testsupport::ReadLines;

using AnalyticsTest = testsupport::WorldFixture;
using AnalyticsWithoutFolderTest =
    testsupport::WorldWith<testsupport::WorldOptions{.dataFolder = false}>;

TEST_F(AnalyticsTest, EventsAreKeptAndWrittenAsOneJsonLineEach) {
  SimulatedAnalytics& analytics = SimulatedAnalytics::Of(*world);
  EXPECT_EQ(&world->Get<sdk::AnalyticsService>(), &analytics);
  analytics.Init("analytics-key", {true, true, 0, "1.2.3"});
  analytics.SetReportLocation(true);
  analytics.LogEvent("RV");
  // Stepping between the two events gives them different frame numbers, 0 and 1, which the file
  // has to repeat.
  world->Step();
  // Parameters keep the caller's order, not an alphabetical one.
  analytics.LogEvent("GameData", {{"zeta", "1"}, {"alpha", "2"}, {"quote\"d", "line\nbreak"}});

  ASSERT_EQ(analytics.Events().size(), 2u);
  EXPECT_EQ(analytics.Events()[0].name, "RV");
  EXPECT_TRUE(analytics.Events()[0].params.empty());
  EXPECT_EQ(analytics.Events()[1].params[0].first, "zeta");
  EXPECT_EQ(analytics.Config().appVersion, "1.2.3");
  EXPECT_TRUE(analytics.ReportsLocation());

  std::vector<std::string> lines = ReadLines(dataPath + "/analytics.jsonl");
  // The line break inside the value must be escaped as JSON; written raw it would split the second
  // event and give three lines.
  ASSERT_EQ(lines.size(), 2u) << "every event is one line, even with a line break in a value";
  // The ordered variant keeps keys as they stand in the text. Plain nlohmann::json sorts them,
  // which would put "alpha" before "zeta" and hide the order checked below.
  auto first = nlohmann::ordered_json::parse(lines[0]);
  EXPECT_EQ(first["service"], "analytics");
  EXPECT_EQ(first["name"], "RV");
  EXPECT_EQ(first["frame"], 0);
  auto second = nlohmann::ordered_json::parse(lines[1]);
  EXPECT_EQ(second["frame"], 1);
  std::vector<std::string> keys;
  for (const auto& item : second["params"].items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "quote\"d"}));
  EXPECT_EQ(second["params"]["quote\"d"], "line\nbreak");
}

TEST_F(AnalyticsTest, ATimedEventStaysOpenUntilEndedByName) {
  SimulatedAnalytics& analytics = SimulatedAnalytics::Of(*world);
  analytics.Init("analytics-key");
  // The last argument opens a timed event. Ending it adds a second event instead of changing the
  // first, which is why two events and two lines are expected.
  analytics.LogEvent("user_shendu_zhuanpan", {{"useWheel", "3"}}, true);
  EXPECT_EQ(analytics.OpenTimedEvents(), (std::vector<std::string>{"user_shendu_zhuanpan"}));
  analytics.EndTimedEvent("user_shendu_zhuanpan");
  analytics.EndTimedEvent("never_started");  // ignored: nothing recorded
  EXPECT_TRUE(analytics.OpenTimedEvents().empty());
  ASSERT_EQ(analytics.Events().size(), 2u);
  EXPECT_TRUE(analytics.Events()[0].timed);
  EXPECT_TRUE(analytics.Events()[1].endsTimed);
  auto lines = ReadLines(dataPath + "/analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["timed"], true);
  EXPECT_EQ(nlohmann::json::parse(lines[1])["endsTimed"], true);
}

TEST_F(AnalyticsTest, LinesAreAppendedAcrossRuns) {
  {
    // The inner scope destroys the first world before the second one writes, as with two runs of
    // the game on the same data folder. Opening the file must add to it, not empty it.
    std::unique_ptr<engine::World> earlier = NewWorld();
    SimulatedAnalytics::Of(*earlier).LogEvent("first");
  }
  SimulatedAnalytics::Of(*world).LogEvent("second");
  auto lines = ReadLines(dataPath + "/analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["name"], "first");
  EXPECT_EQ(nlohmann::json::parse(lines[1])["name"], "second");
}

TEST_F(AnalyticsWithoutFolderTest, EventsStayInMemory) {
  SimulatedAnalytics& analytics = SimulatedAnalytics::Of(*world);
  analytics.LogEvent("RV");
  EXPECT_EQ(analytics.Events().size(), 1u);
  EXPECT_EQ(analytics.FilePath(), "");
  // Having no data folder is a normal setup, not a failure, so nothing may be logged as an error.
  EXPECT_EQ(world->GetLog().Count(engine::LogLevel::Error), 0u);
}

TEST_F(AnalyticsTest, AnUnwritableFileIsReportedOnceAndEventsStayInMemory) {
  // The folder takes the file's name before the first event is logged, so opening it for appending
  // fails from the start.
  std::filesystem::create_directory(dataPath + "/analytics.jsonl");  // a folder in the way
  ExpectError("EventFile: cannot append to");
  SimulatedAnalytics& analytics = SimulatedAnalytics::Of(*world);
  analytics.LogEvent("a");
  analytics.LogEvent("b");
  EXPECT_EQ(analytics.Events().size(), 2u);
  // Two events fail to reach the file but only one error is logged, so a broken file does not
  // flood the log. Both events are still kept in memory.
  EXPECT_EQ(world->GetLog().Count(engine::LogLevel::Error), 1u);
}

TEST_F(AnalyticsTest, SocialInitCompletesOnTheNextFrameAndEarlierEventsAreDropped) {
  SimulatedSocial& social = SimulatedSocial::Of(*world);
  EXPECT_EQ(&world->Get<sdk::SocialService>(), &social);
  int completions = 0;
  social.Init("social-app-id", [&] { ++completions; });
  // An event logged while Init is still pending is dropped with a warning, not held back: after
  // start-up the list contains just the two later events.
  social.LogAppEvent("too_soon");
  EXPECT_FALSE(social.IsInitialized());
  EXPECT_EQ(completions, 0);
  world->Step();
  EXPECT_TRUE(social.IsInitialized());
  EXPECT_EQ(completions, 1);

  social.ActivateApp();
  social.LogAppEvent("fb_mobile_activate_app");
  social.LogAppEvent("user_shendu_zhuanpan", {{"useWheel", "3"}}, 0.0);
  // Activation has its own counter and adds nothing to the event list.
  EXPECT_EQ(social.ActivateCount(), 1);
  ASSERT_EQ(social.Events().size(), 2u);
  EXPECT_FALSE(social.Events()[0].valueToSum.has_value());
  // An explicit 0.0 differs from no value at all. The optional is empty for the first event and
  // holds 0.0 for the second; in the file the key is absent for the first and written for the
  // second.
  EXPECT_EQ(social.Events()[1].valueToSum, 0.0);

  auto lines = ReadLines(dataPath + "/social.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  auto first = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(first["service"], "social");
  EXPECT_FALSE(first.contains("valueToSum"));
  auto second = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(second["valueToSum"], 0.0);
  EXPECT_EQ(second["params"]["useWheel"], "3");
  EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Warning, "too_soon"));
}

TEST_F(AnalyticsTest, AFailedSocialInitStillCallsBackAndMayBeRetried) {
  SimulatedSocial& social = SimulatedSocial::Of(*world);
  social.SetInitFails(true);
  // Starts as true so that the false checked below can only come from the callback having run.
  bool initializedInCallback = true;
  social.Init("social-app-id", [&] { initializedInCallback = social.IsInitialized(); });
  world->Step();
  EXPECT_FALSE(initializedInCallback);
  social.SetInitFails(false);
  // A failed start does not block a new one; the second Init succeeds once the failure is switched
  // off.
  social.Init("social-app-id");
  world->Step();
  EXPECT_TRUE(social.IsInitialized());
}

TEST_F(AnalyticsTest, HideAndShowReachTheHideCallback) {
  SimulatedSocial& social = SimulatedSocial::Of(*world);
  std::vector<bool> shown;
  social.SimulateHide();  // no callback yet: nothing happens
  // The third argument receives false on hide and true on show, directly inside the call, so no
  // frame is stepped here.
  social.Init("social-app-id", {}, [&](bool s) { shown.push_back(s); });
  social.SimulateHide();
  social.SimulateShow();
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
  // The new callback replaces the one given to Init. It stores the opposite value, so a show now
  // adds false; if both were called, the list would have four entries instead of three.
  social.OnHideGame([&](bool s) { shown.push_back(!s); });
  social.SimulateShow();
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
}

}  // namespace
