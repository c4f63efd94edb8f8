/*
 * Shows the player's progress in the dice dividend and wires its buttons. RefreshDividend reads
 * the counts from GameManager once the opening animation is done, fills the texts and picks the
 * button to show; it also sets dividendTarget, towards which Update moves the slider frame by
 * frame. The video path ends in OnDividendVideoRewarded, which changes the count and a panel but
 * no balance.
 */
#include "game/kestrel/pops/KS_PopPanel_Dividend.h"

#include <array>
#include <charconv>
#include <string>

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_PopPanelType.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/pops/KS_PopKit.h"

namespace {

// The classic tap sound, which every button here but the video plays.
using KS_PopKit::ClassicButtonSound;

// These three helpers skip a reference the template left unset, so a layout may lack any of the
// parts.
void Show(const engine::Ref<engine::Object>& o, bool shown) {
  if (o) o->SetActive(shown);
}

void ShowButton(const engine::Ref<engine::Button>& b, bool shown) {
  if (b) b->GetObject().SetActive(shown);
}

void Listen(const engine::Ref<engine::Button>& b, std::function<void()> fn) {
  if (b) b->AddListener(std::move(fn));
}

// A float in the shortest decimal form that reads back as the same float: 205.37 -> "205.37".
std::string ShortestText(float v) {
  std::array<char, 32> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  if (ec != std::errc{}) return "0";
  return std::string(buf.data(), end);
}

}  // namespace

void KS_PopPanel_Dividend::OnInit() {
  KS_UIBase::OnInit();
  Listen(btn_close, [this] { OnCloseClick(); });
  Listen(btn_rule, [this] { OnRuleClick(); });
  Listen(btn_ruleClose, [this] { OnRuleCloseClick(); });
  Listen(btn_get, [this] { OnGetClick(); });
  Listen(btn_failClose, [this] { OnFailCloseClick(); });
  // Trying again only hides the failure panel, as closing it does; the next video needs a new tap
  // on btn_video.
  Listen(btn_failTry, [this] { OnFailCloseClick(); });
  Listen(btn_video, [this] { OnVideoClick(); });
  Show(RulePanel, false);
  Show(failedPanel, false);
  ShowButton(btn_video, false);
}

engine::Sequence KS_PopPanel_Dividend::OnEnter() {
  engine::Sequence s = PopOpenSequence();
  s.AppendCallback([this] {
    // The slider climbs from zero at each opening, starting when the pop-up is fully open.
    dividendShown = 0;
    RefreshDividend();
  });
  return s;
}

engine::Sequence KS_PopPanel_Dividend::OnExit() {
  return KS_PopKit::ThenUpdateWheelRP(PopCloseSequence());
}

void KS_PopPanel_Dividend::RefreshDividend() {
  GameManager* game = GameManager::Instance;
  if (!game) return;
  const int today = game->GetDividendDiceNum();
  const int total = game->GetDividendTotalDiceNum();
  if (sameDiceNum) sameDiceNum->text = std::to_string(today) + "/" + std::to_string(kDailyTarget);
  if (totalDiceNum) totalDiceNum->text = std::to_string(total) + "/" + std::to_string(kTotalTarget);
  if (cashText) cashText->text = "$" + ShortestText(game->GetDividendEveryDayCash());
  // Only the total decides: at 574 rolls totalImg and btn_get show, at 575 btn_video replaces
  // them. Today's count has no part in it.
  const bool reached = total >= kTotalTarget;
  ShowButton(btn_video, reached);
  Show(totalImg, !reached);
  ShowButton(btn_get, !reached);
  dividendTarget = static_cast<float>(today);
}

// Steps per frame, not per second, and stops at the first value not below the target: a target of
// 7 goes 2, 4, 6, 8 and leaves the slider at 8/41.
void KS_PopPanel_Dividend::AnimateDividendSlider() {
  if (dividendTarget > dividendShown) dividendShown += dividendStep;
  if (scaleSlider) scaleSlider->SetValue(dividendShown / static_cast<float>(kDailyTarget));
}

void KS_PopPanel_Dividend::OnCloseClick() {
  ClassicButtonSound();
  if (KS_UIManager::Instance) KS_UIManager::Instance->ClosePopPanelAsync(KS_PopPanelType::Dividend);
}

void KS_PopPanel_Dividend::OnRuleClick() {
  ClassicButtonSound();
  Show(RulePanel, true);
}

void KS_PopPanel_Dividend::OnRuleCloseClick() {
  ClassicButtonSound();
  Show(RulePanel, false);
}

// RefreshDividend shows this button below the total target, so it gives just a hint. The 575 in
// the text is written out and must change together with kTotalTarget.
void KS_PopPanel_Dividend::OnGetClick() {
  ClassicButtonSound();
  if (KS_Manager::Instance)
    KS_Manager::Instance->Show_PopTipsPanel("Complete to roll dice 575 times!", 1);
}

void KS_PopPanel_Dividend::OnVideoClick() {
  PlayButtonSound();
  // The count passed is that of videos finished before this one, so the first request passes 0.
  RequestRewardVideo(
      "KS_PopPanel_Dividend OnVideoClick", [this] { OnDividendVideoRewarded(); }, rvClickCount,
      "grab the bonus", "GrabBonusAds");
}

void KS_PopPanel_Dividend::OnFailCloseClick() {
  ClassicButtonSound();
  Show(failedPanel, false);
}

void KS_PopPanel_Dividend::OnDividendVideoRewarded() {
  ++rvClickCount;
  Show(failedPanel, true);
}
