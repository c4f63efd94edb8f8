// The free raffle over the clock: a round starts at the first opening, videos give codes (six
// at most), the countdown ends the round on the result panel, the codes become the history and
// closing the result starts the next round; restarts keep the round where it stands.
#include "game/kestrel/pops/KS_PopPanel_FreeDraw.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/io/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kestrel/KS_PopFixture.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/pops/KS_PopPanel_Task.h"

namespace {

using engine::DateTime;
using KS_Raffle::RoundClock;

// ------------------------------------------------------------------ texts and clock

TEST(KS_RaffleTexts, CodesAreTwelveDigitsWithEightDistinctAfterTheYear) {
  struct Case {
    std::string text;
    bool parses;
    bool raffle;
  };
  const std::vector<Case> cases = {
      {"202637150284", true, true},
      {"202600000000", true, false},
      {"000000001234", true, false},
      {"000012345678", true, true},
      {"20263715028", false, false},
      {"2026371502840", false, false},
      {"2026-3715028", false, false},
      {" 20263715028", false, false},
      {"", false, false},
      {"99999999999999999999", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto code = KS_Raffle::ParseCode(c.text);
    ASSERT_EQ(code.has_value(), c.parses);
    if (!code) continue;
    EXPECT_EQ(KS_Raffle::IsRaffleCode(*code), c.raffle);
    EXPECT_EQ(KS_Raffle::CodeText(*code), c.text);  // leading zeros survive the round trip
  }
  EXPECT_FALSE(KS_Raffle::IsRaffleCode(-1));
  EXPECT_FALSE(KS_Raffle::IsRaffleCode(1000000000000LL));
}

TEST(KS_RaffleTexts, RoundLabels) {
  EXPECT_EQ(KS_Raffle::RoundLabel(*DateTime::FromCivil(2026, 12, 25), 1), "122501");
  EXPECT_EQ(KS_Raffle::RoundLabel(*DateTime::FromCivil(2027, 1, 5), 2), "010502");
  const DateTime christmas = *DateTime::FromCivil(2026, 12, 25, 23, 59, 59);
  for (const char* label : {"122501", "122502"})
    EXPECT_TRUE(KS_Raffle::IsLabelOf(label, christmas));
  for (const char* label : {"122401", "012501", "1225", "12250", "", "1225011"})
    EXPECT_FALSE(KS_Raffle::IsLabelOf(label, christmas)) << label;
}

TEST(KS_RaffleTexts, ClockOfARound) {
  const DateTime start = *DateTime::FromCivil(2026, 3, 30, 10, 0, 0);
  struct Case {
    double elapsed;
    RoundClock want;
  };
  const std::vector<Case> cases = {
      {0, {false, 43199, 0}},
      {0.5, {false, 43198, 0}},
      {43197.5, {false, 1, 0}},
      {43198.5, {false, 0, 1.5}},
      {43199.75, {false, 0, 0.25}},
      {43200, {true, 0, 0}},
      {90000, {true, 0, 0}},
      // A start ahead of the clock (set back) reads as a round just begun, never longer.
      {-7200, {false, 43199, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsed);
    const RoundClock got = KS_Raffle::ClockAt(start, start.AddSeconds(c.elapsed));
    EXPECT_EQ(got.over, c.want.over);
    EXPECT_EQ(got.wholeSeconds, c.want.wholeSeconds);
    EXPECT_NEAR(got.lastWait, c.want.lastWait, 1e-3);
  }
}

// ------------------------------------------------------------------ the panel

class KS_FreeDrawTest : public kstest::KS_PopFixture {
 protected:
  void SetUp() override { StartPops(); }

  KS_PopPanel_FreeDraw& Open() { return OpenPop<KS_PopPanel_FreeDraw>(KS_PopPanelType::FreeDraw); }
  KS_PopPanel_FreeDraw* Raffle() { return Pop<KS_PopPanel_FreeDraw>(KS_PopPanelType::FreeDraw); }

  // A round under way since `secondsAgo`, holding `codes` (as a restart finds it).
  void StoreRound(double secondsAgo, const std::vector<int64_t>& codes) {
    KS_SaveStore::SetFreeDrawLockDate(*world, world->Clock().Now().AddSeconds(-secondsAgo));
    Game().SetFreeDrawTime(1);
    Game().SetFreeDrawWatchVideoNum(static_cast<int>(codes.size()));
    for (int64_t c : codes) Game().SetFreeDrawMyRaffleCode(c);
    Game().SetFreeDrawTitleNewLabel("033001");
  }
  // A video watched to its reward, and the got-a-code panel closed again.
  void WatchVideo(KS_PopPanel_FreeDraw& p) {
    TapOn(p.btn_video);
    SettleAds();
    if (Shown(p.GetPanelObj)) TapOn(p.get_closeBtn);
  }
  std::vector<std::string> Texts(const std::vector<engine::Ref<engine::Text>>& list) {
    std::vector<std::string> out;
    for (const auto& t : list) out.push_back(t->text);
    return out;
  }
  static std::vector<std::string> CodeTexts(const std::vector<int64_t>& codes) {
    std::vector<std::string> out;
    for (int64_t c : codes) out.push_back(KS_Raffle::CodeText(c));
    return out;
  }
  bool Shown(const engine::Ref<engine::Object>& o) { return o && o->ActiveSelf(); }

  const std::vector<int64_t> kThree = {202601234567, 202698765432, 202613572468};
};

TEST_F(KS_FreeDrawTest, TheFirstOpeningStartsARoundOfTwelveHoursLabelledWithToday) {
  const DateTime opened = world->Clock().Now();
  KS_PopPanel_FreeDraw& p = Open();
  const double stamped =
      KS_SaveStore::ReadDate(*world, "KS_FreeDrawLockDate")->SecondsSince(opened);
  EXPECT_GT(stamped, -1);  // stored to the second
  EXPECT_LT(stamped, 1);
  EXPECT_TRUE(p.text_lockTime->text == "11:59:59" || p.text_lockTime->text == "11:59:58")
      << p.text_lockTime->text;
  EXPECT_EQ(p.DateTitle->text, "033001");  // 30 March, period 1
  EXPECT_EQ(Game().GetFreeDrawTitleNewLabel(), "033001");
  EXPECT_EQ(p.raffleCode->text, "0/6");
  EXPECT_EQ(p.get_timeLock->text.rfind("After 11:59:5", 0), 0u);
  // No round before it: the history is blank and the result panel hidden.
  EXPECT_EQ(p.historyTitle->text, "");
  EXPECT_FALSE(Shown(p.failedImg));
  EXPECT_FALSE(Shown(p.FailedPanel));
  EXPECT_FALSE(Shown(p.BlackBG));
  // The countdown writes the record every second.
  WaitReal(2);
  EXPECT_EQ(Game().GetFreeDrawTime(), 1);
  EXPECT_FALSE(Game().GetFreeDrawTimeEnd());
  EXPECT_LE(Game().Player().freeDrawOverTime, 43198);
}

TEST_F(KS_FreeDrawTest, SixVideosGiveSixCodesAndTheSixthClickTurnsTheButtonOffAtOnce) {
  KS_PopPanel_FreeDraw& p = Open();
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    TapOn(p.btn_video);
    // The click for the sixth code turns the button off before its video has played.
    EXPECT_EQ(p.btn_video->interactable, i < 6);
    EXPECT_EQ(p.btn_video->GetObject().GetComponent<engine::Image>()->sprite,
              i < 6 ? p.videoOnSprite : p.videoOffSprite);
    SettleAds();
    ASSERT_EQ(Game().GetFreeDrawMyRaffleCode().size(), static_cast<std::size_t>(i));
    const int64_t code = Game().GetFreeDrawMyRaffleCode().back();
    EXPECT_TRUE(KS_Raffle::IsRaffleCode(code)) << code;
    EXPECT_EQ(KS_Raffle::CodeText(code).substr(0, 4), "2026");
    EXPECT_EQ(p.raffleCode->text, std::to_string(i) + "/6");
    EXPECT_EQ(Game().GetTaskFreeDraw(), i);  // the daily task counts this round's codes
    EXPECT_EQ(Game().GetUseDrawAnalysis(), i);
    EXPECT_TRUE(Shown(p.GetPanelObj));
    EXPECT_EQ(p.get_raffleCode->text, KS_Raffle::CodeText(code));
    TapOn(p.get_goRaffle);
    EXPECT_FALSE(Shown(p.GetPanelObj));
    EXPECT_FALSE(Shown(p.BlackBG));
  }
  EXPECT_EQ(RewardedRequests("FreeDrawAds"), 6);
  EXPECT_EQ(Texts(p.myRaffleCodeNum), CodeTexts(Game().GetFreeDrawMyRaffleCode()));
  for (const auto& img : p.myRaffleImg) EXPECT_EQ(img->sprite, p.codeFilledSprite);
  // A full round asks for no seventh video.
  EXPECT_FALSE(p.btn_video->interactable);
  p.OnDrawVideoClick();
  SettleAds();
  EXPECT_EQ(RewardedRequests("FreeDrawAds"), 6);
}

TEST_F(KS_FreeDrawTest, TheCountdownEndsTheRoundOnTheResultAndClosingItStartsTheNext) {
  StoreRound(43200 - 4.9, kThree);
  KS_PopPanel_FreeDraw& p = Open();
  EXPECT_EQ(p.text_lockTime->text.substr(0, 7), "00:00:0");
  EXPECT_FALSE(Shown(p.FailedPanel));
  EXPECT_EQ(p.raffleCode->text, "3/6");
  EXPECT_EQ(Texts(p.myRaffleCodeNum),
            (std::vector<std::string>{"202601234567", "202698765432", "202613572468", "", "", ""}));
  WaitReal(4);
  ASSERT_TRUE(Shown(p.FailedPanel));
  EXPECT_TRUE(Shown(p.BlackBG));
  EXPECT_TRUE(Game().GetFreeDrawTimeEnd());
  // The history: the player's codes, then the drawn number; the round's list is empty.
  const std::vector<int64_t>& history = Game().GetFreeDrawOldMyRaffleCode();
  ASSERT_EQ(history.size(), 4u);
  EXPECT_EQ(std::vector<int64_t>(history.begin(), history.begin() + 3), kThree);
  EXPECT_TRUE(KS_Raffle::IsRaffleCode(history.back()));
  EXPECT_TRUE(Game().GetFreeDrawMyRaffleCode().empty());
  EXPECT_EQ(p.historyTitle->text, "The 033001 Round");
  EXPECT_TRUE(Shown(p.failedImg));
  EXPECT_EQ(p.systemDrawNum->text, KS_Raffle::CodeText(history.back()));
  EXPECT_EQ(Texts(p.myNumsList),
            (std::vector<std::string>{"202601234567", "202698765432", "202613572468", "", "", ""}));
  // The same day alternates the coming round's period.
  EXPECT_EQ(Game().GetFreeDrawTitleOldLabel(), "033001");
  EXPECT_EQ(p.DateTitle->text, "033002");
  EXPECT_EQ(Game().GetFreeDrawTitleNewLabel(), "033002");
  // Nothing is paid and nothing else changes while the result waits.
  const int gold = Game().GetGold(), cash = Game().GetCash();
  WaitReal(2);
  EXPECT_TRUE(Shown(p.FailedPanel));
  EXPECT_EQ(Game().GetGold(), gold);
  EXPECT_EQ(Game().GetCash(), cash);

  const DateTime closed = world->Clock().Now();
  TapOn(p.failed_TryBtn);
  EXPECT_FALSE(Shown(p.FailedPanel));
  EXPECT_FALSE(Shown(p.BlackBG));
  EXPECT_EQ(p.raffleCode->text, "0/6");
  EXPECT_EQ(Game().GetFreeDrawWatchVideoNum(), 0);
  EXPECT_TRUE(p.btn_video->interactable);
  EXPECT_EQ(KS_SaveStore::ReadDate(*world, "KS_FreeDrawLockDate")->ToStoredText(),
            closed.ToStoredText());
  // The start is stored to the second, so the first second may be partly gone.
  EXPECT_TRUE(p.text_lockTime->text == "11:59:59" || p.text_lockTime->text == "11:59:58");
  for (const auto& img : p.myRaffleImg) EXPECT_EQ(img->sprite, p.codeEmptySprite);
  // The next round takes codes again; the history stays.
  WatchVideo(p);
  EXPECT_EQ(Game().GetFreeDrawMyRaffleCode().size(), 1u);
  EXPECT_EQ(Game().GetFreeDrawOldMyRaffleCode().size(), 4u);
}

TEST_F(KS_FreeDrawTest, ARoundWhoseTimeIsUpWhenThePanelIsCreatedEndsAtOnce) {
  StoreRound(43200 + 3600, kThree);
  KS_PopPanel_FreeDraw& p = Open();
  EXPECT_TRUE(Shown(p.FailedPanel));
  EXPECT_EQ(Game().GetFreeDrawOldMyRaffleCode().size(), 4u);
  EXPECT_EQ(p.historyTitle->text, "The 033001 Round");
  // The coming round is labelled once, when the round ends: reopening while the result waits
  // leaves its label alone.
  for (int opening = 0; opening < 3; ++opening) {
    SCOPED_TRACE(opening);
    EXPECT_EQ(p.DateTitle->text, "033002");
    EXPECT_EQ(Game().GetFreeDrawTitleNewLabel(), "033002");
    ClosePop(KS_PopPanelType::FreeDraw);
    Open();
  }
}

// Closing the result ends the round's wait for good: an opening or a restart before the next
// round's first countdown second keeps the label the next round was given when the last ended.
TEST_F(KS_FreeDrawTest, TheNextRoundKeepsItsLabelWhenOpenedWithinItsFirstSecond) {
  for (const bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "restart" : "reopening");
    StoreRound(43200 + 3600, kThree);
    Game().SetFreeDrawTimeEnd(false);
    Game().SetFreeDrawDateTime(1);
    if (KS_PopPanel_FreeDraw* p = Raffle()) p->CheckRound();
    KS_PopPanel_FreeDraw& p = Open();
    ASSERT_TRUE(Shown(p.FailedPanel));
    ASSERT_EQ(Game().GetFreeDrawTitleNewLabel(), "033002");
    TapOn(p.failed_TryBtn);
    EXPECT_FALSE(Game().GetFreeDrawTimeEnd());
    if (restart) {
      RestartPops();
    } else {
      ClosePop(KS_PopPanelType::FreeDraw);
    }
    KS_PopPanel_FreeDraw& again = Open();
    EXPECT_FALSE(Shown(again.FailedPanel));
    EXPECT_EQ(again.DateTitle->text, "033002");
    EXPECT_EQ(Game().GetFreeDrawTitleNewLabel(), "033002");
    EXPECT_EQ(Game().GetFreeDrawTitleOldLabel(), "033001");
    if (!restart) ClosePop(KS_PopPanelType::FreeDraw);
  }
}

TEST_F(KS_FreeDrawTest, TheLastSecondOfARoundIsWaitedOutAndTheRoundEnds) {
  KS_PopPanel_FreeDraw& p = Open();
  for (double left : {1.95, 1.5, 1.0}) {
    SCOPED_TRACE(left);
    Game().GetFreeDrawOldMyRaffleCode().clear();
    Game().SetFreeDrawTimeEnd(false);
    StoreRound(43200 - left, {});
    p.CheckRound();
    // Less than a whole second is left (the start is stored to the second).
    const RoundClock c = KS_Raffle::ClockAt(*KS_SaveStore::ReadDate(*world, "KS_FreeDrawLockDate"),
                                            world->Clock().Now());
    ASSERT_EQ(c.wholeSeconds, 0);
    ASSERT_FALSE(c.over);
    EXPECT_EQ(p.text_lockTime->text, "00:00:00");
    if (c.lastWait > 0.1) {
      WaitReal(c.lastWait - 0.1);
      EXPECT_FALSE(Shown(p.FailedPanel));
    }
    WaitReal(0.15);
    EXPECT_TRUE(Shown(p.FailedPanel));
    EXPECT_TRUE(Game().GetFreeDrawTimeEnd());
    EXPECT_EQ(Game().GetFreeDrawOldMyRaffleCode().size(), 1u);  // the drawn number alone
    TapOn(p.failed_CloseBtn);
  }
}

TEST_F(KS_FreeDrawTest, ARestartWithAnEndedRoundShowsItAsItStands) {
  StoreRound(43200 + 60, kThree);
  Open();
  const std::vector<int64_t> history = Game().GetFreeDrawOldMyRaffleCode();
  ASSERT_EQ(history.size(), 4u);
  RestartPops(600);
  KS_PopPanel_FreeDraw& p = Open();
  EXPECT_TRUE(Shown(p.FailedPanel));
  EXPECT_TRUE(Shown(p.BlackBG));
  // No second draw: the history and the winning number are the ones the player saw.
  EXPECT_EQ(Game().GetFreeDrawOldMyRaffleCode(), history);
  EXPECT_TRUE(Game().GetFreeDrawMyRaffleCode().empty());
  EXPECT_EQ(p.systemDrawNum->text, KS_Raffle::CodeText(history.back()));
  EXPECT_EQ(Game().GetFreeDrawTitleOldLabel(), "033001");
  EXPECT_EQ(p.historyTitle->text, "The 033001 Round");
  EXPECT_EQ(Texts(p.myNumsList)[2], "202613572468");
  TapOn(p.failed_TryBtn);
  EXPECT_FALSE(Shown(p.FailedPanel));
  EXPECT_EQ(p.text_lockTime->text.substr(0, 6), "11:59:");
}

TEST_F(KS_FreeDrawTest, ARestartMidRoundResumesTheCountdownWithTheCodes) {
  KS_PopPanel_FreeDraw& p = Open();
  WatchVideo(p);
  WatchVideo(p);
  WaitReal(1.5);  // the countdown's first second marks the round as running
  const std::vector<int64_t> codes = Game().GetFreeDrawMyRaffleCode();
  RestartPops(3600);
  KS_PopPanel_FreeDraw& again = Open();
  EXPECT_EQ(Game().GetFreeDrawMyRaffleCode(), codes);
  EXPECT_EQ(again.raffleCode->text, "2/6");
  EXPECT_EQ(again.text_lockTime->text.substr(0, 5), "10:59");
  EXPECT_EQ(again.DateTitle->text, "033001");
  ASSERT_EQ(codes.size(), 2u);
  EXPECT_EQ(Texts(again.myRaffleCodeNum)[1], KS_Raffle::CodeText(codes[1]));
}

// The clock set back behind the round's start: the round runs twelve hours from the check that
// finds it so, and a later check, the clock still behind the old start, does not extend it.
TEST_F(KS_FreeDrawTest, AClockSetBackStartsTheRoundAgainOnceAndNeverExtendsIt) {
  Open();
  WaitReal(1.5);
  RestartPops(-4 * 3600.0);
  KS_PopPanel_FreeDraw& p = Open();
  EXPECT_TRUE(p.text_lockTime->text == "11:59:59" || p.text_lockTime->text == "11:59:58")
      << p.text_lockTime->text;
  const double stamped =
      KS_SaveStore::ReadDate(*world, "KS_FreeDrawLockDate")->SecondsSince(world->Clock().Now());
  EXPECT_GT(stamped, -2);
  EXPECT_LT(stamped, 1);
  RestartPops(3600);  // three hours still behind the first start
  KS_PopPanel_FreeDraw& again = Open();
  EXPECT_EQ(again.text_lockTime->text.substr(0, 5), "10:59");
}

// The pop-ups are filled as their opening begins, so the first frame of the opening already
// shows what is current, and a round that has ended reads no time left.
TEST_F(KS_FreeDrawTest, ThePopUpsShowCurrentContentsFromTheFirstFrameOfTheirOpening) {
  struct Case {
    const char* what;
    KS_PopPanelType kind;
    std::function<void()> before;
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {"a raffle round with three codes", KS_PopPanelType::FreeDraw,
       [this] { StoreRound(100, kThree); },
       [this] {
         KS_PopPanel_FreeDraw& p = *Raffle();
         EXPECT_EQ(p.raffleCode->text, "3/6");
         EXPECT_EQ(p.DateTitle->text, "033001");
         EXPECT_EQ(Texts(p.myRaffleCodeNum)[2], KS_Raffle::CodeText(kThree[2]));
       }},
      {"a raffle round whose time is up", KS_PopPanelType::FreeDraw,
       [this] {
         // The countdown counts its last two seconds down and ends the round.
         StoreRound(43200 - 3.5, {});
         Raffle()->CheckRound();
         WaitReal(4);
       },
       [this] {
         KS_PopPanel_FreeDraw& p = *Raffle();
         EXPECT_TRUE(Shown(p.FailedPanel));
         EXPECT_EQ(p.text_lockTime->text, "00:00:00");
         EXPECT_EQ(p.get_timeLock->text, "After 00:00:00 to draw winning number");
       }},
      {"the dice task at 7 of 10", KS_PopPanelType::Task,
       [this] {
         Game().SetTaskThrowSieve(7);
         KS().Set_Save_TaskDiceMaxNum(10);
       },
       [this] {
         auto& t = *Pop<KS_PopPanel_Task>(KS_PopPanelType::Task);
         EXPECT_EQ(t.needMaxNum[1]->text, "7/10");
         EXPECT_EQ(t.dialyName[0]->text, "Roll Dice 10 Times");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    UI().ShowPopPanelAsync(c.kind);
    Frames(1);  // the queue's first step starts the opening
    KS_UIBase* panel = UI().Get_UIPanel(static_cast<int>(c.kind));
    ASSERT_NE(panel, nullptr);
    ASSERT_LT(panel->GetObject().Children()[1]->GetTransform().LocalScale().x, 1.0f);
    c.check();
    Frames(20);
    ClosePop(c.kind);
  }
}

TEST_F(KS_FreeDrawTest, AFailedSixthVideoLeavesTheButtonOnAtTheNextOpening) {
  StoreRound(60, {202601234567, 202698765432, 202613572468, 202645678901, 202687654321});
  KS_PopPanel_FreeDraw& p = Open();
  Ads().SetSkipReward(true);
  TapOn(p.btn_video);
  SettleAds();
  EXPECT_EQ(Game().GetFreeDrawWatchVideoNum(), 5);
  EXPECT_FALSE(p.btn_video->interactable);  // off until this opening ends
  ClosePop(KS_PopPanelType::FreeDraw);
  Open();
  EXPECT_TRUE(p.btn_video->interactable);
  EXPECT_EQ(p.btn_video->GetObject().GetComponent<engine::Image>()->sprite, p.videoOnSprite);
  Ads().SetSkipReward(false);
  WatchVideo(p);
  EXPECT_EQ(Game().GetFreeDrawWatchVideoNum(), 6);
  EXPECT_FALSE(p.btn_video->interactable);
}

TEST_F(KS_FreeDrawTest, ALateVideoAddsNoCodeToAFullOrEndedRound) {
  struct Case {
    const char* name;
    int codes;
    bool ended;
  };
  for (const Case& c : {Case{"full round", 6, false}, Case{"ended round", 2, true}}) {
    SCOPED_TRACE(c.name);
    Game().GetFreeDrawMyRaffleCode().clear();
    std::vector<int64_t> codes(kThree.begin(), kThree.end());
    codes.resize(static_cast<std::size_t>(c.codes), 202600000001);
    StoreRound(c.ended ? 43300 : 60, codes);
    Game().SetFreeDrawTimeEnd(false);
    auto* p = Raffle();
    if (p) {
      p->CheckRound();
      ClosePop(KS_PopPanelType::FreeDraw);
      Open();
    } else {
      p = &Open();
    }
    const auto round = Game().GetFreeDrawMyRaffleCode();
    const int count = Game().GetFreeDrawWatchVideoNum();
    p->AddDrawCode();
    EXPECT_EQ(Game().GetFreeDrawMyRaffleCode(), round);
    EXPECT_EQ(Game().GetFreeDrawWatchVideoNum(), count);
    EXPECT_LE(Game().GetFreeDrawWatchVideoNum(), 6);
    if (c.ended) TapOn(p->failed_CloseBtn);
  }
}

// The label's period: kept on a new day, alternated on the same day, and the stored label
// shown as it is while a round runs.
TEST_F(KS_FreeDrawTest, RoundLabelPeriods) {
  KS_PopPanel_FreeDraw& p = Open();
  struct Case {
    int period;
    bool ended;
    bool newDay;
    std::string label;
    std::string want;
    int wantPeriod;
  };
  const std::vector<Case> cases = {
      {1, false, false, "122901", "122901", 1},
      {1, false, false, "", "033001", 1},
      {1, true, false, "033001", "033002", 2},
      {2, true, false, "033002", "033001", 1},
      {2, true, true, "032902", "033002", 2},
      {1, true, true, "032901", "033001", 1},
      {2, false, true, "032902", "032902", 2},
      {0, true, false, "", "033002", 2},
      // No label yet on a new day: one is made, or the round would end without a history.
      {1, false, true, "", "033001", 1},
      // The day record is still on yesterday, but the ending round was labelled today: the
      // raffle's new day is behind it, so the period alternates.
      {1, true, true, "033001", "033002", 2},
      {2, true, true, "033002", "033001", 1},
  };
  const std::string today = world->Clock().Now().ToStoredText();
  const std::string yesterday = world->Clock().Now().AddDays(-1).ToStoredText();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want + (c.ended ? " ended" : "") + (c.newDay ? " new day" : ""));
    Game().SetFreeDrawDateTime(c.period);
    Game().SetFreeDrawTimeEnd(c.ended);
    Game().SetFreeDrawTitleNewLabel(c.label);
    Store().SetString("KS_GetOnLineTimes", c.newDay ? yesterday : today);
    p.UpdateRoundLabel();
    EXPECT_EQ(p.DateTitle->text, c.want);
    EXPECT_EQ(Game().GetFreeDrawTitleNewLabel(), c.want);
    EXPECT_EQ(Game().GetFreeDrawDateTime(), c.wantPeriod);
    // Only asked: the board screen's day record is never written here.
    EXPECT_EQ(Store().GetString("KS_GetOnLineTimes"), c.newDay ? yesterday : today);
  }
}

// A run that passed midnight: the board screen stamped its day record yesterday and will not
// again before the next start. The first round to end today keeps its period; the next one to
// end today alternates it, so the two rounds never share a label.
TEST_F(KS_FreeDrawTest, TwoRoundsEndingOnTheDayAfterMidnightGetDistinctLabels) {
  const std::string yesterday = world->Clock().Now().AddDays(-1).ToStoredText();
  Store().SetString("KS_GetOnLineTimes", yesterday);
  StoreRound(43200 + 10, kThree);
  Game().SetFreeDrawTitleNewLabel("032901");  // labelled before midnight
  KS_PopPanel_FreeDraw& p = Open();
  ASSERT_TRUE(Shown(p.FailedPanel));
  EXPECT_EQ(Game().GetFreeDrawTitleOldLabel(), "032901");
  EXPECT_EQ(Game().GetFreeDrawTitleNewLabel(), "033001");
  TapOn(p.failed_TryBtn);
  ClosePop(KS_PopPanelType::FreeDraw);
  Open();
  // The next round runs its twelve hours, still on the same day.
  WaitReal(1.5);
  KS_SaveStore::SetFreeDrawLockDate(*world, world->Clock().Now().AddSeconds(-43210));
  p.CheckRound();
  ASSERT_TRUE(Shown(p.FailedPanel));
  EXPECT_EQ(Game().GetFreeDrawTitleOldLabel(), "033001");
  EXPECT_EQ(Game().GetFreeDrawTitleNewLabel(), "033002");
  EXPECT_EQ(p.DateTitle->text, "033002");
  EXPECT_EQ(Store().GetString("KS_GetOnLineTimes"), yesterday);
}

TEST_F(KS_FreeDrawTest, ARaffleUsedAfterMidnightLeavesTheNextStartsDailyResetDue) {
  // Midnight has passed in this run: the day record still holds yesterday, and the board
  // screen's own stamp is absent (an older install), so the day record alone decides.
  const std::string yesterday = world->Clock().Now().AddDays(-1).ToStoredText();
  Store().SetString("KS_GetOnLineTimes", yesterday);
  Store().DeleteKey("game_dailyResetDate");
  StoreRound(43200 + 10, kThree);
  Game().SetTaskThrowSieve(7);
  Open();  // the round ends and the coming round is labelled
  ClosePop(KS_PopPanelType::FreeDraw);
  Open();
  EXPECT_EQ(Store().GetString("KS_GetOnLineTimes"), yesterday);
  RestartPops();
  EXPECT_EQ(Game().GetTaskThrowSieve(), 0);  // the reset ran
  EXPECT_NE(Store().GetString("KS_GetOnLineTimes"), yesterday);
}

}  // namespace
