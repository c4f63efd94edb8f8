// The dice-slots pop-up: a free first spin, video spins after it, the prize handed to its claim
// pop-up, and the no-thanks road out through an interstitial.
#include "game/kestrel/pops/KS_PopPanel_DiceSlots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/kestrel/KS_SlotsFixture.h"

namespace {

// Scene paths for Tap. They hold only while the pop-up's object and its children keep these names
// and this nesting.
constexpr const char* kSpin = "KS_Manager/KS_PopPanels/KS_PopPanel_DiceSlots/Box/btn_Spin";
constexpr const char* kNoThanks = "KS_Manager/KS_PopPanels/KS_PopPanel_DiceSlots/Box/text_nothanks";

class KS_DiceSlotsTest : public slotstest::SlotsFixture {
 protected:
  void SetUp() override {
    SlotsFixture::SetUp();
    // A fatal assertion in the base SetUp returns from that function only, so without this check
    // the lines below would run on a game that failed to start.
    if (HasFatalFailure()) return;
    // The gift test further down expects a reward of 300, the amount in this row.
    Config().KS_Dice_ExtraBonusConfigs.push_back({0, 10, 1, 0, 300, 300, 0, 0});
    Prize(0, true, 1);
  }

  // Every draw gives `amount` (0: nothing) of gold or cents with `multiple`.
  void Prize(int amount, bool gold, float multiple) {
    // Exactly one of the three weights is 1, so the outcome is fixed. Prize(25, false, 3) gives
    // weights 0, 0, 1 with 25 cents and multiple 3; the 500 gold beside it is a filler that cannot
    // be drawn. Prize(0, true, 1) gives 1, 0, 0: a miss.
    Config().KS_Dice_JackpotConfigs = {{amount == 0 ? 1.0f : 0.0f,
                                        amount != 0 && gold ? 1.0f : 0.0f,
                                        amount != 0 && !gold ? 1.0f : 0.0f,
                                        {gold ? amount : 500},
                                        {gold ? 5 : amount},
                                        {multiple}}};
    // One float serves one spin's draw, so a test that spins a second time calls Prize again
    // first.
    world->Rand().QueueFloats({0.5f});
  }

  // Sets `pop`, which the helpers below read, so a test calls this before any of them. The checks
  // are EXPECT_ ones because gtest's ASSERT_ macros need a function that returns void.
  KS_PopPanel_DiceSlots& Open() {
    ui->ShowPopPanelAsync(KS_PopPanelType::DiceSlotsPanel);
    Frames(12);
    auto it = ui->loadedPanels.find(static_cast<int>(KS_PopPanelType::DiceSlotsPanel));
    EXPECT_NE(it, ui->loadedPanels.end());
    pop = dynamic_cast<KS_PopPanel_DiceSlots*>(it->second.get());
    EXPECT_NE(pop, nullptr);
    return *pop;
  }
  void WaitStopped() {
    // Gives up after 600 frames without failing; the expectations after the call then report reels
    // that still turn. The end of this routine is not the end of the spin: `spinning` stays set
    // for a while longer.
    for (int i = 0; i < 600 && pop->IsRoutineRunning("SpinReels"); ++i) Frames(1);
  }
  std::vector<float> Reels() const {
    return {Offset(pop->img_L), Offset(pop->img_M), Offset(pop->img_R)};
  }
  // The button's caption is a picture, so its sprite name stands for the text; no sprite reads as
  // an empty string.
  std::string Caption() const {
    const auto& s = pop->img_buttonText->sprite;
    return s ? s->name : "";
  }
  float NoThanksAlpha() const { return pop->text_nothanks->color.a; }
  // Counts the rewarded requests made so far, not those since the last call; interstitials are
  // left out.
  int Videos() {
    int n = 0;
    for (const sdk::AdRequest& r : Ads().Requests()) n += r.kind == sdk::AdKind::Rewarded;
    return n;
  }

  KS_PopPanel_DiceSlots* pop = nullptr;
};

TEST_F(KS_DiceSlotsTest, TheFirstSpinIsFreeAndAMissOffersAVideoSpinAndThenNoThanks) {
  Open();
  EXPECT_EQ(Reels(), (std::vector<float>{0.948f, 0.948f, 0.948f}));
  EXPECT_EQ(Caption(), "KS_Sprite_Slots_Spin");
  EXPECT_FLOAT_EQ(NoThanksAlpha(), 0.0f);
  // Left and middle drew Cash50; the right reel is drawn again until it differs: the seven.
  world->Rand().QueueInts({4, 4, 4, 9});
  Tap(kSpin);
  EXPECT_EQ(Videos(), 0);
  EXPECT_TRUE(pop->spinning);
  WaitStopped();
  // A drawn 4 rests at 0.448 and a drawn 9 at 0.948. The third 4 would have made three of a kind,
  // which a miss must not show.
  EXPECT_EQ(Reels(), (std::vector<float>{0.448f, 0.448f, 0.948f}));
  EXPECT_EQ(Caption(), "KS_Sprite_Slots_Again");
  // A miss queues neither a claim pop-up nor the closing of this one.
  EXPECT_TRUE(ui->popRequests.empty());
  // The spin ends half a second after the reels stop; a second later the text starts to fade
  // in, for half a second.
  WaitReal(0.9);
  // The three looks at the text come 0.9, 1.25 and 1.55 seconds after WaitStopped returns: before,
  // during and after the fade.
  EXPECT_FLOAT_EQ(NoThanksAlpha(), 0.0f);
  EXPECT_FALSE(pop->spinning);
  WaitReal(0.35);
  EXPECT_GT(NoThanksAlpha(), 0.0f);
  EXPECT_LT(NoThanksAlpha(), 1.0f);
  EXPECT_FALSE(pop->btn_nothanks->interactable);
  WaitReal(0.3);
  EXPECT_FLOAT_EQ(NoThanksAlpha(), 1.0f);
  EXPECT_TRUE(pop->btn_nothanks->interactable);
  // The next spin asks for a video, and the video spins.
  Prize(0, true, 1);
  Tap(kSpin);
  // The tap counts a click at once, while the spin starts some frames later, when the video has
  // paid out; that start sets the count back to 0.
  EXPECT_EQ(pop->adClicks, 1);
  for (int i = 0; i < 60 && !pop->spinning; ++i) Frames(1);
  EXPECT_EQ(Videos(), 1);
  EXPECT_TRUE(pop->spinning);
  EXPECT_EQ(pop->adClicks, 0);
  WaitStopped();
  const std::vector<float> r = Reels();
  EXPECT_FALSE(r[0] == r[1] && r[1] == r[2]);
}

TEST_F(KS_DiceSlotsTest, APrizeStopsOnItsSymbolClosesThePopUpAndHandsItToItsClaim) {
  struct Case {
    int amount;
    bool gold;
    float multiple;
    // The offset at which all three reels must rest; it depends on both the kind and the amount of
    // the prize.
    float reel;
    KS_PopPanelType claimPop;
    KS_RewardType type;
  };
  const Case cases[] = {
      {5000, true, 2, 0.748f, KS_PopPanelType::MostRewardPanel, KS_RewardType::Gold},
      {25, false, 3, 0.048f, KS_PopPanelType::CashRewardPanel, KS_RewardType::Cash},
      {10000, true, 5, 0.548f, KS_PopPanelType::MostRewardPanel, KS_RewardType::Gold},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    // Each row opens the pop-up anew, so its spin is the free one and no video comes between the
    // tap and the reels.
    Open();
    Prize(c.amount, c.gold, c.multiple);
    ks->canChangeGame = false;  // as the dice board leaves it while the pop-up is open
    Tap(kSpin);
    WaitStopped();
    EXPECT_EQ(Reels(), (std::vector<float>(3, c.reel)));
    Frames(40);
    EXPECT_FALSE(IsOpen(KS_PopPanelType::DiceSlotsPanel));
    EXPECT_TRUE(IsOpen(c.claimPop));
    EXPECT_EQ(ks->RewardPanelType, KS_RewardPanelType::AdRandom);
    EXPECT_EQ(ks->RewardType, c.type);
    // The amount is handed over unmultiplied, with the multiple beside it: 5000 and 2, not 10000.
    EXPECT_EQ(ks->RewardNum, c.amount);
    EXPECT_FLOAT_EQ(ks->RewardMutiple, c.multiple);
    EXPECT_TRUE(pop->spinning);  // held until the pop-up closed
    EXPECT_TRUE(ks->canChangeGame);
    ui->ClosePopPanelAsync(c.claimPop);
    Frames(20);
  }
}

TEST_F(KS_DiceSlotsTest, APrizeWithoutASymbolIsLoggedAndLeavesTheWayOutOpen) {
  Open();
  Prize(777, true, 2);
  // The symbol is looked up by kind and amount joined, here "Gold777", which has no entry. The
  // spin ends within the tap and the reels keep their opening offsets.
  ExpectError("Get KS_DiceSlotsRewardOffsetY Error : key is not exist in dict. key : Gold777");
  Tap(kSpin);
  EXPECT_FALSE(pop->spinning);
  EXPECT_EQ(Reels(), (std::vector<float>{0.948f, 0.948f, 0.948f}));
  WaitReal(1.7);
  EXPECT_FLOAT_EQ(NoThanksAlpha(), 1.0f);
  EXPECT_TRUE(pop->btn_nothanks->interactable);
  EXPECT_TRUE(ui->popRequests.empty());
  EXPECT_EQ(ks->RewardNum, 1);  // nothing handed over
  Tap(kNoThanks);
  Frames(20);
  EXPECT_FALSE(IsOpen(KS_PopPanelType::DiceSlotsPanel));
}

TEST_F(KS_DiceSlotsTest, NoThanksWaitsForTheReelsAndThenLeavesForTheGiftDue) {
  Open();
  Tap(kSpin);
  // Called directly because the button takes no taps until its text has faded in; this tests the
  // handler's own check for a running spin.
  pop->OnNoThanksClick();  // during the spin: nothing
  Frames(20);
  EXPECT_TRUE(IsOpen(KS_PopPanelType::DiceSlotsPanel));
  WaitStopped();
  WaitReal(2.2);
  // Leaving uses the flag up: it is false again once the gift pop-up is open.
  ks->hasGift = true;
  Tap(kNoThanks);
  Frames(40);
  EXPECT_FALSE(IsOpen(KS_PopPanelType::DiceSlotsPanel));
  EXPECT_FALSE(ks->hasGift);
  EXPECT_TRUE(IsOpen(KS_PopPanelType::GiftPanel));
  EXPECT_EQ(ks->RewardNum, 300);
}

TEST_F(KS_DiceSlotsTest, AVideoThatEndsWhileTheReelsTurnIsIgnored) {
  Open();
  Prize(5000, true, 2);
  Tap(kSpin);
  world->Rand().QueueFloats({0.5f});
  // Counted after the spin has taken its own draw, so a second draw by SpinByAd would show as one
  // float fewer.
  const std::size_t queued = world->Rand().QueuedFloats();
  pop->SpinByAd();
  EXPECT_EQ(world->Rand().QueuedFloats(), queued);  // no second draw
  world->Rand().ClearQueued();
}

TEST_F(KS_DiceSlotsTest, AnUnearnedVideoLeavesThePopUpAsItWas) {
  Open();
  Tap(kSpin);
  WaitStopped();
  WaitReal(2.2);
  // The video now ends without its reward, so no spin follows and the click stays counted in
  // `adClicks`.
  Ads().SetSkipReward(true);
  Tap(kSpin);
  Frames(60);
  EXPECT_FALSE(pop->spinning);
  EXPECT_EQ(pop->adClicks, 1);
  EXPECT_EQ(Caption(), "KS_Sprite_Slots_Again");
  // A new opening has its free spin again.
  pop->ClosePanel();
  Frames(20);
  Open();
  EXPECT_FALSE(pop->freeSpinUsed);
  EXPECT_EQ(pop->adClicks, 0);
  EXPECT_FLOAT_EQ(NoThanksAlpha(), 0.0f);
}

}  // namespace
