// The Kestrel claim pop-ups and the gift box on the real templates, with the ads front shown in
// no time: what each mode pays free and by video, the first-wins ladder, the step after a
// close, the cash pop-up's texts, the gift box, and callbacks that arrive late.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/app/Settings.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/ads/Ads.h"
#include "game/kestrel/KS_StandIn.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_MenuPanel.h"
#include "game/kestrel/core/KS_MenuPanelTemplates.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_UIBase.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/pops/KS_ClaimTemplates.h"
#include "game/kestrel/pops/KS_PopPanel_CashReward.h"
#include "game/kestrel/pops/KS_PopPanel_Gift.h"
#include "game/kestrel/pops/KS_PopPanel_Reward.h"
#include "game/kestrel/pops/KS_Pop_FlyReward.h"
#include "sdk/ads/SimulatedAds.h"

namespace {

using Mode = KS_RewardPanelType;
using Kind = KS_RewardType;
using P = KS_PopPanelType;
using Store = KS_SaveStore;

// Holds a running game with both managers at hand. A test opens a pop-up with one of the Open
// helpers, taps a button, calls Settle() and compares Held() with the value it read before.
// Balances add up over the rounds of a test, so checks work on differences.
class KS_ClaimsTest : public gametest::GameFixture {
 protected:
  void SetUp() override { Boot(); }

  // The board with the Kestrel layer, the claim templates, a rate-us stand-in and the ads front.
  void Boot() {
    world->Get<engine::Settings>().Set("analytics.key", "TESTANALYTICSKEY0001");
    world->Get<engine::Settings>().Set("ads.appKey", "0a1b2c3d");
    // With no show time a rewarded video finishes within the frames of Settle(). A test that has
    // to act during a video raises this first.
    Ads().SetShowSeconds(0);
    StartGame();
    KS_ClaimTemplates::Register(*world);
    world->RegisterTemplate(KS_UIManager::panelPaths.at(static_cast<int>(P::Rateus)),
                            [](engine::World& w, engine::Object* parent) {
                              engine::Object* o = w.CreateObject("KS_PopPanel_Rateus", parent);
                              o->AddComponent<engine::CanvasGroup>();
                              o->AddComponent<kstest::InstantStandIn>();
                              return o;
                            });
    ::Ads::BuildObject(*world);
    Frames(1);
    // Both pointers belong to the current world and must be read again whenever Boot() runs on a
    // new one.
    ks = KS_Manager::Instance;
    ui = KS_UIManager::Instance;
    ASSERT_TRUE(ks && ui);
  }
  // Saves, and starts the same game again on a new world.
  void Reboot() {
    world->Quit();
    // The expected error lines are looked for in the old world's log, so this has to come before
    // MakeWorld() replaces that world.
    CheckErrors();
    MakeWorld();
    Boot();
  }

  // Inside the fixture this name hides the global Ads, which is why Boot() writes ::Ads.
  sdk::SimulatedAds& Ads() { return sdk::SimulatedAds::Of(*world); }
  std::vector<P> Stack() const { return ui->openPopPanels; }
  // True only if this pop-up is the single one open; a second one above or below it makes the
  // answer false.
  bool Showing(P kind) const { return Stack() == std::vector<P>{kind}; }

  template <class T>
  T* Pop(P kind) {
    // Panels stay in loadedPanels after they close, so a test can still read the texts and flags
    // of a closed pop-up. The result is null for a kind that was not loaded yet or has another
    // type.
    auto it = ui->loadedPanels.find(static_cast<int>(kind));
    return it == ui->loadedPanels.end() ? nullptr : dynamic_cast<T*>(it->second.get());
  }
  // This accessor and the two below dereference without a check, so the pop-up must have been
  // opened once in this world.
  KS_PopPanel_Reward& Reward() { return *Pop<KS_PopPanel_Reward>(P::MostRewardPanel); }
  KS_PopPanel_CashReward& Cash() { return *Pop<KS_PopPanel_CashReward>(P::CashRewardPanel); }
  KS_PopPanel_Gift& Gift() { return *Pop<KS_PopPanel_Gift>(P::GiftPanel); }

  // The queue has opened or closed what was asked (the openings last a tenth of a second).
  void Settle() { Frames(20); }
  // Past the decline's fade-in: one real second, then half a second of fading.
  void UntilDeclineShows() { WaitReal(1.6); }
  // A late video's wait checks once a real second.
  void UntilLateVideo() { WaitReal(2.5); }

  // Needs an empty stack, since the closing check accepts no other open pop-up. The request only
  // goes into a queue, and Settle() gives the manager the frames to open it.
  void OpenReward(Mode mode, Kind kind, int amount, float multiple) {
    ks->Show_MostRewardPanel(mode, kind, amount, multiple);
    Settle();
    ASSERT_TRUE(Showing(P::MostRewardPanel));
  }
  void OpenCash(Mode mode, int cents, float multiple) {
    ks->Show_CashRewardPanel(mode, cents, multiple);
    Settle();
    ASSERT_TRUE(Showing(P::CashRewardPanel));
  }
  // A gift box with a known content: the drawn request is replaced before the box opens (the
  // box takes its content as it opens).
  void OpenGift(Kind kind, int amount) {
    ks->Random_DiceOrExtraReward(KS_DiceRewardType::Extra);
    ks->RewardType = kind;
    ks->RewardNum = amount;
    Settle();
    ASSERT_TRUE(Showing(P::GiftPanel));
  }

  void TapOn(const engine::Component& c) { Tap(c.GetObject().Path()); }

  // What the player holds of a kind (fruits count together).
  int Held(Kind kind) const {
    switch (kind) {
      case Kind::Gold:
        return ks->Get_Save_Gold();
      case Kind::Cash:
        return ks->Get_Save_Cash();
      case Kind::Diamond:
        return ks->Get_Save_Diamond();
      case Kind::Amazon:
        return ks->Get_Save_Amazon();
      case Kind::Cherry:
      case Kind::Orange:
      case Kind::Watermalen:
        return ks->Get_Save_Fruits();
      case Kind::SSS:
        return ks->Get_Save_777();
      case Kind::ScratchTicket:
        return ks->Get_Save_ScratchTicket();
      case Kind::WheelTicket:
        return ks->Get_Save_WheelTickets();
    }
    // A kind without a balance above counts as 0, before and after.
    return 0;
  }
  int TodayLeft() { return Store::GetTodayExtraTimes(*world); }
  int VideosShown() const {
    int n = 0;
    // Counts since the world began, so callers take differences. A request that found no video has
    // another outcome and does not count.
    for (const sdk::AdRequest& r : sdk::SimulatedAds::Of(*world).Requests())
      n += r.kind == sdk::AdKind::Rewarded && r.outcome == sdk::AdOutcome::Shown;
    return n;
  }

  KS_Manager* ks = nullptr;
  KS_UIManager* ui = nullptr;
};

// How the player leaves the offer.
enum class Take { FreeTap, Video, VideoThenTap, Decline };

// One row holds the request, the texts as first offered, the way the player leaves and the
// expected change of Held().
struct ModeCase {
  const char* name;
  Mode mode;
  Kind kind;
  int amount;
  float multiple;
  Take take;
  const char* amountText;  // as offered
  const char* label;       // the main button as offered
  bool adIcon;             // as offered
  int paid;
};

// The table pins how each mode treats the multiple. AdRandom applies 3 to 500 and pays 1500 after
// the video, but 500 when declined. AdDouble pays 14 for 7 whatever the multiple says.
// FreeMutipleClaim turns 3 x 0.5 = 1.5 into 1. FreeClaim ignores its 3 and pays the plain 800.
TEST_F(KS_ClaimsTest, EachModePaysItsAmountFreeOrByVideoWithItsMultiple) {
  const ModeCase cases[] = {
      {"random gold: the video reveals x3", Mode::AdRandom, Kind::Gold, 500, 3, Take::VideoThenTap,
       "+500", "    Random x1~5", true, 1500},
      {"random gold declined: the plain amount", Mode::AdRandom, Kind::Gold, 500, 3, Take::Decline,
       "+500", "    Random x1~5", true, 500},
      {"random diamonds: the video pays at once", Mode::AdRandom, Kind::Diamond, 4, 1, Take::Video,
       "+4", "    Random x1~5", true, 4},
      {"double gold by video", Mode::AdDouble, Kind::Gold, 7, 1, Take::Video, "+7", "    Claim x2",
       true, 14},
      {"double gold declined", Mode::AdDouble, Kind::Gold, 7, 1, Take::Decline, "+7",
       "    Claim x2", true, 7},
      {"double scratch tickets by video", Mode::AdDouble, Kind::ScratchTicket, 3, 1, Take::Video,
       "+3", "    Claim x2", true, 6},
      {"double wheel tickets declined", Mode::AdDouble, Kind::WheelTicket, 2, 1, Take::Decline,
       "+2", "    Claim x2", true, 2},
      {"double diamonds by video", Mode::AdDouble, Kind::Diamond, 5, 1, Take::Video, "+5",
       "    Claim x2", true, 10},
      {"video claim of wheel tickets", Mode::AdClaim, Kind::WheelTicket, 5, 1, Take::Video, "+5",
       "    Claim", true, 5},
      {"video claim given up pays nothing", Mode::AdClaim, Kind::ScratchTicket, 5, 1, Take::Decline,
       "+5", "    Claim", true, 0},
      {"free multiple truncates towards zero", Mode::FreeMutipleClaim, Kind::Gold, 3, 0.5f,
       Take::FreeTap, "+1", "Claim", false, 1},
      {"free multiple of wheel tickets", Mode::FreeMutipleClaim, Kind::WheelTicket, 2, 2.5f,
       Take::FreeTap, "+5", "Claim", false, 5},
      {"free multiple of diamonds", Mode::FreeMutipleClaim, Kind::Diamond, 10, 1.5f, Take::FreeTap,
       "+15", "Claim", false, 15},
      {"free claim of gold", Mode::FreeClaim, Kind::Gold, 800, 3, Take::FreeTap, "+800", "Claim",
       false, 800},
      {"free claim of scratch tickets", Mode::FreeClaim, Kind::ScratchTicket, 4, 1, Take::FreeTap,
       "+4", "Claim", false, 4},
      {"cash has no adder here: nothing is paid", Mode::FreeClaim, Kind::Cash, 50, 1, Take::FreeTap,
       "+50", "Claim", false, 0},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Read anew in each round, because the rounds share one saved balance.
    const int before = Held(c.kind);
    OpenReward(c.mode, c.kind, c.amount, c.multiple);
    KS_PopPanel_Reward& pop = Reward();
    EXPECT_EQ(pop.text_rewardNum->text, c.amountText);
    EXPECT_EQ(pop.text_buttonText->text, c.label);
    EXPECT_EQ(pop.go_adIcon->ActiveSelf(), c.adIcon);
    switch (c.take) {
      case Take::FreeTap:
      case Take::Video:
        TapOn(*pop.btn_);
        break;
      case Take::VideoThenTap:
        TapOn(*pop.btn_);
        Settle();
        // Revealed: the multiple's amount for a free tap, no decline left.
        EXPECT_TRUE(Showing(P::MostRewardPanel));
        // The literal fits the one row that takes this path, 500 gold times 3.
        EXPECT_EQ(pop.text_rewardNum->text, "+1500");
        EXPECT_EQ(pop.text_buttonText->text, "Claim");
        EXPECT_FALSE(pop.go_adIcon->ActiveSelf());
        // The video only reveals the amount; the balance moves with the second tap.
        EXPECT_EQ(Held(c.kind), before);
        TapOn(*pop.btn_);
        break;
      case Take::Decline:
        // Until it has faded in, the decline does not take taps, so an earlier tap would leave the
        // pop-up open.
        UntilDeclineShows();
        TapOn(*pop.btn_claim);
        break;
    }
    Settle();
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(Held(c.kind) - before, c.paid);
  }
}

// Five times 1e9 is far beyond the largest int, 2147483647, and converting such a float to int has
// no defined result in C++. The amount therefore has to be limited before the conversion, and a
// multiple that is not a number has to become 0.
TEST_F(KS_ClaimsTest, AnAbsurdMultipleIsHeldAtTheLargestAmountInsteadOfOverflowing) {
  struct Case {
    float multiple;
    const char* amountText;
  };
  const Case cases[] = {{1e9f, "+2147483647"},
                        {std::numeric_limits<float>::infinity(), "+2147483647"},
                        {std::numeric_limits<float>::quiet_NaN(), "+0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amountText);
    const int before = ks->Get_Save_Diamond();
    OpenReward(Mode::FreeMutipleClaim, Kind::Diamond, 5, c.multiple);
    EXPECT_EQ(Reward().text_rewardNum->text, c.amountText);
    TapOn(*Reward().btn_);
    Settle();
    EXPECT_TRUE(Stack().empty());
    // Only a lower bound is checked, because the rounds pile huge amounts onto one balance. A sum
    // that wrapped round would turn negative and fail here.
    EXPECT_GE(ks->Get_Save_Diamond(), before);
  }
}

// The second is a real one: the decline also shows while the game's time is stopped.
TEST_F(KS_ClaimsTest, TheDeclineShowsAfterARealSecondWhateverTheTimeScale) {
  // Each scale would expose a scaled timer in its own way. At 2, the second would be over after
  // half a real one, before the check at 0.6. At 0 it would never end.
  for (const float scale : {2.0f, 0.0f}) {
    SCOPED_TRACE(scale);
    world->Time().SetTimeScale(scale);
    OpenReward(Mode::AdClaim, Kind::WheelTicket, 2, 1);
    KS_PopPanel_Reward& pop = Reward();
    WaitReal(0.6);
    EXPECT_FLOAT_EQ(pop.cg_nothanks->alpha, 0.0f);
    UntilDeclineShows();
    EXPECT_FLOAT_EQ(pop.cg_nothanks->alpha, 1.0f);
    EXPECT_TRUE(pop.cg_nothanks->blocksRaycasts);
    TapOn(*pop.btn_);
    Settle();
    ASSERT_TRUE(Stack().empty());
  }
}

// The decline's text follows what it pays. The random and double modes still give the plain
// amount, so it reads "Claim Reward!"; a video claim gives nothing, so it reads "Give up". A free
// claim has no decline to show, and its null label skips the text check.
TEST_F(KS_ClaimsTest, TheDeclineOfTheVideoModesShowsOnlyAfterASecondAndSaysWhatItDoes) {
  struct Case {
    Mode mode;
    const char* label;
    bool fades;
  };
  const Case cases[] = {{Mode::AdRandom, "Claim Reward!", true},
                        {Mode::AdDouble, "Claim Reward!", true},
                        {Mode::AdClaim, "Give up", true},
                        {Mode::FreeClaim, nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(KS_Name(c.mode));
    OpenReward(c.mode, Kind::WheelTicket, 2, 1);
    KS_PopPanel_Reward& pop = Reward();
    WaitReal(0.6);  // under a second since the opening ended
    EXPECT_FLOAT_EQ(pop.cg_nothanks->alpha, 0.0f);
    EXPECT_FALSE(pop.cg_nothanks->blocksRaycasts);
    // Together with the 0.6 seconds above this is 2.2 real seconds, past the one second of waiting
    // and the half second of fading.
    UntilDeclineShows();
    EXPECT_FLOAT_EQ(pop.cg_nothanks->alpha, c.fades ? 1.0f : 0.0f);
    // Visibility and taps go together: a decline that cannot be seen must not catch a finger
    // either.
    EXPECT_EQ(pop.cg_nothanks->blocksRaycasts, c.fades);
    if (c.label) {
      EXPECT_EQ(pop.text_claim->text, c.label);
    }
    TapOn(*pop.btn_);
    Settle();
    ASSERT_TRUE(Stack().empty());
  }
}

// Each claimed win moves its kind one rung up. Win 0 gives 3 and win 1 gives 2, both free; win 2
// gives 2 for a video. From win 3 on, the requested 5 is offered for a video under the random
// label, and the multiple of 1 leaves it at 5.
TEST_F(KS_ClaimsTest, FirstWinsOfFruitsGiftCardsAndSevensArePaidThreeThenTwoFreeThenByVideo) {
  struct Step {
    const char* amountText;
    const char* label;
    bool byVideo;
    int paid;
  };
  // The request always asks for 5: the ladder decides the first three.
  const Step ladder[] = {{"+3", "Claim", false, 3},
                         {"+2", "Claim", false, 2},
                         {"+2", "    Claim", true, 2},
                         {"+5", "    Random x1~2", true, 5},
                         {"+5", "    Random x1~2", true, 5}};
  const Kind kinds[] = {Kind::Orange, Kind::Amazon, Kind::SSS};
  // Each of the three kinds climbs the ladder from its first rung, so the kinds keep separate
  // counts.
  for (Kind kind : kinds) {
    for (std::size_t i = 0; i < std::size(ladder); ++i) {
      const Step& s = ladder[i];
      SCOPED_TRACE(KS_Name(kind) + " win " + std::to_string(i));
      const int before = Held(kind);
      OpenReward(Mode::AdClaim, kind, 5, 1);
      KS_PopPanel_Reward& pop = Reward();
      EXPECT_EQ(pop.text_rewardNum->text, s.amountText);
      EXPECT_EQ(pop.text_buttonText->text, s.label);
      EXPECT_EQ(pop.go_adIcon->ActiveSelf(), s.byVideo);
      UntilDeclineShows();
      EXPECT_EQ(pop.cg_nothanks->blocksRaycasts, s.byVideo);  // free wins offer no decline
      const int videos = VideosShown();
      TapOn(*pop.btn_);
      Settle();
      EXPECT_TRUE(Stack().empty());
      // The label alone does not prove that a win was free, so the shown videos are counted as
      // well.
      EXPECT_EQ(VideosShown() - videos, s.byVideo ? 1 : 0);
      EXPECT_EQ(Held(kind) - before, s.paid);
    }
  }
  // Fruits share one count: a cherry after five oranges is past the ladder.
  OpenReward(Mode::AdClaim, Kind::Cherry, 4, 1);
  EXPECT_EQ(Reward().text_buttonText->text, "    Random x1~2");
  EXPECT_EQ(Reward().text_rewardNum->text, "+4");
}

TEST_F(KS_ClaimsTest, GivingUpAFreeLadderWinIsImpossibleAndGivingUpALaterOneKeepsTheCount) {
  // Two counted wins put the next one on the third rung, the first that needs a video and so the
  // first with a decline.
  Store::SetFruitsTimes(*world, 2);
  OpenReward(Mode::AdClaim, Kind::Watermalen, 5, 1);
  UntilDeclineShows();
  EXPECT_EQ(Reward().text_claim->text, "Give up");
  TapOn(*Reward().btn_claim);
  Settle();
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(ks->Get_Save_Fruits(), 0);
  // Only a claim moves the count, so the same rung is offered again next time.
  EXPECT_EQ(Store::GetFruitsTimes(*world), 2);
}

// The order of the rows matters. A guide marked as seen stays marked in this world, so the row
// that expects a pending guide has to come before the row that marks it.
TEST_F(KS_ClaimsTest, FirstSevensAndFirstDoubleDiamondsLeaveTheirGuidePending) {
  struct Case {
    Mode mode;
    Kind kind;
    std::function<void(engine::World&)> guideSeen;
    KS_GuidType pending;
  };
  const Case cases[] = {
      {Mode::AdClaim, Kind::SSS, nullptr, KS_GuidType::ScratchGuid},
      {Mode::AdClaim, Kind::SSS, [](engine::World& w) { Store::SetGuidScratch(w, true); },
       KS_GuidType::Null},
      {Mode::AdDouble, Kind::Diamond, nullptr, KS_GuidType::SlotsGuid},
      {Mode::AdDouble, Kind::Diamond, [](engine::World& w) { Store::SetGuidSlots(w, true); },
       KS_GuidType::Null},
      {Mode::AdClaim, Kind::Diamond, nullptr, KS_GuidType::Null},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KS_Name(c.mode) + " " + KS_Name(c.kind));
    // A guide left pending by the round before would otherwise be taken for this round's result.
    ks->next_GuidType = KS_GuidType::Null;
    if (c.guideSeen) c.guideSeen(*world);
    OpenReward(c.mode, c.kind, 1, 1);
    // Checked before the tap: the guide is noted as the pop-up opens, not when the reward is
    // claimed.
    EXPECT_EQ(ks->next_GuidType, c.pending);
    TapOn(*Reward().btn_);
    Settle();
    ASSERT_TRUE(Stack().empty());
  }
}

// Runs five ways of closing against three settings of the flags, fifteen rounds in one world. The
// flags are read as the close completes, so each round must leave both clear and the stack empty
// for the next.
TEST_F(KS_ClaimsTest, AfterEveryCloseAGiftComesFirstThenTheRateUsPromptElseNothingIsQueued) {
  struct Case {
    const char* name;
    bool gift;
    bool rateUs;
    std::vector<P> next;
  };
  const Case flags[] = {{"gift and rate-us", true, true, {P::GiftPanel}},
                        {"rate-us", false, true, {P::Rateus}},
                        {"neither", false, false, {}}};
  // Each pop-up closed as the player would close it.
  struct Closer {
    const char* name;
    std::function<void()> close;
  };
  const Closer closers[] = {
      {"claimed reward",
       [this] {
         OpenReward(Mode::FreeClaim, Kind::Gold, 10, 1);
         TapOn(*Reward().btn_);
       }},
      {"declined reward",
       [this] {
         OpenReward(Mode::AdClaim, Kind::WheelTicket, 1, 1);
         UntilDeclineShows();
         TapOn(*Reward().btn_claim);
       }},
      {"claimed cash",
       [this] {
         OpenCash(Mode::FreeClaim, 5, 1);
         TapOn(*Cash().btn_get);
       }},
      {"cash given up",
       [this] {
         OpenCash(Mode::AdRandom, 5, 1);
         UntilDeclineShows();
         TapOn(*Cash().btn_giveup);
       }},
      {"gift given up",
       [this] {
         OpenGift(Kind::Gold, 10);
         UntilDeclineShows();
         TapOn(*Gift().btn_giveup);
       }},
  };
  for (const Closer& closer : closers) {
    for (const Case& c : flags) {
      SCOPED_TRACE(std::string(closer.name) + ", " + c.name);
      closer.close();  // opens with both flags clear
      // Set between the tap and Settle(), while the close is still under way. Set before the
      // pop-up opened, they could act on an earlier step.
      ks->hasGift = c.gift;
      ks->willRateus = c.rateUs;
      Settle();
      EXPECT_EQ(Stack(), c.next);
      // Showing the gift uses up the flag, so one due gift opens one box.
      EXPECT_FALSE(ks->hasGift);
      // The rate-us prompt waits for a later close when a gift went first.
      EXPECT_EQ(ks->willRateus, c.gift && c.rateUs);
      // In the round with both flags the prompt is still due, and it would appear after the next
      // round's close.
      ks->willRateus = false;
      // The loop ends because this call takes the panel off the stack at once, without waiting for
      // a frame.
      while (!Stack().empty()) {
        ui->ClosePopPanel(Stack().back());
      }
      Settle();
    }
  }
}

// When a box is opened rather than given up, its close leads to the claim pop-up for its content.
// The due gift must not push in between, so hasGift stays set until that claim closes and only
// then brings up the next box.
TEST_F(KS_ClaimsTest, AnOpenedGiftHandsTheStepAfterItsCloseToItsClaimPopUp) {
  OpenGift(Kind::Gold, 20);
  TapOn(*Gift().btn_open);
  ks->hasGift = true;  // due while the box closes
  Settle();
  EXPECT_EQ(Stack(), std::vector<P>{P::MostRewardPanel});
  EXPECT_TRUE(ks->hasGift);
  TapOn(*Reward().btn_);
  Settle();
  EXPECT_EQ(Stack(), std::vector<P>{P::GiftPanel});
  EXPECT_FALSE(ks->hasGift);
}

// Amounts are whole cents shown as dollars: 99 x 2.5 = 247.5 is cut to 247 and reads "2.47", and a
// watched random video pays those 247. Giving up the random offer of "1.20" pays nothing.
TEST_F(KS_ClaimsTest, CashShowsTheAmountInDollarsAndTheCountReadWhenEntered) {
  struct Case {
    Mode mode;
    int cents;
    float multiple;
    Take take;
    const char* amountText;
    const char* label;
    bool adIcon;
    int paid;
  };
  const Case cases[] = {
      {Mode::AdRandom, 99, 2.5f, Take::Video, "2.47", "      Random x2~5", true, 247},
      {Mode::AdRandom, 40, 3, Take::Decline, "1.20", "      Random x2~5", true, 0},
      {Mode::AdClaim, 50, 2, Take::Video, "1.00", "      Save in wallet", true, 50},
      {Mode::FreeMutipleClaim, 5, 2, Take::FreeTap, "0.10", "Save in wallet", false, 10},
      {Mode::FreeClaim, 35, 4, Take::FreeTap, "1.40", "Save in wallet", false, 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KS_Name(c.mode) + " " + c.amountText);
    const int cash = ks->Get_Save_Cash();
    const int left = TodayLeft();
    OpenCash(c.mode, c.cents, c.multiple);
    KS_PopPanel_CashReward& pop = Cash();
    EXPECT_EQ(pop.text_rewardnum->text, c.amountText);
    EXPECT_EQ(pop.text_get->text, c.label);
    EXPECT_EQ(pop.go_adicon->ActiveSelf(), c.adIcon);
    EXPECT_EQ(pop.text_reaminTime->text, "Remaining:" + std::to_string(left));
    if (c.take == Take::Decline) {
      UntilDeclineShows();
      TapOn(*pop.btn_giveup);
    } else {
      TapOn(*pop.btn_get);
    }
    Settle();
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(ks->Get_Save_Cash() - cash, c.paid);
    // One of the day's count is used up by a paid claim only; giving up leaves it as it was.
    EXPECT_EQ(TodayLeft(), left - (c.paid > 0 ? 1 : 0));
    // Read when entered: the claim did not rewrite it.
    EXPECT_EQ(pop.text_reaminTime->text, "Remaining:" + std::to_string(left));
  }
}

TEST_F(KS_ClaimsTest, CashByVideoClaimHasNoGiveUpAndWrongRequestsSayWhatIsWrong) {
  OpenCash(Mode::AdClaim, 30, 1);
  // Twice as long as the other modes need to show their decline, so this one is absent, not late.
  WaitReal(3);
  EXPECT_FLOAT_EQ(Cash().img_giveup->color.a, 0.0f);
  EXPECT_FALSE(Cash().img_giveup->raycastTarget);
  // With no give-up to tap and no wish to watch the video, the test closes the pop-up itself.
  ui->ClosePopPanel(P::CashRewardPanel);
  Settle();

  ExpectError("Show KS_CashReward Panel Error : panelType is error.");
  ExpectError("Get KS_Cash Reward Error : panelType is error.");
  const int cash = ks->Get_Save_Cash();
  // The cash pop-up has no double mode. It still opens but logs the first error, and the tap then
  // logs the second, pays nothing and leaves the pop-up open.
  OpenCash(Mode::AdDouble, 30, 1);
  TapOn(*Cash().btn_get);
  Settle();
  EXPECT_TRUE(Showing(P::CashRewardPanel));
  EXPECT_EQ(ks->Get_Save_Cash(), cash);
  ui->ClosePopPanel(P::CashRewardPanel);
  Settle();

  // A request of another kind is still offered as cash.
  ExpectError("Show KS_CashReward Panel Error : rewardType is error.");
  ks->Show_CashRewardPanel(Mode::FreeClaim, 12, 1);
  // Changed after the request but before Settle() lets the pop-up open, which is when the kind is
  // read.
  ks->RewardType = Kind::Gold;
  Settle();
  TapOn(*Cash().btn_get);
  Settle();
  // Still measured from before the refused double claim, so this also shows that the claim added
  // nothing.
  EXPECT_EQ(ks->Get_Save_Cash() - cash, 12);
}

TEST_F(KS_ClaimsTest, TheCashOutVariantShowsDollarsItsOwnIconAndTheRedeemNote) {
  struct Variant {
    bool packB;
    const char* amountText;
    const char* icon;
  };
  // The plain variant has to run first, because the setting is saved and carries over into the
  // restarted game.
  const Variant variants[] = {{false, "2.47", KS_PopPanel_CashReward::kIconA},
                              {true, "$2.47", KS_PopPanel_CashReward::kIconB}};
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.packB ? "cash-out" : "plain");
    if (v.packB) {
      ks->Set_Save_isPackB();
      Reboot();  // the variant is read once, when the pop-up is built
    }
    OpenCash(Mode::FreeMutipleClaim, 99, 2.5f);
    KS_PopPanel_CashReward& pop = Cash();
    EXPECT_EQ(pop.isPackB, v.packB);
    EXPECT_EQ(pop.text_rewardnum->text, v.amountText);
    // The sprite's name is read next, so a missing sprite must end the test here.
    ASSERT_TRUE(pop.img_cashIcon->sprite);
    EXPECT_EQ(pop.img_cashIcon->sprite->name, v.icon);
    EXPECT_EQ(pop.go_redeem->ActiveSelf(), v.packB);
  }
}

TEST_F(KS_ClaimsTest, TheCashLightPulsesBetweenOneAndAThirdMoreWhileOpen) {
  OpenCash(Mode::FreeClaim, 5, 1);
  float top = 0;
  // Starts above any scale the light reaches, so the first reading taken replaces it.
  float low = 2;
  bool fell = false;
  float last = 1;
  for (int f = 0; f < 240; ++f) {
    Frames(1);
    const float s = Cash().trans_light->GetTransform().LocalScale().x;
    top = std::max(top, s);
    // Low points count only once the peak has been reached; otherwise the scale of 1 at the start
    // of the rise would pass for the bottom of a pulse.
    if (top >= 1.3f) low = std::min(low, s);
    fell = fell || s < last;
    last = s;
  }
  EXPECT_TRUE(fell);
  EXPECT_NEAR(top, 1.3f, 0.004f);
  EXPECT_LT(low, 1.3f);
  EXPECT_GE(low, 1.0f - 0.004f);
  ui->ClosePopPanelAsync(P::CashRewardPanel);
  Settle();
  // The pop-up object lives on after closing, so its pulse has to be stopped and does not end by
  // itself.
  EXPECT_FALSE(Cash().IsRoutineRunning(KS_PopPanel_CashReward::kLightRoutine));
}

// The day's count must drop by exactly one for a gift, whichever pop-up pays it. From 12, the gold
// box takes it to 11 as it opens. The cash box then leaves it at 11 until the cash is claimed,
// which makes it 10.
TEST_F(KS_ClaimsTest, AnOpenedGiftUsesUpOneOfTheDayAndOffersItsContentForFree) {
  struct Case {
    Kind kind;
    int amount;
    P claim;
    const char* label;
  };
  const Case cases[] = {{Kind::Gold, 800, P::MostRewardPanel, "Claim"},
                        {Kind::Cash, 35, P::CashRewardPanel, "Save in wallet"}};
  Store::SetTodayExtraTimes(*world, 12);
  for (const Case& c : cases) {
    SCOPED_TRACE(KS_Name(c.kind));
    const int held = Held(c.kind);
    const int left = TodayLeft();
    OpenGift(c.kind, c.amount);
    EXPECT_EQ(Gift().text_remaining->text, "Remaining : " + std::to_string(left));
    EXPECT_EQ(Gift().text_button->text, "OPEN");
    EXPECT_TRUE(Gift().go_adIcon->ActiveSelf());
    TapOn(*Gift().btn_open);
    Settle();
    EXPECT_EQ(Stack(), std::vector<P>{c.claim});
    // Gold is counted as the box opens, cash by the cash pop-up's claim.
    EXPECT_EQ(TodayLeft(), c.kind == Kind::Gold ? left - 1 : left);
    // The content is handed on as a free claim with a multiple of 1, so the player watches one
    // video for a gift, not two, and gets exactly the amount in the box.
    EXPECT_EQ(ks->RewardPanelType, Mode::FreeClaim);
    EXPECT_FLOAT_EQ(ks->RewardMutiple, 1.0f);
    if (c.claim == P::MostRewardPanel) {
      EXPECT_EQ(Reward().text_buttonText->text, c.label);
      EXPECT_FALSE(Reward().go_adIcon->ActiveSelf());
      TapOn(*Reward().btn_);
    } else {
      EXPECT_EQ(Cash().text_get->text, c.label);
      EXPECT_FALSE(Cash().go_adicon->ActiveSelf());
      TapOn(*Cash().btn_get);
    }
    Settle();
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(Held(c.kind) - held, c.amount);
    EXPECT_EQ(TodayLeft(), left - 1);  // one of the day either way
  }
}

// The reward request is shared: another reward asked for while the gift's video plays (a dice
// roll's, say) changes nothing of what the box offered when it opened.
TEST_F(KS_ClaimsTest, AGiftPaysWhatItOfferedWhateverIsRequestedDuringItsVideo) {
  struct Case {
    Kind kind;
    int amount;
    Kind meanwhileKind;  // requested while the video plays
    int meanwhileAmount;
    P claim;
  };
  const Case cases[] = {{Kind::Gold, 800, Kind::Diamond, 3, P::MostRewardPanel},
                        {Kind::Gold, 800, Kind::Cash, 10, P::MostRewardPanel},
                        {Kind::Cash, 35, Kind::Gold, 900, P::CashRewardPanel}};
  Store::SetTodayExtraTimes(*world, 12);
  for (const Case& c : cases) {
    SCOPED_TRACE(KS_Name(c.kind) + " with " + KS_Name(c.meanwhileKind) + " requested");
    const int held = Held(c.kind);
    const int other = Held(c.meanwhileKind);
    OpenGift(c.kind, c.amount);
    // Two seconds of video leave room to change the shared request after half a second, while the
    // ad still runs.
    Ads().SetShowSeconds(2);
    TapOn(*Gift().btn_open);
    WaitReal(0.5);
    ASSERT_TRUE(Ads().Showing().active);
    // These writes stand for another reward requested in the meantime. A box that read the request
    // again after its video would hand on this kind and amount.
    ks->RewardPanelType = Mode::AdDouble;
    ks->RewardType = c.meanwhileKind;
    ks->RewardNum = c.meanwhileAmount;
    // The frame limit turns a video that never ends into a failed check instead of a test that
    // hangs.
    for (int i = 0; i < 600 && Ads().Showing().active; ++i) Frames(1);
    Ads().SetShowSeconds(0);
    Settle();
    ASSERT_EQ(Stack(), std::vector<P>{c.claim});
    // The box keeps its own copy from when it opened and writes it back into the request for the
    // claim pop-up.
    EXPECT_EQ(ks->RewardType, c.kind);
    EXPECT_EQ(ks->RewardNum, c.amount);
    EXPECT_EQ(ks->RewardPanelType, Mode::FreeClaim);
    if (c.claim == P::MostRewardPanel)
      TapOn(*Reward().btn_);
    else
      TapOn(*Cash().btn_get);
    Settle();
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(Held(c.kind) - held, c.amount);
    // The reward asked for in the meantime is not paid along with the gift.
    EXPECT_EQ(Held(c.meanwhileKind), other);
  }
}

TEST_F(KS_ClaimsTest, AGiftIsGivenUpOnlyOnceItsButtonShowsAndThenPaysNothing) {
  Store::SetTodayExtraTimes(*world, 12);
  const int gold = ks->Get_Save_Gold();
  OpenGift(Kind::Gold, 500);
  WaitReal(0.6);  // under a second since the opening ended
  EXPECT_FLOAT_EQ(Gift().img_giveup->color.a, 0.0f);
  EXPECT_FALSE(Gift().img_giveup->raycastTarget);
  UntilDeclineShows();
  EXPECT_EQ(Gift().img_giveup->color, engine::Color::White());
  TapOn(*Gift().btn_giveup);
  Settle();
  EXPECT_TRUE(Stack().empty());
  EXPECT_TRUE(Gift().isGiveup);
  EXPECT_EQ(ks->Get_Save_Gold(), gold);
  // A box that is given up does not use up one of the day.
  EXPECT_EQ(TodayLeft(), 12);
  // The light turned while the box was open and stops with it.
  EXPECT_FALSE(Gift().IsRoutineRunning(KS_PopPanel_Gift::kLightRoutine));
  // The angle is read in the range from 0 to 360, so a small clockwise turn appears just below
  // 360: ten degrees clockwise reads 350. The bounds accept a turn of between 1 and 60 degrees.
  const float turned = Gift().trans_light->GetTransform().LocalEulerAngles().z;
  EXPECT_GT(turned, 300.0f);  // a few degrees clockwise
  EXPECT_LT(turned, 359.0f);
}

// Leaving settles the offer for good. Declined random gold pays 500 once, and the video that comes
// later must not add the 1500 it would have earned.
TEST_F(KS_ClaimsTest, AVideoThatArrivesAfterTheOfferWasLeftPaysAndOpensNothing) {
  struct Case {
    const char* name;
    std::function<engine::Button*()> open;   // gives the button that asks for the video
    // A function rather than a pointer, because the pop-up and its button may not be loaded until
    // open has run.
    std::function<engine::Button*()> leave;  // gives the decline
    Kind kind;
    int paid;  // by leaving, once
  };
  const Case cases[] = {
      {"random gold declined",
       [this] {
         OpenReward(Mode::AdRandom, Kind::Gold, 500, 3);
         return Reward().btn_.get();
       },
       [this] { return Reward().btn_claim.get(); }, Kind::Gold, 500},
      {"double diamonds declined",
       [this] {
         OpenReward(Mode::AdDouble, Kind::Diamond, 7, 1);
         return Reward().btn_.get();
       },
       [this] { return Reward().btn_claim.get(); }, Kind::Diamond, 7},
      {"video claim given up",
       [this] {
         OpenReward(Mode::AdClaim, Kind::WheelTicket, 4, 1);
         return Reward().btn_.get();
       },
       [this] { return Reward().btn_claim.get(); }, Kind::WheelTicket, 0},
      {"random cash given up",
       [this] {
         OpenCash(Mode::AdRandom, 50, 2);
         return Cash().btn_get.get();
       },
       [this] { return Cash().btn_giveup.get(); }, Kind::Cash, 0},
      {"gift given up",
       [this] {
         OpenGift(Kind::Gold, 300);
         return Gift().btn_open.get();
       },
       [this] { return Gift().btn_giveup.get(); }, Kind::Gold, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int held = Held(c.kind);
    const int left = TodayLeft();
    // The video's tap: none is ready, so the ads front waits for one. Its notice keeps the
    // finger away meanwhile, but the decline's button can still be pressed.
    engine::Button* video = c.open();
    // The wait comes before the video's tap, so the decline is already active when the ads front
    // starts waiting.
    UntilDeclineShows();
    // Has to be off before the tap; with a video at hand the offer would be claimed at once.
    Ads().SetRewardedAvailable(false);
    TapOn(*video);
    // Presses the button directly, since a tap on the screen would be caught by the notice.
    c.leave()->Click();
    Settle();
    ASSERT_TRUE(Stack().empty());
    EXPECT_EQ(Held(c.kind) - held, c.paid);
    // Now a video comes and is watched to its reward.
    const int videos = VideosShown();
    Ads().SetRewardedAvailable(true);
    UntilLateVideo();
    Settle();
    // Proves that the late video really ran to its reward, so the unchanged balance below means
    // the reward was ignored, not that it never came.
    EXPECT_EQ(VideosShown(), videos + 1);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(Held(c.kind) - held, c.paid);
    EXPECT_EQ(TodayLeft(), left);
  }
}

// One pop-up object serves both rewards, so the answer to a video has to be matched to the showing
// that asked for it. Checking only that the pop-up is open would pay 9 tickets for a video
// requested for the doubled gold.
TEST_F(KS_ClaimsTest, AVideoAskedForByOneShowingNeverPaysTheNextRewardShownInThePopUp) {
  OpenReward(Mode::AdDouble, Kind::Gold, 7, 1);
  UntilDeclineShows();
  Ads().SetRewardedAvailable(false);
  TapOn(*Reward().btn_);
  Reward().btn_claim->Click();  // pressed while the ads front waits
  Settle();
  ASSERT_TRUE(Stack().empty());
  // Read after the decline has paid its plain 7, so a later change could only come from the old
  // video.
  const int gold = ks->Get_Save_Gold();
  // The next reward opens in the same pop-up before the late video arrives.
  OpenReward(Mode::AdClaim, Kind::ScratchTicket, 9, 1);
  const int tickets = ks->Get_Save_ScratchTicket();
  Ads().SetRewardedAvailable(true);
  UntilLateVideo();
  EXPECT_EQ(Stack(), std::vector<P>{P::MostRewardPanel});
  // The second offer must still be open to claim, with no trace of the first one's video.
  EXPECT_FALSE(Reward().isClaimed);
  EXPECT_EQ(ks->Get_Save_ScratchTicket(), tickets);
  EXPECT_EQ(ks->Get_Save_Gold(), gold);
  // The new showing still pays by its own video.
  TapOn(*Reward().btn_);
  Settle();
  EXPECT_EQ(ks->Get_Save_ScratchTicket() - tickets, 9);
}

// The first tap without a video leaves the offer standing, and the second closes it as if the
// player had declined. Random gold and doubled tickets pay their plain 500 and 3; a video claim
// and cash pay nothing.
TEST_F(KS_ClaimsTest, WithoutAnyVideoASecondTapClosesThePopUpPayingWhatLeavingPays) {
  struct Case {
    const char* name;
    std::function<void()> open;
    Kind kind;
    int paid;
  };
  const Case cases[] = {
      {"random gold", [this] { OpenReward(Mode::AdRandom, Kind::Gold, 500, 3); }, Kind::Gold, 500},
      {"double tickets", [this] { OpenReward(Mode::AdDouble, Kind::WheelTicket, 3, 1); },
       Kind::WheelTicket, 3},
      {"video claim", [this] { OpenReward(Mode::AdClaim, Kind::Diamond, 3, 1); }, Kind::Diamond, 0},
      {"cash", [this] { OpenCash(Mode::AdClaim, 40, 1); }, Kind::Cash, 0},
  };
  Ads().SetRewardedAvailable(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int held = Held(c.kind);
    c.open();
    // The rows open two different classes, so the pop-up is fetched by its base type and the casts
    // below pick the matching main button.
    KS_UIBase* pop = ui->loadedPanels.at(static_cast<int>(Stack().back())).get();
    engine::Button* main = nullptr;
    if (auto* r = dynamic_cast<KS_PopPanel_Reward*>(pop)) main = r->btn_.get();
    if (auto* cr = dynamic_cast<KS_PopPanel_CashReward*>(pop)) main = cr->btn_get.get();
    ASSERT_NE(main, nullptr);
    TapOn(*main);
    WaitReal(7);  // the first wait ends quietly
    EXPECT_FALSE(Stack().empty());
    TapOn(*main);
    WaitReal(7);
    Settle();
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(Held(c.kind) - held, c.paid);
  }
}

// With the menu bar up, so a claim's icons have somewhere to fly.
class KS_ClaimFlyTest : public KS_ClaimsTest {
 protected:
  void SetUp() override {
    // The menu bar's templates have to be registered before Boot() starts the game, so this calls
    // Boot() itself and not the base SetUp().
    KS_MenuPanelTemplates::Register(*world);
    Boot();
    ASSERT_TRUE(ui->MenuPanel && ks->KS_Fly);
    fly = ks->KS_Fly.get();
  }
  // Lets a running effect end (it holds the screen's taps while it runs), then forgets it, so
  // the next one can be told from it.
  void NoFlight() {
    // The frame limit keeps a flight that never ends from hanging the test; the check below then
    // reports it.
    for (int i = 0; i < 300 && fly->IsRoutineRunning("FlyIcons"); ++i) Frames(1);
    ASSERT_FALSE(fly->IsRoutineRunning("FlyIcons"));
    // The two marker values cannot come from a real flight, so Flew() needs nothing but a
    // comparison with the marker.
    fly->flyStartPosition = kNowhere;
    fly->flyIconCount = -1;
  }
  bool Flew() const { return fly->flyStartPosition != kNowhere; }

  static constexpr engine::Vec3 kNowhere{-1, -1, -1};
  KS_Pop_FlyReward* fly = nullptr;
};

// The number of icons follows the paid amount up to 8: 300 gold sends 8, 2 gold doubled sends 4,
// and 6 cents send 6. Claims of gold and cash started from the classic board are paid without a
// flight, while diamonds fly from there too.
TEST_F(KS_ClaimFlyTest, AClaimFliesItsIconsToTheMenuBarUnlessItWasStartedFromTheClassicBoard) {
  using Fly = KS_FlyRewardType;
  struct Case {
    const char* name;
    bool cash;  // the cash pop-up, else the reward pop-up
    Mode mode;
    Kind kind;
    int amount;
    bool classicBoard;  // GameManager::isGamePanel
    bool flies;
    Fly icon;
    int icons;
    int paid;
  };
  const Case cases[] = {
      {"gold", false, Mode::FreeClaim, Kind::Gold, 300, false, true, Fly::OneGold, 8, 300},
      {"gold from the board", false, Mode::FreeClaim, Kind::Gold, 300, true, false, Fly::OneGold, 0,
       300},
      {"gold by video from the board", false, Mode::AdClaim, Kind::Gold, 5, true, false,
       Fly::OneGold, 0, 5},
      {"doubled gold by video", false, Mode::AdDouble, Kind::Gold, 2, false, true, Fly::OneGold, 4,
       4},
      // Only gold lands on a count the board screen shows itself.
      {"diamonds from the board", false, Mode::FreeClaim, Kind::Diamond, 3, true, true,
       Fly::Diamond, 3, 3},
      {"cash", true, Mode::FreeClaim, Kind::Cash, 40, false, true, Fly::Cash, 8, 40},
      {"cash from the board", true, Mode::FreeClaim, Kind::Cash, 40, true, false, Fly::Cash, 0, 40},
      {"cash by video from the board", true, Mode::AdClaim, Kind::Cash, 25, true, false, Fly::Cash,
       0, 25},
      {"cash by video", true, Mode::AdClaim, Kind::Cash, 6, false, true, Fly::Cash, 6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int held = Held(c.kind);
    if (c.cash)
      OpenCash(c.mode, c.amount, 1);
    else
      OpenReward(c.mode, c.kind, c.amount, 1);
    // Called once the pop-up is open and before the tap, so a flight seen afterwards belongs to
    // this claim.
    NoFlight();
    // Set after the opening, because it is the claim that looks at it.
    Game().isGamePanel = c.classicBoard;
    const engine::Image* icon = c.cash ? Cash().img_cashIcon.get() : Reward().img_rewardIcon.get();
    ASSERT_NE(icon, nullptr);
    // Read before the tap, while the pop-up still stands where the flight is to begin.
    const engine::Vec3 from = icon->GetObject().GetTransform().Position();
    TapOn(c.cash ? *Cash().btn_get : *Reward().btn_);
    if (c.mode != Mode::FreeClaim) Frames(5);  // the video, shown in no time
    // Checked before Settle(): the amount is booked with the claim and does not wait for the icons
    // to land.
    EXPECT_EQ(Held(c.kind) - held, c.paid);
    EXPECT_EQ(Flew(), c.flies);
    EXPECT_EQ(fly->IsRoutineRunning("FlyIcons"), c.flies);
    if (c.flies) {
      EXPECT_EQ(fly->flyStartPosition, from);
      EXPECT_EQ(fly->flyKind, c.icon);
      EXPECT_EQ(fly->flyIconCount, c.icons);
      EXPECT_EQ(fly->flyTargetPosition, ui->MenuPanel->GetFlyTargetPosition(c.icon));
    }
    Settle();
    EXPECT_TRUE(Stack().empty());
  }
}

}  // namespace
