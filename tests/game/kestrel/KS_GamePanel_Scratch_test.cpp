// The scratch card on the real board road: what a card shows against what it pays, the brush
// and its check points, the interstitial before every other reveal, the lock after every fifth
// card with its countdown, the videos that lift the lock or give a ticket, and a card that
// pays once only.
#include "game/kestrel/games/KS_GamePanel_Scratch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/MaskImage.h"
#include "engine/ui/Text.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/games/KS_PopPanel_Wheel.h"
#include "game/kestrel/games/KS_ScratchTemplates.h"
#include "game/kestrel/games/KS_WheelTemplates.h"
#include "game/panels/PanelsFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Store = KS_SaveStore;
using Card = KS_GamePanel_Scratch;

constexpr const char* kAdButton =
    "KS_Manager/KS_GamePanels/KS_GamePanel_Scratch/Card/go_Lock/btn_AD";

class ScratchTest : public paneltest::PanelsFixture {
 protected:
  void SetUp() override {
    StartOnBoard();
    KS_ScratchTemplates::Register(*world);
  }
  KS_Manager& Ks() { return *KS_Manager::Instance; }
  KS_UIManager& Ui() { return *KS_UIManager::Instance; }
  // Shows the scratch card and lets its enter finish.
  Card& Open() {
    Ui().ShowGamePanel(KS_GamePanelType::ScratchPanel);
    Frames(2);
    auto* p = dynamic_cast<Card*>(Ui().loadedPanels.at(0).get());
    EXPECT_NE(p, nullptr);
    return *p;
  }
  void Down(Vec2 p) {
    world->Get<engine::UiInput>().PointerDown(p);
    Frames(1);
  }
  void Drag(Vec2 p) {
    world->Get<engine::UiInput>().PointerDrag(p);
    Frames(1);
  }
  void Up(Vec2 p) {
    world->Get<engine::UiInput>().PointerUp(p);
    Frames(1);
  }
  static Vec2 Cell(const Card& panel, int i) { return panel.CellPosition(i).xy(); }
  // Wipes the whole card with the finger: along the top row, down, back along the middle,
  // down, along the bottom.
  void ScratchAll(const Card& panel) {
    Down(Cell(panel, 0));
    for (int i : {2, 5, 3, 6, 8}) Drag(Cell(panel, i));
    Up(Cell(panel, 8));
  }
  // Scratches a card whole and lets its reveal run to its end: the prize offered (its request
  // still waiting in the queue) or nothing to offer.
  void PlayCard(Card& panel) {
    ScratchAll(panel);
    for (int i = 0; i < 600 && (panel.cardFinished || Ads().Showing().active); ++i) Frames(1);
  }
  // The claim pop-ups are another screen: here the queue is cleared and the card resumed, as
  // the pop-up's close does.
  void ClaimClosed(Card& panel) {
    Ui().popRequests.clear();
    panel.OnResume();
    Frames(1);
  }
  bool Queued(KS_PopPanelType kind) {
    const auto& q = Ui().popRequests;
    return std::any_of(q.begin(), q.end(),
                       [kind](const auto& r) { return r.kind == kind && r.show; });
  }
  int Prizes(const Card& p) {
    return static_cast<int>(
        std::count_if(p.cellCodes.begin(), p.cellCodes.end(), [](int c) { return c < 0; }));
  }
  bool Shown(const engine::Ref<engine::Object>& o) { return o && o->ActiveSelf(); }
  template <class T>
  bool Shown(const engine::Ref<T>& c) {
    return c && c->GetObject().ActiveSelf();
  }
};

TEST_F(ScratchTest, TheCardShowsItsDrawnPrizeInOneCellAndPaysExactlyThat) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    int code;
    KS_PopPanelType popUp;
    KS_RewardType kind;
    KS_RewardPanelType claim;
  };
  const Case cases[] = {
      {"gold", [this] { Store::SetScratchRewardCashNeedTime(*world, 9); }, -1,
       KS_PopPanelType::MostRewardPanel, KS_RewardType::Gold, KS_RewardPanelType::AdDouble},
      {"cash",
       [this] {
         Store::SetScratchTimes(*world, 1);
         Store::SetScratchRewardCashNeedTime(*world, 2);
       },
       -2, KS_PopPanelType::CashRewardPanel, KS_RewardType::Gold, KS_RewardPanelType::AdClaim},
      {"lucky seven",
       [this] {
         Store::SetScratchRewardCashNeedTime(*world, 9);
         Game().SetShowExchange(true);
         for (auto& row : Ks().configAsset->KS_Scratch_Configs) row.goldWeight = 0;
       },
       -3, KS_PopPanelType::MostRewardPanel, KS_RewardType::SSS, KS_RewardPanelType::AdClaim},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Card& panel = Open();
    c.arrange();
    panel.DealNewCard();
    ASSERT_EQ(panel.rewardCode, c.code);
    ASSERT_EQ(Prizes(panel), 1);
    const int prizeCell =
        static_cast<int>(std::find(panel.cellCodes.begin(), panel.cellCodes.end(), c.code) -
                         panel.cellCodes.begin());
    const auto& img = panel.img_Cards[static_cast<std::size_t>(prizeCell)];
    if (c.code == -3) {
      EXPECT_TRUE(Shown(img));
      EXPECT_EQ(img->sprite, panel.luckySevenSprite);
      EXPECT_FALSE(Shown(panel.go_SpecialRewardCard));
    } else {
      EXPECT_FALSE(Shown(img));
      EXPECT_TRUE(Shown(panel.go_SpecialRewardCard));
      const Vec3 at = panel.go_SpecialRewardCard->GetTransform().LocalPosition();
      EXPECT_EQ(at.x, img->GetTransform().LocalPosition().x);
      EXPECT_EQ(at.y, img->GetTransform().LocalPosition().y);
      EXPECT_EQ(panel.img_SpecialRewardIcon->sprite,
                c.code == -2 ? panel.cashSprite : panel.goldSprite);
      EXPECT_EQ(panel.text_RewardNum->text, std::to_string(panel.rewardAmount));
    }
    // One or two target cells, the rest from the other set; the card is what is stored.
    const int target = Store::GetScratchTargetCardIndex(*world);
    const auto targets = std::count(panel.cellCodes.begin(), panel.cellCodes.end(), target);
    EXPECT_TRUE(targets == 1 || targets == 2);
    for (int code : panel.cellCodes) EXPECT_TRUE(code < 0 || code == target || code >= 10);
    EXPECT_EQ(Store::GetScratchCardIndexs(*world),
              std::vector<int>(panel.cellCodes.begin(), panel.cellCodes.end()));
    const int tickets = Store::GetScratchTicket(*world);
    const int amount = panel.rewardAmount;
    PlayCard(panel);
    EXPECT_TRUE(Queued(c.popUp));
    if (c.popUp == KS_PopPanelType::MostRewardPanel) {
      EXPECT_EQ(Ks().RewardType, c.kind);
    }
    EXPECT_EQ(Ks().RewardPanelType, c.claim);
    EXPECT_EQ(Ks().RewardNum, amount);
    EXPECT_EQ(Store::GetScratchTicket(*world), tickets - 1);
    ClaimClosed(panel);
  }
}

TEST_F(ScratchTest, AFailedDrawShowsNoPrizeAndSpendsNoTicket) {
  Card& panel = Open();
  Ks().configAsset->KS_Scratch_Configs.clear();
  Store::SetScratchRewardCashNeedTime(*world, 9);
  ExpectError("Random ScratchReward Error : cash is out of range.");
  panel.DealNewCard();
  EXPECT_EQ(panel.rewardCode, 0);
  EXPECT_EQ(Prizes(panel), 0);
  EXPECT_FALSE(Shown(panel.go_SpecialRewardCard));
  for (const auto& img : panel.img_Cards) EXPECT_TRUE(Shown(img));
  for (int code : panel.cellCodes) EXPECT_GE(code, 0);
  const int tickets = Store::GetScratchTicket(*world);
  PlayCard(panel);
  EXPECT_TRUE(Ui().popRequests.empty());
  EXPECT_EQ(Store::GetScratchTicket(*world), tickets);
  EXPECT_FALSE(panel.cardFinished);
}

TEST_F(ScratchTest, ATouchClearsTheCellCentresWithinReachAndAStrokeThoseNearItsPath) {
  Card& panel = Open();
  const Vec2 c4 = Cell(panel, 4), c0 = Cell(panel, 0), c2 = Cell(panel, 2), c6 = Cell(panel, 6);
  struct Case {
    const char* what;
    std::vector<Vec2> path;
    std::vector<int> left;
  };
  const Case cases[] = {
      {"a touch on a centre", {c4}, {0, 1, 2, 3, 5, 6, 7, 8}},
      {"a touch 129 away", {{c4.x + 129, c4.y}}, {0, 1, 2, 3, 5, 6, 7, 8}},
      {"a touch 131 away", {{c4.x + 131, c4.y}}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"the top row, left to right", {c0, c2}, {3, 4, 5, 6, 7, 8}},
      {"the top row, right to left", {c2, c0}, {3, 4, 5, 6, 7, 8}},
      {"the left column, straight down", {c0, c6}, {1, 2, 4, 5, 7, 8}},
      {"a quick diagonal", {c0, Cell(panel, 8)}, {1, 2, 3, 5, 6, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    panel.DealNewCard();
    panel.ResetMask();
    Down(c.path.front());
    for (std::size_t i = 1; i < c.path.size(); ++i) Drag(c.path[i]);
    world->Get<engine::UiInput>().PointerUp(c.path.back());
    Frames(1);
    EXPECT_EQ(panel.checkPoints, c.left);
    // The layer is wiped where the finger went, and not elsewhere.
    Vec2 cell;
    ASSERT_TRUE(panel.img_Mask->CanvasToCell(c.path.front(), cell));
    EXPECT_EQ(panel.img_Mask->mask.At(static_cast<int>(cell.x), static_cast<int>(cell.y)), 0);
    ASSERT_TRUE(panel.img_Mask->CanvasToCell({c4.x + 140, c4.y + 140}, cell));
    if (c.path.size() == 1) {
      EXPECT_EQ(panel.img_Mask->mask.At(static_cast<int>(cell.x), static_cast<int>(cell.y)), 255);
    }
  }
}

TEST_F(ScratchTest, TheDistanceToAStrokeIsMeasuredToItsNearestPoint) {
  struct Case {
    Vec3 point, a, b;
    float distance;
  };
  const Case cases[] = {
      {{3, 4, 0}, {0, 0, 0}, {0, 0, 0}, 5},    // no stroke: to its point
      {{-3, 4, 0}, {0, 0, 0}, {10, 0, 0}, 5},  // before the start
      {{13, 4, 0}, {0, 0, 0}, {10, 0, 0}, 5},  // past the end
      {{5, -7, 0}, {0, 0, 0}, {10, 0, 0}, 7},  // beside it, below
      {{5, 7, 0}, {10, 0, 0}, {0, 0, 0}, 7},   // the other way round
      {{2, 5, 0}, {0, 0, 0}, {0, 10, 0}, 2},   // vertical
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Card::DistancePoint2Line(c.point, c.a, c.b), c.distance);
}

TEST_F(ScratchTest, SevenScratchedCellsRevealTheCardAndSixDoNot) {
  Card& panel = Open();
  // Six centres: the top two rows.
  Down(Cell(panel, 0));
  Drag(Cell(panel, 2));
  Drag(Cell(panel, 5));
  Drag(Cell(panel, 3));
  EXPECT_EQ(panel.checkPoints.size(), 3u);
  EXPECT_FALSE(panel.cardFinished);
  Drag(Cell(panel, 6));  // the seventh
  EXPECT_TRUE(panel.cardFinished);
  Up(Cell(panel, 6));
  // The layer fades out before the prize is offered.
  WaitReal(0.25);
  EXPECT_FLOAT_EQ(panel.img_Mask->material->GetFloat(engine::MaskImage::kAlphaProperty), 0.0f);
  EXPECT_FALSE(panel.prizeOffered);
  WaitReal(0.5);
  EXPECT_TRUE(panel.prizeOffered);
}

TEST_F(ScratchTest, AnInterstitialComesBeforeTheThirdFifthAndSeventhReveal) {
  Card& panel = Open();
  std::vector<bool> asked;
  for (int card = 1; card <= 7; ++card) {
    const auto before = world->GetLog().Lines().size();
    PlayCard(panel);
    bool iv = false;
    const auto& lines = world->GetLog().Lines();
    for (auto i = before; i < lines.size(); ++i)
      iv = iv || lines[i].text.find("Show IV Type: 【Interstial-Scratch】") != std::string::npos;
    asked.push_back(iv);
    ClaimClosed(panel);
    if (panel.isLocked) panel.UnlockByAd();
  }
  EXPECT_EQ(asked, (std::vector<bool>{false, false, true, false, true, false, true}));
}

TEST_F(ScratchTest, TheFifthCardLocksTheGameForAnHourCountedDown) {
  Card& panel = Open();
  for (int card = 1; card <= 5; ++card) {
    EXPECT_FALSE(panel.isLocked) << card;
    PlayCard(panel);
    // The fifth prize is offered first; the lock shows when its pop-up has closed.
    EXPECT_FALSE(panel.isLocked) << card;
    ClaimClosed(panel);
  }
  EXPECT_TRUE(panel.isLocked);
  EXPECT_TRUE(Shown(panel.go_Lock));
  EXPECT_TRUE(Shown(panel.btn_AD));
  EXPECT_FALSE(Shown(panel.go_AddToken));
  EXPECT_EQ(panel.text_btn->text, "SPEED UP");
  EXPECT_EQ(panel.text_LockDes->text, "");
  EXPECT_EQ(panel.text_LockTime->text, "Unlock after 00:59:59");
  WaitReal(1.05);
  EXPECT_EQ(panel.text_LockTime->text, "Unlock after 00:59:58");
  // The lock overlay holds the finger: nothing is scratched under it.
  Down(Cell(panel, 4));
  Up(Cell(panel, 4));
  EXPECT_EQ(panel.checkPoints.size(), 9u);
  EXPECT_TRUE(panel.cardUntouched);
  // Even reached directly, the brush does nothing while locked.
  panel.StartBrush(panel.CellPosition(4));
  EXPECT_EQ(panel.checkPoints.size(), 9u);

  // Later checks count from the stored start, kept in whole seconds.
  const engine::DateTime whole =
      *engine::DateTime::ParseStored(world->Clock().Now().ToStoredText());
  world->Clock().Set(whole);
  struct Case {
    double since;
    bool locked;
    const char* text;
  };
  const Case cases[] = {
      {1200, true, "Unlock after 00:39:59"},
      {3599.5, true, "Unlock after 00:00:01"},  // under a second left: waited out, no loop
      {3600, false, nullptr},
      {-3e11, true, "Unlock after 00:59:59"},  // dated far ahead: no more than the hour shows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.since);
    const double wholeSeconds = std::floor(c.since);
    Store::SetScratchLockDate(*world, whole.AddSeconds(-wholeSeconds));
    world->Clock().Set(whole.AddSeconds(c.since - wholeSeconds));
    panel.CheckScratchLock();
    EXPECT_EQ(panel.isLocked, c.locked);
    EXPECT_EQ(Shown(panel.go_Lock), c.locked);
    if (c.text) {
      EXPECT_EQ(panel.text_LockTime->text, c.text);
    }
  }
  // The last second runs out and the next check finds the hour over.
  Store::SetScratchLockDate(*world, whole.AddSeconds(-3599));
  world->Clock().Set(whole.AddSeconds(0.5));
  panel.CheckScratchLock();
  EXPECT_TRUE(panel.isLocked);
  WaitReal(1.1);
  EXPECT_FALSE(panel.isLocked);
  EXPECT_FALSE(Shown(panel.go_Lock));
}

TEST_F(ScratchTest, TheOverlayTakesEveryTouchMeantForTheCardItCovers) {
  struct Case {
    const char* name;
    bool locked;
    bool tickets;
  };
  const Case cases[] = {
      {"free to play", false, true},
      {"no ticket", false, false},
      // The play counts are stored only as they grow: the locks come last.
      {"locked", true, true},
      {"locked with no ticket", true, false},
  };
  Card& panel = Open();
  engine::UiInput& input = world->Get<engine::UiInput>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panel.PrepareNextCard();  // a fresh card after the stroke of the case before
    ASSERT_EQ(panel.checkPoints.size(), 9u);
    Store::SetScratchTotalPlayTimes(*world, c.locked ? 5 : 4);
    Store::SetScratchUnlockPlayTimes(*world, 0);
    Store::SetScratchTicket(*world, c.tickets ? 20 : 0);
    panel.CheckScratchLock();
    panel.CheckTickets();
    ASSERT_EQ(panel.isLocked, c.locked);
    ASSERT_EQ(panel.noTicket, !c.tickets);
    const bool covered = c.locked || !c.tickets;
    ASSERT_EQ(Shown(panel.go_Lock), covered);
    // Each cell is the overlay's to take while it shows, the scratch layer's otherwise.
    for (int i = 0; i < Card::kCells; ++i) {
      const engine::Object* hit = input.HitTest(Cell(panel, i));
      ASSERT_NE(hit, nullptr) << i;
      EXPECT_EQ(hit->IsChildOf(panel.go_Lock.get()) || hit == panel.go_Lock.get(), covered) << i;
    }
    // A stroke across the card never presses the layer while the overlay shows: nothing of the
    // card is scratched.
    Down(Cell(panel, 0));
    EXPECT_EQ(input.IsPressed(), !covered);
    for (int i : {2, 5, 3}) Drag(Cell(panel, i));
    Up(Cell(panel, 3));
    EXPECT_EQ(panel.checkPoints.size() < 9u, !covered);
    EXPECT_EQ(panel.cardUntouched, covered);
    EXPECT_FALSE(input.IsPressed());
  }
}

TEST_F(ScratchTest, AWatchedVideoLiftsTheLockAtOnce) {
  Card& panel = Open();
  for (int card = 1; card <= 5; ++card) {
    PlayCard(panel);
    ClaimClosed(panel);
  }
  ASSERT_TRUE(panel.isLocked);
  Tap(kAdButton);
  SettleAds();
  EXPECT_FALSE(panel.isLocked);
  EXPECT_FALSE(Shown(panel.go_Lock));
  EXPECT_GE(world->Clock().Now().SecondsSince(Store::GetScratchLockDate(*world)), 3601.0);
  // The next lock check agrees, and the card can be scratched.
  panel.CheckScratchLock();
  EXPECT_FALSE(panel.isLocked);
  Down(Cell(panel, 4));
  EXPECT_EQ(panel.checkPoints.size(), 8u);
}

TEST_F(ScratchTest, WithoutTicketsAVideoGivesOneAndTheLockStaysWhereItWas) {
  for (bool locked : {false, true}) {
    SCOPED_TRACE(locked);
    Card& panel = Open();
    Store::SetScratchTicket(*world, 20);
    if (locked) {
      for (int card = 1; card <= 5; ++card) {
        PlayCard(panel);
        ClaimClosed(panel);
      }
    }
    ASSERT_EQ(panel.isLocked, locked);
    Store::SetScratchTicket(*world, 0);
    panel.CheckTickets();
    EXPECT_TRUE(panel.noTicket);
    EXPECT_TRUE(Shown(panel.go_Lock));
    EXPECT_EQ(panel.text_LockDes->text, "Play more and collect more tickets.");
    EXPECT_EQ(panel.text_btn->text, "FREE");
    // No ticket, no scratching: the overlay holds the finger, and the brush refuses anyway.
    const auto left = panel.checkPoints.size();
    Down(Cell(panel, 4));
    Up(Cell(panel, 4));
    panel.StartBrush(panel.CellPosition(0));
    EXPECT_EQ(panel.checkPoints.size(), left);
    Tap(kAdButton);
    SettleAds();
    EXPECT_EQ(Store::GetScratchTicket(*world), 1);
    EXPECT_EQ(panel.text_ScratchTicketNum->text, "1");
    EXPECT_FALSE(panel.noTicket);
    EXPECT_EQ(panel.isLocked, locked);
    EXPECT_EQ(Shown(panel.go_Lock), locked);
    if (locked) {
      EXPECT_EQ(panel.text_btn->text, "SPEED UP");
    }
    Ui().CloseCurrentGamePanel();
    Frames(2);
    testsupport::WorldFixture::Restart(0);
    StartOnBoard();
    KS_ScratchTemplates::Register(*world);
  }
}

TEST_F(ScratchTest, ALockThatEndsWithoutTicketsLeavesTheTicketOverlayAndItsVideo) {
  struct Case {
    const char* name;
    bool liftedByVideo;  // the lock was lifted by video and the countdown ran on unseen
    int ticketsAtEnd;
  };
  const Case cases[] = {
      {"lifted by video, the last ticket spent since", true, 0},
      {"the hour runs out with no ticket", false, 0},
      {"the hour runs out with tickets", false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Card& panel = Open();
    // A lock with about a second left (the stored start is whole seconds).
    const engine::DateTime whole =
        *engine::DateTime::ParseStored(world->Clock().Now().ToStoredText());
    world->Clock().Set(whole.AddSeconds(0.5));
    Store::SetScratchTotalPlayTimes(*world, 5);
    Store::SetScratchUnlockPlayTimes(*world, 5);
    Store::SetScratchLockDate(*world, whole.AddSeconds(-3598));
    Store::SetScratchTicket(*world, 5);
    panel.CheckScratchLock();
    panel.CheckTickets();
    ASSERT_TRUE(panel.isLocked);
    if (c.liftedByVideo) {
      Tap(kAdButton);
      SettleAds();
      ASSERT_FALSE(panel.isLocked);
      ASSERT_TRUE(panel.IsRoutineRunning(Card::kCountdownRoutine));
    }
    Store::SetScratchTicket(*world, c.ticketsAtEnd);
    panel.CheckTickets();
    WaitReal(2.1);
    EXPECT_FALSE(panel.isLocked);
    EXPECT_FALSE(panel.IsRoutineRunning(Card::kCountdownRoutine));
    const bool none = c.ticketsAtEnd == 0;
    EXPECT_EQ(panel.noTicket, none);
    EXPECT_EQ(Shown(panel.go_Lock), none);
    EXPECT_EQ(Shown(panel.btn_AD), none);
    if (none) {
      EXPECT_EQ(panel.text_btn->text, "FREE");
      EXPECT_EQ(panel.text_LockDes->text, "Play more and collect more tickets.");
      // The button asks for a ticket by video, and the card takes the finger after it.
      Tap(kAdButton);
      SettleAds();
      EXPECT_FALSE(Shown(panel.go_Lock));
    }
    Down(Cell(panel, 4));
    Up(Cell(panel, 4));
    EXPECT_LT(panel.checkPoints.size(), 9u);
    Ui().CloseCurrentGamePanel();
    Frames(2);
    testsupport::WorldFixture::Restart(0);
    StartOnBoard();
    KS_ScratchTemplates::Register(*world);
  }
}

TEST_F(ScratchTest, APaidCardIsNeverPaidAgain) {
  struct Case {
    const char* what;
    std::function<void(Card&)> next;
  };
  const Case cases[] = {
      // Every centre is cleared already: a touch on the spent card would finish it again.
      {"another touch",
       [this](Card& p) {
         Down(Cell(p, 4));
         Up(Cell(p, 4));
       }},
      {"a resume", [](Card& p) { p.OnResume(); }},
      {"an enter",
       [this](Card&) {
         Ui().CloseCurrentGamePanel();
         Frames(2);
         Open();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Card& panel = Open();
    PlayCard(panel);
    ASSERT_TRUE(panel.prizeOffered);
    Ui().popRequests.clear();
    Frames(1);  // the queue's step finds nothing and the cover of the cleared request goes
    const int tickets = Store::GetScratchTicket(*world);
    c.next(panel);
    SettleAds();
    WaitReal(1);
    // A new card is in play, stored, and nothing more was offered or spent.
    EXPECT_FALSE(panel.prizeOffered);
    EXPECT_FALSE(panel.cardFinished);
    EXPECT_GE(panel.checkPoints.size(), 8u);
    EXPECT_TRUE(Ui().popRequests.empty());
    EXPECT_EQ(Store::GetScratchTicket(*world), tickets);
    EXPECT_EQ(Store::GetScratchCardIndexs(*world),
              std::vector<int>(panel.cellCodes.begin(), panel.cellCodes.end()));
    ClaimClosed(panel);
  }
}

TEST_F(ScratchTest, ARestartShowsTheSameCardUntilItHasPaid) {
  Card& first = Open();
  const auto cells = first.cellCodes;
  const int target = Store::GetScratchTargetCardIndex(*world);
  const int amount = first.rewardAmount;
  const std::string big = first.text_BigPrizeNum->text;
  testsupport::WorldFixture::Restart(0);
  StartOnBoard();
  KS_ScratchTemplates::Register(*world);
  Card& again = Open();
  EXPECT_EQ(again.cellCodes, cells);
  EXPECT_EQ(Store::GetScratchTargetCardIndex(*world), target);
  EXPECT_EQ(again.rewardAmount, amount);
  EXPECT_EQ(again.text_BigPrizeNum->text, big);
  // Once it has paid, a restart deals a new card instead of showing it again.
  PlayCard(again);
  EXPECT_FALSE(Store::GetScratchCardIndexs(*world).has_value());
  testsupport::WorldFixture::Restart(0);
  StartOnBoard();
  KS_ScratchTemplates::Register(*world);
  Card& fresh = Open();
  EXPECT_FALSE(fresh.prizeOffered);
  EXPECT_EQ(Store::GetScratchCardIndexs(*world),
            std::vector<int>(fresh.cellCodes.begin(), fresh.cellCodes.end()));
}

TEST_F(ScratchTest, AStoredCardWithCodesOutsideTheTableShowsThemAsOrdinarySymbols) {
  // Nine integers, some of them no cell code at all (a damaged or foreign store).
  Store().SetString("KS_ScratchCardIndexs", "99,-7,-2147483648,2147483647,20,-4,0,19,-1");
  Store::SetScratchCardRewardIsGold(*world, -1);
  Store::SetScratchCardRewardNum(*world, 250);
  Card& panel = Open();
  EXPECT_EQ(panel.cellCodes, (std::array<int, 9>{10, 10, 10, 10, 10, 10, 0, 19, -1}));
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(Shown(panel.img_Cards[static_cast<std::size_t>(i)])) << i;
    EXPECT_TRUE(panel.img_Cards[static_cast<std::size_t>(i)]->sprite) << i;
  }
  EXPECT_TRUE(Shown(panel.go_SpecialRewardCard));
  EXPECT_EQ(panel.text_RewardNum->text, "250");
}

TEST_F(ScratchTest, AnUntouchedCardSurvivesAResumeAndATouchedOneIsReplaced) {
  Card& panel = Open();
  const auto cells = panel.cellCodes;
  panel.OnResume();
  EXPECT_EQ(panel.cellCodes, cells);
  Down(Cell(panel, 4));
  Up(Cell(panel, 4));
  EXPECT_FALSE(panel.cardUntouched);
  panel.OnResume();
  EXPECT_TRUE(panel.cardUntouched);
  EXPECT_EQ(panel.checkPoints.size(), 9u);
  EXPECT_FLOAT_EQ(panel.img_Mask->mask.ClearedShare(), 0.0f);
}

TEST(ScratchTexts, BigPrizesAndLockTimesReadAsShown) {
  EXPECT_EQ(Card::BigPrizeText(500), "500");
  EXPECT_EQ(Card::BigPrizeText(1000), "1,000");
  EXPECT_EQ(Card::BigPrizeText(1000000), "1,000,000");
  EXPECT_EQ(Card::BigPrizeText(2000000), "2,000,000");
  EXPECT_EQ(Card::BigPrizeText(750), "0");
  EXPECT_EQ(Card::LockTimeText(3599), "Unlock after 00:59:59");
  EXPECT_EQ(Card::LockTimeText(36000), "Unlock after 10:00:00");
  EXPECT_EQ(Card::LockTimeText(3725), "Unlock after 01:02:05");
}

}  // namespace

// The classic board stays underneath the Kestrel games: whatever a game's screen leaves
// untouched, locked or not, must still not reach the board's buttons.
TEST_F(ScratchTest, NoTouchOnAKestrelGameReachesTheBoardBeneathIt) {
  KS_WheelTemplates::Register(*world);
  struct Case {
    const char* name;
    KS_GamePanelType game;
    bool locked;
  };
  const Case cases[] = {
      {"scratch card", KS_GamePanelType::ScratchPanel, false},
      {"wheel", KS_GamePanelType::WheelPanel, false},
      // The play counts are stored only as they grow: the locks come last.
      {"locked scratch card", KS_GamePanelType::ScratchPanel, true},
      {"locked wheel", KS_GamePanelType::WheelPanel, true},
  };
  engine::UiInput& input = world->Get<engine::UiInput>();
  const engine::Object& kestrel = Ks().GetObject();
  const Vec2 roll = Board()->btn_Roll->GetTransform().Position().xy();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store::SetScratchTotalPlayTimes(*world, c.locked ? 5 : 4);
    Store::SetScratchUnlockPlayTimes(*world, 0);
    Store::SetWheelTotalPlayTimes(*world, c.locked ? 3 : 2);
    Store::SetWheelLastLockTimeIndex(*world, 0);
    Store::SetWheelTicket(*world, 3);
    Store::SetScratchTicket(*world, 3);
    ASSERT_TRUE(Ui().ShowGamePanel(c.game));
    Frames(2);
    if (c.game == KS_GamePanelType::ScratchPanel) {
      auto* card = dynamic_cast<Card*>(Ui().loadedPanels.at(0).get());
      ASSERT_NE(card, nullptr);
      card->CheckScratchLock();
      EXPECT_EQ(card->isLocked, c.locked);
    } else {
      auto* wheel = dynamic_cast<KS_PopPanel_Wheel*>(Ui().Get_UIPanel(3));
      ASSERT_NE(wheel, nullptr);
      wheel->CheckWheelLock();
      EXPECT_EQ(wheel->isLocked, c.locked);
    }
    // Wherever a finger lands, what takes it belongs to the Kestrel layer.
    for (float x = 30; x < 1080; x += 90) {
      for (float y = 40; y < 1920; y += 80) {
        const engine::Component* handler = input.HandlerAt({x, y});
        if (handler) {
          EXPECT_TRUE(handler->GetObject().IsChildOf(&kestrel))
              << x << "," << y << ": " << handler->GetObject().Path();
        }
      }
    }
    // A tap and a stroke over the board's roll button roll nothing.
    const int energy = Game().GetEnergy();
    Down(roll);
    Drag({roll.x + 40, roll.y + 40});
    Up({roll.x + 40, roll.y + 40});
    Down(roll);
    Up(roll);
    EXPECT_EQ(Game().GetEnergy(), energy);
    EXPECT_TRUE(Game().canRollDice);
    Ui().CloseCurrentGamePanel();
    Frames(2);
  }
}
