#include "game/kestrel/pops/KS_PopPanel_FreeDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/pops/KS_PopKit.h"

// ------------------------------------------------------------------------ texts and clock

namespace KS_Raffle {

namespace {
constexpr int kTextDigits = 12;
constexpr int64_t kCodeLimit = 1000000000000LL;  // ten to the twelfth
}  // namespace

std::optional<int64_t> ParseCode(std::string_view text) {
  if (text.size() != static_cast<std::size_t>(kTextDigits)) return std::nullopt;
  int64_t v = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    v = v * 10 + (ch - '0');
  }
  return v;
}

std::string CodeText(int64_t code) {
  if (code < 0 || code >= kCodeLimit) return std::to_string(code);
  char buf[kTextDigits + 1];
  std::snprintf(buf, sizeof buf, "%012lld", static_cast<long long>(code));
  return buf;
}

bool IsRaffleCode(int64_t code) {
  if (code < 0 || code >= kCodeLimit) return false;
  bool seen[10] = {};
  for (int i = 0; i < kCodeDigits; ++i) {
    const int d = static_cast<int>(code % 10);
    if (seen[d]) return false;
    seen[d] = true;
    code /= 10;
  }
  return true;
}

std::string RoundLabel(const engine::DateTime& today, int period) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d%02d0%d", today.Month(), today.Day(), period);
  return buf;
}

bool IsLabelOf(std::string_view label, const engine::DateTime& day) {
  const std::string own = RoundLabel(day, 1);
  return label.size() == own.size() && label.substr(0, 5) == std::string_view(own).substr(0, 5);
}

RoundClock ClockAt(const engine::DateTime& start, const engine::DateTime& now) {
  const double elapsed = std::max(0.0, now.SecondsSince(start));
  RoundClock c;
  if (elapsed >= kRoundSeconds) {
    c.over = true;
    return c;
  }
  // The countdown shows whole seconds and ends the round when it has counted them down; the
  // fraction of the last second is dropped there, as a running countdown drops it.
  c.wholeSeconds = static_cast<int>(kRoundSeconds - 1 - elapsed);
  if (c.wholeSeconds <= 0) {
    c.wholeSeconds = 0;
    c.lastWait = kRoundSeconds - elapsed;
  }
  return c;
}

}  // namespace KS_Raffle

// ---------------------------------------------------------------------------- the panel

namespace {

using KS_PopKit::Bind;
using KS_PopKit::ClassicButtonSound;

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (t) t->text = s;
}

}  // namespace

GameManager* KS_PopPanel_FreeDraw::GM() {
  return GameManager::Instance;
}

void KS_PopPanel_FreeDraw::SetShown(const engine::Ref<engine::Object>& o, bool shown) {
  if (o) o->SetActive(shown);
}

void KS_PopPanel_FreeDraw::OnInit() {
  KS_UIBase::OnInit();
  if (KS_UIManager::Instance)
    drawAtlas = KS_UIManager::Instance->GetSpriteAtlas(static_cast<int>(KS_PopPanelType::FreeDraw));
  if (drawAtlas) {
    videoOffSprite = drawAtlas->GetSprite("KS_Sprite_Draw_Grey");
    videoOnSprite = drawAtlas->GetSprite("KS_Sprite_Draw_Get");
    codeFilledSprite = drawAtlas->GetSprite("KS_Sprite_Draw_code1");
    codeEmptySprite = drawAtlas->GetSprite("KS_Sprite_Draw_code2");
  }
  Bind(btn_close, [this] { OnCloseClick(); });
  Bind(btn_video, [this] { OnDrawVideoClick(); });
  Bind(get_closeBtn, [this] { CloseGotCodePanel(); });
  Bind(get_goRaffle, [this] { CloseGotCodePanel(); });
  Bind(failed_TryBtn, [this] { CloseFailedPanel(); });
  Bind(failed_CloseBtn, [this] { CloseFailedPanel(); });
  SetShown(BlackBG, false);
  SetShown(GetPanelObj, false);
  SetShown(FailedPanel, false);
  CheckRound();
}

void KS_PopPanel_FreeDraw::OnPause() {
  GetWorld().GetLog().Info("KS_PopPanel_FreeDraw OnPause");
}

void KS_PopPanel_FreeDraw::OnApplicationPause(bool paused) {
  GetWorld().GetLog().Info(std::string("KS_PopPanel_FreeDraw OnApplicationPause ") +
                           (paused ? "true" : "false"));
}

bool KS_PopPanel_FreeDraw::RoundAwaitsResult() const {
  GameManager* g = GM();
  return g && g->GetFreeDrawTimeEnd() && g->GetFreeDrawTime() != 0;
}

// ------------------------------------------------------------------------------ the round

void KS_PopPanel_FreeDraw::StartRoundIfIdle() {
  GameManager* g = GM();
  if (g && g->GetFreeDrawTime() == 0)
    KS_SaveStore::SetFreeDrawLockDate(GetWorld(), GetWorld().Clock().Now());
}

void KS_PopPanel_FreeDraw::CheckRound() {
  // A round that ended in an earlier run and whose result was never closed is shown as it
  // stands: drawing again would throw away the codes the player has not seen the end of.
  if (RoundAwaitsResult()) {
    StopRoutine(kCountdownRoutine);
    ShowCountdownTexts(0);
    ShowResultPanel();
    ShowHistory();
    return;
  }
  StartRoundIfIdle();
  engine::World& world = GetWorld();
  const engine::DateTime now = world.Clock().Now();
  // A start ahead of the clock (the clock was set back) would make the round last as long as
  // the clock went back, years on a clock reset to its first day. The round starts again now,
  // and is stamped so, so that it lasts twelve hours and no check after this one extends it.
  if (now.SecondsSince(KS_SaveStore::GetFreeDrawLockDate(world)) < 0)
    KS_SaveStore::SetFreeDrawLockDate(world, now);
  const KS_Raffle::RoundClock c = KS_Raffle::ClockAt(KS_SaveStore::GetFreeDrawLockDate(world), now);
  if (c.over) {
    EndRound();
    return;
  }
  if (c.wholeSeconds > 0) {
    StartCountdown(c.wholeSeconds);
    return;
  }
  StopRoutine(kCountdownRoutine);
  StartRoutine(kCountdownRoutine, LastSecondRoutine(c.lastWait));
}

void KS_PopPanel_FreeDraw::StartCountdown(int seconds) {
  StopRoutine(kCountdownRoutine);
  StartRoutine(kCountdownRoutine, FreeDrawCountdownRoutine(seconds));
}

void KS_PopPanel_FreeDraw::ShowCountdownTexts(int seconds) {
  const std::string t = engine::ClockText(seconds);
  SetText(text_lockTime, t);
  SetText(get_timeLock, "After " + t + " to draw winning number");
}

engine::Routine KS_PopPanel_FreeDraw::FreeDrawCountdownRoutine(int seconds) {
  if (seconds <= 0) co_return;
  ShowCountdownTexts(seconds);
  co_await engine::WaitReal(1);
  while (true) {
    seconds -= 1;
    if (GameManager* g = GM()) {
      g->SetFreeDrawTimeEnd(false);
      g->SetFreeDrawOverTime(seconds);
      g->SetFreeDrawTime(1);
    }
    if (seconds <= 0) {
      EndRound();
      co_return;
    }
    ShowCountdownTexts(seconds);
    co_await engine::WaitReal(1);
  }
}

engine::Routine KS_PopPanel_FreeDraw::LastSecondRoutine(double seconds) {
  ShowCountdownTexts(0);
  if (GameManager* g = GM()) {
    g->SetFreeDrawTimeEnd(false);
    g->SetFreeDrawOverTime(0);
    g->SetFreeDrawTime(1);
  }
  if (seconds > 0) co_await engine::WaitReal(seconds);
  EndRound();
}

void KS_PopPanel_FreeDraw::ShowResultPanel() {
  SetShown(failedImg, true);
  SetShown(BlackBG, true);
  SetShown(FailedPanel, true);
}

void KS_PopPanel_FreeDraw::EndRound() {
  StopRoutine(kCountdownRoutine);
  GameManager* g = GM();
  if (!g) return;
  MakeDrawCode();
  lastCode = KS_Raffle::ParseCode(lastCodeText).value_or(0);
  g->SetFreeDrawMyRaffleCode(lastCode);
  ShowCountdownTexts(0);
  ShowResultPanel();
  g->SetFreeDrawTimeEnd(true);
  g->SetFreeDrawTitleOldLabel(g->GetFreeDrawTitleNewLabel());
  UpdateRoundLabel();
  std::vector<int64_t>& round = g->GetFreeDrawMyRaffleCode();
  SetText(systemDrawNum, KS_Raffle::CodeText(round.back()));
  // The round's codes, then the winning number, become the history.
  std::vector<int64_t>& history = g->GetFreeDrawOldMyRaffleCode();
  history.clear();
  codeBuffer = round;
  for (int64_t code : codeBuffer) g->SetFreeDrawOldMyRaffleCode(code);
  codeBuffer.clear();
  round.clear();
  ShowHistory();
}

void KS_PopPanel_FreeDraw::MakeDrawCode() {
  engine::World& world = GetWorld();
  drawList.clear();
  while (static_cast<int>(drawList.size()) < KS_Raffle::kCodeDigits) {
    const int d = world.Rand().Range(0, 10);
    if (std::find(drawList.begin(), drawList.end(), d) == drawList.end()) drawList.push_back(d);
  }
  char year[8];
  std::snprintf(year, sizeof year, "%04d", world.Clock().Now().Year() % 10000);
  lastCodeText = year;
  for (int d : drawList) lastCodeText += static_cast<char>('0' + d);
  drawList.clear();
}

void KS_PopPanel_FreeDraw::UpdateRoundLabel() {
  GameManager* g = GM();
  if (!g) return;
  int p = g->GetFreeDrawDateTime();
  if (p == 0) {
    p = 1;
    g->SetFreeDrawDateTime(1);
  }
  const bool ended = g->GetFreeDrawTimeEnd();
  const std::string label = g->GetFreeDrawTitleNewLabel();
  engine::World& world = GetWorld();
  // Only asks: the board screen is the one writer of the day record, so the raffle cannot
  // take a new day away from the next start's daily reset. The record stays on an earlier day
  // for the rest of a run that passed midnight, so a round already labelled today tells that
  // the raffle has had its new day: later rounds of the day alternate, never repeat a label.
  const engine::DateTime now = world.Clock().Now();
  const bool newDay = KS_SaveStore::IsNewOnLineDay(world) && !KS_Raffle::IsLabelOf(label, now);
  int a = 1;
  if (!ended) {
    if (!label.empty()) {
      SetText(DateTitle, label);
      return;
    }
    a = 1;
  } else if (newDay) {
    a = p != 1 ? 2 : 1;  // a new day keeps the period
  } else {
    a = p == 1 ? 2 : 1;  // the same day alternates it
  }
  g->SetFreeDrawDateTime(a);
  const std::string next = KS_Raffle::RoundLabel(now, a);
  SetText(DateTitle, next);
  g->SetFreeDrawTitleNewLabel(next);
}

void KS_PopPanel_FreeDraw::ShowHistory() {
  GameManager* g = GM();
  if (!g) return;
  const std::string old = g->GetFreeDrawTitleOldLabel();
  SetShown(historyEmpty, old.empty());
  if (old.empty()) {
    SetText(historyTitle, "");
    SetText(systemDrawNum, "");
    for (auto& t : myNumsList) SetText(t, "");
    SetShown(failedImg, false);
    return;
  }
  SetText(historyTitle, "The " + old + " Round");
  SetShown(failedImg, true);
  const std::vector<int64_t>& history = g->GetFreeDrawOldMyRaffleCode();
  // The player's codes: every element but the last, which is the winning number.
  const std::size_t mine = history.empty() ? 0 : history.size() - 1;
  for (std::size_t i = 0; i < myNumsList.size(); ++i)
    SetText(myNumsList[i], i < mine ? KS_Raffle::CodeText(history[i]) : "");
  if (!history.empty()) SetText(systemDrawNum, KS_Raffle::CodeText(history.back()));
}

void KS_PopPanel_FreeDraw::ShowMyCodes() {
  GameManager* g = GM();
  if (!g) return;
  const int count = g->GetFreeDrawWatchVideoNum();
  const std::vector<int64_t>& round = g->GetFreeDrawMyRaffleCode();
  for (std::size_t i = 0; i < myRaffleImg.size(); ++i) {
    const bool filled = static_cast<int>(i) < count;
    if (myRaffleImg[i]) myRaffleImg[i]->sprite = filled ? codeFilledSprite : codeEmptySprite;
    if (i >= myRaffleCodeNum.size()) continue;
    if (!filled)
      SetText(myRaffleCodeNum[i], "");
    else if (i < round.size())
      SetText(myRaffleCodeNum[i], KS_Raffle::CodeText(round[i]));
  }
}

void KS_PopPanel_FreeDraw::ShowLastCode() {
  GameManager* g = GM();
  if (!g) return;
  const std::vector<int64_t>& round = g->GetFreeDrawMyRaffleCode();
  if (!round.empty()) SetText(get_raffleCode, KS_Raffle::CodeText(round.back()));
}

// ---------------------------------------------------------------------------- buttons

void KS_PopPanel_FreeDraw::SetVideoButton(bool on) {
  if (!btn_video) return;
  btn_video->interactable = on;
  if (auto* img = btn_video->GetObject().GetComponent<engine::Image>())
    img->sprite = on ? videoOnSprite : videoOffSprite;
}

void KS_PopPanel_FreeDraw::OnDrawVideoClick() {
  if (!btn_video || !btn_video->interactable) return;
  if (KS_Manager::Instance) KS_Manager::Instance->Play_ButtonClick();
  GameManager* g = GM();
  // The video that would give the sixth code turns the button off before it plays.
  if (g && g->GetFreeDrawWatchVideoNum() >= KS_Raffle::kMaxCodes - 1) SetVideoButton(false);
  RequestRewardVideo(
      "KS_PopPanel_FreeDraw", [this] { AddDrawCode(); }, adClicks, "free draw ad", "FreeDrawAds");
}

void KS_PopPanel_FreeDraw::AddDrawCode() {
  GameManager* g = GM();
  if (!g) return;
  // A video that ends late (after the round filled up through another request, or after the
  // round ended) adds nothing: a round holds six codes, and an ended round's codes are history.
  if (g->GetFreeDrawWatchVideoNum() >= KS_Raffle::kMaxCodes || adClicks >= KS_Raffle::kMaxCodes ||
      RoundAwaitsResult()) {
    GetWorld().GetLog().Info("KS_PopPanel_FreeDraw AddDrawCode: the round takes no more codes.");
    return;
  }
  adClicks += 1;
  g->SetFreeDrawWatchVideoNum(adClicks);
  g->SetTaskFreeDraw(adClicks);
  SetText(raffleCode, std::to_string(g->GetFreeDrawWatchVideoNum()) + "/6");
  MakeDrawCode();
  lastCode = KS_Raffle::ParseCode(lastCodeText).value_or(0);
  g->SetFreeDrawMyRaffleCode(lastCode);
  ShowMyCodes();
  SetShown(BlackBG, true);
  SetShown(GetPanelObj, true);
  ShowLastCode();
  drawAnalysisCount += 1;
  g->SetUseDrawAnalysis(drawAnalysisCount);
  g->SendUseDrawAnalysisEvent();
}

void KS_PopPanel_FreeDraw::CloseGotCodePanel() {
  ClassicButtonSound();
  SetShown(GetPanelObj, false);
  SetShown(BlackBG, false);
}

void KS_PopPanel_FreeDraw::CloseFailedPanel() {
  ClassicButtonSound();
  SetShown(BlackBG, false);
  SetShown(FailedPanel, false);
  if (GameManager* g = GM()) {
    g->SetFreeDrawTime(0);
    g->SetFreeDrawWatchVideoNum(0);
    // The result is seen: the round's end is over now, not at the next round's first
    // countdown second, so an opening or a restart before then keeps the label it was given.
    g->SetFreeDrawTimeEnd(false);
  }
  CheckRound();
  adClicks = 0;
  ShowMyCodes();
  SetVideoButton(true);
  SetText(raffleCode, "0/6");
}

void KS_PopPanel_FreeDraw::OnCloseClick() {
  ClassicButtonSound();
  if (KS_UIManager::Instance) KS_UIManager::Instance->ClosePopPanelAsync(KS_PopPanelType::FreeDraw);
}

// --------------------------------------------------------------------- open and close

engine::Sequence KS_PopPanel_FreeDraw::OnEnter() {
  // The texts are written before the opening so that the panel never shows a stale round.
  if (GameManager* g = GM()) {
    adClicks = g->GetFreeDrawWatchVideoNum();
    drawAnalysisCount = g->GetUseDrawAnalysis();
    // The button follows the codes held: a sixth-code video that did not pay leaves it on
    // again at the next opening.
    SetVideoButton(adClicks < KS_Raffle::kMaxCodes);
    SetText(raffleCode, std::to_string(adClicks) + "/6");
  }
  ShowMyCodes();
  // While a result waits, the coming round's label was given when the round ended; labelling
  // it again at each opening would flip its period back and forth, and the first opening after
  // a round that ended in the panel's creation would give it the ended round's own label.
  if (RoundAwaitsResult()) {
    if (GameManager* g = GM()) SetText(DateTitle, g->GetFreeDrawTitleNewLabel());
  } else {
    UpdateRoundLabel();
  }
  ShowHistory();
  return PopOpenSequence();
}

engine::Sequence KS_PopPanel_FreeDraw::OnExit() {
  return KS_PopKit::ThenUpdateWheelRP(PopCloseSequence());
}
