// The record's counters at the top of their range: a tap, roll or video that would count one
// more leaves them there instead of wrapping to a negative number that would then be saved.
#include <climits>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "game/ads/Ads.h"
#include "game/core/PlayerInfo.h"
#include "game/panels/Panel_Game.h"
#include "game/panels/Panel_Signin.h"
#include "game/panels/SidePanelFixture.h"

namespace {

class TopCounters : public sidetest::SidePanelFixture {
 protected:
  Panel_Game& Board() { return *Loaded<Panel_Game>(PanelType::Game); }
};

TEST_F(TopCounters, StayAtTheTopOfTheirRange) {
  constexpr int32_t kTop = INT32_MAX;
  // The board screen reads its counts from the record when it is built: fill them, save, and
  // start again on the saved record.
  StartSide();
  int32_t PlayerInfo::*const stored[] = {
      &PlayerInfo::clickRollTime,     &PlayerInfo::thowSieveTimes,
      &PlayerInfo::onClickSignButton, &PlayerInfo::onClickTaskButton,
      &PlayerInfo::onClickDrawButton, &PlayerInfo::onClickDividendButton,
      &PlayerInfo::watchVideoTimes,   &PlayerInfo::useSignInAnalysis,
  };
  for (auto member : stored) Player().*member = kTop;
  world->Quit();
  CheckErrors();
  MakeWorld();
  GameManager& game = StartSide();
  game.guideStep = kTop;

  struct Case {
    const char* what;
    std::function<void()> act;
    int32_t PlayerInfo::*member;
  } cases[] = {
      {"sign-in tap", [this] { Board().OnSigninClick(); }, &PlayerInfo::onClickSignButton},
      {"guide step", [this] { Board().OnTaskClick(); }, &PlayerInfo::guideStepNum},
      {"task tap", [this] { Board().OnTaskClick(); }, &PlayerInfo::onClickTaskButton},
      {"draw tap", [this] { Board().OnFreeDrawClick(); }, &PlayerInfo::onClickDrawButton},
      {"dividend tap", [this] { Board().OnDividendClick(); }, &PlayerInfo::onClickDividendButton},
      {"watched video",
       [this] {
         EXPECT_TRUE(::Ads::_instance->ShowRewardVideo([] {}, 1, "d", "DiceGold"));
         Frames(10);
       },
       &PlayerInfo::watchVideoTimes},
      {"sign-in video",
       [this] {
         Player().lastSigninDate = world->Clock().Now().AddHours(-24);
         Loaded<Panel_Signin>(PanelType::Signin)->OnSigninVideoRewarded();  // opened by the tap
       },
       &PlayerInfo::useSignInAnalysis},
      {"sign-in day",
       [this] {
         Player().nextsigninDay = INT32_MAX;
         Game().Signin(world->Clock().Now());
       },
       &PlayerInfo::nextsigninDay},
      {"roll, all rolls", [this] { Board().OnRollClick(); }, &PlayerInfo::clickRollTime},
      {"roll, rolls today", [this] { Board().OnRollClick(); }, &PlayerInfo::thowSieveTimes},
  };
  for (const Case& c : cases) {
    game.canRollDice = true;
    c.act();
    EXPECT_EQ(Player().*c.member, kTop) << c.what;
  }
  EXPECT_EQ(game.GetDividendTotalDiceNum(), kTop);
  EXPECT_EQ(game.GetDividendDiceNum(), kTop);
}

}  // namespace
