/*
 * Plays scratch cards one after another on a single panel. OnInit restores the stored card or
 * deals one; pointer calls then wipe the mask and strike cells from checkPoints until
 * CheckFinished hands over to ScratchRevealRoutine, which fades the layer, opens the claim pop-up
 * and takes the ticket. The flags steer this: cardFinished blocks input from the last stroke until
 * the reveal ends, prizeOffered marks a spent card, and cardUntouched lets a resume keep the
 * current one. CheckScratchLock has to run before CheckTickets, since both write the same overlay
 * and the ticket message must win.
 */
#include "game/kestrel/games/KS_GamePanel_Scratch.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/scene/World.h"
#include "engine/time/DateTime.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MaskImage.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/kestrel/core/KS_Lock.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_UIManager.h"

namespace {

using Store = KS_SaveStore;

void SetShown(const engine::Ref<engine::Object>& o, bool shown) {
  if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}
// Switches the whole object that carries the component; an empty reference is skipped, so the
// template may leave a part out.
template <class T>
void SetShown(const engine::Ref<T>& c, bool shown) {
  if (c && c->GetObject().ActiveSelf() != shown) c->GetObject().SetActive(shown);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& text) {
  if (t) t->text = text;
}

// The big prizes a card may show; they pay nothing.
constexpr int kBigPrizes[] = {500, 1000, 1000000, 2000000};

}  // namespace

// ------------------------------------------------------------------------------ set-up

void KS_GamePanel_Scratch::OnInit() {
  KS_UIBase::OnInit();
  if (btn_AD) btn_AD->AddListener([this] { OnAdButtonClick(); });
  if (auto* ui = KS_UIManager::Instance) {
    scratchAtlas = ui->GetSpriteAtlas(kScratchAtlasKind);
    shopAtlas = ui->GetSpriteAtlas(kShopAtlasKind);
    menuAtlas = ui->GetMenuSpriteAtlas();
  }
  // The atlases must be fetched before these lookups, and the sprites before RestoreCard, because
  // ShowCell hands them to the cells.
  luckySevenSprite = AtlasSprite(shopAtlas, "KS_Sprite_Shop_SSS");
  goldSprite = AtlasSprite(shopAtlas, "KS_Sprite_Shop_Gold");
  cashSprite = AtlasSprite(shopAtlas, "KS_Sprite_Shop_Cash");
  const bool packB = KS_Manager::Instance && KS_Manager::Instance->Get_Save_PackB();
  bigPrizeSprite = AtlasSprite(menuAtlas, std::string("KS_Sprite_Menu_Cash") + (packB ? "B" : "A"));
  if (img_BigPrizeIcon) img_BigPrizeIcon->sprite = bigPrizeSprite;
  RestoreCard();
  SetLayerAlpha(1);
  // Wiping progress is not stored, so a restored card starts again with nine check points and
  // counts as untouched.
  cardUntouched = true;
}

engine::SpritePtr KS_GamePanel_Scratch::AtlasSprite(const engine::SpriteAtlas* atlas,
                                                    const std::string& name) const {
  // The card's own atlas carries a copy of every icon it borrows, for a build whose shop or
  // menu atlas lacks it.
  if (atlas)
    if (auto s = atlas->GetSprite(name)) return s;
  return scratchAtlas ? scratchAtlas->GetSprite(name) : nullptr;
}

// The caller's map is filled even though the method is const. A failed lookup is not cached, so
// the next call tries the atlas again.
engine::SpritePtr KS_GamePanel_Scratch::CachedSymbolSprite(std::map<int, engine::SpritePtr>& cache,
                                                           const char* prefix, int k) const {
  auto it = cache.find(k);
  if (it != cache.end() && it->second) return it->second;
  auto s = scratchAtlas ? scratchAtlas->GetSprite(prefix + std::to_string(k)) : nullptr;
  if (s) cache[k] = s;
  return s;
}

engine::SpritePtr KS_GamePanel_Scratch::GetTargetSprite(int k) {
  return CachedSymbolSprite(targetSprites, kTargetSpritePrefix, k);
}

engine::SpritePtr KS_GamePanel_Scratch::GetOtherSprite(int k) {
  return CachedSymbolSprite(otherSprites, kOtherSpritePrefix, k);
}

// ------------------------------------------------------------------------------ the card

std::string KS_GamePanel_Scratch::BigPrizeText(int amount) {
  // The texts are spelled out by hand, so a new entry in kBigPrizes needs a case here or it shows
  // as "0".
  switch (amount) {
    case 500:
      return "500";
    case 1000:
      return "1,000";
    case 1000000:
      return "1,000,000";
    case 2000000:
      return "2,000,000";
    default:
      return "0";
  }
}

void KS_GamePanel_Scratch::ShowBigPrize(int amount) {
  SetText(text_BigPrizeNum, BigPrizeText(amount));
}

void KS_GamePanel_Scratch::ShowCell(int cell, int code) {
  const auto i = static_cast<std::size_t>(cell);
  // Kept in step with the picture: DealNewCard stores this array and the reveal searches it for a
  // negative code to tell whether the card has a prize.
  cellCodes[i] = code;
  engine::Image* img = img_Cards[i].get();
  // A gold or cash prize hides the cell's own image and moves the one special card to its place.
  // The amount is printed here, so rewardAmount must be set before the call.
  if (code == -1 || code == -2) {
    SetShown(img_Cards[i], false);
    if (go_SpecialRewardCard && img) {
      go_SpecialRewardCard->GetTransform().SetLocalPosition(img->GetTransform().LocalPosition());
      go_SpecialRewardCard->SetActive(true);
    }
    if (img_SpecialRewardIcon) img_SpecialRewardIcon->sprite = code == -2 ? cashSprite : goldSprite;
    SetText(text_RewardNum, std::to_string(rewardAmount));
    return;
  }
  // The sevens use the cell's own image, so the special card goes away.
  if (code == -3) {
    if (img) img->sprite = luckySevenSprite;
    SetShown(img_Cards[i], true);
    SetShown(go_SpecialRewardCard, false);
    return;
  }
  // Ordinary codes leave the special card alone, which is why callers hide it before filling the
  // cells. Code 7 shows target symbol 7, code 17 shows other symbol 7.
  if (img) img->sprite = code < 10 ? GetTargetSprite(code) : GetOtherSprite(code - 10);
  SetShown(img_Cards[i], true);
}

void KS_GamePanel_Scratch::RestoreCard() {
  engine::World& w = GetWorld();
  for (int i = 0; i < kCells; ++i) {
    const auto k = static_cast<std::size_t>(i);
    cardTransforms[k] = img_Cards[k] ? &img_Cards[k]->GetObject() : nullptr;
  }
  checkPoints.clear();
  for (int i = 0; i < kCells; ++i) checkPoints.push_back(i);
  CheckScratchLock();
  CheckTickets();
  // Read before any cell is shown, since ShowCell prints the amount on a gold or cash prize.
  rewardAmount = Store::GetScratchCardRewardNum(w);
  rewardCode = Store::GetScratchCardRewardIsGold(w);
  const auto saved = Store::GetScratchCardIndexs(w);
  if (!saved) {
    // No card is stored, as after the reveal has cleared a paid one.
    DealNewCard();
    return;
  }
  if (img_TargetCard) img_TargetCard->sprite = GetTargetSprite(Store::GetScratchTargetCardIndex(w));
  // The special card shows only for a gold or cash prize cell.
  SetShown(go_SpecialRewardCard, false);
  for (int i = 0; i < kCells; ++i) {
    const int code = (*saved)[static_cast<std::size_t>(i)];
    // A stored code outside the table shows as an "other" symbol rather than nothing.
    ShowCell(i, code >= -3 && code <= 19 ? code : 10);
  }
  ShowBigPrize(Store::GetScratchBigPrizeNum(w));
}

void KS_GamePanel_Scratch::DealNewCard() {
  engine::World& w = GetWorld();
  auto& rand = w.Rand();
  checkPoints.clear();
  for (int i = 0; i < kCells; ++i) checkPoints.push_back(i);
  prizeOffered = false;
  int code = 0;
  // Fills code with the prize kind as well as returning the amount. Without a manager code stays
  // 0, which falls outside -3 to -1 and gives a card with no prize.
  rewardAmount = KS_Manager::Instance ? KS_Manager::Instance->Random_ScratchCardReward(code) : 1;
  rewardCode = code;
  const int prize = rand.Range(0, kCells);
  // Cells already filled; the prize cell goes first so that neither target copies nor fillers
  // overwrite it.
  std::vector<int> used{prize};
  SetShown(go_SpecialRewardCard, false);
  if (rewardCode >= -3 && rewardCode <= -1) {
    ShowCell(prize, rewardCode);
  } else {
    // No prize could be drawn: the cell shows an ordinary symbol and the card has no prize,
    // so finishing it pays and spends nothing.
    ShowCell(prize, 10 + rand.Range(0, 10));
  }
  const int target = rand.Range(0, 10);
  Store::SetScratchTargetCardIndex(w, target);
  if (img_TargetCard) img_TargetCard->sprite = GetTargetSprite(target);
  // The upper bound is excluded, so the target symbol lands on one or two cells. With the prize in
  // cell 4 and two copies in cells 0 and 8, the other six cells get codes 10 to 19. At most three
  // of the nine cells are ever taken, so the redraw below finds a free one.
  const int copies = rand.Range(1, 3);
  for (int c = 0; c < copies; ++c) {
    int cell = rand.Range(0, kCells);
    while (std::find(used.begin(), used.end(), cell) != used.end()) cell = rand.Range(0, kCells);
    used.push_back(cell);
    ShowCell(cell, target);
  }
  for (int i = 0; i < kCells; ++i) {
    if (std::find(used.begin(), used.end(), i) != used.end()) continue;
    ShowCell(i, 10 + rand.Range(0, 10));
  }
  const int big = kBigPrizes[rand.Range(0, 4)];
  ShowBigPrize(big);
  Store::SetScratchBigPrizeNum(w, big);
  // Saved last, once every cell has written its code.
  Store::SetScratchCardIndexs(w, std::vector<int>(cellCodes.begin(), cellCodes.end()));
}

// Replaces the card together with its layer, then checks lock and tickets again, because the card
// just paid may have brought on a lock or used the last ticket. The hint restarts only if the new
// card can be played.
void KS_GamePanel_Scratch::DealFreshCard() {
  cardUntouched = true;
  DealNewCard();
  ResetMask();
  CheckScratchLock();
  CheckTickets();
  hintAllowed = true;
  StopRoutine(kHintRoutine);
  if (!noTicket && !isLocked) StartHint();
}

void KS_GamePanel_Scratch::PrepareNextCard() {
  // A card nobody has touched survives a resume; a partly scratched or paid one is replaced.
  if (cardUntouched && !prizeOffered) return;
  DealFreshCard();
}

void KS_GamePanel_Scratch::ResetMask() {
  if (img_Mask) img_Mask->ResetMask();
  SetLayerAlpha(1);
}

void KS_GamePanel_Scratch::SetLayerAlpha(float alpha) {
  if (img_Mask && img_Mask->material)
    img_Mask->material->SetFloat(engine::MaskImage::kAlphaProperty, alpha);
}

engine::Vec3 KS_GamePanel_Scratch::CellPosition(int cell) const {
  const auto& t = cardTransforms[static_cast<std::size_t>(cell)];
  if (!t) return {};
  // The depth is dropped so that cells compare with the pointer, which also arrives with z 0.
  const engine::Vec3 p = t->GetTransform().Position();
  return {p.x, p.y, 0};
}

// ------------------------------------------------------------------------------ the brush

float KS_GamePanel_Scratch::DistancePoint2Line(engine::Vec3 point, engine::Vec3 a, engine::Vec3 b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double px = point.x - a.x, py = point.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // A stroke of no length, such as a press without movement, is treated as the single point a.
  if (len2 == 0) return static_cast<float>(std::hypot(px, py));
  // How far along the segment the foot of the perpendicular lies, 0 at a and 1 at b. For a (0,0),
  // b (10,0) and point (3,4), s is 0.3 and the distance |10*4 - 0*3| / 10 = 4. For point (13,4), s
  // is 1.3, so the distance to b counts, which is 5.
  const double s = (px * dx + py * dy) / len2;
  if (s <= 0) return static_cast<float>(std::hypot(px, py));
  if (s >= 1) return static_cast<float>(std::hypot(point.x - b.x, point.y - b.y));
  return static_cast<float>(std::fabs(dx * py - dy * px) / std::sqrt(len2));
}

engine::Vec3 KS_GamePanel_Scratch::ScreenToBrushPosition(engine::Vec3 p) const {
  if (!maskRect) return {};
  engine::Vec2 local;
  // A point that cannot be converted puts the brush at the layer's centre.
  if (!maskRect->GetTransform().ScreenPointToLocalPoint({p.x, p.y}, local)) return {};
  return {local.x, local.y, 0};
}

bool KS_GamePanel_Scratch::ClearCheckPointsNear(engine::Vec3 p) {
  std::erase_if(checkPoints, [&](int cell) {
    const engine::Vec3 c = CellPosition(cell);
    return std::hypot(c.x - p.x, c.y - p.y) < kCheckDistance;
  });
  return checkPoints.empty();
}

bool KS_GamePanel_Scratch::ClearCheckPointsAlongStroke(engine::Vec3 p) {
  // Measures against the whole stroke, not just its end, so a fast swipe that jumps over a cell
  // between two events still clears it. lastPointer must therefore still hold the previous point
  // here.
  std::erase_if(checkPoints, [&](int cell) {
    return DistancePoint2Line(CellPosition(cell), p, lastPointer) < kCheckDistance;
  });
  return checkPoints.empty();
}

bool KS_GamePanel_Scratch::CanScratch() const {
  return !cardFinished && !noTicket && !isLocked;
}

void KS_GamePanel_Scratch::StartBrush(engine::Vec3 p) {
  // A card whose prize was offered is spent: the touch starts on a new one.
  if (prizeOffered && !cardFinished) DealFreshCard();
  // Tested after the deal above, since the new card may come up locked or without a ticket.
  if (!CanScratch()) return;
  hintAllowed = false;
  cardUntouched = false;
  StopRoutine(kHintRoutine);
  // Stopping the hint routine can leave the hand visible in mid-sweep, so it is hidden here.
  SetShown(trans_Handle, false);
  if (trans_brush) {
    trans_brush->GetTransform().SetLocalPosition(ScreenToBrushPosition(p));
    trans_brush->SetActive(true);
  }
  lastPointer = p;
  if (img_Mask) img_Mask->EraseAt({p.x, p.y});
  ClearCheckPointsNear(p);
  CheckFinished();
}

void KS_GamePanel_Scratch::SetBrushPos(engine::Vec3 p) {
  // A finger still down after the prize was offered must not go on wiping the spent card; only a
  // new press deals the next one.
  if (!CanScratch() || prizeOffered) return;
  if (trans_brush) trans_brush->GetTransform().SetLocalPosition(ScreenToBrushPosition(p));
  if (img_Mask) img_Mask->EraseAlong({lastPointer.x, lastPointer.y}, {p.x, p.y});
  ClearCheckPointsAlongStroke(p);
  // Moved on only after the mask and the check points have used the old position as the start of
  // the stroke.
  lastPointer = p;
  CheckFinished();
}

void KS_GamePanel_Scratch::EndBrush(engine::Vec3 p) {
  // The finishing stroke has already led to FinishScratch, which hides the brush itself.
  if (cardFinished) return;
  SetShown(trans_brush, false);
  SetBrushPos(p);
}

void KS_GamePanel_Scratch::CheckFinished() {
  // Of nine cells, seven must be cleared: with three left play goes on, with two the card is done.
  if (static_cast<int>(checkPoints.size()) > kCellsLeftToFinish) return;
  // Shuts out further strokes, so the card cannot finish twice while the reveal is pending;
  // ScratchRevealRoutine clears it on each way out.
  cardFinished = true;
  if (KS_Manager::Instance) KS_Manager::Instance->SendAdjustScratchEvent();
  const int played = Store::GetScratchTotalPlayTimes(GetWorld());
  // With a play count of 3 the reveal starts at once; with 4 it waits for the callback given to
  // ShowIV. A count of 0 is even but also starts at once.
  if (played <= 0 || played % 2 == 1) {
    FinishScratch();
    return;
  }
  KS_Manager::ShowIV(engine::WhileAlive(*this, [this] { FinishScratch(); }),
                     "scratch per 2 time iv", "Scratch");
}

void KS_GamePanel_Scratch::FinishScratch() {
  SetShown(trans_brush, false);
  StopRoutine(kRevealRoutine);
  StartRoutine(kRevealRoutine, ScratchRevealRoutine());
}

engine::Routine KS_GamePanel_Scratch::ScratchRevealRoutine() {
  engine::World& w = GetWorld();
  co_await engine::NextFrame();
  float alpha = 1;
  const bool hasPrize =
      std::any_of(cellCodes.begin(), cellCodes.end(), [](int c) { return c < 0; });
  // Nothing to pay: input opens again and no ticket is spent.
  if (!hasPrize || prizeOffered) {
    cardFinished = false;
    co_return;
  }
  while (alpha > 0) {
    // The fade takes about 0.2 seconds: a frame of 0.05 seconds takes off 0.25. Unscaled time
    // keeps it running while game time is slowed or stopped, and the clamp keeps a long frame from
    // going below 0.
    alpha = std::max(0.0f, alpha - 5.0f * static_cast<float>(w.Time().UnscaledDeltaTime()));
    SetLayerAlpha(alpha);
    if (alpha > 0) co_await engine::NextFrame();
  }
  co_await engine::WaitReal(0.5);
  KS_Manager* ks = KS_Manager::Instance;
  if (!ks) {
    cardFinished = false;
    co_return;
  }
  // Marked before the pop-up is asked for: whatever happens next, this card pays once.
  prizeOffered = true;
  // Without a stored card, a restart deals a new one instead of showing this prize again.
  Store::ClearScratchCardIndexs(w);
  switch (rewardCode) {
    case -3:
      ks->Show_MostRewardPanel(KS_RewardPanelType::AdClaim, KS_RewardType::SSS, rewardAmount, 1);
      break;
    case -2:
      ks->Show_CashRewardPanel(KS_RewardPanelType::AdClaim, rewardAmount, 1);
      break;
    // Gold, code -1, lands here; unlike the other two it opens as AdDouble rather than AdClaim.
    default:
      ks->Show_MostRewardPanel(KS_RewardPanelType::AdDouble, KS_RewardType::Gold, rewardAmount, 1);
      break;
  }
  if (GameManager* game = GameManager::Instance) {
    game->clickScratchTimes += 1;
    scratchAnalysisCount += 1;
    game->SetTaskPlayScratch(game->clickScratchTimes);
    game->SetUseScratchAnalysis(scratchAnalysisCount);
    game->SendUseScratchAnalysisEvent();
  }
  ks->Add_Save_ScratchTicket(-1);
  cardFinished = false;
}

// ------------------------------------------------------------------------------ tickets and lock

void KS_GamePanel_Scratch::CheckTickets() {
  // With a ticket left only the flag changes; the overlay stays as CheckScratchLock set it.
  if (Store::GetScratchTicket(GetWorld()) > 0) {
    noTicket = false;
    return;
  }
  noTicket = true;
  SetShown(text_LockTime, false);
  // While locked, the overlay and button are already showing. The texts below still replace the
  // lock's, so the player is asked for a ticket first.
  if (!isLocked) {
    SetShown(go_Lock, true);
    SetShown(btn_AD, true);
  }
  SetShown(go_AddToken, true);
  SetText(text_LockDes, "Play more and collect more tickets.");
  SetText(text_btn, "FREE");
}

void KS_GamePanel_Scratch::SetLockTexts() {
  SetText(text_LockDes, "");
  SetText(text_btn, "SPEED UP");
  SetShown(text_LockTime, true);
}

void KS_GamePanel_Scratch::CheckScratchLock() {
  engine::World& w = GetWorld();
  const int played = Store::GetScratchTotalPlayTimes(w);
  const int unlockedAt = Store::GetScratchUnlockPlayTimes(w);
  // Only multiples of five can lock, and the stored unlock count tells whether this multiple has
  // had its lock. At 5 plays with 0 stored a lock starts and 5 is stored; at 5 and 5 the clock
  // decides; at 6 play is free; at 10 with 5 stored it locks again.
  if (played <= 0 || played % kCardsPerLock != 0) {
    isLocked = false;
  } else if (unlockedAt < played) {
    isLocked = true;
    // Marks this multiple as used, so later checks measure the running lock instead of starting
    // another hour.
    Store::SetScratchUnlockPlayTimes(w, played);
    Store::SetScratchLockDate(w, w.Clock().Now());
    SetLockTexts();
    StopRoutine(kCountdownRoutine);
    StartRoutine(kCountdownRoutine, ScratchUnlockCountdownRoutine(kLockSeconds - 1));
  } else if (unlockedAt == played) {
    // Measured from the stored date, so time spent away or with the game closed counts too.
    const double elapsed = w.Clock().Now().SecondsSince(Store::GetScratchLockDate(w));
    if (elapsed < kLockSeconds) {
      isLocked = true;
      SetLockTexts();
      StopRoutine(kCountdownRoutine);
      StartRoutine(kCountdownRoutine,
                   ScratchUnlockCountdownRoutine(KS_LockSecondsLeft(elapsed, kLockSeconds - 1)));
    } else {
      isLocked = false;
    }
  }
  SetShown(go_Lock, isLocked);
  SetShown(go_AddToken, !isLocked);
  SetShown(btn_AD, isLocked);
}

void KS_GamePanel_Scratch::RecheckLockAndTickets() {
  CheckScratchLock();
  CheckTickets();
}

std::string KS_GamePanel_Scratch::LockTimeText(int seconds) {
  return KS_LockText(seconds);
}

engine::Routine KS_GamePanel_Scratch::ScratchUnlockCountdownRoutine(int seconds) {
  while (true) {
    if (seconds <= 0) {
      // The clock, not this counter, decides whether the lock is over. The check may stop and
      // restart the routine of this name, so this one returns straight after.
      RecheckLockAndTickets();
      co_return;
    }
    SetText(text_LockTime, LockTimeText(seconds));
    co_await engine::WaitReal(1);
    --seconds;
  }
}

void KS_GamePanel_Scratch::OnAdButtonClick() {
  PlayButtonSound();
  // A player with neither ticket nor an open card gets the ticket from the first video and needs a
  // second one for the lock.
  if (noTicket) {
    adClicks += 1;
    RequestRewardVideo(
        "KS_GamePanel_Scratch", [this] { GrantTicketByAd(); }, adClicks, "scratch get ticket",
        "ScratchGetTicket");
  } else if (isLocked) {
    adClicks += 1;
    RequestRewardVideo(
        "KS_GamePanel_Scratch", [this] { UnlockByAd(); }, adClicks, "scratch unlock",
        "ScratchUnlock");
  }
}

void KS_GamePanel_Scratch::GrantTicketByAd() {
  adClicks = 0;
  if (KS_Manager* ks = KS_Manager::Instance) ks->Add_Save_ScratchTicket(1);
  if (KS_UIManager::Instance && btn_AD)
    KS_UIManager::Instance->FlyEffectTo_MenuTarget(btn_AD->GetTransform().Position(),
                                                   KS_FlyRewardType::ScratchTicket, 1);
  // A lock still running gets its own texts back in place of the ticket message; otherwise the
  // overlay goes and the card can be played.
  if (isLocked) {
    SetLockTexts();
    SetShown(go_AddToken, false);
  } else {
    SetShown(btn_AD, false);
    SetShown(go_Lock, false);
    StartHint();
    SetText(text_btn, "FREE");
  }
  noTicket = false;
  UpdateScratchTicketNumText();
}

void KS_GamePanel_Scratch::UnlockByAd() {
  adClicks = 0;
  engine::World& w = GetWorld();
  // Dates the lock 3601 seconds back, one more than its length, so the next CheckScratchLock at
  // the same play count finds it expired.
  Store::SetScratchLockDate(w, w.Clock().Now().AddSeconds(-(kLockSeconds + 1)));
  SetShown(btn_AD, false);
  SetShown(go_Lock, false);
  isLocked = false;
  StartHint();
}

void KS_GamePanel_Scratch::UpdateScratchTicketNumText() {
  if (KS_Manager::Instance)
    SetText(text_ScratchTicketNum, std::to_string(KS_Manager::Instance->Get_Save_ScratchTicket()));
}

// ------------------------------------------------------------------------------ hint

void KS_GamePanel_Scratch::StartHint() {
  StopRoutine(kHintRoutine);
  StartRoutine(kHintRoutine, ScratchHintRoutine());
}

// Loops until StopRoutine ends it: the hand sweeps for about 1.9 seconds, then hides for one.
engine::Routine KS_GamePanel_Scratch::ScratchHintRoutine() {
  engine::World& w = GetWorld();
  while (true) {
    SetShown(trans_Handle, true);
    float angle = -3.8f;
    co_await engine::NextFrame();
    while (angle <= 3.8f) {
      // The angle grows by 4 a second from -3.8 to 3.8, taking the hand from x -380 to 380 along a
      // sine wave 300 high.
      angle += 4.0f * static_cast<float>(w.Time().UnscaledDeltaTime());
      if (trans_Handle)
        trans_Handle->GetTransform().SetLocalPosition({100 * angle, 300 * std::sin(angle), 0});
      co_await engine::NextFrame();
    }
    SetShown(trans_Handle, false);
    co_await engine::WaitReal(1);
  }
}

// ------------------------------------------------------------------------------ enter and exit

engine::Sequence KS_GamePanel_Scratch::OnEnter() {
  GameManager* game = GameManager::Instance;
  if (game) scratchAnalysisCount = game->GetUseScratchAnalysis();
  // A card that has paid is not shown again.
  if (prizeOffered && !cardFinished) DealFreshCard();
  // Read again on each entry, since tickets and the lock's remaining time may have changed while
  // another panel was showing.
  CheckScratchLock();
  CheckTickets();
  UpdateScratchTicketNumText();
  SetVisible(true);
  // Once a card has been touched the hint stays off until a fresh one is dealt.
  if (hintAllowed && !noTicket && !isLocked) StartHint();
  engine::Sequence s = OneFrameSequence();
  s.AppendCallback(engine::WhileAlive(*this, [this] {
    adClicks = 0;
    if (GameManager* g = GameManager::Instance) g->clickScratchTimes = g->GetTaskPlayScratch();
  }));
  return s;
}

engine::Sequence KS_GamePanel_Scratch::OnExit() {
  return OneFrameSequence([this] {
    SetVisible(false);
    StopRoutine(kHintRoutine);
  });
}

void KS_GamePanel_Scratch::OnApplicationPause(bool paused) {
  // A panel off screen checks when it is entered.
  if (paused || !IsCurrentGamePanel()) return;
  RecheckLockAndTickets();
  UpdateScratchTicketNumText();
}

void KS_GamePanel_Scratch::OnResume() {
  // The reveal leaves the layer fully transparent, so it is made opaque before the card is kept or
  // replaced.
  SetLayerAlpha(1);
  PrepareNextCard();
}
