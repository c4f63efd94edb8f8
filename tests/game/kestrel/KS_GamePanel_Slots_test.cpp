// The slot machine: what the reels show for each drawn result and which claim pop-up follows,
// the bet and ad-spin rules, the lock after every fifth spin with its countdown, and the video
// that lifts it.
#include "game/kestrel/games/KS_GamePanel_Slots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "game/kestrel/KS_SlotsFixture.h"
#include "game/kestrel/core/KS_AudioManager.h"
#include "game/kestrel/core/KS_MenuPanel.h"
#include "game/kestrel/games/KS_Slots_ButtonAnimation.h"

namespace {

using K = KS_SlotsRewardType;
using Store = KS_SaveStore;

constexpr const char* kSpin = "KS_Manager/KS_GamePanels/KS_GamePanel_Slots/Machine/btn_Spin";
constexpr const char* kBet = "KS_Manager/KS_GamePanels/KS_GamePanel_Slots/Machine/btn_addMutiple";

class KS_SlotsTest : public slotstest::SlotsFixture {
 protected:
  void SetUp() override {
    SlotsFixture::SetUp();
    if (HasFatalFailure()) return;
    // Every kind has a row weighing nothing; a test gives one kind the whole draw.
    for (K kind : {K::Gold, K::Diamond, K::Cash, K::Gift, K::Cherry, K::Orange, K::Watermalen,
                   K::SSS, K::Null, K::SS_Other})
      Config().KS_Slots_Configs.push_back({kind, 0, {}, 0, 0, 100000});
    Config().KS_Dice_ExtraBonusConfigs.push_back({0, 10, 1, 0, 300, 300, 0, 0});
    Only(K::Null);
    Player().gold = 5000;
  }

  // The draw gives `kind` every time, its amount `share` of the bet base (cents: x 100).
  void Only(K kind, float share = 0) {
    for (KS_Slots_Config& row : Config().KS_Slots_Configs) {
      row.weight = row.rewardType == kind ? 1 : 0;
      row.rewardPercentRangeMin = row.rewardPercentRangeMax = share;
    }
    ks->slotsConfigByType.clear();
  }

  KS_GamePanel_Slots& Open() {
    EXPECT_TRUE(ui->ShowGamePanel(KS_GamePanelType::SlotsPanel));
    Frames(2);
    slots = dynamic_cast<KS_GamePanel_Slots*>(ui->currentGamePanel.get());
    EXPECT_NE(slots, nullptr);
    return *slots;
  }

  // Taps spin and waits until the reels have stopped and the result is out.
  void SpinAndSettle() {
    Tap(kSpin);
    for (int i = 0; i < 600 && slots->spinning; ++i) Frames(1);
    EXPECT_FALSE(slots->spinning);
    Frames(2);  // the claim pop-up's queue takes its request
  }

  std::vector<float> Reels() const {
    return {Offset(slots->img_L), Offset(slots->img_M), Offset(slots->img_R)};
  }
  std::string Caption() const {
    const auto& s = slots->img_ButtonText->sprite;
    return s ? s->name : "";
  }
  std::string LockText() const { return slots->text_Locktime->text; }
  bool LockShown() const { return slots->go_lock->ActiveSelf(); }
  // The placements of the rewarded videos asked for so far.
  std::vector<std::string> Videos() {
    std::vector<std::string> out;
    for (const sdk::AdRequest& r : Ads().Requests())
      if (r.kind == sdk::AdKind::Rewarded) out.push_back(r.placement);
    return out;
  }
  // The stored spin counts, written past the store's growth-only rule, and a lock that began
  // `lockedSecondsAgo` before now. The lock date is stored in whole seconds, so the clock is
  // put on the fixture's start plus the fraction.
  void SetSpins(int total, int unlockedAt, std::optional<double> lockedSecondsAgo) {
    Store().SetInt("KS_SlotsTotalPlayTimes", total);
    Store().SetInt("KS_SlotsUnlockPlayTimes", unlockedAt);
    if (!lockedSecondsAgo) return;
    const double whole = std::floor(*lockedSecondsAgo);
    world->Clock().Set(kStart.AddSeconds(*lockedSecondsAgo - whole));
    Store::SetSlotsLockDate(*world, kStart.AddSeconds(-whole));
  }

  KS_GamePanel_Slots* slots = nullptr;
};

TEST_F(KS_SlotsTest, EachResultStopsTheReelsOnItsSymbolsAndOpensItsClaim) {
  struct Case {
    K kind;
    float share;
    float reel;  // the symbol all three reels show
    std::optional<KS_PopPanelType> pop;
    KS_RewardType type;
    KS_RewardPanelType claim;
    int amount;
  };
  using P = KS_PopPanelType;
  using R = KS_RewardType;
  using C = KS_RewardPanelType;
  const Case cases[] = {
      {K::Gold, 12.3455f, 0.69f, P::MostRewardPanel, R::Gold, C::AdDouble, 12340},
      {K::Diamond, 0.375f, 0.44f, P::MostRewardPanel, R::Diamond, C::AdDouble, 370},
      {K::Cash, 0.37f, 0.19f, P::CashRewardPanel, R::Cash, C::AdClaim, 37},
      {K::Gift, 0, 0.065f, P::GiftPanel, R::Gold, C::FreeClaim, 300},  // the gift's own draw
      {K::Cherry, 0, 0.56f, P::MostRewardPanel, R::Cherry, C::AdClaim, 1},
      {K::Orange, 0, 0.31f, P::MostRewardPanel, R::Orange, C::AdClaim, 1},
      {K::Watermalen, 0, 0.82f, P::MostRewardPanel, R::Watermalen, C::AdClaim, 1},
  };
  Player().showExchange = true;          // fruits come only in the cash-out variant
  Store::SetTodayExtraTimes(*world, 1);  // a gift needs an extra play today
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(KS_Name(c.kind));
    Player().gold = 1000;
    Only(c.kind, c.share);
    ks->RewardType = R::SSS;
    ks->RewardPanelType = C::FreeClaim;
    ks->RewardNum = -1;
    SpinAndSettle();
    EXPECT_EQ(slots->resultKind, c.kind);
    for (float y : Reels()) EXPECT_FLOAT_EQ(y, c.reel);
    ASSERT_TRUE(c.pop);
    EXPECT_TRUE(IsOpen(*c.pop));
    EXPECT_EQ(ks->RewardType, c.type);
    EXPECT_EQ(ks->RewardPanelType, c.claim);
    EXPECT_EQ(ks->RewardNum, c.amount);
    EXPECT_FLOAT_EQ(ks->RewardMutiple, 1.0f);
    EXPECT_EQ(Player().gold, 0);  // the x1 bet was paid
    ui->ClosePopPanelAsync(*c.pop);
    Frames(10);
    // Four spins between locks: clear the count so the machine never locks here.
    SetSpins(0, 0, std::nullopt);
  }
}

TEST_F(KS_SlotsTest, AMissNeverShowsThreeAlikeAndTwoSevensShowAnotherSymbolBeside) {
  Open();
  // A miss: left and middle drew the same symbol (Orange, third on the strip), so the right one
  // is drawn until it differs: Orange again, then Watermalen.
  Only(K::Null);
  world->Rand().QueueInts({0, 2, 2, 2, 6});
  SpinAndSettle();
  EXPECT_EQ(Reels(), (std::vector<float>{0.31f, 0.31f, 0.82f}));
  // Two sevens: the right reel is drawn again while it is the seven.
  Only(K::SS_Other);
  world->Rand().QueueInts({0, 7, 7, 1});
  SpinAndSettle();
  EXPECT_EQ(Reels(), (std::vector<float>{0.94f, 0.94f, 0.19f}));
  // Neither pays anything.
  EXPECT_TRUE(ui->openPopPanels.empty());
  EXPECT_TRUE(ui->popRequests.empty());
  EXPECT_EQ(Player().gold, 3000);
  // A drawn seven band never pays either, and never shows three sevens.
  Only(K::SSS);
  for (int spin = 0; spin < 2; ++spin) {
    SpinAndSettle();
    const std::vector<float> r = Reels();
    EXPECT_FALSE(r[0] == r[1] && r[1] == r[2]);
  }
  EXPECT_TRUE(ui->openPopPanels.empty());
}

TEST_F(KS_SlotsTest, TheReelsTurnBeforeTheyStopAndStopLeftToRight) {
  Open();
  Only(K::Gold, 1);
  Tap(kSpin);
  EXPECT_EQ(slots->resultKind, K::Gold);  // drawn before anything moves
  EXPECT_FALSE(ks->canChangeGame);
  WaitReal(0.5);
  for (float y : Reels()) EXPECT_GT(y, 1.0f);  // running
  // Left has settled by 1.5 s, middle by 2 s, right by 2.5 s.
  WaitReal(1.0);
  EXPECT_FLOAT_EQ(Reels()[0], 0.69f);
  EXPECT_NE(Reels()[2], 0.69f);
  WaitReal(1.0);
  EXPECT_EQ(Reels(), (std::vector<float>{0.69f, 0.69f, 0.69f}));
  for (int i = 0; i < 120 && slots->spinning; ++i) Frames(1);
  EXPECT_TRUE(ks->canChangeGame);
}

TEST_F(KS_SlotsTest, TappingSpinWhileTheReelsTurnOnlyPlaysTheButtonSound) {
  Open();
  Tap(kSpin);
  const int spins = Store::GetSlotsTotalPlayTimes(*world);
  const int gold = Player().gold;
  Frames(10);
  Tap(kSpin);
  EXPECT_EQ(Store::GetSlotsTotalPlayTimes(*world), spins);
  EXPECT_EQ(Player().gold, gold);
  EXPECT_TRUE(Videos().empty());
}

TEST_F(KS_SlotsTest, TheBetRisesWithTheGoldAndFallsBackToOne) {
  Open();
  struct Case {
    int gold;
    std::vector<std::string> taps;  // the bet text after each tap
  };
  const Case cases[] = {
      {5000, {"x5", "x1", "x5"}},                            // x10 needs 10,000 gold
      {1000000, {"x5", "x10", "x20", "x50", "x100", "x1"}},  // past the last, back to x1
      {999, {"x1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gold);
    Player().gold = c.gold;
    slots->betIndex = 0;
    for (const std::string& want : c.taps) {
      Tap(kBet);
      EXPECT_EQ(slots->text_X10->text, want);
    }
  }
}

TEST_F(KS_SlotsTest, SpendingBelowTheBetResetsItAndBelowTheSmallestBetAsksForAVideo) {
  Player().gold = 10000;
  Open();
  Tap(kBet);  // x5
  EXPECT_EQ(slots->BetBase(), 5000);
  SpinAndSettle();
  EXPECT_EQ(Player().gold, 5000);
  EXPECT_EQ(slots->text_X10->text, "x5");
  // Spending a single coin leaves 4,999: the bet falls back to x1.
  ks->Add_Save_Gold(-1);
  EXPECT_EQ(slots->text_X10->text, "x1");
  EXPECT_EQ(Caption(), "KS_Sprite_Slots_Spin");
  ks->Add_Save_Gold(-3999);
  EXPECT_FALSE(slots->adSpinMode);
  ks->Add_Save_Gold(-1);  // 999
  EXPECT_TRUE(slots->adSpinMode);
  EXPECT_EQ(Caption(), "KS_Sprite_Slots_AdSpin");
  // The ad spin costs nothing and counts as a spin.
  SpinAndSettle();
  EXPECT_EQ(Videos(), std::vector<std::string>{"RewardedVideoSlotsAdSpin"});
  for (int i = 0; i < 600 && !slots->spinning; ++i) Frames(1);
  for (int i = 0; i < 600 && slots->spinning; ++i) Frames(1);
  EXPECT_EQ(Player().gold, 999);
  EXPECT_EQ(Store::GetSlotsTotalPlayTimes(*world), 2);
  EXPECT_EQ(slots->adClicks, 0);
}

TEST_F(KS_SlotsTest, GoldThatChangedUnseenIsCheckedBeforeTheBetIsTaken) {
  Player().gold = 10000;
  Open();
  Tap(kBet);             // x5 on 10,000 gold
  Player().gold = 3000;  // changed where no refresh reached the panel
  SpinAndSettle();
  EXPECT_EQ(Player().gold, 2000);  // an x1 bet, not five thousand taken from three
}

TEST_F(KS_SlotsTest, AnUnearnedVideoLeavesTheMachineAsItWasAndCountsTheClick) {
  Player().gold = 0;
  Open();
  Ads().SetSkipReward(true);
  Tap(kSpin);
  for (int i = 0; i < 120; ++i) Frames(1);
  EXPECT_FALSE(slots->spinning);
  EXPECT_EQ(Store::GetSlotsTotalPlayTimes(*world), 0);
  EXPECT_EQ(slots->adClicks, 1);
  Tap(kSpin);
  EXPECT_EQ(slots->adClicks, 2);
}

TEST_F(KS_SlotsTest, VideoResultsAreIgnoredWhileTheReelsTurn) {
  Open();
  Tap(kSpin);
  const int spins = Store::GetSlotsTotalPlayTimes(*world);
  slots->SpinByAd();
  slots->UnlockByAd();
  EXPECT_EQ(Store::GetSlotsTotalPlayTimes(*world), spins);
  for (int i = 0; i < 600 && slots->spinning; ++i) Frames(1);
  EXPECT_EQ(Store::GetSlotsTotalPlayTimes(*world), spins);
}

TEST_F(KS_SlotsTest, TheFifthSpinPlaysOutAndThenLocksForAnHour) {
  Player().gold = 100000;
  Only(K::Gold, 1);
  Open();
  for (int spin = 1; spin <= 4; ++spin) {
    SpinAndSettle();
    EXPECT_FALSE(slots->isLocked) << spin;
    ui->ClosePopPanelAsync(KS_PopPanelType::MostRewardPanel);
    Frames(10);
  }
  Tap(kSpin);
  EXPECT_FALSE(LockShown());  // not while the fifth spin plays out
  for (int i = 0; i < 600 && slots->spinning; ++i) Frames(1);
  EXPECT_TRUE(IsOpen(KS_PopPanelType::MostRewardPanel) ||
              !ui->popRequests.empty());  // its reward still shows
  EXPECT_TRUE(slots->isLocked);
  EXPECT_TRUE(LockShown());
  EXPECT_EQ(Caption(), "KS_Sprite_Slots_Speedup");
  EXPECT_EQ(LockText(), "Unlock after 00:59:59");
  EXPECT_EQ(Store::GetSlotsUnlockPlayTimes(*world), 5);
  WaitReal(1.05);
  EXPECT_EQ(LockText(), "Unlock after 00:59:58");
  // Spending gold while locked leaves the unlock caption.
  ks->Add_Save_Gold(-1);
  EXPECT_EQ(Caption(), "KS_Sprite_Slots_Speedup");
  // Spin now asks for the unlock video.
  ui->ClosePopPanelAsync(KS_PopPanelType::MostRewardPanel);
  Frames(10);
  Ads().SetSkipReward(true);
  Tap(kSpin);
  for (int i = 0; i < 30; ++i) Frames(1);
  EXPECT_EQ(Videos(), std::vector<std::string>{"RewardedVideoSlotsUnlock"});
  EXPECT_TRUE(slots->isLocked);
  EXPECT_EQ(Store::GetSlotsTotalPlayTimes(*world), 5);
}

TEST_F(KS_SlotsTest, ASpinCountAtTheHighestIntStillSpinsAndStaysThere) {
  SetSpins(std::numeric_limits<int>::max(), 0, std::nullopt);
  Open();
  SpinAndSettle();
  EXPECT_EQ(Store::GetSlotsTotalPlayTimes(*world), std::numeric_limits<int>::max());
}

TEST_F(KS_SlotsTest, AnUnlockCountAboveTheSpinsReadsAsNoneSoTheLockEndsAfterItsHour) {
  SetSpins(10, 20, std::nullopt);
  Open();
  EXPECT_TRUE(slots->isLocked);
  EXPECT_EQ(Store::GetSlotsUnlockPlayTimes(*world), 10);
  world->Clock().Advance(3601);
  slots->CheckSpinLock();
  EXPECT_FALSE(slots->isLocked);
}

TEST_F(KS_SlotsTest, ALockFoundOnEntryCountsDownWhatIsLeftOfTheHour) {
  struct Case {
    double lockedSecondsAgo;
    bool locked;
    const char* text;  // shown on entry (empty: not locked)
  };
  const Case cases[] = {
      {1200, true, "Unlock after 00:39:59"},
      {0.25, true, "Unlock after 00:59:58"},
      {3599.5, true, "Unlock after 00:00:01"},  // under a second left: waited out as one
      {3600, false, ""},
      {7200, false, ""},
      {-3e11, true, "Unlock after 00:59:59"},  // dated far ahead: no more than the hour shows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lockedSecondsAgo);
    SetSpins(5, 5, c.lockedSecondsAgo);
    if (!slots)
      Open();
    else
      (void)slots->OnEnter();
    EXPECT_EQ(slots->isLocked, c.locked);
    EXPECT_EQ(LockShown(), c.locked);
    if (c.locked) {
      EXPECT_EQ(LockText(), c.text);
    }
  }
}

TEST_F(KS_SlotsTest, TheLastSecondOfALockIsWaitedOutAndThenTheMachineOpens) {
  SetSpins(5, 5, 3599.5);
  Open();
  EXPECT_TRUE(slots->isLocked);
  WaitReal(1.1);
  EXPECT_FALSE(slots->isLocked);
  EXPECT_FALSE(LockShown());
  EXPECT_EQ(Caption(), "KS_Sprite_Slots_Spin");
  // The countdown ended and started nothing new.
  EXPECT_FALSE(slots->IsRoutineRunning("CountdownUnlock"));
}

TEST_F(KS_SlotsTest, ACountdownThatRunsOutWithTheGoldGoneOffersTheAdSpin) {
  SetSpins(5, 5, 3598.5);
  Player().gold = 0;
  Open();
  EXPECT_EQ(LockText(), "Unlock after 00:00:01");
  // A second later half a second is still left: one more second is waited out.
  WaitReal(1.1);
  EXPECT_TRUE(slots->isLocked);
  EXPECT_EQ(LockText(), "Unlock after 00:00:01");
  WaitReal(1.0);
  EXPECT_FALSE(slots->isLocked);
  EXPECT_EQ(Caption(), "KS_Sprite_Slots_AdSpin");
  EXPECT_TRUE(slots->adSpinMode);
}

TEST_F(KS_SlotsTest, AVideoUnlockOpensAtOnceAndTheTenthSpinLocksAgain) {
  Player().gold = 100000;
  SetSpins(5, 5, 60);
  Open();
  ASSERT_TRUE(slots->isLocked);
  Tap(kSpin);
  for (int i = 0; i < 30 && slots->isLocked; ++i) Frames(1);
  EXPECT_FALSE(slots->isLocked);
  EXPECT_FALSE(LockShown());
  EXPECT_EQ(slots->adClicks, 0);
  EXPECT_GE(world->Clock().Now().SecondsSince(Store::GetSlotsLockDate(*world)), 3600.0);
  for (int spin = 6; spin <= 9; ++spin) {
    SpinAndSettle();
    EXPECT_FALSE(slots->isLocked) << spin;
  }
  SpinAndSettle();
  EXPECT_TRUE(slots->isLocked);
  EXPECT_EQ(LockText(), "Unlock after 00:59:59");
  EXPECT_EQ(Store::GetSlotsUnlockPlayTimes(*world), 10);
}

TEST_F(KS_SlotsTest, BackFromTheBackgroundDuringTheFifthSpinItLocksOnlyOnceTheReelsStop) {
  SetSpins(4, 0, std::nullopt);
  Open();
  Tap(kSpin);
  Frames(5);
  ASSERT_TRUE(slots->spinning);
  world->Pause(true);
  world->Clock().Advance(60);
  world->Pause(false);
  EXPECT_FALSE(slots->isLocked);
  EXPECT_FALSE(LockShown());
  for (int i = 0; i < 600 && slots->spinning; ++i) Frames(1);
  EXPECT_TRUE(slots->isLocked);
  EXPECT_EQ(LockText(), "Unlock after 00:59:59");
}

TEST_F(KS_SlotsTest, TheLockTextReadsHoursMinutesAndSeconds) {
  const std::pair<int, const char*> cases[] = {{3599, "Unlock after 00:59:59"},
                                               {61, "Unlock after 00:01:01"},
                                               {1, "Unlock after 00:00:01"},
                                               {36000, "Unlock after 10:00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(KS_GamePanel_Slots::LockText(seconds), text);
}

TEST_F(KS_SlotsTest, TheSpinSoundPlaysWithTheReelsAndStopsWithThem) {
  Open();
  Tap(kSpin);
  Frames(1);
  engine::AudioSource* loop = slots->spinSound.Source();
  ASSERT_NE(loop, nullptr);
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_TRUE(loop->loop);
  for (int i = 0; i < 600 && slots->spinning; ++i) Frames(1);
  EXPECT_FALSE(loop->isPlaying());
  EXPECT_EQ(slots->spinSound.Source(), nullptr);
  // The freed source may serve another loop; leaving the panel does not stop it.
  engine::AudioSource* next = KS_AudioManager::Instance->PlayLoop(KS_AudioType::Fly);
  ASSERT_NE(next, nullptr);
  (void)slots->OnExit();
  Frames(2);
  EXPECT_TRUE(next->isPlaying());
  next->Stop();
}

TEST_F(KS_SlotsTest, WithoutASpinSoundTheSpinStillEndsAndStopsNoOtherSound) {
  Open();
  // The looping clip cannot be played: the spin keeps nothing and stops nothing.
  KS_AudioManager::Instance->loadedClips[KS_AudioType::SpinSlots] = nullptr;
  ExpectError("Play KS_ShotAudio Error : loadedDic has key , but content is null.");
  Tap(kSpin);
  EXPECT_EQ(slots->spinSound.Source(), nullptr);
  engine::AudioSource* other = KS_AudioManager::Instance->PlayLoop(KS_AudioType::Fly);
  ASSERT_NE(other, nullptr);
  for (int i = 0; i < 600 && slots->spinning; ++i) Frames(1);
  EXPECT_FALSE(slots->spinning);
  EXPECT_TRUE(other->isPlaying());
  other->Stop();
}

TEST_F(KS_SlotsTest, FruitIconsFlyToTheFruitCountWhichShowsTheStoredFruits) {
  // A menu bar stand-in to take the fly targets.
  engine::Object* menu = world->CreateObject("KS_MenuPanel", ui->menuPanelRoot.get());
  menu->AddComponent<engine::CanvasGroup>();
  ui->MenuPanel = menu->AddComponent<KS_MenuPanel>();
  Open();
  for (KS_FlyRewardType kind :
       {KS_FlyRewardType::Cherry, KS_FlyRewardType::Orange, KS_FlyRewardType::Watermalen})
    EXPECT_EQ(ui->MenuPanel->dic_flytarget_transform[kind].get(),
              &slots->text_FruitNum->GetObject());
  EXPECT_EQ(slots->text_FruitNum->text, "0");
  Store::SetSpecialTokenFruits(*world, 7);
  ui->UpdateSlotsPanel_FruitText();
  EXPECT_EQ(slots->text_FruitNum->text, "7");
}

TEST_F(KS_SlotsTest, TheCaptionSinksWhileTheSpinButtonIsHeld) {
  Open();
  slots->_ButtonAnimation->OnPointerDown({});
  EXPECT_EQ(slots->img_ButtonText->GetTransform().AnchoredPosition().y, 5.0f);
  slots->_ButtonAnimation->OnPointerUp({});
  EXPECT_EQ(slots->img_ButtonText->GetTransform().AnchoredPosition().y, 29.0f);
}

TEST_F(KS_SlotsTest, ARestartKeepsTheLockAndItsCountdown) {
  SetSpins(5, 5, 600);
  Restart();
  KS_SlotsTemplates::Register(*world);
  ks = KS_Manager::Instance;
  ui = KS_UIManager::Instance;
  slots = nullptr;
  world->Clock().Set(kStart);
  Open();
  EXPECT_TRUE(slots->isLocked);
  EXPECT_EQ(LockText(), "Unlock after 00:49:59");
}

}  // namespace
