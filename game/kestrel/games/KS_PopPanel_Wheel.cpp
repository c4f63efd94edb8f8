/*
 * Runs the lucky wheel from ticket to reward. A click draws the segment, takes a ticket and starts
 * the spin routine, which turns the wheel to the angle of pickedIndex and then calls
 * GrantWheelReward, directly or after an interstitial. The spinning flag is held from the draw
 * until the reward is shown, and keeps clicks, late videos and lock refreshes out in between.
 * ReadLock only works out the lock from the save store and the clock, while CheckWheelLock stores
 * a new lock, sets the button and overlay and runs the countdown, which calls it again at zero.
 */
#include "game/kestrel/games/KS_PopPanel_Wheel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/resources/SpriteAtlas.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/kestrel/core/KS_Lock.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_MenuPanel.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_UIManager.h"

namespace {

using Store = KS_SaveStore;

// An angle brought into 0 (included) to 360 (excluded).
float Wrap360(float degrees) {
  // fmod keeps the sign, so -120 stays -120 here and becomes 240 on the next line.
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360 in a float; it is returned as 0 to
  // keep the upper end excluded.
  return a >= 360.0f ? 0.0f : a;
}

// The signed difference from `to` to `from`, in -180 (excluded) to 180 (included).
float SignedGap(float from, float to) {
  // Taking the short way round makes the result hold across zero: from 350 to 10 gives 340 and so
  // -20, and from 10 to 350 gives 20.
  const float d = Wrap360(from - to);
  return d > 180.0f ? d - 360.0f : d;
}

constexpr int kDaySeconds = 86400;
constexpr const char* kSpinRoutine = "SpinWheel";
constexpr const char* kCountdownRoutine = "CountdownUnlock";

}  // namespace

// ------------------------------------------------------------------------------- set-up

void KS_PopPanel_Wheel::OnInit() {
  KS_UIBase::OnInit();
  if (btn_Speedup) btn_Speedup->AddListener(engine::WhileAlive(*this, [this] { OnSpinClick(); }));
  // The ticket icons of the reward fly effect land on the ticket count.
  KS_UIManager* ui = KS_UIManager::Instance;
  if (ui && ui->MenuPanel && text_wheelticket)
    ui->MenuPanel->dic_flytarget_transform[KS_FlyRewardType::WheelTicket] =
        &text_wheelticket->GetObject();
  if (text_speedup) speedupTextRect = &text_speedup->GetObject();

  const engine::SpriteAtlas* atlas = ui ? ui->GetSpriteAtlas(kAtlasKind) : nullptr;
  for (int k = 0; k < static_cast<int>(KS_WheelRewardType::TypeNum); ++k) {
    const auto kind = static_cast<KS_WheelRewardType>(k);
    // A missing atlas leaves a null sprite for each kind.
    segmentSprites[kind] = atlas ? atlas->GetSprite(kSpritePrefix + KS_Name(kind)) : nullptr;
  }

  if (!KS_Manager::Instance) return;
  // Kinds and amounts are parallel lists, indexed by segment together with the icons and texts of
  // the template.
  segmentKinds = KS_Manager::Instance->Get_Config_WheelReward(segmentAmounts);
  // The template needs one icon and one text for each configured segment. On a mismatch the error
  // is logged and the labels stay as the template has them.
  if (segmentKinds.size() != img_AllIcons.size() || segmentKinds.size() != text_AllTexts.size()) {
    GetWorld().GetLog().Error(
        "Config KS_Wheel Reward Error : config file is not matched in wheel.");
    return;
  }
  for (std::size_t i = 0; i < segmentKinds.size(); ++i) {
    if (img_AllIcons[i]) img_AllIcons[i]->sprite = segmentSprites[segmentKinds[i]];
    if (text_AllTexts[i]) text_AllTexts[i]->text = "x" + FormatThousands(segmentAmounts[i]);
  }
}

engine::Sequence KS_PopPanel_Wheel::OnEnter() {
  return OneFrameSequence([this] {
    // Both counts are loaded on entry because a spin raises these copies and writes them back to
    // the player record.
    if (GameManager::Instance) wheelUseCount = GameManager::Instance->GetUseWheelAnalysis();
    SetHandleVisible(false);
    UpdateWheelTicketShow();
    CheckWheelLock();
    SetVisible(true);
    if (GameManager::Instance) wheelTaskCount = GameManager::Instance->GetTaskPlayWheel();
  });
}

void KS_PopPanel_Wheel::OnApplicationPause(bool paused) {
  // A running spin ends with its own lock check; a panel off screen checks when it is entered.
  if (paused || spinning || !IsCurrentGamePanel()) return;
  UpdateWheelTicketShow();
  CheckWheelLock();
}

engine::Sequence KS_PopPanel_Wheel::OnExit() {
  return OneFrameSequence([this] {
    if (KS_UIManager::Instance) KS_UIManager::Instance->UpdateWheelRP();
    SetVisible(false);
  });
}

// ------------------------------------------------------------------------------ helpers

std::string KS_PopPanel_Wheel::FormatThousands(int n) {
  std::string s = std::to_string(n);
  // Only one comma is ever inserted, so 12500 becomes 12,500 while 1000000 stays without any.
  if (n >= 1000 && n <= 999999) s.insert(s.size() - 3, ",");
  return s;
}

float KS_PopPanel_Wheel::StopAngle(int index) {
  // Segment 0 stops at 270 degrees, segment 1 at 240 and segment 10 at 330. The order of the icons
  // has to follow this direction, or the pointer shows another segment than the one paid.
  return Wrap360(-kSegmentDegrees * static_cast<float>(index) - 90.0f);
}

std::string KS_PopPanel_Wheel::CountdownText(int seconds) {
  return KS_LockText(seconds);
}

KS_PopPanel_Wheel::LockState KS_PopPanel_Wheel::ReadLock(engine::World& w, engine::DateTime now) {
  LockState s;
  // The missing ticket is tested before the lock. A lock that falls due on the spin with the last
  // ticket is therefore not stored yet; it starts at the first check that finds a ticket again.
  if (Store::GetWheelTicket(w) <= 0) {
    s.noTicket = true;
    // The seconds to midnight less one; in the last second the countdown still waits it out.
    const int ofDay = now.Hour() * 3600 + now.Minute() * 60 + now.Second();
    // At 22:00:00 this gives 86399 - 79200 = 7199. At 23:59:59 it would give 0, and the countdown
    // would check again at once in the same second, so it is raised to 1.
    s.countdown = std::max(kDaySeconds - 1 - ofDay, 1);
    return s;
  }
  const int total = Store::GetWheelTotalPlayTimes(w);
  if (total <= 0 || total % Store::kWheelLockSpins != 0) return s;
  // A total that differs from the stored index has not had its lock yet. Once CheckWheelLock has
  // stored it, the same total goes on to the date test below.
  if (total != Store::GetWheelLastLockTimeIndex(w)) {
    s.locked = s.newLock = true;
    s.countdown = kLockSeconds - 1;
    return s;
  }
  const double e = now.SecondsSince(Store::GetWheelLockDate(w));
  // The hour is over and the default state means unlocked. The total stays on its multiple until
  // the next spin, but the stored index keeps it from locking again.
  if (e >= kLockSeconds) return s;
  s.locked = true;
  s.countdown = KS_LockSecondsLeft(e, kLockSeconds);
  return s;
}

void KS_PopPanel_Wheel::SetHandleVisible(bool shown) {
  // Hides the pointer through its alpha, so the object itself stays active.
  if (img_midhandle)
    img_midhandle->color = shown ? engine::Color::White() : engine::Color{1, 1, 1, 0};
}

void KS_PopPanel_Wheel::SetWheelAngle(float degrees) {
  if (!rect_wheel) return;
  // Only z is replaced; the wheel keeps its x and y rotation.
  engine::Vec3 e = rect_wheel->GetTransform().LocalEulerAngles();
  e.z = degrees;
  rect_wheel->GetTransform().SetLocalEulerAngles(e);
}

float KS_PopPanel_Wheel::WheelAngle() const {
  return rect_wheel ? Wrap360(rect_wheel->GetTransform().LocalEulerAngles().z) : 0.0f;
}

// Positive degrees undo what the spin does, which turns the wheel with negative ones.
void KS_PopPanel_Wheel::TurnWheel(float degrees) {
  SetWheelAngle(WheelAngle() + degrees);
}

// -------------------------------------------------------------------------------- spins

void KS_PopPanel_Wheel::UpdateWheelTicketShow() {
  if (!KS_Manager::Instance) return;
  const int tickets = KS_Manager::Instance->Get_Save_WheelTickets();
  if (text_wheelticket) text_wheelticket->text = "Ticket x" + std::to_string(tickets);
  // The button hid for want of a ticket; one won since brings it back (never mid-spin, when
  // the spin's own ticket is being spent).
  if (!spinning && tickets > 0 && btn_Speedup && !btn_Speedup->GetObject().ActiveSelf())
    CheckWheelLock();
}

void KS_PopPanel_Wheel::OnSpinClick() {
  PlayButtonSound();
  if (spinning) return;
  KS_Manager* ks = KS_Manager::Instance;
  if (!ks) return;
  if (isLocked) {
    ++adClicks;
    RequestRewardVideo(
        "Unlock KS_Wheel", [this] { UnlockByAd(); }, adClicks, "wheel unlock", "WheelUnlock");
    return;
  }
  if (ks->Get_Save_WheelTickets() <= 0) {
    ks->Show_PopTipsPanel("You have no ticket.", 1);
    return;
  }
  // The draw comes first: with no segment to stop on, nothing is spent, counted or sent. It
  // sees the spin total without this spin.
  const int picked = ks->Random_WheelReward();
  // An empty segment list, as after a start without a manager, also ends here, since no index is
  // in range.
  if (picked < 0 || picked >= static_cast<int>(segmentKinds.size())) return;
  pickedIndex = picked;
  // Set before the ticket is taken, so that a ticket refresh during the payment doesn't run the
  // lock check.
  spinning = true;
  ++wheelTaskCount;
  ++wheelUseCount;
  if (GameManager* gm = GameManager::Instance) {
    gm->SetUseWheelAnalysis(wheelUseCount);
    gm->SetTaskPlayWheel(wheelTaskCount);
  }
  ks->SendAdjustWheelEvent();
  if (GameManager::Instance) GameManager::Instance->SendUseWheelAnalysisEvent();
  ks->Add_Save_WheelTickets(-1);
  StopRoutine(kSpinRoutine);
  StartRoutine(kSpinRoutine, WheelSpinRoutine());
}

engine::Routine KS_PopPanel_Wheel::WheelSpinRoutine() {
  engine::World& w = GetWorld();
  // Real frame time, so the spin ignores the game's time scale.
  auto dt = [&w] { return static_cast<float>(w.Time().UnscaledDeltaTime()); };
  SetHandleVisible(false);
  const float a = StopAngle(pickedIndex);
  float settle = kSettleSpeed;
  StartSpinSound();
  co_await engine::NextFrame();
  // About 480 degrees in all: 0.6 seconds at 800 degrees per second.
  for (double left = kSpinSeconds; left > 0; left -= dt()) {
    TurnWheel(-kTurnSpeed * dt());
    co_await engine::NextFrame();
  }
  // Snaps to the winning segment, since the angle reached so far depends on the start angle and
  // frame times. The overshoot below is measured from here.
  SetWheelAngle(a);
  // Runs on past the segment and slows down...
  while (settle > 0) {
    // The speed drops by 40 each frame, not each second: 260, 220 and so on down to -20, eight
    // frames in all. At 60 frames per second that carries the wheel about 16 degrees past the
    // segment.
    settle -= 40;
    TurnWheel(-settle * dt());
    co_await engine::NextFrame();
  }
  // ...then creeps back until it is within two degrees. A long frame may step over that
  // window: arriving on or past the segment ends the creep too.
  while (SignedGap(WheelAngle(), a) < -2.0f) {
    // The speed picks up from the -20 left by the loop above, so the way back starts at rest. The
    // wheel lies on the negative side of its target, so the gap rises towards zero.
    settle += 20;
    TurnWheel(settle * dt());
    co_await engine::NextFrame();
  }
  // Removes the last two degrees or a small overstep, so the wheel rests exactly on its segment.
  SetWheelAngle(a);
  StopSpinSound();
  // Shown, hidden, shown, for 0.3 seconds each; the pointer is left visible.
  for (int blink = 0; blink < 3; ++blink) {
    SetHandleVisible(blink != 1);
    co_await engine::WaitReal(kBlinkSeconds);
  }
  // An odd total pays at once and an even one after the interstitial, so spin 3 pays directly and
  // spin 4 shows the video first. The spinning flag stays set meanwhile, and the callback is
  // dropped if the panel is gone by then.
  if (Store::GetWheelTotalPlayTimes(w) % 2 != 0)
    GrantWheelReward();
  else
    KS_Manager::ShowIV(engine::WhileAlive(*this, [this] { GrantWheelReward(); }),
                       "wheel Interstitial video", "Wheel");
}

void KS_PopPanel_Wheel::GrantWheelReward() {
  KS_Manager* ks = KS_Manager::Instance;
  const int i = pickedIndex;
  // With no manager or no valid segment nothing is offered, but the lock check and the end of the
  // spin below still run; otherwise the button would stay dead.
  if (ks && i >= 0 && i < static_cast<int>(segmentKinds.size()) &&
      i < static_cast<int>(segmentAmounts.size())) {
    const int amount = segmentAmounts[static_cast<std::size_t>(i)];
    using P = KS_RewardPanelType;
    using R = KS_RewardType;
    switch (segmentKinds[static_cast<std::size_t>(i)]) {
      case KS_WheelRewardType::Gold:
        ks->Show_MostRewardPanel(P::AdDouble, R::Gold, amount, 1);
        break;
      case KS_WheelRewardType::Cash:
        ks->Show_CashRewardPanel(P::AdClaim, amount, 1);
        break;
      case KS_WheelRewardType::Scratch:
        ks->Show_MostRewardPanel(P::AdDouble, R::ScratchTicket, amount, 1);
        break;
      // The gift has its own draw, so the segment's amount is not used.
      case KS_WheelRewardType::Gift:
        ks->Random_DiceOrExtraReward(KS_DiceRewardType::Extra);
        break;
      case KS_WheelRewardType::Amazon:
        ks->Show_MostRewardPanel(P::AdClaim, R::Amazon, amount, 1);
        break;
      case KS_WheelRewardType::WheelTicket:
        ks->Show_MostRewardPanel(P::AdDouble, R::WheelTicket, amount, 1);
        break;
      // The number of kinds, not a kind of its own.
      case KS_WheelRewardType::TypeNum:
        break;
    }
  }
  // Checked before spinning is cleared, so a lock due on this spin is in place when clicks count
  // again.
  CheckWheelLock();
  spinning = false;
}

// ------------------------------------------------------------------------------- locks

void KS_PopPanel_Wheel::CheckWheelLock() {
  engine::World& w = GetWorld();
  // One reading of the clock serves both the decision and the stored date, so a new lock starts
  // exactly at the moment it was decided.
  const engine::DateTime now = w.Clock().Now();
  const LockState lock = ReadLock(w, now);
  if (lock.noTicket) {
    if (btn_Speedup) btn_Speedup->GetObject().SetActive(false);
    if (go_lock) go_lock->SetActive(true);
    // The wait for midnight uses the same label and routine name as the hour's lock, so either
    // replaces the other.
    RestartCountdown(lock.countdown);
    return;
  }
  // Brings the button back after a wait for tickets; while locked it stays visible because it then
  // offers the unlock video.
  if (btn_Speedup) btn_Speedup->GetObject().SetActive(true);
  if (lock.newLock) {
    // Index and date belong together: the index marks this total as locked, and the date is what
    // later checks measure the hour from.
    Store::SetWheelLastLockTimeIndex(w, Store::GetWheelTotalPlayTimes(w));
    Store::SetWheelLockDate(w, now);
  }
  isLocked = lock.locked;
  // Stopping the countdown when unlocked also ends a wait for midnight that a new ticket has made
  // pointless.
  if (isLocked)
    RestartCountdown(lock.countdown);
  else
    StopRoutine(kCountdownRoutine);
  ShowLock();
}

void KS_PopPanel_Wheel::ShowLock() {
  if (go_lock) go_lock->SetActive(isLocked);
  if (go_adicon) go_adicon->SetActive(isLocked);
  if (text_speedup) text_speedup->text = isLocked ? "SPEED UP" : "SPIN";
  // The caption moves to x 55 while the video mark is shown and returns to 0 without it.
  if (speedupTextRect)
    speedupTextRect->GetTransform().SetAnchoredPosition(
        {isLocked ? kLockedCaptionX : 0.0f, kCaptionY});
}

void KS_PopPanel_Wheel::RestartCountdown(int seconds) {
  // Only one countdown may run, or two would write different times to the label.
  StopRoutine(kCountdownRoutine);
  StartRoutine(kCountdownRoutine, WheelUnlockCountdownRoutine(seconds));
}

engine::Routine KS_PopPanel_Wheel::WheelUnlockCountdownRoutine(int seconds) {
  for (;;) {
    // Tested before the label is written, so a start at 3 shows 3, 2 and 1 and checks after three
    // seconds.
    if (seconds <= 0) {
      // Stops this routine by name; the check may start the next countdown, which shows
      // its first second and waits before it checks again.
      CheckWheelLock();
      co_return;
    }
    if (text_locktime) text_locktime->text = CountdownText(seconds);
    co_await engine::WaitReal(1);
    --seconds;
  }
}

void KS_PopPanel_Wheel::UnlockByAd() {
  // A reward that arrives while a spin runs (a video shown late, a second close) would lock
  // or unlock the wheel under the spin; the spin ends with its own lock check.
  if (spinning) return;
  adClicks = 0;
  // Moves the lock's start 3601 seconds back, one more than the lock lasts, so ReadLock finds it
  // over. The lock index is left alone; it still equals the spin total, which prevents a new lock
  // for the same spin.
  Store::SetWheelLockDate(GetWorld(), GetWorld().Clock().Now().AddSeconds(-(kLockSeconds + 1)));
  StopRoutine(kCountdownRoutine);
  CheckWheelLock();
}
