/*
 * Shows a round of daily sign-in rewards and signs the player in for today, with a multiple after
 * a rewarded video or plainly without one. DayViews works out the look of each cell from the
 * stored count, the string of video marks and whether today is still open; FillDays puts the
 * result on the cells. Both ways of signing end in SignToday, which stores the sign-in and hands
 * the reward to another pop-up to be claimed. The buttons for leaving appear at once when today is
 * signed, otherwise after a delay.
 */
#include "game/kestrel/pops/KS_PopPanel_Sign.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/resources/SpriteAtlas.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_UIManager.h"

namespace {

using Store = KS_SaveStore;

constexpr const char* kSignedToast = "You have signed today.";
constexpr float kToastSeconds = 1;
constexpr int kSignKind = static_cast<int>(KS_PopPanelType::SignPanel);

// A gold amount times its multiple in the short form a float prints in: whole numbers without
// a decimal part.
std::string ShortFloat(float v) {
  // The bound keeps the cast to an integer within range, and the finite test keeps out values that
  // have no integer form.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e9f)
    return std::to_string(static_cast<long long>(v));
  // std::to_string prints six decimals, so 2.5 comes out as 2.500000 and is cut back to 2.5. If
  // zeros were cut right up to the point, the point goes as well.
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

template <class T>
T* ChildComponent(const engine::Object& o, std::size_t i) {
  const auto& kids = o.Children();
  // A cell with too few children yields null, and SetDay skips whatever was not found.
  return i < kids.size() ? kids[i]->GetComponent<T>() : nullptr;
}

}  // namespace

// ------------------------------------------------------------------------------ a day cell

void KS_PopPanel_Sign_Day::Awake() {
  // The parts are found by their place among the children: 0 the day label, 1 the icon, 2 the
  // amount, 3 the claimed mark, with the background on the cell itself. Reordering the children in
  // the template breaks this.
  const engine::Object& o = GetObject();
  img_icon = ChildComponent<engine::Image>(o, 1);
  img_bg = GetComponent<engine::Image>();
  if (o.Children().size() > 3) go_claimed = o.Children()[3].get();
  text_amount = ChildComponent<engine::Text>(o, 2);
  text_day = ChildComponent<engine::Text>(o, 0);
}

void KS_PopPanel_Sign_Day::SetDay(int day, bool claimed, engine::SpritePtr background,
                                  engine::SpritePtr icon, const std::string& amount) {
  if (text_day) text_day->text = "Day " + std::to_string(day);
  if (img_bg) img_bg->sprite = std::move(background);
  if (img_icon) img_icon->sprite = std::move(icon);
  if (text_amount) text_amount->text = amount;
  if (go_claimed) go_claimed->SetActive(claimed);
}

// ------------------------------------------------------------------------------ the pop-up

void KS_PopPanel_Sign::OnInit() {
  KS_UIBase::OnInit();
  if (KS_UIManager::Instance) panelAtlas = KS_UIManager::Instance->GetSpriteAtlas(kSignKind);
  if (panelAtlas) {
    auto get = [this](const char* name) { return panelAtlas->GetSprite(name); };
    sprite_gold = get("KS_Sprite_Sign_Gold");
    sprite_cash = get("KS_Sprite_Sign_Cash");
    sprite_finalReward = get("KS_Sprite_Sign_DayFinalReward");
    sprite_today7 = get("KS_Sprite_Sign_Today7");
    sprite_tomorrow7 = get("KS_Sprite_Sign_Tomorrow7");
    sprite_scratchTicket = get("KS_Sprite_Sign_ScratchTicket");
    sprite_yesterday = get("KS_Sprite_Sign_Yestoday");
    sprite_today = get("KS_Sprite_Sign_Today");
    sprite_tomorrow = get("KS_Sprite_Sign_Tomorrow");
  }
  if (btn_Sign) btn_Sign->AddListener(engine::WhileAlive(*this, [this] { OnSignClick(); }));
  if (btn_Nothanks)
    btn_Nothanks->AddListener(engine::WhileAlive(*this, [this] { SignWithoutAd(); }));
  if (btn_Close) btn_Close->AddListener(engine::WhileAlive(*this, [this] { OnCloseClick(); }));
}

std::array<KS_PopPanel_Sign::DayView, KS_PopPanel_Sign::kDays> KS_PopPanel_Sign::DayViews(
    int signIns, const std::string& state, bool canSign) const {
  const int n = std::max(signIns, 0);
  // w is the position in the current round: cells before it are past, and cell w is the next to
  // sign. A count of kDays + 2 gives 2, and a count of exactly kDays gives 0, a new round with no
  // cell claimed.
  const int w = n < kDays ? n : n % kDays;
  std::array<DayView, kDays> views;
  for (int i = 0; i < kDays; ++i) {
    DayView& v = views[static_cast<std::size_t>(i)];
    const auto k = static_cast<std::size_t>(i);
    const bool past = i < w;
    // A state string shorter than the round counts as no video for the days it does not reach.
    const bool byVideo = k < state.size() && state[k] == '1';
    // Only an open day is marked as today. Once it is signed, cell w is the following day and
    // takes the look of tomorrow.
    if (i == w && canSign) {
      v.background = i == kDays - 1 ? Background::Today7 : Background::Today;
    } else if (past) {
      v.background = Background::Yesterday;
      v.claimed = true;
    } else {
      v.background = i == kDays - 1 ? Background::Tomorrow7 : Background::Tomorrow;
    }
    // The first round pays gold or cash from the reward tables; later rounds pay scratch tickets.
    if (n < kDays) {
      const bool gold = signRewardIsGold[k];
      v.icon = i == kDays - 1 ? Icon::FinalReward : gold ? Icon::Gold : Icon::Cash;
      // Gold shows its plain amount ahead of time and the multiplied one only after a video claim:
      // 200 at 2.5 reads 200 before and 500 after. Cash stays hidden behind a question mark until
      // its day is past.
      if (gold) {
        v.amount = past && byVideo
                       ? ShortFloat(signAdMutiples[k] * static_cast<float>(signRewardNums[k]))
                       : std::to_string(signRewardNums[k]);
      } else if (past) {
        // The product is cut to a whole number of cents, so 33 at 1.5 becomes 49.
        const int cents =
            byVideo ? static_cast<int>(static_cast<float>(signRewardNums[k]) * signAdMutiples[k])
                    : signRewardNums[k];
        v.amount = KS_Manager::Get_CashShowText(cents);
      } else {
        v.amount = "?";
      }
    } else {
      v.icon = Icon::ScratchTicket;
      v.amount = past ? (byVideo ? std::to_string(kTicketAdMultiple) : "1") : "?";
    }
  }
  return views;
}

engine::SpritePtr KS_PopPanel_Sign::SpriteOf(Background b) const {
  switch (b) {
    case Background::Today:
      return sprite_today;
    case Background::Today7:
      return sprite_today7;
    case Background::Yesterday:
      return sprite_yesterday;
    case Background::Tomorrow:
      return sprite_tomorrow;
    case Background::Tomorrow7:
      return sprite_tomorrow7;
  }
  return nullptr;
}

engine::SpritePtr KS_PopPanel_Sign::SpriteOf(Icon i) const {
  switch (i) {
    case Icon::Gold:
      return sprite_gold;
    case Icon::Cash:
      return sprite_cash;
    case Icon::FinalReward:
      return sprite_finalReward;
    case Icon::ScratchTicket:
      return sprite_scratchTicket;
  }
  return nullptr;
}

void KS_PopPanel_Sign::FillDays(bool canSign) {
  engine::World& w = GetWorld();
  // The loop below indexes the list up to kDays, so a template with another number of cells is
  // reported and left unfilled.
  if (list_alldays.size() != static_cast<std::size_t>(kDays)) {
    w.GetLog().Error("Set KS_Sign Reward Error : exist is not match config.");
    return;
  }
  const auto views = DayViews(Store::GetCurrentSignDay(w), Store::GetSignState(w), canSign);
  for (int i = 0; i < kDays; ++i) {
    const DayView& v = views[static_cast<std::size_t>(i)];
    if (KS_PopPanel_Sign_Day* cell = list_alldays[static_cast<std::size_t>(i)].get())
      cell->SetDay(i + 1, v.claimed, SpriteOf(v.background), SpriteOf(v.icon), v.amount);
  }
}

void KS_PopPanel_Sign::ShowCloseButtons(bool shown) {
  if (cg_nothanks) {
    cg_nothanks->alpha = shown ? 1.0f : 0.0f;
    cg_nothanks->blocksRaycasts = shown;
  }
  if (img_close) {
    // The close image is hidden through its own colour rather than a canvas group, which is why
    // the fade has to raise all four channels of it.
    img_close->color = shown ? engine::Color::White() : engine::Color::Clear();
    img_close->raycastTarget = shown;
  }
}

engine::Sequence KS_PopPanel_Sign::OnEnter() {
  clickAdTime = 0;
  const bool canSign = KS_Manager::Instance && KS_Manager::Instance->Get_Save_WetherSign();
  FillDays(canSign);
  // While today is open, the ways to leave stay hidden until the fade that starts after the
  // opening. With nothing to sign, or no manager, they are there from the start and no fade is
  // run.
  ShowCloseButtons(!canSign);
  engine::Sequence s = PopOpenSequence();
  if (canSign) s.OnComplete(engine::WhileAlive(*this, [this] { FadeInNoThanks(); }));
  return s;
}

engine::Sequence KS_PopPanel_Sign::OnExit() {
  clickAdTime = 0;
  engine::Sequence s = PopCloseSequence();
  s.OnComplete(engine::WhileAlive(*this, [this] {
    if (KS_UIManager::Instance) KS_UIManager::Instance->UpdateWheelRP();
    StopRoutine("FadeInNoThanks");
  }));
  return s;
}

void KS_PopPanel_Sign::FadeInNoThanks() {
  StartRoutine("FadeInNoThanks", SignNoThanksFadeRoutine());
}

engine::Routine KS_PopPanel_Sign::SignNoThanksFadeRoutine() {
  // If either part is already visible the fade has been done or is not needed.
  if ((cg_nothanks && cg_nothanks->alpha > 0) || (img_close && img_close->color.a > 0)) co_return;
  co_await engine::WaitReal(1);
  // One running alpha drives both parts, so the loop also ends when the template has no canvas
  // group.
  float alpha = cg_nothanks ? cg_nothanks->alpha : 0;
  while (alpha < 1) {
    co_await engine::NextFrame();
    const float step = 2 * static_cast<float>(GetWorld().Time().UnscaledDeltaTime());
    alpha += step;
    if (cg_nothanks) cg_nothanks->alpha = alpha;
    if (img_close) {
      engine::Color& c = img_close->color;
      c = {c.r + step, c.g + step, c.b + step, c.a + step};
    }
  }
  // The steps rarely land on 1: frames of 0.3 s add 0.6 each and end at 1.2. This call sets the
  // exact final values and only now lets both parts take taps.
  ShowCloseButtons(true);
}

void KS_PopPanel_Sign::OnSignClick() {
  KS_Manager* ks = KS_Manager::Instance;
  if (!ks) return;
  ks->Play_ButtonClick();
  // Asked again at the tap, because the day may have been signed since the pop-up opened. An open
  // day leads to the video, and the sign-in waits for its reward; a signed one closes the pop-up
  // with a tip.
  if (ks->Get_Save_WetherSign()) {
    ++clickAdTime;
    RequestRewardVideo(
        "Sign KS_Sign", [this] { SignWithMultiple(); }, clickAdTime, "signin ad", "SignInAds");
    return;
  }
  if (KS_UIManager::Instance)
    KS_UIManager::Instance->ClosePopPanelAsync(KS_PopPanelType::SignPanel);
  ks->Show_PopTipsPanel(kSignedToast, kToastSeconds);
}

void KS_PopPanel_Sign::SignWithoutAd() {
  KS_Manager* ks = KS_Manager::Instance;
  if (!ks) return;
  ks->Play_ButtonClick();
  if (!ks->Get_Save_WetherSign()) {
    if (KS_UIManager::Instance)
      KS_UIManager::Instance->ClosePopPanelAsync(KS_PopPanelType::SignPanel);
    ks->Show_PopTipsPanel(kSignedToast, kToastSeconds);
    return;
  }
  // Signs at once with a multiple of 1, without asking for a video.
  SignToday(false);
}

void KS_PopPanel_Sign::SignWithMultiple() {
  clickAdTime = 0;
  KS_Manager* ks = KS_Manager::Instance;
  // A video that ends after today was signed some other way must not sign (and pay) again.
  if (!ks || !ks->Get_Save_WetherSign()) return;
  SignToday(true);
}

void KS_PopPanel_Sign::SignToday(bool withVideo) {
  engine::World& w = GetWorld();
  KS_Manager* ks = KS_Manager::Instance;
  KS_UIManager* ui = KS_UIManager::Instance;
  if (!ks) return;
  // Read before the date is stored, so the reward and the state mark below both belong to the
  // count as it stood before this sign-in.
  const int n = Store::GetCurrentSignDay(w);
  if (ui) ui->ClosePopPanelAsync(KS_PopPanelType::SignPanel);
  Store::SetLastSignDate(w, w.Clock().Now());
  const auto claim = KS_RewardPanelType::FreeMutipleClaim;
  if (n < kDays) {
    const auto k = static_cast<std::size_t>(n);
    const int a = signRewardNums[k];
    // The multiple is passed on beside the amount, not worked into it: 200 with a video multiple
    // of 2.5 goes out as 200 and 2.5, and without a video as 200 and 1.
    const float m = withVideo ? signAdMutiples[k] : 1.0f;
    if (signRewardIsGold[k])
      ks->Show_MostRewardPanel(claim, KS_RewardType::Gold, a, m);
    else
      ks->Show_CashRewardPanel(claim, a, m);
  } else {
    // From the second round on each day gives one ticket, or kTicketAdMultiple of them after a
    // video.
    ks->Show_MostRewardPanel(claim, KS_RewardType::ScratchTicket, 1,
                             withVideo ? static_cast<float>(kTicketAdMultiple) : 1.0f);
  }
  // Comes after the date is stored, so the refresh can take today's sign-in into account.
  if (ui) ui->UpdateSignRP();
  std::string state = Store::GetSignState(w);
  // Each round reuses the same slots: a count of kDays + 2 overwrites slot 2. Marks left from the
  // previous round do no harm, as DayViews uses a mark only for days already past in the current
  // one.
  state[static_cast<std::size_t>(n % kDays)] = withVideo ? '1' : '0';
  Store::SetSignState(w, state);
}

void KS_PopPanel_Sign::OnCloseClick() {
  if (KS_UIManager::Instance)
    KS_UIManager::Instance->ClosePopPanelAsync(KS_PopPanelType::SignPanel);
}
