// The hourly locks of the slot machine, the wheel and the scratch card across a stay in the
// background, where no frame runs: the game panel on screen reads its lock again from the
// stored start when the game comes back, and the overlay left shows what still keeps it from
// play.
#include <gtest/gtest.h>

#include <string>

#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/games/KS_GamePanel_Scratch.h"
#include "game/kestrel/games/KS_GamePanel_Slots.h"
#include "game/kestrel/games/KS_PopPanel_Wheel.h"
#include "game/kestrel/games/KS_ScratchTemplates.h"
#include "game/kestrel/games/KS_SlotsTemplates.h"
#include "game/kestrel/games/KS_WheelTemplates.h"
#include "game/panels/PanelsFixture.h"

namespace {

using Store = KS_SaveStore;
using Kind = KS_GamePanelType;

// What a locked game shows, read the same way for each of the three.
struct LockView {
  bool locked = false;
  bool overlay = false;  // the overlay over the game, for a lock or for want of a ticket
  std::string text;      // the countdown
};

class LockResumeTest : public paneltest::PanelsFixture {
 protected:
  void SetUp() override {
    StartOnBoard();
    KS_SlotsTemplates::Register(*world);
    KS_WheelTemplates::Register(*world);
    KS_ScratchTemplates::Register(*world);
  }

  KS_UIManager& Ui() { return *KS_UIManager::Instance; }

  // Stores a lock of `kind` that began `ago` seconds before now (a whole second).
  void StoreLock(Kind kind, double ago) {
    engine::World& w = *world;
    const engine::DateTime start = w.Clock().Now().AddSeconds(-ago);
    switch (kind) {
      case Kind::SlotsPanel:
        Store().SetInt("KS_SlotsTotalPlayTimes", 5);
        Store().SetInt("KS_SlotsUnlockPlayTimes", 5);
        Store::SetSlotsLockDate(w, start);
        break;
      case Kind::WheelPanel:
        Store::SetWheelTotalPlayTimes(w, 3);
        Store::SetWheelLastLockTimeIndex(w, 3);
        Store::SetWheelLockDate(w, start);
        break;
      case Kind::ScratchPanel:
        Store::SetScratchTotalPlayTimes(w, 5);
        Store::SetScratchUnlockPlayTimes(w, 5);
        Store::SetScratchLockDate(w, start);
        break;
      default:
        FAIL() << "no lock";
    }
  }

  // Shows `kind` afresh and lets its enter finish.
  KS_UIBase& Show(Kind kind) {
    Ui().CloseCurrentGamePanel();
    Frames(2);
    EXPECT_TRUE(Ui().ShowGamePanel(kind));
    Frames(2);
    return *Ui().currentGamePanel;
  }

  static LockView View(KS_UIBase& panel) {
    LockView v;
    if (auto* s = dynamic_cast<KS_GamePanel_Slots*>(&panel)) {
      v = {s->isLocked, s->go_lock->ActiveSelf(), s->text_Locktime->text};
    } else if (auto* w = dynamic_cast<KS_PopPanel_Wheel*>(&panel)) {
      v = {w->isLocked, w->go_lock->ActiveSelf(), w->text_locktime->text};
    } else if (auto* c = dynamic_cast<KS_GamePanel_Scratch*>(&panel)) {
      v = {c->isLocked, c->go_Lock->ActiveSelf(), c->text_LockTime->text};
    }
    return v;
  }

  // The game goes to the background for `seconds` and comes back.
  void Away(double seconds) {
    world->Pause(true);
    world->Clock().Advance(seconds);
    world->Pause(false);
    Frames(1);
  }
};

TEST_F(LockResumeTest, TheGameOnScreenCountsTheTimeAwayAgainstItsLock) {
  struct Case {
    const char* name;
    Kind kind;
    double away;       // seconds in the background
    const char* text;  // how the countdown then begins; null: the lock is over
    bool ticketsLeft = true;
  };
  const Case cases[] = {
      {"slots, half an hour", Kind::SlotsPanel, 1800, "Unlock after 00:28:5"},
      {"slots, past the hour", Kind::SlotsPanel, 3600, nullptr},
      {"wheel, half an hour", Kind::WheelPanel, 1800, "Unlock after 00:28:5"},
      {"wheel, past the hour", Kind::WheelPanel, 3600, nullptr},
      {"scratch, half an hour", Kind::ScratchPanel, 1800, "Unlock after 00:28:5"},
      {"scratch, past the hour", Kind::ScratchPanel, 3600, nullptr},
      // The lock is over but no ticket is left: the card stays covered, asking for one.
      {"scratch, past the hour, no ticket", Kind::ScratchPanel, 3600, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lock dates are kept in whole seconds: each case starts on one.
    world->Clock().Set(
        *engine::DateTime::ParseStored(world->Clock().Now().AddSeconds(1).ToStoredText()));
    StoreLock(c.kind, 60);
    Store::SetWheelTicket(*world, 10);
    Store::SetScratchTicket(*world, c.ticketsLeft ? 10 : 0);
    KS_UIBase& panel = Show(c.kind);
    ASSERT_TRUE(View(panel).locked);
    EXPECT_TRUE(View(panel).text.starts_with("Unlock after 00:58:5")) << View(panel).text;
    WaitReal(2);
    Away(c.away);
    const LockView v = View(panel);
    EXPECT_EQ(v.locked, c.text != nullptr);
    if (c.text) {
      EXPECT_TRUE(v.text.starts_with(c.text)) << v.text;
      // It counts on from there.
      WaitReal(1.05);
      EXPECT_NE(View(panel).text, v.text);
    }
    EXPECT_EQ(v.overlay, c.text != nullptr || !c.ticketsLeft);
    if (auto* card = dynamic_cast<KS_GamePanel_Scratch*>(&panel); card && !c.ticketsLeft) {
      EXPECT_TRUE(card->noTicket);
      EXPECT_EQ(card->text_btn->text, "FREE");
      EXPECT_EQ(card->text_LockDes->text, "Play more and collect more tickets.");
    }
  }
}

TEST_F(LockResumeTest, TheWheelWaitingForTomorrowsTicketsFindsThemWhenBackAfterMidnight) {
  Store::SetWheelTicket(*world, 0);
  auto& wheel = dynamic_cast<KS_PopPanel_Wheel&>(Show(Kind::WheelPanel));
  ASSERT_FALSE(wheel.btn_Speedup->GetObject().ActiveSelf());
  ASSERT_TRUE(wheel.text_locktime->text.starts_with("Unlock after 13:5"))
      << wheel.text_locktime->text;  // the fixture's day starts at ten
  Away(15 * 3600.0);
  EXPECT_TRUE(wheel.btn_Speedup->GetObject().ActiveSelf());
  EXPECT_FALSE(wheel.go_lock->ActiveSelf());
  EXPECT_EQ(wheel.text_wheelticket->text, "Ticket x" + std::to_string(Store::kDailyWheelTickets));
}

}  // namespace
