/*
 * Each showing works on a copy of the manager's request, which LayOutMode turns into labels, an
 * amount and the two flags for video and decline. A claim tap pays at once or goes through a
 * rewarded video, while a decline goes through an interstitial and leaves the decision to OnExit.
 * The callbacks given to the ads are bound to showing_, and isClaimed limits a showing to one
 * payment. OnEnter resets this state before the layout runs, and OnExit ends the showing before
 * the next step starts.
 */
#include "game/kestrel/pops/KS_PopPanel_Reward.h"
#include "game/kestrel/pops/KS_ClaimTemplates.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_UIManager.h"

namespace {

using Mode = KS_RewardPanelType;
using Kind = KS_RewardType;

constexpr const char* kRandomLabel = "    Random x1~5";
constexpr const char* kClaimAdLabel = "    Claim";
constexpr const char* kDoubleLabel = "    Claim x2";
constexpr const char* kLadderRandomLabel = "    Random x1~2";
constexpr const char* kFreeLabel = "Claim";
constexpr const char* kTakePlainLabel = "Claim Reward!";
constexpr const char* kTakePlainUnderline = "─────────";
constexpr const char* kGiveUpLabel = "Give up";
constexpr const char* kGiveUpUnderline = "─────";

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->text = value;
}

}  // namespace

void KS_PopPanel_Reward::OnInit() {
  KS_UIBase::OnInit();
  if (btn_) {
    // Cached because SetMainButton moves this object whenever the layout changes.
    trans_btn = &btn_->GetObject();
    btn_->AddListener([this] { OnClaimClick(); });
  }
  if (btn_claim) btn_claim->AddListener([this] { OnNoThanksClick(); });
}

std::string KS_PopPanel_Reward::KindName() const {
  return KS_Name(rewardType);
}

std::string KS_PopPanel_Reward::ModeName() const {
  return KS_Name(rewardPanelType);
}

void KS_PopPanel_Reward::SetAmountText(int amount) {
  Write(text_rewardNum, "+" + std::to_string(amount));
}

void KS_PopPanel_Reward::SetMainButton(bool ad, const char* label) {
  if (go_adIcon) go_adIcon->SetActive(ad);
  Write(text_buttonText, label);
  if (trans_btn) {
    const engine::Vec2 p = ad ? adButtonPos : freeButtonPos;
    trans_btn->GetTransform().SetLocalPosition({p.x, p.y, 0});
  }
}

// Alpha and raycasts change together, so that an invisible decline button takes no taps.
void KS_PopPanel_Reward::SetNoThanksShown(bool shown) {
  if (!cg_nothanks) return;
  cg_nothanks->alpha = shown ? 1.0f : 0.0f;
  cg_nothanks->blocksRaycasts = shown;
}

engine::Sequence KS_PopPanel_Reward::OnEnter() {
  showing_.Begin();
  if (KS_Manager* ks = KS_Manager::Instance) {
    rewardType = ks->RewardType;
    rewardPanelType = ks->RewardPanelType;
    rewardNum = ks->RewardNum;
    rewardMutiple = ks->RewardMutiple;
    if (img_rewardIcon) img_rewardIcon->sprite = ks->Get_RewardSprite(rewardType);
  }
  isClaimed = false;
  // Cleared before LayOutMode, which only ever raises this flag; a value left from the last
  // showing would bring the decline button into a free mode.
  needShowNothanks = false;
  SetNoThanksShown(false);
  LayOutMode();
  // Has to follow LayOutMode, because needShowNothanks gets its final value there.
  KS_ClaimTemplates::FitCard(GetObject(), needShowNothanks);
  engine::Sequence s = PopOpenSequence();
  // The effect and the wait for the decline button begin once the opening sequence reaches this
  // point, so the delay is not used up by the opening itself.
  s.AppendCallback([this] {
    if (KS_Manager::Instance) KS_Manager::Instance->Play_Effect();
    if (needShowNothanks) StartFadeInNoThanks();
  });
  return s;
}

void KS_PopPanel_Reward::LayOutMode() {
  // The two decline labels of the video modes: take the plain amount, or give the reward up.
  auto secondary = [this](const char* label, const char* underline) {
    Write(text_claim, label);
    Write(text_claimUnderline, underline);
  };
  switch (rewardPanelType) {
    case Mode::AdRandom:
      needAd = true;
      SetMainButton(true, kRandomLabel);
      secondary(kTakePlainLabel, kTakePlainUnderline);
      SetAmountText(rewardNum);
      needShowNothanks = true;
      break;
    case Mode::AdClaim:
      needAd = true;
      SetMainButton(true, kClaimAdLabel);
      secondary(kGiveUpLabel, kGiveUpUnderline);
      SetAmountText(rewardNum);
      // Runs last, since the ladder may replace the amount, the label and needAd set just above.
      ApplyFirstWinsLadder();
      break;
    case Mode::AdDouble:
      needAd = true;
      SetMainButton(true, kDoubleLabel);
      secondary(kTakePlainLabel, kTakePlainUnderline);
      SetAmountText(rewardNum);
      needShowNothanks = true;
      // The first diamonds lead to the slot machine's guide once this pop-up has closed.
      if (rewardType == Kind::Diamond && KS_Manager::Instance &&
          !KS_SaveStore::GetGuidSlots(GetWorld()))
        KS_Manager::Instance->next_GuidType = KS_GuidType::SlotsGuid;
      break;
    case Mode::FreeMutipleClaim:
      needAd = false;
      SetMainButton(false, kFreeLabel);
      // The multiple is already in the figure: 50 at a multiple of 2 is shown as +100. GrantReward
      // makes the same KS_ClaimAmount call, so the amount shown and the amount paid agree.
      SetAmountText(KS_ClaimAmount(rewardMutiple, rewardNum));
      break;
    case Mode::FreeClaim:
      needAd = false;
      SetMainButton(false, kFreeLabel);
      SetAmountText(rewardNum);
      break;
  }
}

// Picks the counter of earlier wins for the kind; the three fruits share one counter, so a win
// with one moves the ladder on for the others. A kind without a counter keeps the video layout
// that LayOutMode has just made.
void KS_PopPanel_Reward::ApplyFirstWinsLadder() {
  engine::World& w = GetWorld();
  int times = 0;
  switch (rewardType) {
    case Kind::Cherry:
    case Kind::Orange:
    case Kind::Watermalen:
      times = KS_SaveStore::GetFruitsTimes(w);
      break;
    case Kind::Amazon:
      times = KS_SaveStore::GetAmazonTimes(w);
      break;
    case Kind::SSS:
      times = KS_SaveStore::Get777Times(w);
      // The first lucky sevens lead to the scratch card's guide once this pop-up has closed.
      if (KS_Manager::Instance && !KS_SaveStore::GetGuidScratch(w))
        KS_Manager::Instance->next_GuidType = KS_GuidType::ScratchGuid;
      break;
    default:
      // No ladder: the video claim stays, with its give-up button.
      needShowNothanks = true;
      return;
  }
  SetClaimButtonByTimes(times);
}

// Writes the rung's amount into rewardNum itself, because GrantReward pays from that field and not
// from the label. The two free rungs leave needShowNothanks false, so they offer no decline; the
// video rungs raise it.
void KS_PopPanel_Reward::SetClaimButtonByTimes(int times) {
  switch (times) {
    case 0:
    case 1:
      rewardNum = times == 0 ? 3 : 2;
      needAd = false;
      SetMainButton(false, kFreeLabel);
      SetAmountText(rewardNum);
      return;
    case 2:
      rewardNum = 2;
      needAd = true;
      // The button keeps the place LayOutMode gave it for a video claim, so only the mark and the
      // label are written here.
      if (go_adIcon) go_adIcon->SetActive(true);
      Write(text_buttonText, kClaimAdLabel);
      SetAmountText(rewardNum);
      needShowNothanks = true;
      return;
    default:
      // From the third earlier win on, rewardNum and its label stay as the request set them, and
      // the request's multiple applies when the reward is paid.
      needAd = true;
      if (go_adIcon) go_adIcon->SetActive(true);
      Write(text_buttonText, kLadderRandomLabel);
      needShowNothanks = true;
      return;
  }
}

void KS_PopPanel_Reward::OnClaimClick() {
  PlayButtonSound();
  // A tap after the offer was declined (the close on its way) asks for nothing more.
  if (!showing_.IsOffering()) return;
  // Reached by the free modes, by the free rungs of the ladder, and by the second tap on a gold
  // reward whose multiple has just been revealed.
  if (!needAd) {
    if (rewardPanelType == Mode::AdDouble) rewardMutiple = 2;
    // This mode shows the bare amount, so a multiple carried over from the request must not count:
    // 5 with a multiple of 3 is shown as +5 and pays 5.
    if (rewardPanelType == Mode::FreeClaim) rewardMutiple = 1;
    GrantReward();
    return;
  }
  std::function<void()> onRewarded;
  switch (rewardPanelType) {
    case Mode::AdRandom:
      ++clickAdTime;
      // Gold takes two steps: the video reveals the multiplied amount, and a further free tap
      // collects it. Other kinds are paid as soon as the video is rewarded, without a reveal.
      if (rewardType == Kind::Gold)
        onRewarded = [this] { RevealRandomMultiple(); };
      else
        onRewarded = [this] { GrantReward(); };
      break;
    case Mode::AdClaim:
      ++clickAdTime;
      onRewarded = [this] { GrantReward(); };
      break;
    case Mode::AdDouble:
      ++clickAdTime;
      // Set before the video plays, so the callback pays double. If no reward comes, a later
      // decline or closing puts the multiple back to 1 before it pays.
      rewardMutiple = 2;
      onRewarded = [this] { GrantReward(); };
      break;
    default:
      return;
  }
  RequestRewardVideo("Get KS_Reward", showing_.Bind(*this, std::move(onRewarded), true),
                     clickAdTime, "Get " + KindName() + " Reward in " + ModeName() + " RewardPanel",
                     KindName());
}

// Turns the video offer into a free one. The fade is stopped first, as a routine still waiting
// would otherwise bring the decline button back; clearing needAd makes the next tap go straight to
// GrantReward. For example, 100 at a multiple of 3 now reads +300.
void KS_PopPanel_Reward::RevealRandomMultiple() {
  StopRoutine(kFadeRoutine);
  needAd = false;
  SetMainButton(false, kFreeLabel);
  SetAmountText(KS_ClaimAmount(rewardMutiple, rewardNum));
  SetNoThanksShown(false);
}

void KS_PopPanel_Reward::OnNoThanksClick() {
  PlayButtonSound();
  if (!showing_.IsOffering()) return;
  // Declined: a video still on its way pays nothing now; the closing pays what this mode gives.
  showing_.Settle();
  KS_Manager::ShowIV(showing_.Bind(
                         *this, [this] { CloseWithBaseMultiple(); }, false),
                     "Givp up " + KindName() + " Reward in " + ModeName() + " RewardPanel",
                     KindName());
}

// Pays nothing itself. OnExit then pays the plain amount in the AdRandom and AdDouble modes, while
// a declined AdClaim reward is lost.
void KS_PopPanel_Reward::CloseWithBaseMultiple() {
  rewardMutiple = 1;
  if (KS_UIManager::Instance)
    KS_UIManager::Instance->ClosePopPanelAsync(KS_PopPanelType::MostRewardPanel);
}

void KS_PopPanel_Reward::GrantReward() {
  // One payment per showing, whichever road reaches here first.
  if (isClaimed) return;
  // Set before the close is requested, so that OnExit finds the reward claimed and does not pay
  // the plain amount on top.
  isClaimed = true;
  showing_.Settle();
  clickAdTime = 0;
  // One figure serves both the balance and the fly effect.
  const int n = KS_ClaimAmount(rewardMutiple, rewardNum);
  KS_Manager* ks = KS_Manager::Instance;
  KS_UIManager* ui = KS_UIManager::Instance;
  bool fly = true;
  KS_FlyRewardType icon = KS_FlyRewardType::OneGold;
  if (ks) {
    switch (rewardType) {
      case Kind::Gold:
        ks->Add_Save_Gold(n);
        // Claimed from the classic board screen: the menu bar it would fly to is not shown.
        fly = !(GameManager::Instance && GameManager::Instance->isGamePanel);
        break;
      case Kind::Diamond:
        ks->Add_Save_Diamond(n);
        icon = KS_FlyRewardType::Diamond;
        break;
      case Kind::Amazon:
        ks->Add_Save_Amazon(n);
        icon = KS_FlyRewardType::Amazon;
        break;
      // The three fruits add to one common balance and differ only in the icon that flies.
      case Kind::Cherry:
        ks->Add_Save_Fruits(n);
        icon = KS_FlyRewardType::Cherry;
        break;
      case Kind::Orange:
        ks->Add_Save_Fruits(n);
        icon = KS_FlyRewardType::Orange;
        break;
      case Kind::Watermalen:
        ks->Add_Save_Fruits(n);
        icon = KS_FlyRewardType::Watermalen;
        break;
      case Kind::SSS:
        ks->Add_Save_777(n);
        icon = KS_FlyRewardType::SSS;
        break;
      case Kind::ScratchTicket:
        ks->Add_Save_ScratchTicket(n);
        icon = KS_FlyRewardType::ScratchTicket;
        break;
      case Kind::WheelTicket:
        ks->Add_Save_WheelTickets(n);
        icon = KS_FlyRewardType::WheelTicket;
        break;
      default:
        // Cash goes through the cash pop-up; anything else has nothing to pay.
        fly = false;
        break;
    }
  } else {
    fly = false;
  }
  // The effect is only for show: the balance has been raised above, so a missing icon or UI
  // manager costs the player nothing.
  if (fly && ui && img_rewardIcon)
    ui->FlyEffectTo_MenuTarget(img_rewardIcon->GetObject().GetTransform().Position(), icon, n);
  if (ui) ui->ClosePopPanelAsync(KS_PopPanelType::MostRewardPanel);
}

// An unclaimed AdRandom or AdDouble reward is paid first, at a multiple of 1, so the step that
// follows the close starts with the balance already raised. Leaving AdClaim or a free mode
// unclaimed pays nothing here.
engine::Sequence KS_PopPanel_Reward::OnExit() {
  clickAdTime = 0;
  // Leaving a mode that pays its plain amount without a claim pays it now.
  if (!isClaimed && (rewardPanelType == Mode::AdRandom || rewardPanelType == Mode::AdDouble)) {
    rewardMutiple = 1;
    GrantReward();
  }
  showing_.End();
  KS_RunAfterCloseStep();
  engine::Sequence s = PopCloseSequence();
  // The fade is stopped at the end of the closing sequence, so it cannot go on changing the group
  // afterwards.
  s.AppendCallback([this] { StopRoutine(kFadeRoutine); });
  return s;
}

void KS_PopPanel_Reward::StartFadeInNoThanks() {
  StartRoutine(kFadeRoutine, FadeInNoThanks());
}

engine::Routine KS_PopPanel_Reward::FadeInNoThanks() {
  // An alpha above 0 means the button is already showing or on its way, so there is nothing to
  // fade in.
  if (!cg_nothanks || cg_nothanks->alpha > 0) co_return;
  engine::World& world = GetWorld();
  // One real second, whatever the time scale (also at 0).
  co_await engine::WaitReal(1.0);
  // The group is tested again after each wait, because it may have gone in the meantime.
  while (cg_nothanks) {
    // Two units of alpha a real second make a fade of half a second; a frame of 0.05 s adds 0.1,
    // so ten such frames complete it.
    cg_nothanks->alpha += 2.0f * static_cast<float>(world.Time().UnscaledDeltaTime());
    if (cg_nothanks->alpha >= 1) break;
    co_await engine::NextFrame();
  }
  if (!cg_nothanks) co_return;
  cg_nothanks->alpha = 1;
  // Taps are accepted only from here on, so a half-faded button cannot be pressed by mistake.
  cg_nothanks->blocksRaycasts = true;
}
