/*
 * Shows a cash reward and pays it at most once per showing, either at once or after a rewarded
 * video, depending on the panel mode. Opening copies the request from the manager, and the mode
 * then decides the caption, the video mark and whether a give-up button fades in. Claiming and
 * giving up both settle the showing, which shuts out later taps and late video callbacks. Closing
 * ends the showing first and stops the routines last.
 */
#include "game/kestrel/pops/KS_PopPanel_CashReward.h"
#include "game/kestrel/pops/KS_ClaimTemplates.h"

#include <string>

#include "engine/resources/SpriteAtlas.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_UIManager.h"

namespace {

using Mode = KS_RewardPanelType;

constexpr const char* kRandomLabel = "      Random x2~5";
constexpr const char* kSaveAdLabel = "      Save in wallet";
constexpr const char* kSaveFreeLabel = "Save in wallet";
constexpr const char* kPanelTypeError = "Show KS_CashReward Panel Error : panelType is error.";
constexpr const char* kGetPanelTypeError = "Get KS_Cash Reward Error : panelType is error.";
constexpr const char* kRewardTypeError = "Show KS_CashReward Panel Error : rewardType is error.";

// The light's scale: 0.003 a frame between 1 and 1.3.
constexpr float kPulseStep = 0.003f;
constexpr float kPulseTop = 1.3f;

}  // namespace

void KS_PopPanel_CashReward::OnInit() {
  KS_UIBase::OnInit();
  if (btn_get) btn_get->AddListener([this] { OnGetClick(); });
  if (btn_giveup) {
    btn_giveup->AddListener([this] { OnGiveUpClick(); });
    img_giveup = btn_giveup->GetComponent<engine::Image>();
  }
  KS_Manager* ks = KS_Manager::Instance;
  // Read once, when the panel is initialised. The icon, the redeem note and the dollar sign all
  // follow this one flag, so they stay consistent through later showings.
  isPackB = ks && ks->Get_Save_PackB();
  if (img_cashIcon && KS_UIManager::Instance) {
    if (const engine::SpriteAtlas* atlas = KS_UIManager::Instance->GetSpriteAtlas(kAtlasKind))
      img_cashIcon->sprite = atlas->GetSprite(isPackB ? kIconB : kIconA);
  }
  if (go_redeem) go_redeem->SetActive(isPackB);
}

engine::Sequence KS_PopPanel_CashReward::OnEnter() {
  showing_.Begin();
  engine::World& w = GetWorld();
  // The request is copied, so a claim later in this showing uses these values even if the
  // manager's have changed. Without a manager the fields keep what they held.
  if (KS_Manager* ks = KS_Manager::Instance) {
    rewardType = ks->RewardType;
    rewardPanelType = ks->RewardPanelType;
    rewardNum = ks->RewardNum;
    rewardMutiple = ks->RewardMutiple;
  }
  // A wrong type is only logged: the panel still opens, and a claim still pays cash.
  if (rewardType != KS_RewardType::Cash) w.GetLog().Error(kRewardTypeError);
  if (text_reaminTime)
    text_reaminTime->text = "Remaining:" + std::to_string(KS_SaveStore::GetTodayExtraTimes(w));
  if (text_rewardnum) {
    const int cents = KS_ClaimAmount(rewardMutiple, rewardNum);
    text_rewardnum->text = (isPackB ? "$" : "") + KS_Manager::Get_CashShowText(cents);
  }
  auto layout = [this](bool ad, const char* label) {
    if (go_adicon) go_adicon->SetActive(ad);
    if (text_get) text_get->text = label;
  };
  // Set for the random video mode alone. In the other modes the give-up button stays clear and
  // takes no taps.
  bool fadeGiveUp = false;
  switch (rewardPanelType) {
    case Mode::AdRandom:
      layout(true, kRandomLabel);
      fadeGiveUp = true;
      break;
    case Mode::AdClaim:
      // Kept only by a video: the give-up button stays hidden for this showing.
      layout(true, kSaveAdLabel);
      break;
    case Mode::FreeMutipleClaim:
    case Mode::FreeClaim:
      layout(false, kSaveFreeLabel);
      break;
    default:
      w.GetLog().Error(kPanelTypeError);
      break;
  }
  // The card keeps its full 1200 when a give-up button or the redeem note is used. Otherwise it
  // ends at -300 - 75 - 60 = -435, a height of 600 + 435 = 1035.
  KS_ClaimTemplates::FitCard(GetObject(), fadeGiveUp || (go_redeem && go_redeem->ActiveSelf()));
  StartRoutine(kLightRoutine, PulseLight());
  KS_SetGiveUpShown(img_giveup, false);
  engine::Sequence s = PopOpenSequence();
  // Runs when the opening animation has ended, so the give-up button's one-second delay counts
  // from there. The flag is captured by value because the local is gone by then.
  s.AppendCallback([this, fadeGiveUp] {
    if (KS_Manager::Instance) KS_Manager::Instance->Play_Effect();
    if (fadeGiveUp) StartRoutine(kFadeRoutine, KS_FadeInGiveUp(GetWorld(), img_giveup));
  });
  return s;
}

void KS_PopPanel_CashReward::OnGetClick() {
  PlayButtonSound();
  // A tap after the give-up (the close on its way) asks for nothing more.
  if (!showing_.IsOffering()) return;
  switch (rewardPanelType) {
    case Mode::AdRandom:
      ++clickAdTime;
      break;
    case Mode::AdClaim:
      // This mode pays the plain amount. The multiple is overwritten before the grant reads it,
      // and the next opening copies a new one from the manager.
      rewardMutiple = 1;
      ++clickAdTime;
      break;
    case Mode::FreeClaim:
      rewardMutiple = 1;
      GrantCashReward();
      return;
    case Mode::FreeMutipleClaim:
      GrantCashReward();
      return;
    default:
      GetWorld().GetLog().Error(kGetPanelTypeError);
      return;
  }
  const std::string mode = KS_Name(rewardPanelType);
  // The callback is bound to this showing and to its undecided state. A video that ends after a
  // give-up, or during a later showing, grants nothing.
  RequestRewardVideo("Get KS_CashReward",
                     showing_.Bind(
                         *this, [this] { GrantCashReward(); }, true),
                     clickAdTime, "Get Cash Reward in " + mode + " RewardPanel", "Get" + mode);
}

void KS_PopPanel_CashReward::GrantCashReward() {
  // One payment per showing, and none after the give-up.
  if (!showing_.IsOffering()) return;
  // Settled before anything is paid, so a second call stops at the check above.
  showing_.Settle();
  clickAdTime = 0;
  engine::World& w = GetWorld();
  // Fractions are dropped: 125 times 2.5 is 312.5 and pays 312.
  const int n = KS_ClaimAmount(rewardMutiple, rewardNum);
  KS_Manager* ks = KS_Manager::Instance;
  if (ks) ks->Add_Save_Cash(n);
  // Each payment takes one from today's extra times, in the free modes as well as after a video.
  KS_SaveStore::SetTodayExtraTimes(w, KS_SaveStore::GetTodayExtraTimes(w) - 1);
  KS_UIManager* ui = KS_UIManager::Instance;
  const bool onClassicBoard = GameManager::Instance && GameManager::Instance->isGamePanel;
  // The flight starts from the icon's current position, so it is requested before the close. On
  // the classic board it is left out, but the cash has already been added.
  if (ui && !onClassicBoard && img_cashIcon)
    ui->FlyEffectTo_MenuTarget(img_cashIcon->GetObject().GetTransform().Position(),
                               KS_FlyRewardType::Cash, n);
  if (ui) ui->ClosePopPanelAsync(KS_PopPanelType::CashRewardPanel);
}

void KS_PopPanel_CashReward::OnGiveUpClick() {
  PlayButtonSound();
  if (!showing_.IsOffering()) return;
  // Given up: nothing is paid, and a video still on its way pays nothing either.
  showing_.Settle();
  if (KS_UIManager::Instance)
    KS_UIManager::Instance->ClosePopPanelAsync(KS_PopPanelType::CashRewardPanel);
}

engine::Sequence KS_PopPanel_CashReward::OnExit() {
  clickAdTime = 0;
  // Ended before the follow-up step and the animation, so no callback bound to this showing can
  // run while the panel closes. The follow-up step is called as closing begins, not when the
  // animation ends.
  showing_.End();
  KS_RunAfterCloseStep();
  engine::Sequence s = PopCloseSequence();
  // The light keeps pulsing during the closing animation, and both routines stop after it.
  s.AppendCallback([this] {
    StopRoutine(kLightRoutine);
    StopRoutine(kFadeRoutine);
  });
  return s;
}

engine::Routine KS_PopPanel_CashReward::PulseLight() {
  if (!trans_light) co_return;
  // The panel is reused, so the scale may still be wherever the last pulse stopped.
  trans_light->GetTransform().SetLocalScale({1, 1, 1});
  bool rising = true;
  while (trans_light) {
    co_await engine::NextFrame();
    // The light may have been destroyed during the wait, so it is checked again before its
    // transform is used.
    if (!trans_light) break;
    engine::Transform& t = trans_light->GetTransform();
    engine::Vec3 s = t.LocalScale();
    const float step = rising ? kPulseStep : -kPulseStep;
    s.x += step;
    s.y += step;
    t.SetLocalScale(s);
    // Tested after the step is applied, so the scale can pass either limit by a fraction of a step
    // before it turns. Only x is tested; y starts equal and moves with it.
    if (s.x >= kPulseTop) rising = false;
    if (s.x <= 1) rising = true;
  }
}
