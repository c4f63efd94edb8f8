#include "game/kestrel/pops/KS_PopPanel_Fortune.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Settings.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/ads/Ads.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/pops/KS_FortuneTemplates.h"
#include "sdk/ads/SimulatedAds.h"

namespace {

using Fortune = KS_PopPanel_Fortune;

// The deal's draws: six swaps of (0, 0) keep the kinds in order, then the amounts card by card.
std::vector<int> NoSwaps() {
  return std::vector<int>(2 * Fortune::kCardCount, 0);
}

class FortuneTest : public gametest::GameFixture {
 protected:
  void SetUp() override {
    world->Get<engine::Settings>().Set("ads.appKey", "0123abcd");
    StartGame();
    ui = KS_UIManager::Instance;
    ASSERT_NE(ui, nullptr);
    KS_FortuneTemplates::Register(*world);
    if (!::Ads::_instance) ::Ads::BuildObject(*world);
    sdk::SimulatedAds::Of(*world).SetShowSeconds(0);
    Frames(1);
  }
  // Opens the pop-up with the deal's draws queued, then runs through the preview, the turn and
  // the shuffle (about four real seconds) until the cards take taps.
  Fortune& Open(std::vector<int> amounts) {
    std::vector<int> draws = NoSwaps();
    draws.insert(draws.end(), amounts.begin(), amounts.end());
    world->Rand().QueueInts(draws);
    ui->ShowPopPanelAsync(KS_PopPanelType::FortuneCard);
    Frames(2);
    auto* f = dynamic_cast<Fortune*>(ui->Get_UIPanel(20));
    EXPECT_NE(f, nullptr);
    for (int i = 0; i < 600 && !f->cardsPickable; ++i) Frames(1);
    EXPECT_TRUE(f->cardsPickable);
    return *f;
  }
  std::string BackPath(Fortune& f, int card) const { return f.cardBack[card]->Path(); }
  // Taps a card back and runs until the card is in its row (after the video, when one is due).
  void Pick(Fortune& f, int card) {
    Tap(BackPath(f, card));
    bool moving = false;
    for (int i = 0; i < 900; ++i) {
      moving = moving || !f.cardsPickable;
      if (moving && f.cardsPickable) return;
      Frames(1);
    }
    ADD_FAILURE() << "the pick of card " << card << " never settled";
  }
  int Gold() { return Player().gold; }
  int Cash() { return Player().cash; }
  int RewardedRequests() {
    int n = 0;
    for (const auto& r : sdk::SimulatedAds::Of(*world).Requests())
      n += r.kind == sdk::AdKind::Rewarded;
    return n;
  }
  engine::Vec3 Pos(const engine::Ref<engine::Object>& o) const {
    return o->GetTransform().Position();
  }

  KS_UIManager* ui = nullptr;
};

TEST_F(FortuneTest, TheDealFollowsTheCashHeldAndShowsEveryAmountFaceUp) {
  struct Case {
    int cash;
    std::vector<int> amounts;
    std::vector<int> kinds;
    std::vector<const char*> faces;
    std::vector<int> gold, cents;
  } cases[] = {
      {9599,
       {1800, 700, 55, 30, 119, 20},
       {1, 1, 2, 2, 2, 2},
       {"1800", "700", "$0.55", "$0.30", "$1.19", "$0.20"},
       {700, 1800},
       {20, 30, 55, 119}},
      {9600,
       {2499, 500, 1200, 35, 99, 20},
       {1, 1, 1, 2, 2, 2},
       {"2499", "500", "1200", "$0.35", "$0.99", "$0.20"},
       {500, 1200, 2499},
       {20, 35, 99}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cash);
    Player().cash = c.cash;
    Fortune& f = Open(c.amounts);
    EXPECT_EQ(f.cardKinds, c.kinds);
    EXPECT_EQ(f.goldAmounts, c.gold);
    EXPECT_EQ(f.cashAmounts, c.cents);
    for (int i = 0; i < Fortune::kCardCount; ++i) {
      EXPECT_EQ(f.coinNumList[i]->text, c.faces[i]) << i;
      EXPECT_EQ(f.iconList[i]->sprite->name, c.kinds[i] == 1 ? "gold_fortune" : "cashbg") << i;
      EXPECT_FALSE(f.videoList[i]->ActiveSelf());
    }
    // Every card lies face down in the slot the shuffle gives it.
    const int slotOf[] = {2, 0, 4, 1, 5, 3};
    for (int i = 0; i < Fortune::kCardCount; ++i) {
      EXPECT_NEAR(Pos(f.pokerNode[i]).x, Pos(f.posList[slotOf[i]]).x, 0.01) << i;
      EXPECT_NEAR(Pos(f.pokerNode[i]).y, Pos(f.posList[slotOf[i]]).y, 0.01) << i;
      EXPECT_NEAR(f.cardBack[i]->GetTransform().LocalEulerAngles().y, 0, 0.01);
    }
    f.OnCloseClick();
    Frames(30);
  }
}

TEST_F(FortuneTest, PicksPayByTheirNumberAndTheSecondByWhatWasDealt) {
  struct Case {
    const char* name;
    int cashAtDeal, cashAtSecondPick;
    std::vector<int> amounts;
    int pick1Gold, pick2Gold, pick2Cents, pick3Gold;
    const char* secondFace;
  } cases[] = {
      {"two gold cards", 100, 100, {1800, 700, 55, 30, 119, 20}, 700, 0, 20, 1800, "$0.20"},
      {"three gold cards", 9600, 9600, {2499, 500, 1200, 35, 99, 20}, 500, 2499, 0, 1200, "2499"},
      // The cash crossing the line between the deal and the pick changes nothing.
      {"cash rose after the deal",
       9599,
       9700,
       {1800, 700, 55, 30, 119, 20},
       700,
       0,
       20,
       1800,
       "$0.20"},
      {"cash fell after the deal",
       9600,
       50,
       {2499, 500, 1200, 35, 99, 20},
       500,
       2499,
       0,
       1200,
       "2499"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player().cash = c.cashAtDeal;
    Fortune& f = Open(c.amounts);
    EXPECT_FALSE(f.closeBtn->GetObject().ActiveSelf());
    const int videos = RewardedRequests();
    // First pick, on a cash card: free, its face turns to the smallest gold amount.
    int gold = Gold();
    Pick(f, 3);
    EXPECT_EQ(Gold() - gold, c.pick1Gold);
    EXPECT_EQ(f.coinNumList[3]->text, std::to_string(c.pick1Gold));
    EXPECT_EQ(f.iconList[3]->sprite->name, "gold_fortune");
    EXPECT_EQ(RewardedRequests(), videos);
    EXPECT_TRUE(f.closeBtn->GetObject().ActiveSelf());
    for (int i = 0; i < Fortune::kCardCount; ++i)
      EXPECT_EQ(f.videoList[i]->ActiveSelf(), i != 3) << i;
    EXPECT_NEAR(Pos(f.pokerNode[3]).x, Pos(f.pokerPos[0]).x, 0.01);
    // Second pick after a video.
    Player().cash = c.cashAtSecondPick;
    gold = Gold();
    const int cash = Cash();
    Pick(f, 0);
    EXPECT_EQ(RewardedRequests(), videos + 1);
    EXPECT_EQ(Gold() - gold, c.pick2Gold);
    EXPECT_EQ(Cash() - cash, c.pick2Cents);
    EXPECT_EQ(f.coinNumList[0]->text, c.secondFace);
    EXPECT_FALSE(f.videoList[0]->ActiveSelf());  // paid for: no badge on it any more
    EXPECT_NEAR(Pos(f.pokerNode[0]).x, Pos(f.pokerPos[1]).x, 0.01);
    // Third: the picked card again, which counts as the next pick and moves to the next row.
    gold = Gold();
    Pick(f, 0);
    EXPECT_EQ(Gold() - gold, c.pick3Gold);
    EXPECT_EQ(f.coinNumList[0]->text, std::to_string(c.pick3Gold));
    EXPECT_NEAR(Pos(f.pokerNode[0]).x, Pos(f.pokerPos[2]).x, 0.01);
    // A fourth tap does nothing.
    gold = Gold();
    const int requests = RewardedRequests();
    Tap(BackPath(f, 5));
    Frames(120);
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(RewardedRequests(), requests);
    f.OnCloseClick();
    Frames(30);
  }
}

TEST_F(FortuneTest, TapsAreIgnoredUntilTheShuffleEndsAndWhileAPickedCardMoves) {
  Player().cash = 0;
  world->Rand().QueueInts(NoSwaps());
  world->Rand().QueueInts({1000, 600, 50, 60, 70, 80});
  ui->ShowPopPanelAsync(KS_PopPanelType::FortuneCard);
  Frames(2);
  auto* f = dynamic_cast<Fortune*>(ui->Get_UIPanel(20));
  ASSERT_NE(f, nullptr);
  const int gold = Gold();
  // Preview (1 s), turn (0.5 s), pause (0.5 s), shuffle (1.825 s): every tap lands on nothing.
  for (double gap : {0.5, 0.8, 0.6, 1.1}) {
    WaitReal(gap);
    f->OnFlopPokerBackClick(1);
    EXPECT_EQ(f->pickCount, 0) << gap;
  }
  for (int i = 0; i < 600 && !f->cardsPickable; ++i) Frames(1);
  f->OnFlopPokerBackClick(1);
  EXPECT_EQ(Gold() - gold, 600);
  // While the card flies to its row (1.4 real seconds) nothing else is picked.
  WaitReal(0.5);
  f->OnFlopPokerBackClick(2);
  EXPECT_EQ(f->pickCount, 1);
  EXPECT_EQ(RewardedRequests(), 0);
}

TEST_F(FortuneTest, EveryOpeningStartsWithNoPickAndTheCardsOnTheirRows) {
  Player().cash = 0;
  Fortune& f = Open({1000, 600, 50, 60, 70, 80});
  Pick(f, 2);
  Pick(f, 4);
  ASSERT_EQ(f.pickCount, 2);
  // Closed another way than by its button, then opened again at once.
  ui->ClosePopPanelAsync(KS_PopPanelType::FortuneCard);
  Frames(20);
  world->Rand().QueueInts(NoSwaps());
  world->Rand().QueueInts({900, 800, 50, 60, 70, 80});
  ui->ShowPopPanelAsync(KS_PopPanelType::FortuneCard);
  Frames(3);
  EXPECT_EQ(f.pickCount, 0);
  for (int i = 0; i < Fortune::kCardCount; ++i) {
    const engine::Vec3 p = f.pokerNode[i]->GetTransform().LocalPosition();
    EXPECT_NEAR(p.x, Fortune::kHomePositions[i].x, 0.01) << i;
    EXPECT_NEAR(p.y, Fortune::kHomePositions[i].y, 0.01) << i;
    EXPECT_FLOAT_EQ(f.pokerNode[i]->GetTransform().LocalScale().x, 1) << i;
  }
  for (int i = 0; i < 600 && !f.cardsPickable; ++i) Frames(1);
  // The first tap is the free first pick again.
  const int gold = Gold();
  const int videos = RewardedRequests();
  Pick(f, 5);
  EXPECT_EQ(Gold() - gold, 800);
  EXPECT_EQ(RewardedRequests(), videos);
  // The close button resets the layout a quarter of a real second after the close.
  f.OnCloseClick();
  WaitReal(0.3);
  EXPECT_EQ(f.pickCount, 0);
  EXPECT_NEAR(f.pokerNode[5]->GetTransform().LocalPosition().x, Fortune::kHomePositions[5].x, 0.01);
  EXPECT_TRUE(ui->openPopPanels.empty());
}

}  // namespace
