/*
 * Checks what the game reports to the analytics and social services, by running a game in the
 * fixture's world and reading back the events both recorded. The event tests call Mark, send
 * something and let ExpectStreams compare everything recorded since with a list of Expected
 * entries. An entry describes an event once, and ExpectStreams derives from it the one or two
 * analytics records and the single social record it must leave. The later tests cover how the
 * services start, including a failed social start and a start without keys.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/io/KeyValueStore.h"
#include "game/ads/AnalysisManager.h"
#include "game/ads/FacebookManager.h"
#include "game/ads/TelemetryFixture.h"
#include "game/luckydraw/LD_SaveStore.h"

namespace {

using telemetrytest::TelemetryFixture;

// One event as the catalogue gives it; a null key is a plain event, an empty value any decimal.
struct Expected {
  // Not explicit, so that a braced list such as {"GameData", "cashCount"} turns into an entry. The
  // key is kept as a bare pointer and must outlive the entry, which string literals do.
  Expected(std::string n, const char* k = nullptr, std::string v = "")
      : name(std::move(n)), key(k), value(std::move(v)) {}
  std::string name;
  const char* key;
  std::string value;
};

// Accepts an optional minus followed by digits alone: "-12" and "007" pass, while "", "-", "+5"
// and "1.5" do not. The length is not limited, so a number too big for an int passes too.
bool IsDecimal(const std::string& text) {
  if (text.empty()) return false;
  std::size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

class AnalyticsEvents : public TelemetryFixture {
 protected:
  // The analytics and social streams since the mark hold exactly `expected`, in order: a
  // one-parameter event as a timed event ended at once and an app event with value 0, a plain
  // one as an event and an app event without value or parameters.
  void ExpectStreams(const std::vector<Expected>& expected) {
    const auto analytics = AnalyticsSinceMark();
    const auto social = SocialSinceMark();
    // Read position in the analytics stream. It moves by one for a plain event and by two for a
    // one-parameter event, while the social stream is indexed by i; seven one-parameter entries
    // thus need 14 analytics records and 7 social ones.
    std::size_t a = 0;
    // A failed ASSERT leaves this method only, not the test, so a calling loop goes on to its next
    // row. Equal sizes are also what makes social[i] valid below.
    ASSERT_EQ(social.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const Expected& x = expected[i];
      SCOPED_TRACE(x.name + (x.key ? std::string(" / ") + x.key : std::string()));
      ASSERT_LT(a, analytics.size());
      const sdk::SdkEvent& sent = analytics[a++];
      EXPECT_EQ(sent.name, x.name);
      EXPECT_FALSE(sent.endsTimed);
      const sdk::SdkEvent& mirror = social[i];
      EXPECT_EQ(mirror.name, x.name);
      if (!x.key) {
        EXPECT_FALSE(sent.timed);
        EXPECT_TRUE(sent.params.empty());
        EXPECT_TRUE(mirror.params.empty());
        EXPECT_FALSE(mirror.valueToSum.has_value());
        continue;
      }
      EXPECT_TRUE(sent.timed);
      ASSERT_EQ(sent.params.size(), 1u);
      EXPECT_EQ(sent.params[0].first, x.key);
      if (x.value.empty()) {
        EXPECT_TRUE(IsDecimal(sent.params[0].second)) << sent.params[0].second;
      } else {
        EXPECT_EQ(sent.params[0].second, x.value);
      }
      // The end record must follow its start directly, before the next entry's event; only its
      // flag and name are compared.
      ASSERT_LT(a, analytics.size());
      const sdk::SdkEvent& end = analytics[a++];
      EXPECT_TRUE(end.endsTimed);
      EXPECT_EQ(end.name, x.name);
      EXPECT_EQ(mirror.params, sent.params);
      EXPECT_EQ(mirror.valueToSum, std::optional<double>(0.0));
    }
    // The size check above settles the social side; this one catches analytics records left over
    // after the last entry.
    EXPECT_EQ(a, analytics.size());
    // Looks at the service's present state and not at the records since the mark, so a timed event
    // left open earlier shows up here too.
    EXPECT_TRUE(Analytics().OpenTimedEvents().empty());
  }
};

// The block of six events that follows each "used" report and the dice report. Its order counts,
// since ExpectStreams compares by position; the values are left open.
std::vector<Expected> Inventory() {
  return {{"user_inventory_zuanshi", "diamondCount"}, {"user_inventory_xianjin", "cashCount"},
          {"user_inventory_yamaxun", "amazonCount"},  {"user_inventory_sanqi", "777Count"},
          {"user_inventory_shuiguo", "fruitsCount"},  {"user_shendu_shaizi", "diceTotalCount"}};
}

// Takes head by value and appends to that copy, so a row can join its own events and Inventory()
// in one expression.
std::vector<Expected> Then(std::vector<Expected> head, const std::vector<Expected>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// Runs all the senders in one started game. Mark keeps the events of the rows apart, but player
// counters and stored flags carry over from row to row.
TEST_F(AnalyticsEvents, TheGameSendersUseTheCatalogueNamesAndKeysOnBothServices) {
  GameManager& game = StartWithServices();
  ASSERT_TRUE(Social().IsInitialized());
  PlayerInfo& p = Player();
  game.isGuidePlayer = true;
  // The step number becomes the ending of the guide event names: with 2, the sign-in step is
  // expected as "xinshou_qiandao_2".
  p.guideStepNum = 2;

  // A label, a sender and the events it must cause. The senders hold p and game by reference and
  // run only in the loop below, so both must still be alive then.
  struct Row {
    const char* what;
    std::function<void()> send;
    std::vector<Expected> events;
  };
  // The tap rows give each counter its own number, 4 to 11, so a sender that read the counter of
  // an earlier row would send a wrong value and fail.
  const std::vector<Row> rows = {
      {"dividend tap",
       [&] {
         p.onClickDividendButton = 4;
         game.SendClickDividendButtonEvent();
       },
       {{"user_weidu_fenhong", "onClickDividend", "4"}}},
      {"wheel tap",
       [&] {
         p.onClickWheelButton = 5;
         game.SendClickWheelButtonEvent();
       },
       {{"user_weidu_zhuanpan", "onClickWheel", "5"}}},
      {"online tap",
       [&] {
         p.onClickOnLineButton = 6;
         game.SendClickOnlineButtonEvent();
       },
       {{"user_weidu_zaixian", "onClickOnline", "6"}}},
      {"scratch tap",
       [&] {
         p.onClickScratchButton = 7;
         game.SendClickScratchButtonEvent();
       },
       {{"user_weidu_guaguale", "onClickScratch", "7"}}},
      {"sign-in tap",
       [&] {
         p.onClickSignButton = 8;
         game.SendClickSignButtonEvent();
       },
       {{"user_weidu_qiandao", "onClickSignIn", "8"}}},
      {"slots tap",
       [&] {
         p.onClickSlotsButton = 9;
         game.SendClickSlotsButtonEvent();
       },
       {{"user_weidu_laohuji", "onClickSlots", "9"}}},
      {"draw tap",
       [&] {
         p.onClickDrawButton = 10;
         game.SendClickDrawButtonEvent();
       },
       {{"user_weidu_choujiang", "onClickDraw", "10"}}},
      {"task tap",
       [&] {
         p.onClickTaskButton = 11;
         game.SendClickTaskButtonEvent();
       },
       {{"user_weidu_renwu", "onClickTask", "11"}}},
      {"sign-in used",
       [&] {
         p.useSignInAnalysis = 2;
         game.SendUseSignInAnalysisEvent();
       },
       Then({{"user_shendu_qiandao", "useSignIn", "2"}}, Inventory())},
      {"scratch used",
       [&] {
         p.useScratchAnalysis = 3;
         game.SendUseScratchAnalysisEvent();
       },
       Then({{"user_shendu_guaguale", "useScratch", "3"}}, Inventory())},
      {"draw used",
       [&] {
         p.useDrawAnalysis = 12;
         game.SendUseDrawAnalysisEvent();
       },
       Then({{"user_shendu_choujiang", "useDraw", "12"}}, Inventory())},
      {"wheel used",
       [&] {
         p.useWheelAnalysis = 3;
         game.SendUseWheelAnalysisEvent();
       },
       Then({{"user_shendu_zhuanpan", "useWheel", "3"}}, Inventory())},
      {"tasks used", [&] { game.SendUseTaskAnalysisEvent(); },
       Then({{"user_shendu_renwu", "useTask_signIn"},
             {"user_shendu_renwu", "useTask_rollTime"},
             {"user_shendu_renwu", "useTask_watchVideo"},
             {"user_shendu_renwu", "useTask_getCoin"},
             {"user_shendu_renwu", "useTask_getScratch"},
             {"user_shendu_renwu", "useTask_getWheel"}},
            Inventory())},
      {"Kestrel dice report",
       [&] {
         // The save is loaded after Mark, so an event sent by the loading itself would count
         // against this row. If the load fails, the ASSERT leaves just the lambda, the report is
         // not sent, and ExpectStreams then fails on the missing events.
         ASSERT_TRUE(LD_SaveStore::LoadData(*world).has_value());
         game.SendAdjustDiceEvent();
       },
       Then({{"GameData", "cashCount"},
             {"GameData", "coinCount"},
             {"GameData", "diceTotalCount"},
             {"GameData", "diamondCount"},
             {"GameData", "777Count"},
             {"GameData", "amazonCount"},
             {"GameData", "fruitsCount"}},
            Inventory())},
      {"roll", [&] { game.SendAFDiceEvent(); }, {{"RollDiceTime"}}},
      {"video shown", [&] { game.SendAFAdsEvent(); }, {{"ShowAdsTime"}}},
      {"guide: sign-in", [&] { game.SendGuideStepSign(); }, {{"xinshou_qiandao_2"}}},
      {"guide: wheel", [&] { game.SendGuideStepWheel(); }, {{"xinshou_zhuanpan_2"}}},
      {"guide: online", [&] { game.SendGuideStepOnLine(); }, {{"xinshou_zaixian_2"}}},
      {"guide: tasks", [&] { game.SendGuideStepTask(); }, {{"xinshou_renwu_2"}}},
      {"guide: slots", [&] { game.SendGuideStepSlots(); }, {{"xinshou_laohuji_2"}}},
      {"guide: draw", [&] { game.SendGuideStepDraw(); }, {{"xinshou_choujiang_2"}}},
      {"guide: scratch", [&] { game.SendGuideStepScratch(); }, {{"xinshou_guaguale_2"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Mark();
    row.send();
    ExpectStreams(row.events);
  }

  // The guide events are once-only: flagged under their own full names, never sent again.
  auto& kv = world->Get<engine::KeyValueStore>();
  // The fallback of 0 makes a flag that was never stored fail here.
  for (const char* name :
       {"xinshou_qiandao_2", "xinshou_zhuanpan_2", "xinshou_zaixian_2", "xinshou_renwu_2",
        "xinshou_laohuji_2", "xinshou_choujiang_2", "xinshou_guaguale_2"}) {
    EXPECT_EQ(kv.GetInt(name, 0), 1) << name;
  }
  // guideStepNum is still 2, so both calls arrive at names already flagged. The empty list demands
  // that neither stream grew.
  Mark();
  game.SendGuideStepSign();
  game.SendGuideStepScratch();
  ExpectStreams({});
}

// The flag belongs to the whole event name, so "xinshou_renwu_1" and "xinshou_renwu_2" each go out
// once. The second argument, "0" or "anything", is expected in neither stream: these are plain
// events.
TEST_F(AnalyticsEvents, OnceOnlyEventsAreSentOncePerInstallUnderTheirOwnNames) {
  StartWithServices();
  AnalysisManager& analysis = *AnalysisManager::Instance;
  auto& kv = world->Get<engine::KeyValueStore>();

  Mark();
  analysis.LogEventOnce("xinshou_renwu_1", "0");
  analysis.LogEventOnce("xinshou_renwu_1", "0");
  analysis.LogEventOnce("xinshou_renwu_2", "anything");
  ExpectStreams({{"xinshou_renwu_1"}, {"xinshou_renwu_2"}});
  EXPECT_EQ(kv.GetInt("xinshou_renwu_1", 0), 1);
  EXPECT_EQ(kv.GetInt("xinshou_renwu_2", 0), 1);

  // An entry already set (by an earlier run) stops the event; one reset to 0 lets it through.
  kv.SetInt("MoneyShowByAF", 1);
  kv.SetInt("xinshou_renwu_3", 0);
  Mark();
  analysis.LogEventOnce("MoneyShowByAF", "");
  analysis.LogEventOnce("xinshou_renwu_3", "");
  ExpectStreams({{"xinshou_renwu_3"}});

  // The flags outlive the run.
  world->Quit();
  // From here on kv and analysis belong to the world that has quit and must not be used; the new
  // front is fetched through Instance again.
  MakeWorld();
  // Only the ads key is set this time. Analytics records events even without its own key, so an
  // empty stream below does show that the stored flag stopped the event.
  SetAdsKey();
  StartGame();
  Mark();
  AnalysisManager::Instance->LogEventOnce("xinshou_renwu_1", "0");
  EXPECT_TRUE(AnalyticsSinceMark().empty());
}

// Calls the front directly, without a game sender in between. One call must leave three records: a
// start and an end in analytics and one event in social.
TEST_F(AnalyticsEvents, AOneParameterEventIsClosedAtOnceAndMirroredWithValueZero) {
  StartWithServices();
  Mark();
  AnalysisManager::Instance->LogEventParam("user_shendu_zhuanpan", "useWheel", "3");
  ExpectStreams({{"user_shendu_zhuanpan", "useWheel", "3"}});
  // Values go through as they come: the analytics front checks nothing.
  Mark();
  AnalysisManager::Instance->LogEventParam("GameData", "cashCount", "-12");
  ExpectStreams({{"GameData", "cashCount", "-12"}});
}

// The order of steps matters: "RV" has to be logged before the first frame, while the social
// service is still starting, and the activation can be counted only after that frame.
TEST_F(AnalyticsEvents, TheServicesStartWithTheSettingsAndTheAppIsActivatedOnce) {
  SetKeys();
  StartGame();
  // The social init completes a frame after the scene starts; until then only analytics hears.
  ASSERT_FALSE(Social().IsInitialized());
  AnalysisManager::Instance->LogEvent("RV");
  EXPECT_EQ(CountAnalytics("RV"), 1);
  EXPECT_EQ(CountSocial("RV"), 0);
  Frames(1);
  ASSERT_TRUE(Social().IsInitialized());
  EXPECT_EQ(Social().ActivateCount(), 1);
  EXPECT_EQ(CountSocial(FacebookManager::kActivateEvent), 1);
  const auto& events = Social().Events();
  ASSERT_FALSE(events.empty());
  EXPECT_TRUE(events.front().params.empty());
  EXPECT_FALSE(events.front().valueToSum.has_value());

  const sdk::AnalyticsConfig& config = Analytics().Config();
  EXPECT_TRUE(Analytics().Initialized());
  EXPECT_TRUE(config.crashReporting);
  EXPECT_TRUE(config.logging);
  EXPECT_EQ(config.logLevel, 0);
  // Compared with the running application's own version, so a new version number needs no change
  // here.
  EXPECT_EQ(config.appVersion, world->Get<engine::Application>().Version());
  EXPECT_TRUE(Analytics().ReportsLocation());

  // Starting again once initialised only activates the app.
  FacebookManager::Instance->Init();
  // Activations and logged activation events are separate tallies: the second Init takes the first
  // from 1 to 2 and leaves the other at 1.
  EXPECT_EQ(Social().ActivateCount(), 2);
  EXPECT_EQ(CountSocial(FacebookManager::kActivateEvent), 1);
}

TEST_F(AnalyticsEvents, AFailedOrMissingSocialStartLeavesOnlyTheAnalyticsStream) {
  SetKeys();
  // Has to be set before StartGame, which begins the social start. The two frames after it are one
  // more than a successful start needs.
  Social().SetInitFails(true);
  StartGame();
  Frames(2);
  EXPECT_FALSE(Social().IsInitialized());
  EXPECT_EQ(Social().ActivateCount(), 0);
  EXPECT_TRUE(world->GetLog().Contains("failed to initialise"));
  AnalysisManager::Instance->LogEventParam("user_weidu_renwu", "onClickTask", "1");
  AnalysisManager::Instance->LogEvent("INT");
  EXPECT_EQ(CountAnalytics("user_weidu_renwu"), 1);
  EXPECT_EQ(CountAnalytics("INT"), 1);
  // Covers the whole social record and not just the two names above, so an activation event would
  // fail it as well.
  EXPECT_TRUE(Social().Events().empty());
}

// Each absent service key must leave a warning that names its setting, and must not keep events
// out of the analytics record.
TEST_F(AnalyticsEvents, WithoutKeysTheGameStillPlaysAndRecordsItsEvents) {
  SetAdsKey();
  StartGame();
  Frames(2);
  EXPECT_FALSE(Analytics().Initialized());
  EXPECT_FALSE(Social().IsInitialized());
  EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Warning, "analytics.key"));
  EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Warning, "social.appId"));
  AnalysisManager::Instance->LogEvent("RV");
  EXPECT_EQ(CountAnalytics("RV"), 1);
  EXPECT_EQ(CountSocial("RV"), 0);
}

}  // namespace
