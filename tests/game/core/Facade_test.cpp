/*
 * Drives the game manager's calls for sign-in, daily tasks, guide steps, analytics, saved poses
 * and backgrounds, and checks the answers and records they give. Each test starts from a fresh
 * game, except the pose test, which needs only the static function and its constants. Starting the
 * game already changes the record and sends events, so several tests first undo part of that or
 * remember how many events there were. The clock is set by hand where the calendar decides.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/io/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "game/GameFixture.h"
#include "game/luckydraw/LD_SaveStore.h"
#include "sdk/analytics/SimulatedAnalytics.h"

namespace {

using gametest::GameFixture;

class Facade : public GameFixture {
 protected:
  // The events sent, without the records that close timed events.
  std::vector<sdk::SdkEvent> Sent() {
    std::vector<sdk::SdkEvent> out;
    for (const auto& e : sdk::SimulatedAnalytics::Of(*world).Events())
      if (!e.endsTimed) out.push_back(e);
    return out;
  }
  std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& e : Sent()) names.push_back(e.name);
    return names;
  }
};

TEST_F(Facade, SignInOncePerCalendarDayAndNeverPastTheSeventh) {
  GameManager& game = StartGame();
  using engine::DateTime;
  // The last sign-in is at 10:00, so one minute past midnight is only 14 hours and 1 minute later
  // and still allowed: the date counts, not 24 hours. The cases on 1 April and 1 January have a
  // smaller day number than 30, so comparing the day of the month alone would refuse them.
  const DateTime last = *DateTime::FromCivil(2026, 3, 30, 10, 0, 0);
  struct Case {
    const char* name;
    DateTime now;
    int day;
    bool can;
  } cases[] = {
      {"same day, late", *DateTime::FromCivil(2026, 3, 30, 23, 59, 59), 0, false},
      {"one minute after midnight", *DateTime::FromCivil(2026, 3, 31, 0, 1, 0), 0, true},
      {"next month", *DateTime::FromCivil(2026, 4, 1, 0, 0, 0), 0, true},
      {"next year", *DateTime::FromCivil(2027, 1, 1, 0, 0, 0), 0, true},
      {"clock before the last sign-in", *DateTime::FromCivil(2026, 3, 29, 12, 0, 0), 0, false},
      {"all days used", *DateTime::FromCivil(2026, 4, 5, 12, 0, 0), 8, false},
      {"the seventh is still allowed", *DateTime::FromCivil(2026, 4, 5, 12, 0, 0), 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.Player().lastSigninDate = last;
    game.Player().nextsigninDay = c.day;
    world->Clock().Set(c.now);
    EXPECT_EQ(game.CheckCanSignin(), c.can);
  }
  game.Player().nextsigninDay = 2;
  // The clock still stands at 5 April from the last case. Signing in moves the day from 2 to 3 and
  // stamps the date, so a second sign-in is refused although day 3 is within the seven.
  game.Signin(world->Clock().Now());
  EXPECT_EQ(game.GetNextSigninDay(), 3);
  EXPECT_FALSE(game.CheckCanSignin());
}

TEST_F(Facade, FirstSigninAsksOrClearsAndCashModeNeverTurnsOff) {
  GameManager& game = StartGame();
  EXPECT_TRUE(game.CheckFirstSignin(true));
  EXPECT_TRUE(game.CheckFirstSignin(true));
  // Asking with true leaves the flag set however often it is done; passing false clears it but
  // still returns the old value, so only the next question gets false.
  EXPECT_TRUE(game.CheckFirstSignin(false));
  EXPECT_FALSE(game.CheckFirstSignin(true));
  game.SetShowExchange(false);
  EXPECT_FALSE(game.GetShowExchange());
  game.SetShowExchange(true);
  game.SetShowExchange(false);
  EXPECT_TRUE(game.GetShowExchange());
}

TEST_F(Facade, TaskRedDotLightsForAnyReachedUnclaimedTask) {
  GameManager& game = StartGame();
  // Targets at 0 (as after the daily reset): every unclaimed task counts as reached.
  EXPECT_TRUE(game.GetDialyTaskRP());
  // Claims the six other rewards so that the login task alone decides the dot.
  game.SetTaskGetThrowSieveReward(true);
  game.SetTaskGetWatchVideoReward(true);
  game.SetIsTaskGetCoinsReward(true);
  game.SetTaskGetPlayScratchReward(true);
  game.SetTaskGetPlayWheelReward(true);
  game.SetTaskGetFreeDrawReward(true);
  game.SetTaskFirstLogin(0);            // the board screen's creation meets the login task; undo it
  EXPECT_FALSE(game.GetDialyTaskRP());  // login task: firstLoginTime is 0
  game.SetTaskFirstLogin(1);
  EXPECT_TRUE(game.GetDialyTaskRP());
  game.SetTaskGetFirstLoginReward(true);
  EXPECT_FALSE(game.GetDialyTaskRP());
  // Reopens one claim with a target of 5: four throws leave the dot dark, and the fifth lights it,
  // since reaching the target is enough.
  game.SetTaskGetThrowSieveReward(false);
  game.SetTaskDiceMaxNum(5);
  game.SetTaskThrowSieve(4);
  EXPECT_FALSE(game.GetDialyTaskRP());
  game.SetTaskThrowSieve(5);
  EXPECT_TRUE(game.GetDialyTaskRP());
}

TEST_F(Facade, GuideStepsAreReportedOncePerInstallAndOnlyForGuidePlayers) {
  GameManager& game = StartGame();
  // The board screen makes a fresh player with little cash a guide player: start outside it.
  game.isGuidePlayer = false;
  game.SetGuideStepNum(3);
  game.SendGuideStepSign();
  auto none = EventNames();
  EXPECT_EQ(std::count(none.begin(), none.end(), "xinshou_qiandao_3"), 0);
  game.isGuidePlayer = true;
  game.SendGuideStepSign();
  game.SendGuideStepSign();
  auto names = EventNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "xinshou_qiandao_3"), 1);
  // Being a guide player is not sufficient: at step 11 the task event is not sent either.
  game.SetGuideStepNum(11);
  game.SendGuideStepTask();
  names = EventNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "xinshou_renwu_11"), 0);
}

TEST_F(Facade, ATaskClaimSendsSixTaskEventsThenTheInventoryAndStoresALuckyDrawRecord) {
  GameManager& game = StartGame();
  auto& kv = world->Get<engine::KeyValueStore>();
  // Removes any record stored so far, so the one found below can only come from the call under
  // test.
  kv.DeleteKey(LD_SaveStore::kKey);
  // Events from the start of the game come first, so the new ones are addressed from this offset.
  const std::size_t before = EventNames().size();
  game.SetUseTaskRollAnalysis(4);
  game.SendUseTaskAnalysisEvent();
  const auto events = Sent();
  // Twelve new events sit at offsets 0 to 11, the task events at 0 to 5 and the rest from 6. The
  // assert also keeps the indexing below within the list.
  ASSERT_EQ(events.size() - before, 12u);
  EXPECT_EQ(events[before + 1].name, "user_shendu_renwu");
  EXPECT_EQ(events[before + 1].params, (sdk::EventParams{{"useTask_rollTime", "4"}}));
  EXPECT_EQ(events[before + 6].name, "user_inventory_zuanshi");
  EXPECT_EQ(events[before + 11].name, "user_shendu_shaizi");
  EXPECT_FALSE(kv.GetString(LD_SaveStore::kKey).empty());
  const auto record = LD_SaveStore::LoadData(*world);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->lastFreeSpinDate.ToStoredText(),
            world->Clock().Now().AddDays(-1).ToStoredText());
}

TEST_F(Facade, PoseFromASavedStepFollowsTheRing) {
  // Corners close the sides at steps 6, 13, 20 and 27. The first side runs along z, one unit a
  // hop, so step 6 is 6 units on; the facing changes only with the hop that leaves a corner, as at
  // step 7.
  const std::vector<int> corners = {6, 13, 20, 27};
  engine::Vec3 p;
  engine::Quat q;
  GameManager::PoseForStep(0, corners, p, q);
  EXPECT_EQ(p, GameManager::startPos);
  EXPECT_EQ(q, GameManager::startRotation);
  GameManager::PoseForStep(6, corners, p, q);
  EXPECT_EQ(q, GameManager::startRotation);  // on corner 1, still facing the first side
  EXPECT_FLOAT_EQ(p.z, GameManager::startPos.z + 6);
  GameManager::PoseForStep(7, corners, p, q);
  EXPECT_EQ(q, GameManager::corner1Rotation);
  EXPECT_FLOAT_EQ(p.x, GameManager::startPos.x - GameManager::BRICK_STEP_X);
  GameManager::PoseForStep(27, corners, p, q);
  EXPECT_EQ(q, GameManager::corner3Rotation);
  // One hop on from 27 closes the 7 x 7 ring exactly where it began.
  EXPECT_NEAR(p.z + 1, GameManager::startPos.z, 1e-4);
  EXPECT_NEAR(p.x, GameManager::startPos.x, 1e-4);
}

TEST_F(Facade, TheLastBackgroundIsFollowedByTheFirst) {
  GameManager& game = StartGame();
  // There are five backgrounds, 0 to 4: from 3 the next is 4, and then the index wraps to 0. The
  // sprite must follow the index both times.
  game.Player().sceneIndex = 3;
  game.NextScene();
  EXPECT_EQ(game.Player().sceneIndex, 4);
  ASSERT_TRUE(game.img_Scene->sprite);
  EXPECT_EQ(game.img_Scene->sprite->name, "Scenes/Scene4");
  game.NextScene();
  EXPECT_EQ(game.Player().sceneIndex, 0);
  EXPECT_EQ(game.img_Scene->sprite->name, "Scenes/Scene0");
}

}  // namespace
