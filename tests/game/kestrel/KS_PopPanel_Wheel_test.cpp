#include "game/kestrel/games/KS_PopPanel_Wheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/Settings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/ads/Ads.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_MenuPanel.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/games/KS_WheelTemplates.h"
#include "sdk/ads/SimulatedAds.h"
#include "sdk/analytics/SimulatedAnalytics.h"

namespace {

using Store = KS_SaveStore;
using W = KS_WheelRewardType;
using Wheel = KS_PopPanel_Wheel;

constexpr int kWeight = 10;  // every segment weighs the same: a draw of 10 i + 5 picks segment i

// A file's whole text, or "" when there is none.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Twelve segments: every kind at least once, amounts that show the thousands separator.
std::vector<KS_Wheel_Config> Segments() {
  const std::vector<std::pair<W, int>> rows = {
      {W::Gold, 500},  {W::Cash, 25},       {W::Scratch, 2}, {W::Gift, 1},
      {W::Amazon, 3},  {W::WheelTicket, 2}, {W::Gold, 1500}, {W::Cash, 10},
      {W::Scratch, 1}, {W::Gold, 2000},     {W::Gold, 999},  {W::WheelTicket, 1}};
  std::vector<KS_Wheel_Config> c;
  for (const auto& [kind, amount] : rows) c.push_back({kind, amount, kWeight, 0, 1000000});
  return c;
}

class WheelTest : public gametest::GameFixture {
 protected:
  void SetUp() override {
    world->Get<engine::Settings>().Set("ads.appKey", "0123abcd");
    StartGame();
    ks = KS_Manager::Instance;
    ui = KS_UIManager::Instance;
    ASSERT_NE(ks, nullptr);
    ASSERT_NE(ui, nullptr);
    KS_WheelTemplates::Register(*world);
    ASSERT_TRUE(ks->configAsset.has_value());
    ks->configAsset->KS_Wheel_Configs = Segments();
    Player().showExchange = true;  // gift-card segments stay gift cards
    Store::SetTodayExtraTimes(*world, 5);
  }

  // Shows the wheel, with a menu bar first when asked (the fly target lands there).
  Wheel& Open(bool withMenu = false) {
    if (withMenu) {
      engine::Object* menu = world->CreateObject("KS_MenuPanel", ui->menuPanelRoot.get());
      menu->AddComponent<engine::CanvasGroup>();
      ui->MenuPanel = menu->AddComponent<KS_MenuPanel>();
    }
    EXPECT_TRUE(ui->ShowGamePanel(KS_GamePanelType::WheelPanel));
    Frames(2);
    auto* w = dynamic_cast<Wheel*>(ui->Get_UIPanel(3));
    EXPECT_NE(w, nullptr);
    return *w;
  }
  std::string SpinPath(Wheel& w) const { return w.btn_Speedup->GetObject().Path(); }
  // Taps spin with the draw set to segment `index`, then runs until the spin is over; the
  // claim request is still queued then (the queue takes it up in the next frame). A claim
  // still queued from the spin before is refused first (this test builds no claim pop-up):
  // until then its cover takes the taps.
  void SpinTo(Wheel& w, int index) {
    if (!ui->popRequests.empty()) Frames(1);
    world->Rand().QueueInts({kWeight * index + 5});
    Tap(SpinPath(w));
    ASSERT_TRUE(w.spinning);
    for (int i = 0; i < 600 && w.spinning; ++i) Frames(1);
    ASSERT_FALSE(w.spinning);
  }
  void AddAds() {
    if (!::Ads::_instance) ::Ads::BuildObject(*world);
    sdk::SimulatedAds::Of(*world).SetShowSeconds(0);
    Frames(1);
  }
  std::string Caption(Wheel& w) const { return w.text_speedup->text; }
  std::string LockText(Wheel& w) const { return w.text_locktime->text; }
  bool Shown(const engine::Ref<engine::Object>& o) const { return o && o->ActiveSelf(); }
  bool ButtonShown(Wheel& w) const { return w.btn_Speedup->GetObject().ActiveSelf(); }
  engine::DateTime Now() { return world->Clock().Now(); }

  KS_Manager* ks = nullptr;
  KS_UIManager* ui = nullptr;
};

TEST(WheelText, AmountsTakeASeparatorFromFourToSixDigitsAndCountdownsTwoDigitFields) {
  struct Case {
    int n;
    const char* shown;
  } amounts[] = {{0, "0"},        {500, "500"},        {999, "999"},         {1000, "1,000"},
                 {1500, "1,500"}, {999999, "999,999"}, {1000000, "1000000"}, {-1500, "-1500"}};
  for (const Case& c : amounts) EXPECT_EQ(Wheel::FormatThousands(c.n), c.shown) << c.n;
  struct Time {
    int seconds;
    const char* shown;
  } times[] = {{3599, "Unlock after 00:59:59"},
               {1, "Unlock after 00:00:01"},
               {86399, "Unlock after 23:59:59"},
               {36000, "Unlock after 10:00:00"}};
  for (const Time& t : times) EXPECT_EQ(Wheel::CountdownText(t.seconds), t.shown) << t.seconds;
}

TEST_F(WheelTest, TheSegmentsShowTheConfiguredKindsAndTheTicketTextLandsTheFlyEffect) {
  Wheel& w = Open(/*withMenu=*/true);
  ASSERT_EQ(w.img_AllIcons.size(), 12u);
  EXPECT_EQ(w.text_AllTexts[0]->text, "x500");
  EXPECT_EQ(w.text_AllTexts[6]->text, "x1,500");
  EXPECT_EQ(w.img_AllIcons[1]->sprite->name, "KS_Sprite_Wheel_Cash");
  EXPECT_EQ(w.img_AllIcons[4]->sprite->name, "KS_Sprite_Wheel_Amazon");
  EXPECT_EQ(w.text_wheelticket->text, "Ticket x15");
  EXPECT_EQ(ui->MenuPanel->dic_flytarget_transform[KS_FlyRewardType::WheelTicket].get(),
            &w.text_wheelticket->GetObject());
  EXPECT_EQ(Caption(w), "SPIN");
  EXPECT_FALSE(Shown(w.go_lock));
}

TEST_F(WheelTest, AMismatchedTableIsReportedAndTheTemplateSegmentsStay) {
  ks->configAsset->KS_Wheel_Configs.resize(5);
  ExpectError("Config KS_Wheel Reward Error : config file is not matched in wheel.");
  Wheel& w = Open();
  EXPECT_EQ(w.text_AllTexts[0]->text, "x0");
}

TEST_F(WheelTest, EachSegmentStopsUnderThePointerAndAsksForItsOwnClaim) {
  using P = KS_RewardPanelType;
  using R = KS_RewardType;
  using Pop = KS_PopPanelType;
  struct Case {
    int segment;
    float angle;
    Pop pop;
    R kind;
    P claim;
    int amount;
  } cases[] = {
      {0, 270, Pop::MostRewardPanel, R::Gold, P::AdDouble, 500},
      {1, 240, Pop::CashRewardPanel, R::Cash, P::AdClaim, 25},
      {2, 210, Pop::MostRewardPanel, R::ScratchTicket, P::AdDouble, 2},
      {3, 180, Pop::GiftPanel, R::Gold, P::AdDouble, 0},  // the gift draws its own reward
      {4, 150, Pop::MostRewardPanel, R::Amazon, P::AdClaim, 3},
      {5, 120, Pop::MostRewardPanel, R::WheelTicket, P::AdDouble, 2},
      {6, 90, Pop::MostRewardPanel, R::Gold, P::AdDouble, 1500},
      {9, 0, Pop::MostRewardPanel, R::Gold, P::AdDouble, 2000},
      {10, 330, Pop::MostRewardPanel, R::Gold, P::AdDouble, 999},
      {11, 300, Pop::MostRewardPanel, R::WheelTicket, P::AdDouble, 1},
  };
  Wheel& w = Open();
  int spins = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.segment);
    ks->RewardNum = 0;
    ks->RewardType = R::Gold;
    ks->RewardPanelType = P::AdDouble;
    SpinTo(w, c.segment);
    ++spins;
    EXPECT_EQ(w.pickedIndex, c.segment);
    EXPECT_NEAR(w.rect_wheel->GetTransform().LocalEulerAngles().z, c.angle, 1e-3);
    ASSERT_FALSE(ui->popRequests.empty());
    EXPECT_EQ(ui->popRequests.back().kind, c.pop);
    if (c.pop != Pop::GiftPanel) {
      EXPECT_EQ(ks->RewardType, c.kind);
      EXPECT_EQ(ks->RewardPanelType, c.claim);
      EXPECT_EQ(ks->RewardNum, c.amount);
      EXPECT_FLOAT_EQ(ks->RewardMutiple, 1);
    }
    Frames(2);  // the queue refuses the claim pop-ups this test does not build
    if (w.isLocked) w.UnlockByAd();
  }
  EXPECT_EQ(Store::GetWheelTotalPlayTimes(*world), spins);
  EXPECT_EQ(ks->Get_Save_WheelTickets(), 15 - spins);
  EXPECT_EQ(Player().playWheelTimes, spins);
  EXPECT_EQ(Player().useWheelAnalysis, spins);
  EXPECT_EQ(w.text_wheelticket->text, "Ticket x" + std::to_string(15 - spins));
}

TEST_F(WheelTest, ADrawWithNoSegmentSpendsCountsAndSendsNothing) {
  struct Case {
    const char* name;
    bool cashOnly;  // every segment pays cash, with the day's cash allowance used up
    bool noRows;    // the table has lost its segments since the wheel was dressed
    bool spins;
  };
  const Case cases[] = {
      {"only cash, none allowed today", true, false, false},
      {"no segments", false, true, false},
      {"a segment to stop on", false, false, true},
  };
  Wheel& w = Open();
  sdk::SimulatedAnalytics& analytics = sdk::SimulatedAnalytics::Of(*world);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ks->configAsset->KS_Wheel_Configs = Segments();
    Store::SetTodayExtraTimes(*world, 5);
    if (c.cashOnly) {
      for (auto& row : ks->configAsset->KS_Wheel_Configs) row.rewardType = W::Cash;
      Store::SetTodayExtraTimes(*world, 0);
    }
    if (c.noRows) ks->configAsset->KS_Wheel_Configs.clear();
    const int tickets = ks->Get_Save_WheelTickets();
    const int total = Store::GetWheelTotalPlayTimes(*world);
    const std::size_t sent = analytics.Events().size();
    const std::string file = FileText(analytics.FilePath());
    if (!c.spins) ExpectError("Random KS_Wheel Reward Error : no reward random.");
    world->Rand().QueueInts({5});
    Tap(SpinPath(w));
    EXPECT_EQ(w.spinning, c.spins);
    EXPECT_EQ(w.IsRoutineRunning("SpinWheel"), c.spins);
    EXPECT_EQ(ks->Get_Save_WheelTickets(), tickets - c.spins);
    EXPECT_EQ(Player().playWheelTimes, c.spins ? 1 : 0);
    EXPECT_EQ(Player().useWheelAnalysis, c.spins ? 1 : 0);
    EXPECT_EQ(w.wheelTaskCount, c.spins ? 1 : 0);
    EXPECT_EQ(w.wheelUseCount, c.spins ? 1 : 0);
    EXPECT_EQ(static_cast<bool>(w.spinSound), c.spins);
    // A spin is reported at once; a draw that found nothing leaves the events, and the file
    // they are written to, as they were.
    EXPECT_EQ(analytics.Events().size() > sent, c.spins);
    EXPECT_EQ(FileText(analytics.FilePath()) != file, c.spins);
    for (int i = 0; i < 600 && w.spinning; ++i) Frames(1);
    EXPECT_EQ(Store::GetWheelTotalPlayTimes(*world), total + c.spins);
    EXPECT_EQ(ui->popRequests.empty(), !c.spins);  // the claim's request
    Frames(2);  // the queue refuses the claim pop-ups this test does not build
    EXPECT_TRUE(ui->openPopPanels.empty());
  }
}

TEST_F(WheelTest, TheThirdSpinLocksForAnHourAndTheCountdownTicksInRealTime) {
  Wheel& w = Open();
  SpinTo(w, 0);
  SpinTo(w, 0);
  EXPECT_FALSE(w.isLocked);
  SpinTo(w, 0);
  EXPECT_TRUE(w.isLocked);
  EXPECT_TRUE(Shown(w.go_lock));
  EXPECT_TRUE(Shown(w.go_adicon));
  EXPECT_TRUE(ButtonShown(w));
  EXPECT_EQ(Caption(w), "SPEED UP");
  EXPECT_EQ(w.speedupTextRect->GetTransform().AnchoredPosition().x, Wheel::kLockedCaptionX);
  EXPECT_EQ(LockText(w), "Unlock after 00:59:59");
  EXPECT_EQ(Store::GetWheelLastLockTimeIndex(*world), 3);
  WaitReal(1);
  EXPECT_EQ(LockText(w), "Unlock after 00:59:58");
  // A tap while locked asks for the video and spends nothing.
  Tap(SpinPath(w));
  EXPECT_FALSE(w.spinning);
  EXPECT_EQ(w.adClicks, 1);
  EXPECT_EQ(ks->Get_Save_WheelTickets(), 12);
  // Back twenty minutes later: about forty minutes are left.
  (void)w.OnExit();
  world->Clock().Advance(1200);
  (void)w.OnEnter();
  Frames(1);
  EXPECT_TRUE(w.isLocked);
  EXPECT_EQ(LockText(w).rfind("Unlock after 00:39:5", 0), 0u) << LockText(w);
}

TEST_F(WheelTest, BackFromTheBackgroundDuringTheThirdSpinItLocksOnlyOnceTheWheelStops) {
  Wheel& w = Open();
  SpinTo(w, 0);
  SpinTo(w, 0);
  Frames(1);  // the last claim is refused and its cover goes
  world->Rand().QueueInts({5});
  Tap(SpinPath(w));
  Frames(5);
  ASSERT_TRUE(w.spinning);
  world->Pause(true);
  world->Clock().Advance(60);
  world->Pause(false);
  EXPECT_FALSE(w.isLocked);
  EXPECT_FALSE(Shown(w.go_lock));
  for (int i = 0; i < 600 && w.spinning; ++i) Frames(1);
  EXPECT_TRUE(w.isLocked);
  EXPECT_EQ(LockText(w), "Unlock after 00:59:59");
}

TEST_F(WheelTest, ALockCountdownNeverStartsBelowASecondAndEndsOnTheLockCheck) {
  // Lock dates are stored to the whole second: the clock's fraction sets the part of a second.
  struct Case {
    double fraction;                // of the clock's second when the check runs
    int elapsed;                    // whole seconds since the stored lock date
    const char* firstText;          // the countdown's first text, or null when unlocked at once
    bool lockedAt1_5, lockedAt2_5;  // real seconds later
  } cases[] = {
      {0, 3000, "Unlock after 00:10:00", true, true},
      // A second and a half left: the countdown ends with half a second still to go, and
      // waits that out as one more second.
      {0.5, 3598, "Unlock after 00:00:01", true, false},
      {0.5, 3599, "Unlock after 00:00:01", false, false},  // half a second: waited out, no loop
      {0, 3600, nullptr, false, false},
      {0, -7200, "Unlock after 01:00:00", true, true},  // dated ahead: the hour at most
  };
  Wheel& w = Open();
  SpinTo(w, 0);
  SpinTo(w, 0);
  SpinTo(w, 0);
  ASSERT_TRUE(w.isLocked);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsed);
    const engine::DateTime second = *engine::DateTime::FromCivil(2026, 3, 30, 12, 0, 0);
    world->Clock().Set(second.AddSeconds(c.fraction));
    Store::SetWheelLockDate(*world, second.AddSeconds(-c.elapsed));
    w.CheckWheelLock();
    EXPECT_EQ(w.isLocked, c.firstText != nullptr);
    if (c.firstText) {
      EXPECT_EQ(LockText(w), c.firstText);
    }
    WaitReal(1.5);
    EXPECT_EQ(w.isLocked, c.lockedAt1_5);
    WaitReal(1);
    EXPECT_EQ(w.isLocked, c.lockedAt2_5);
    EXPECT_EQ(Caption(w), c.lockedAt2_5 ? "SPEED UP" : "SPIN");
    EXPECT_EQ(Shown(w.go_lock), c.lockedAt2_5);
    EXPECT_EQ(w.IsRoutineRunning("CountdownUnlock"), c.lockedAt2_5);
  }
}

TEST_F(WheelTest, WithoutATicketTheButtonHidesUntilMidnightOrATicketArrives) {
  struct Case {
    int day, h, m, s;
    double fraction;
    const char* text;
  } cases[] = {{10, 22, 0, 0, 0, "Unlock after 01:59:59"},
               {12, 23, 59, 58, 0, "Unlock after 00:00:01"},
               {14, 23, 59, 59, 0.5, "Unlock after 00:00:01"}};  // the last second
  Wheel& w = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    world->Clock().Set(*engine::DateTime::FromCivil(2026, 4, c.day, c.h, c.m, c.s));
    world->Clock().Advance(c.fraction);
    Store::SetWheelTicket(*world, 0);
    w.UpdateWheelTicketShow();
    w.CheckWheelLock();
    EXPECT_FALSE(ButtonShown(w));
    EXPECT_TRUE(Shown(w.go_lock));
    EXPECT_EQ(LockText(w), c.text);
    EXPECT_EQ(w.text_wheelticket->text, "Ticket x0");
    // Without a ticket a tap only says so.
    w.OnSpinClick();
    EXPECT_EQ(ks->str_Tips, "You have no ticket.");
    EXPECT_FALSE(w.spinning);
    if (c.h == 23) {
      // Past midnight the countdown's end finds the day's tickets.
      WaitReal(2.5);
      EXPECT_TRUE(ButtonShown(w));
      EXPECT_FALSE(Shown(w.go_lock));
      EXPECT_EQ(ks->Get_Save_WheelTickets(), Store::kDailyWheelTickets);
    } else {
      // A ticket won meanwhile brings the button back at once.
      Store::SetWheelTicket(*world, 1);
      ui->UpdateWheelTicketText();
      EXPECT_EQ(w.text_wheelticket->text, "Ticket x1");
      EXPECT_TRUE(ButtonShown(w));
      EXPECT_FALSE(Shown(w.go_lock));
    }
  }
}

// Tickets won with the day's last one (its own segment, say) are playable at once: the spin
// button comes back under the same lock check that entering the wheel would run.
TEST_F(WheelTest, TicketsWonAfterTheLastOneBringTheButtonBackUnderTheLockRule) {
  struct Case {
    const char* name;
    int spinsBefore;  // the day's last ticket is spent on the spin after these
    bool locked;      // that spin was a third one: its lock begins when the button is back
  } cases[] = {{"an ordinary spin", 0, false}, {"a third spin", 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store::SetWheelTotalPlayTimes(*world, c.spinsBefore);
    Store::SetWheelTicket(*world, 1);
    Wheel& w = Open();
    SpinTo(w, 5);
    EXPECT_FALSE(ButtonShown(w));
    EXPECT_TRUE(Shown(w.go_lock));
    WaitReal(1);
    Store::SetWheelTicket(*world, 2);
    ui->UpdateWheelTicketText();  // the won tickets' icons land
    EXPECT_EQ(w.text_wheelticket->text, "Ticket x2");
    EXPECT_TRUE(ButtonShown(w));
    EXPECT_EQ(w.isLocked, c.locked);
    EXPECT_EQ(Shown(w.go_lock), c.locked);
    EXPECT_EQ(Caption(w), c.locked ? "SPEED UP" : "SPIN");
    if (c.locked) {
      EXPECT_EQ(LockText(w), "Unlock after 00:59:59");
      EXPECT_EQ(Store::GetWheelLastLockTimeIndex(*world), 3);
    }
    ui->CloseCurrentGamePanel();
    Frames(2);
  }
}

TEST_F(WheelTest, TheUnlockVideoLiftsTheLockButALateRewardNeverTouchesARunningSpin) {
  AddAds();
  Wheel& w = Open();
  for (int i = 0; i < 3; ++i) SpinTo(w, 0);
  ASSERT_TRUE(w.isLocked);
  Frames(1);  // the last claim is refused and its cover goes
  Tap(SpinPath(w));
  for (int i = 0; i < 120 && w.isLocked; ++i) Frames(1);
  EXPECT_FALSE(w.isLocked);
  EXPECT_EQ(w.adClicks, 0);
  EXPECT_EQ(Caption(w), "SPIN");
  EXPECT_FALSE(Shown(w.go_lock));
  EXPECT_FALSE(Shown(w.go_adicon));
  EXPECT_FALSE(w.IsRoutineRunning("CountdownUnlock"));
  EXPECT_GE(Now().SecondsSince(Store::GetWheelLockDate(*world)), 3601);
  ASSERT_GT(sdk::SimulatedAds::Of(*world).Requests().size(), 0u);
  EXPECT_EQ(sdk::SimulatedAds::Of(*world).Requests().back().placement, "RewardedVideoWheelUnlock");
  // Spins four to six; the sixth's reward arrives while it turns: the lock waits for its end.
  SpinTo(w, 0);
  SpinTo(w, 0);
  Frames(1);  // the last claim is refused and its cover goes
  world->Rand().QueueInts({5});
  Tap(SpinPath(w));
  ASSERT_TRUE(w.spinning);
  Frames(5);
  w.adClicks = 2;
  w.UnlockByAd();
  EXPECT_EQ(w.adClicks, 2);
  EXPECT_FALSE(w.isLocked);
  EXPECT_FALSE(Shown(w.go_lock));
  EXPECT_EQ(Store::GetWheelLastLockTimeIndex(*world), 3);
  for (int i = 0; i < 600 && w.spinning; ++i) Frames(1);
  EXPECT_TRUE(w.isLocked);
  EXPECT_EQ(Store::GetWheelLastLockTimeIndex(*world), 6);
  EXPECT_EQ(LockText(w), "Unlock after 00:59:59");
}

TEST_F(WheelTest, EverySecondSpinShowsAnInterstitialBeforeItsClaim) {
  AddAds();
  sdk::SimulatedAds& ads = sdk::SimulatedAds::Of(*world);
  ads.SetShowSeconds(1);
  WaitReal(61);  // past the first interstitial interval
  auto interstitials = [&ads] {
    int n = 0;
    for (const auto& r : ads.Requests()) n += r.kind == sdk::AdKind::Interstitial;
    return n;
  };
  Wheel& w = Open();
  SpinTo(w, 0);
  EXPECT_EQ(interstitials(), 0);
  ASSERT_FALSE(ui->popRequests.empty());
  Frames(2);
  // The second spin stops, then the interstitial plays; its claim waits for the close.
  world->Rand().QueueInts({5});
  Tap(SpinPath(w));
  for (int i = 0; i < 600 && !ads.Showing().active; ++i) Frames(1);
  ASSERT_TRUE(ads.Showing().active);
  EXPECT_EQ(interstitials(), 1);
  EXPECT_NEAR(w.rect_wheel->GetTransform().LocalEulerAngles().z, Wheel::StopAngle(0), 1e-3);
  EXPECT_TRUE(w.spinning);
  EXPECT_TRUE(ui->popRequests.empty());
  for (int i = 0; i < 600 && w.spinning; ++i) Frames(1);
  EXPECT_FALSE(w.spinning);
  ASSERT_FALSE(ui->popRequests.empty());
  EXPECT_EQ(ui->popRequests.back().kind, KS_PopPanelType::MostRewardPanel);
}

TEST_F(WheelTest, TheSpinSoundLoopsWhileTheWheelTurnsAndIsLetGoAfter) {
  Wheel& w = Open();
  world->Rand().QueueInts({5});
  Tap(SpinPath(w));
  Frames(3);
  engine::AudioSource* source = w.spinSound.Source();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->loop);
  for (int i = 0; i < 600 && w.spinning; ++i) Frames(1);
  EXPECT_FALSE(w.spinSound);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
