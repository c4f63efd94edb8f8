/*
 * Runs a pop-up that offers one gift, whose kind and amount are copied from KS_Manager as the
 * panel opens. Opening the box goes through a rewarded video, then closes this panel and hands the
 * gift to a claim pop-up; giving up goes through ShowIV and then closes. Both buttons act only
 * while showing_ is still offering, and whichever path ends the offer settles it. isGiveup carries
 * the outcome to the close sequence.
 */
#include "game/kestrel/pops/KS_PopPanel_Gift.h"

#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_UIManager.h"

void KS_PopPanel_Gift::OnInit() {
  KS_UIBase::OnInit();
  if (btn_open) btn_open->AddListener([this] { OnOpenGiftClick(); });
  if (btn_giveup) {
    btn_giveup->AddListener([this] { OnGiveUpClick(); });
    img_giveup = btn_giveup->GetComponent<engine::Image>();
  }
}

engine::Sequence KS_PopPanel_Gift::OnEnter() {
  showing_.Begin();
  isGiveup = false;
  if (KS_Manager* ks = KS_Manager::Instance) {
    rewardType = ks->RewardType;
    rewardNum = ks->RewardNum;
  }
  KS_SetGiveUpShown(img_giveup, false);
  if (text_remaining)
    text_remaining->text =
        "Remaining : " + std::to_string(KS_SaveStore::GetTodayExtraTimes(GetWorld()));
  StartRoutine(kLightRoutine, RotateLight());
  if (go_adIcon) go_adIcon->SetActive(true);
  if (text_remaining) text_remaining->GetObject().SetActive(true);
  if (text_button) text_button->text = "OPEN";
  if (btn_giveup) btn_giveup->GetObject().SetActive(true);
  engine::Sequence s = PopOpenSequence();
  // The give-up button was hidden above and starts to fade in only once the opening sequence has
  // played.
  s.AppendCallback([this] { StartRoutine(kFadeRoutine, KS_FadeInGiveUp(GetWorld(), img_giveup)); });
  return s;
}

void KS_PopPanel_Gift::OnOpenGiftClick() {
  PlayButtonSound();
  if (!showing_.IsOffering()) return;
  // Counts requests, not finished videos, so a video that is broken off still raises the number
  // sent with the next one.
  ++clickAdTime;
  const std::string kind = KS_Name(rewardType);
  RequestRewardVideo("Open KS_Gift",
                     showing_.Bind(
                         *this, [this] { OpenGift(); }, true),
                     clickAdTime, "Open Gift , reward is " + kind, kind);
}

void KS_PopPanel_Gift::OpenGift() {
  showing_.Settle();
  KS_UIManager* ui = KS_UIManager::Instance;
  if (ui) ui->ClosePopPanelAsync(KS_PopPanelType::GiftPanel);
  KS_Manager* ks = KS_Manager::Instance;
  if (!ks) return;
  engine::World& w = GetWorld();
  switch (rewardType) {
    case KS_RewardType::Cash:
      // The cash pop-up's claim uses up one of the day's gifts and cash rewards.
      ks->Show_CashRewardPanel(KS_RewardPanelType::FreeClaim, rewardNum, 1);
      return;
    case KS_RewardType::Gold:
      // Gold takes its share of the day's count here, 3 becoming 2 for example, because only the
      // cash pop-up does so in its own claim.
      KS_SaveStore::SetTodayExtraTimes(w, KS_SaveStore::GetTodayExtraTimes(w) - 1);
      ks->Show_MostRewardPanel(KS_RewardPanelType::FreeClaim, KS_RewardType::Gold, rewardNum, 1);
      return;
    default:
      // By now the box is closed; an unknown kind pays nothing and leaves the day's count as it
      // was.
      w.GetLog().Error("Open KS_Gift Error : rewardType is error.");
      return;
  }
}

void KS_PopPanel_Gift::OnGiveUpClick() {
  PlayButtonSound();
  if (!showing_.IsOffering()) return;
  // Given up: a video still on its way no longer opens this box.
  showing_.Settle();
  const std::string kind = KS_Name(rewardType);
  KS_Manager::ShowIV(showing_.Bind(
                         *this, [this] { CloseAsGivenUp(); }, false),
                     "Giveup Gift , reward is " + kind, kind);
}

void KS_PopPanel_Gift::CloseAsGivenUp() {
  // Must be set before the close, whose last callback reads it; OnEnter clears it for the next
  // showing.
  isGiveup = true;
  if (KS_UIManager::Instance)
    KS_UIManager::Instance->ClosePopPanelAsync(KS_PopPanelType::GiftPanel);
}

engine::Sequence KS_PopPanel_Gift::OnExit() {
  showing_.End();
  engine::Sequence s = PopCloseSequence();
  // Appended after the closing sequence, so the light keeps turning until the panel has finished
  // closing.
  s.AppendCallback([this] {
    StopRoutine(kLightRoutine);
    StopRoutine(kFadeRoutine);
    // An opened box hands over to its claim pop-up, which runs this step when it closes.
    if (isGiveup) KS_RunAfterCloseStep();
  });
  return s;
}

engine::Routine KS_PopPanel_Gift::RotateLight() {
  engine::World& world = GetWorld();
  while (trans_light) {
    co_await engine::NextFrame();
    // The light may have gone during the frame's wait, so it is tested again before use.
    if (!trans_light) break;
    engine::Transform& t = trans_light->GetTransform();
    // Unscaled time keeps the light turning at the same speed when game time is slowed or stopped.
    const float turn =
        -kLightDegreesPerSecond * static_cast<float>(world.Time().UnscaledDeltaTime());
    t.SetLocalRotation(t.LocalRotation() * engine::Quat::Euler({0, 0, turn}));
  }
}
