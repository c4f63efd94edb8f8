/*
 * Runs the slot machine from the click to the payout. A click on the spin button asks for a video
 * while the machine is locked or the gold is short of the smallest bet, and otherwise takes the
 * bet. StartSpin counts the spin and leaves its result in resultKind and rewardAmount; the spin
 * routine turns that into reel targets, moves the reels, opens the claim panel and checks the
 * lock. The lock is worked out from play counts and a start date in the save store.
 * UpdateSpinButtonState has to follow CheckSpinLock, since it does nothing while isLocked is set.
 */
#include "game/kestrel/games/KS_GamePanel_Slots.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Random.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kestrel/core/KS_Lock.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_MenuPanel.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/games/KS_SlotReels.h"
#include "game/kestrel/games/KS_SlotsTemplates.h"
#include "game/kestrel/games/KS_Slots_ButtonAnimation.h"

namespace {

using K = KS_SlotsRewardType;
using Store = KS_SaveStore;

constexpr const char* kSpinRoutine = "SpinReels";
constexpr const char* kLightsRoutine = "BlinkLights";
constexpr const char* kCountdownRoutine = "CountdownUnlock";
constexpr float kSevenOffset = 0.94f;

engine::SpritePtr Find(const engine::SpriteAtlas* atlas, const char* name) {
  return atlas ? atlas->GetSprite(name) : nullptr;
}

// Without a manager the gold counts as 0, which puts the button into ad spin mode, so the paid
// path is not reached.
int Gold() {
  return KS_Manager::Instance ? KS_Manager::Instance->Get_Save_Gold() : 0;
}

}  // namespace

// Neighbouring symbols lie about an eighth of the texture apart (0.065, 0.19, 0.31 and so on), so
// a changed strip image needs new offsets here.
const std::map<KS_SlotsRewardType, float> KS_GamePanel_Slots::symbolOffsets = {
    {K::Gift, 0.065f},  {K::Cash, 0.19f}, {K::Orange, 0.31f},     {K::Diamond, 0.44f},
    {K::Cherry, 0.56f}, {K::Gold, 0.69f}, {K::Watermalen, 0.82f}, {K::SSS, kSevenOffset},
};

// ChooseTargets draws an index into this list and looks the symbol up with at(), which throws for
// a symbol without an offset. It also takes the last entry for the seven, so SSS has to stay at
// the end.
const std::array<KS_SlotsRewardType, 8> KS_GamePanel_Slots::symbolOrder = {
    K::Gift, K::Cash, K::Orange, K::Diamond, K::Cherry, K::Gold, K::Watermalen, K::SSS};

void KS_GamePanel_Slots::OnInit() {
  KS_UIBase::OnInit();
  if (btn_Spin) btn_Spin->AddListener([this] { OnSpinClick(); });
  if (btn_addMutiple) btn_addMutiple->AddListener([this] { OnAddMultipleClick(); });
  // Fruit icons of the reward fly effect land on the fruit count.
  KS_UIManager* ui = KS_UIManager::Instance;
  if (ui && ui->MenuPanel && text_FruitNum) {
    for (KS_FlyRewardType kind :
         {KS_FlyRewardType::Cherry, KS_FlyRewardType::Orange, KS_FlyRewardType::Watermalen})
      ui->MenuPanel->dic_flytarget_transform[kind] = &text_FruitNum->GetObject();
  }
  betIndex = 0;
  ShowBet();
  reelOffsetX = 0;
  // Without a UI manager or atlas the sprites below stay null and the panel still initialises.
  slotsAtlas = ui ? ui->GetSpriteAtlas(static_cast<int>(KS_GamePanelType::SlotsPanel)) : nullptr;
  lightSpriteA = Find(slotsAtlas, "KS_Sprite_Slots_LightA");
  lightSpriteB = Find(slotsAtlas, "KS_Sprite_Slots_LightB");
  spinSprite = Find(slotsAtlas, "KS_Sprite_Slots_Spin");
  adSpinSprite = Find(slotsAtlas, "KS_Sprite_Slots_AdSpin");
  speedupSprite = Find(slotsAtlas, "KS_Sprite_Slots_Speedup");
  if (_ButtonAnimation)
    _ButtonAnimation->Init([this] { PressSpinButton(); }, [this] { ReleaseSpinButton(); });
}

engine::Sequence KS_GamePanel_Slots::OnEnter() {
  engine::Sequence s = OneFrameSequence([this] {
    SetVisible(true);
    // The reels rest on three sevens until the first spin.
    ShowAllReels(kSevenOffset);
    // The lock is read before the button state, which depends on isLocked.
    CheckSpinLock();
    UpdateSpinButtonState(Gold());
    UpdateFruitNumText();
  });
  s.AppendCallback([this] { adClicks = 0; });
  return s;
}

void KS_GamePanel_Slots::OnApplicationPause(bool paused) {
  // A running spin ends with its own lock check; a panel off screen checks when it is entered.
  if (paused || spinning || !IsCurrentGamePanel()) return;
  CheckSpinLock();
  UpdateSpinButtonState(Gold());
}

engine::Sequence KS_GamePanel_Slots::OnExit() {
  return OneFrameSequence([this] {
    SetVisible(false);
    StopSpinSound();
  });
}

void KS_GamePanel_Slots::ShowAllReels(float y) {
  for (engine::Image* reel : {img_L.get(), img_M.get(), img_R.get()})
    KS_SlotReels::SetOffset(reel, reelOffsetX, y);
}

void KS_GamePanel_Slots::ShowBet() {
  if (text_X10)
    text_X10->text = "x" + std::to_string(betLevels[static_cast<std::size_t>(betIndex)]);
}

// The null test matters for the video mark: when the atlas gave no sprites, a null caption would
// otherwise compare equal to the null adSpinSprite and show the mark.
void KS_GamePanel_Slots::SetCaption(const engine::SpritePtr& sprite) {
  if (!img_ButtonText) return;
  img_ButtonText->sprite = sprite;
  // The ad spin and the unlock play a video.
  KS_SlotsTemplates::SetVideoMark(img_ButtonText.get(),
                                  sprite && (sprite == adSpinSprite || sprite == speedupSprite));
}

// The caption goes to 5 while the button is held and back to 29 on release, so the two values
// belong together.
void KS_GamePanel_Slots::PressSpinButton() {
  KS_SlotReels::PlaceCaption(img_ButtonText.get(), 0, 5);
}

void KS_GamePanel_Slots::ReleaseSpinButton() {
  KS_SlotReels::PlaceCaption(img_ButtonText.get(), 0, 29);
}

void KS_GamePanel_Slots::UpdateFruitNumText() {
  if (text_FruitNum && KS_Manager::Instance)
    text_FruitNum->text = std::to_string(KS_Manager::Instance->Get_Save_Fruits());
}

void KS_GamePanel_Slots::OnAddMultipleClick() {
  PlayButtonSound();
  const std::size_t last = betLevels.size() - 1;
  const auto i = static_cast<std::size_t>(betIndex);
  // Steps to the next multiple while the gold covers it, else back to x1. With 12000 gold, x5 goes
  // to x10 (10000), and the next click returns to x1 because x20 needs 20000. The test for the
  // last level comes first, as it keeps i + 1 inside the array.
  if (i >= last || Gold() < betLevels[i + 1] * kBetBase)
    betIndex = 0;
  else
    ++betIndex;
  ShowBet();
}

void KS_GamePanel_Slots::UpdateSpinButtonState(int gold) {
  if (isLocked) return;
  // A bet the gold no longer covers drops straight to x1, not to the next lower level. With 4000
  // gold, x5 becomes x1 and a normal spin remains possible; with 700 gold it becomes x1 and the
  // spin is by video.
  if (gold < BetBase()) betIndex = 0;
  ShowBet();
  adSpinMode = gold < betLevels[0] * kBetBase;
  SetCaption(adSpinMode ? adSpinSprite : spinSprite);
}

void KS_GamePanel_Slots::OnSpinClick() {
  PlayButtonSound();
  // One spin at a time: the flag stays set until the routine has shown the result and checked the
  // lock.
  if (spinning) return;
  if (isLocked) {
    ++adClicks;
    // The click itself changes nothing but the request count; the lock is lifted only in the
    // callback.
    RequestRewardVideo(
        "Slots Unlock", [this] { UnlockByAd(); }, adClicks, "slots unlock", "SlotsUnlock");
    return;
  }
  // Gold can change where no refresh reaches this panel; the bet and the mode follow the gold
  // there is now, so a spin never costs more than the player holds.
  UpdateSpinButtonState(Gold());
  if (adSpinMode) {
    ++adClicks;
    RequestRewardVideo(
        "Slots AdSpin", [this] { SpinByAd(); }, adClicks, "slots adSpin", "SlotsAdSpin");
    return;
  }
  // The price is fixed before the draw, so the amount taken matches the bet the result was drawn
  // for. The draw runs while the bet is still in the balance.
  const int base = BetBase();
  StartSpin();
  if (KS_Manager::Instance) KS_Manager::Instance->Add_Save_Gold(-base);
  StartRoutine(kSpinRoutine, SlotsSpinRoutine());
}

// Counts the spin and draws its result with the current bet; the count comes first, so the
// draw sees the spin's own number.
void KS_GamePanel_Slots::StartSpin() {
  engine::World& w = GetWorld();
  spinning = true;
  Store::SetSlotsTotalPlayTimes(w, Store::Sum(Store::GetSlotsTotalPlayTimes(w), 1));
  // Cleared first, so a spin without a manager ends as a miss with no amount left over from the
  // spin before.
  rewardAmount = 0;
  resultKind = KS_Manager::Instance
                   ? KS_Manager::Instance->Random_SlotsReward(BetBase(), rewardAmount)
                   : K::Null;
}

void KS_GamePanel_Slots::SpinByAd() {
  // A video that ends while the reels already turn pays nothing more.
  if (spinning) return;
  adClicks = 0;
  // No gold is taken here, but the spin counts towards the next lock like a paid one.
  StartSpin();
  UpdateSpinButtonState(Gold());
  StartRoutine(kSpinRoutine, SlotsSpinRoutine());
}

void KS_GamePanel_Slots::UnlockByAd() {
  if (spinning) return;
  adClicks = 0;
  isLocked = false;
  engine::World& w = GetWorld();
  // Puts the lock's start 3601 seconds back, so the check below finds the hour over. The unlock
  // count already equals the play count, as it was stored when the lock began, so no new lock
  // starts for the same spin.
  Store::SetSlotsLockDate(w, w.Clock().Now().AddSeconds(-(kLockSeconds + 1)));
  CheckSpinLock();
  UpdateSpinButtonState(Gold());
}

std::array<float, 3> KS_GamePanel_Slots::ChooseTargets() {
  engine::Random& rand = GetWorld().Rand();
  const int n = static_cast<int>(symbolOrder.size());
  auto at = [](int i) { return symbolOffsets.at(symbolOrder[static_cast<std::size_t>(i)]); };
  if (resultKind == K::Null) {
    // Three symbols that never all match.
    const int j = rand.Range(0, n);
    const int m = rand.Range(0, n);
    // Only the third symbol is drawn again, and only when the first two match, so pairs can still
    // appear on a miss.
    int i = rand.Range(0, n);
    while (j == m && i == j) i = rand.Range(0, n);
    return {at(j), at(m), at(i)};
  }
  // Two sevens and a third symbol that is redrawn until it is not the seven, so this result can't
  // look like the lucky seven.
  if (resultKind == K::SS_Other) {
    const int seven = n - 1;
    int i = rand.Range(0, n);
    while (i == seven) i = rand.Range(0, n);
    return {kSevenOffset, kSevenOffset, at(i)};
  }
  auto it = symbolOffsets.find(resultKind);
  // A kind without an entry in the table shows three sevens; ShowResult pays nothing for such a
  // kind.
  const float y = it != symbolOffsets.end() ? it->second : kSevenOffset;
  return {y, y, y};
}

engine::Routine KS_GamePanel_Slots::SlotsSpinRoutine() {
  KS_Manager* ks = KS_Manager::Instance;
  if (ks) {
    ks->SendAdjustSlotsEvent();
    // Game changes stay blocked until the last line of this routine allows them again.
    ks->canChangeGame = false;
  }
  // The targets are settled before the first frame of movement, from the result StartSpin drew.
  reelTargets = ChooseTargets();
  StartRoutine(kLightsRoutine, SlotsLightsRoutine());
  StartSpinSound();
  KS_SlotReels::Spin spin({img_L, img_M, img_R}, reelOffsetX, reelTargets);
  // Waits a frame before each step, so every step uses the time of a fresh frame. Unscaled time
  // keeps the reels independent of the game's time scale.
  do {
    co_await engine::NextFrame();
  } while (!spin.Step(GetWorld().Time().UnscaledDeltaTime()));
  StopSpinSound();
  // Holds the stopped reels in view for half a second, with the lights still blinking, before the
  // claim panel covers them.
  co_await engine::WaitReal(0.5);
  StopRoutine(kLightsRoutine);
  ShowResult();
  co_await engine::NextFrame();
  // The lock check runs while spinning is still set, so no click can start another spin before a
  // lock due on this one is in place.
  CheckSpinLock();
  UpdateSpinButtonState(Gold());
  spinning = false;
  // Fetched anew, since many frames have passed since ks was read.
  if (KS_Manager::Instance) KS_Manager::Instance->canChangeGame = true;
}

engine::Routine KS_GamePanel_Slots::SlotsLightsRoutine() {
  // Has no end of its own while the light image exists; the spin routine stops it by name.
  for (bool first = true; img_Light; first = !first) {
    img_Light->sprite = first ? lightSpriteA : lightSpriteB;
    co_await engine::WaitReal(KS_SlotReels::kLightPeriod);
  }
}

void KS_GamePanel_Slots::ShowResult() {
  KS_Manager* ks = KS_Manager::Instance;
  if (!ks) return;
  using P = KS_RewardPanelType;
  using R = KS_RewardType;
  // Gold and diamonds are offered in round tens.
  const int round = rewardAmount - rewardAmount % 10;
  switch (resultKind) {
    // Gold and diamonds use the rounded amount (1234 is offered as 1230); cash and fruits below
    // are offered exactly as drawn.
    case K::Gold:
      ks->Show_MostRewardPanel(P::AdDouble, R::Gold, round, 1);
      break;
    case K::Diamond:
      ks->Show_MostRewardPanel(P::AdDouble, R::Diamond, round, 1);
      break;
    case K::Cash:
      ks->Show_CashRewardPanel(P::AdClaim, rewardAmount, 1);
      break;
    // The gift has its own draw, so rewardAmount plays no part.
    case K::Gift:
      ks->Random_DiceOrExtraReward(KS_DiceRewardType::Extra);
      break;
    case K::Cherry:
      ks->Show_MostRewardPanel(P::AdClaim, R::Cherry, rewardAmount, 1);
      break;
    case K::Orange:
      ks->Show_MostRewardPanel(P::AdClaim, R::Orange, rewardAmount, 1);
      break;
    case K::Watermalen:
      ks->Show_MostRewardPanel(P::AdClaim, R::Watermalen, rewardAmount, 1);
      break;
    default:
      break;  // the lucky seven, a miss and two sevens pay nothing
  }
}

void KS_GamePanel_Slots::CheckSpinLock() {
  engine::World& w = GetWorld();
  const int t = Store::GetSlotsTotalPlayTimes(w);
  const int u = Store::GetSlotsUnlockPlayTimes(w);
  // Only a play count that is a positive multiple of five can lock. At 5 with unlock count 0 a new
  // lock starts and 5 is stored; later checks at 5 go by the date alone, and the next lock comes
  // at 10.
  if (t <= 0 || t % kLockEvery != 0) {
    isLocked = false;
  } else if (u < t) {
    isLocked = true;
    // Storing the count is what makes this lock start once. Without it each check would restart
    // the hour.
    Store::SetSlotsUnlockPlayTimes(w, t);
    Store::SetSlotsLockDate(w, w.Clock().Now());
    CountdownUnlock(kLockSeconds - 1);
  } else {
    const double e = w.Clock().Now().SecondsSince(Store::GetSlotsLockDate(w));
    if (e < kLockSeconds) {
      isLocked = true;
      CountdownUnlock(KS_LockSecondsLeft(e, kLockSeconds - 1));
    } else {
      isLocked = false;
    }
  }
  if (go_lock) go_lock->SetActive(isLocked);
  // Shows the plain spin caption even when gold is short; the callers then let
  // UpdateSpinButtonState choose the ad spin.
  SetCaption(isLocked ? speedupSprite : spinSprite);
}

void KS_GamePanel_Slots::CountdownUnlock(int seconds) {
  // Stops the earlier countdown first, so two of them never write to the same label.
  StopRoutine(kCountdownRoutine);
  StartRoutine(kCountdownRoutine, SlotsUnlockCountdownRoutine(seconds));
}

std::string KS_GamePanel_Slots::LockText(int seconds) {
  return KS_LockText(seconds);
}

engine::Routine KS_GamePanel_Slots::SlotsUnlockCountdownRoutine(int seconds) {
  for (;;) {
    // Reaching zero does not unlock by itself: the stored date decides, and the check starts
    // another countdown if the lock still has time left.
    if (seconds <= 0) {
      CheckSpinLock();
      // The lock may be over: the caption then tells spin or ad spin by the gold.
      UpdateSpinButtonState(Gold());
      co_return;
    }
    if (text_Locktime) text_Locktime->text = LockText(seconds);
    co_await engine::WaitReal(1);
    --seconds;
  }
}
