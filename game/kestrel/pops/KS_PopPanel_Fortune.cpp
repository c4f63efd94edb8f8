/*
 * Deals a row of gold and cash cards, shows them, turns them over, shuffles them and lets the
 * player pick. Each stage starts the next: OnEnter deals and starts the preview, the preview flips
 * the cards, the flip leads to the shuffle passes, and the last pass opens the cards for clicks. A
 * pick goes through OnFlopPokerBackClick and RequestFlip to FlipPickedCard, which pays at once and
 * animates afterwards. What a pick pays depends on pickCount and the sorted amounts of the deal,
 * not on which card was tapped.
 */
#include "game/kestrel/pops/KS_PopPanel_Fortune.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_PopPanelType.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/pops/KS_PopKit.h"

namespace {

constexpr double kFlipSeconds = 0.5;   // each half of a card's turn, game time
constexpr double kPreviewSeconds = 2;  // faces up before they turn, game time
constexpr double kShufflePause = 1;    // between the turn and the shuffle
constexpr double kShuffleMoveSeconds = 0.2;
constexpr double kLastPassRest = 0.05;
constexpr double kPickFlySeconds = 1.5;   // to the middle of the screen, growing
constexpr double kPickShowSeconds = 1;    // held there
constexpr double kPickRestSeconds = 0.3;  // down to its row
constexpr float kPickShowScale = 1.5f;
constexpr float kPickRestScale = 0.65f;
constexpr float kPickRaise = 120;               // the shown card stands this far above the middle
constexpr double kResetDelay = 0.5;             // after the close, game time
// Gold runs from 500 to 2499 and cash from 20 to 119 cents.
constexpr int kGoldMin = 500, kGoldEnd = 2500;  // gold amounts dealt, end excluded
constexpr int kCashMin = 20, kCashEnd = 120;    // cents dealt, end excluded

std::string Dollars(int cents) {
  return "$" + KS_Manager::Get_CashShowText(cents);
}

}  // namespace

void KS_PopPanel_Fortune::OnInit() {
  KS_UIBase::OnInit();
  if (closeBtn) closeBtn->AddListener(engine::WhileAlive(*this, [this] { OnCloseClick(); }));
  KS_UIManager* ui = KS_UIManager::Instance;
  fortuneAtlas = ui ? ui->GetSpriteAtlas(kAtlasKind) : nullptr;
  if (!fortuneAtlas) return;
  // The title is chosen once, at set-up; a later change of the variant does not reach it.
  const bool packB = KS_Manager::Instance && KS_Manager::Instance->Get_Save_PackB();
  titleSprite = fortuneAtlas->GetSprite(packB ? "cashB_fortune" : "cashA_fortune");
  cashSprite = fortuneAtlas->GetSprite("cashbg");
  goldSprite = fortuneAtlas->GetSprite("gold_fortune");
}

// ------------------------------------------------------------------------ opening, closing

engine::Sequence KS_PopPanel_Fortune::OnEnter() {
  // Every opening starts afresh: nothing left moving, no pick counted, the cards on their rows,
  // however the last opening ended.
  KillSequences();
  // OnCloseClick leaves a delayed reset behind. If the pop-up opens again within that half second,
  // the reset would otherwise pull the cards out of place in the new opening.
  CancelInvoke("ResetCardLayout");
  StopRoutine("FortunePreview");
  // Comes after KillSequences, since a tween still running would overwrite the restored positions.
  ResetCardLayout();
  pickCount = 0;
  cardsPickable = false;
  engine::Sequence s = PopOpenSequence();
  s.AppendCallback(engine::WhileAlive(*this, [this] {
    // The way out stays hidden until the first card is flipped.
    if (closeBtn) closeBtn->GetObject().SetActive(false);
    ShowCardFaces();
    DealCards();
    StartRoutine("FortunePreview", FortunePreviewRoutine());
  }));
  return s;
}

engine::Sequence KS_PopPanel_Fortune::OnExit() {
  return KS_PopKit::ThenUpdateWheelRP(PopCloseSequence());
}

void KS_PopPanel_Fortune::OnCloseClick() {
  KS_PopKit::ClassicButtonSound();
  if (KS_UIManager::Instance)
    KS_UIManager::Instance->ClosePopPanelAsync(KS_PopPanelType::FortuneCard);
  pickCount = 0;
  // The cards go home a little after the close is requested, so they do not jump at the moment of
  // the tap.
  Invoke("ResetCardLayout", kResetDelay, [this] { ResetCardLayout(); });
}

// flipSequences holds the preview turn, the pause before the shuffle and the turns of picked
// cards; the list is emptied here so it does not grow from one opening to the next.
void KS_PopPanel_Fortune::KillSequences() {
  for (engine::Sequence* s :
       {&pickSequence, &shuffleSequence1, &shuffleSequence2, &shuffleSequence3})
    s->Kill();
  for (engine::Sequence& s : flipSequences) s.Kill();
  flipSequences.clear();
}

void KS_PopPanel_Fortune::ResetCardLayout() {
  for (std::size_t i = 0; i < pokerNode.size() && i < kHomePositions.size(); ++i) {
    engine::Object* node = pokerNode[i].get();
    if (!node) continue;
    engine::Transform& t = node->GetTransform();
    t.SetLocalPosition({kHomePositions[i].x, kHomePositions[i].y, 0});
    t.SetLocalScale({1, 1, 1});
  }
}

// ---------------------------------------------------------------------------------- deal

void KS_PopPanel_Fortune::ShowCardFaces() {
  for (auto& face : cardFace)
    if (face) face->GetTransform().SetLocalEulerAngles({0, 0, 0});
  for (auto& back : cardBack)
    if (back) back->GetTransform().SetLocalEulerAngles({0, 90, 0});
}

void KS_PopPanel_Fortune::DealCards() {
  engine::Random& rand = GetWorld().Rand();
  // After one deal the list is full, so each later deal starts from an empty one.
  if (drawList.size() >= kCardCount) drawList.clear();
  const bool rich = KS_Manager::Instance && KS_Manager::Instance->Get_Save_Cash() >= kCashThreshold;
  // A player whose saved cash has reached kCashThreshold gets a third gold card in place of a cash
  // card. This also decides what the second pick pays.
  const int gold = rich ? 3 : 2;
  for (int i = 0; i < kCardCount; ++i) drawList.push_back(i < gold ? kGoldCard : kCashCard);
  // Swapping random pairs changes the order but keeps the number of cards of each kind.
  for (int i = 0; i < kCardCount; ++i) {
    const int a = rand.Range(0, kCardCount);
    const int b = rand.Range(0, kCardCount);
    if (a >= 0 && b >= 0 && a < kCardCount && b < kCardCount)
      std::swap(drawList[static_cast<std::size_t>(a)], drawList[static_cast<std::size_t>(b)]);
  }
  cardKinds = drawList;
  goldAmounts.clear();
  cashAmounts.clear();
  if (titleBg) titleBg->sprite = titleSprite;
  for (std::size_t i = 0; i < cardKinds.size(); ++i) {
    engine::Image* icon = i < iconList.size() ? iconList[i].get() : nullptr;
    engine::Text* amount = i < coinNumList.size() ? coinNumList[i].get() : nullptr;
    if (cardKinds[i] == kGoldCard) {
      const int g = rand.Range(kGoldMin, kGoldEnd);
      if (icon) icon->sprite = goldSprite;
      if (amount) amount->text = std::to_string(g);
      goldAmounts.push_back(g);
    } else {
      const int c = rand.Range(kCashMin, kCashEnd);
      if (icon) icon->sprite = cashSprite;
      if (amount) amount->text = Dollars(c);
      cashAmounts.push_back(c);
    }
  }
  for (auto& badge : videoList)
    if (badge) badge->SetActive(false);
  // Sorting cuts the link between an amount and its card: from here on index 0 is the smallest
  // amount. The faces keep the amounts already written on them.
  std::sort(goldAmounts.begin(), goldAmounts.end());
  std::sort(cashAmounts.begin(), cashAmounts.end());
}

// An index outside the deal gives 0, so asking for the third gold amount of a two-gold deal pays
// nothing rather than reading past the end.
int KS_PopPanel_Fortune::GetGoldAmount(int k) const {
  return k >= 0 && k < static_cast<int>(goldAmounts.size())
             ? goldAmounts[static_cast<std::size_t>(k)]
             : 0;
}

// The list is sorted, so the front is the smallest amount.
int KS_PopPanel_Fortune::GetCashAmount() const {
  return cashAmounts.empty() ? 0 : cashAmounts.front();
}

int KS_PopPanel_Fortune::GoldCardsDealt() const {
  return static_cast<int>(std::count(cardKinds.begin(), cardKinds.end(), kGoldCard));
}

// ------------------------------------------------------------------------ turn, shuffle

engine::Routine KS_PopPanel_Fortune::FortunePreviewRoutine() {
  co_await engine::WaitGame(kPreviewSeconds);
  FlipAllToBacks();
}

// Takes one second in all, half for the faces to go edge-on and half for the backs to come round.
// With the 2-second preview before it and the 1-second pause after it, the shuffle starts about 4
// seconds after the deal.
void KS_PopPanel_Fortune::FlipAllToBacks() {
  // Every face turns away together, then every back turns in; the shuffle follows once.
  engine::Sequence s = engine::NewSequence(this);
  auto together = [&](std::vector<engine::Ref<engine::Object>>& parts, engine::Vec3 to) {
    bool first = true;
    for (auto& part : parts) {
      if (!part) continue;
      engine::Tween t = engine::LocalRotate(this, part.get(), to, kFlipSeconds);
      // The first part that exists is appended and the rest join it. Going by the flag and not by
      // the index keeps this right when the list begins with an unset entry; otherwise the backs
      // would join the turn of the faces.
      if (first)
        s.Append(t);
      else
        s.Join(t);
      first = false;
    }
  };
  together(cardFace, {0, 90, 0});
  together(cardBack, {0, 0, 0});
  s.AppendCallback([this] { StartShuffle(); });
  flipSequences.push_back(s);
}

void KS_PopPanel_Fortune::StartShuffle() {
  engine::Sequence s = engine::NewSequence(this);
  s.AppendInterval(kShufflePause).AppendCallback([this] { RunShufflePass(0); });
  flipSequences.push_back(s);
}

// Plays one row of kShufflePasses and calls itself for the next from the closing callback. The
// pass number also selects one of the three sequence members, so the table must not have more than
// three rows.
void KS_PopPanel_Fortune::RunShufflePass(int pass) {
  engine::Sequence* seq[] = {&shuffleSequence1, &shuffleSequence2, &shuffleSequence3};
  const Pass& moves = kShufflePasses[static_cast<std::size_t>(pass)];
  // Brought to the front in move order, so the card moved last ends in front.
  for (const Move& m : moves)
    if (m.card < static_cast<int>(pokerNode.size()) && pokerNode[static_cast<std::size_t>(m.card)])
      pokerNode[static_cast<std::size_t>(m.card)]->SetAsLastSibling();
  engine::Sequence s = engine::NewSequence(this);
  for (const Move& m : moves) {
    const auto c = static_cast<std::size_t>(m.card), p = static_cast<std::size_t>(m.slot);
    if (c >= pokerNode.size() || p >= posList.size() || !pokerNode[c] || !posList[p]) continue;
    // Appended, not joined: the cards move one after another, 0.2 seconds each. The destination is
    // read now, when the pass is built.
    s.Append(engine::Move(this, pokerNode[c].get(), posList[p]->GetTransform().Position(),
                          kShuffleMoveSeconds));
  }
  const bool last = pass + 1 >= static_cast<int>(kShufflePasses.size());
  if (last) s.AppendInterval(kLastPassRest);
  s.AppendCallback([this, pass, last] {
    if (last)
      EnableCardClicks();
    else
      RunShufflePass(pass + 1);
  });
  *seq[pass] = s;
}

// ---------------------------------------------------------------------------------- picks

void KS_PopPanel_Fortune::OnFlopPokerBackClick(int index) {
  if (!cardsPickable) return;
  if (index < 0 || index >= kCardCount) return;
  pickedIndex = index;
  // Stops at INT_MAX, because going past it would be signed overflow.
  if (pickCount < INT_MAX) ++pickCount;
  if (pickCount <= kPickCount) RequestFlip();
}

// The first pick is free; every later one flips its card from the video's result.
void KS_PopPanel_Fortune::RequestFlip() {
  if (pickCount == 1) {
    FlipPickedCard();
    return;
  }
  RequestRewardVideo(
      "Flip KS_Fortune", [this] { FlipPickedCard(); }, pickCount,
      "Get Cash Reward in Fortune Panel", "Fortune");
}

void KS_PopPanel_Fortune::FlipPickedCard() {
  // A video can end after OnCloseClick has set the count back to 0; its result then does nothing.
  if (pickCount < 1 || pickCount > kPickCount) return;
  const auto i = static_cast<std::size_t>(pickedIndex);
  if (i >= pokerNode.size() || !pokerNode[i]) return;
  // Blocks further picks until the end of pickSequence, 2.8 seconds later: 1.5 to fly, 1 on show
  // and 0.3 to settle.
  cardsPickable = false;
  engine::Object* node = pokerNode[i].get();
  node->SetAsLastSibling();

  const engine::Application& app = GetWorld().Get<engine::Application>();
  // On a screen of 1080 by 1920 this is (540, 1080).
  const engine::Vec3 middle{static_cast<float>(app.ScreenWidth() / 2),
                            static_cast<float>(app.ScreenHeight() / 2) + kPickRaise, 0};
  // The first pick rests at pokerPos[0], the second at pokerPos[1] and so on. Without such a place
  // the card returns to where it was tapped.
  const auto row = static_cast<std::size_t>(pickCount - 1);
  const engine::Vec3 rest = row < pokerPos.size() && pokerPos[row]
                                ? pokerPos[row]->GetTransform().Position()
                                : node->GetTransform().Position();
  pickSequence.Kill();
  pickSequence = engine::NewSequence(this);
  pickSequence.Append(engine::Move(this, node, middle, kPickFlySeconds))
      .Join(engine::Scale(this, node, {kPickShowScale, kPickShowScale, 1}, kPickFlySeconds))
      .AppendInterval(kPickShowSeconds)
      .Append(engine::Scale(this, node, {kPickRestScale, kPickRestScale, 1}, kPickRestSeconds))
      .Join(engine::Move(this, node, rest, kPickRestSeconds))
      .AppendCallback([this] { EnableCardClicks(); });

  // Runs beside the flight: back away for 0.5 seconds, face round for 0.5, so the card is open
  // before it reaches the middle at 1.5.
  engine::Sequence turn = engine::NewSequence(this);
  if (i < cardBack.size() && cardBack[i])
    turn.Append(engine::LocalRotate(this, cardBack[i].get(), {0, 90, 0}, kFlipSeconds));
  if (i < cardFace.size() && cardFace[i])
    turn.Append(engine::LocalRotate(this, cardFace[i].get(), {0, 0, 0}, kFlipSeconds));
  flipSequences.push_back(turn);

  if (closeBtn) closeBtn->GetObject().SetActive(true);
  // A picked card is paid for: its own video badge goes, whichever pick it was.
  if (i < videoList.size() && videoList[i]) videoList[i]->SetActive(false);

  // The prize follows the pick's number. The second pick's kind is the deal's: a deal of three
  // gold cards pays its largest gold amount, one of two its smallest cash amount, whatever the
  // cash has done since.
  engine::Image* icon = i < iconList.size() ? iconList[i].get() : nullptr;
  engine::Text* amount = i < coinNumList.size() ? coinNumList[i].get() : nullptr;
  // Rewrites the card's face while it is still edge-on, so it turns up with the amount paid and
  // not the one dealt to it. The gold is added right away; closing during the animation does not
  // lose it.
  auto showGold = [&](int g) {
    if (icon) icon->sprite = goldSprite;
    if (amount) amount->text = std::to_string(g);
    if (KS_Manager::Instance) KS_Manager::Instance->Add_Save_Gold(g);
  };
  switch (pickCount) {
    case 1:
      // With gold amounts 700, 1200 and 2100 the picks pay 700, 2100 and 1200. With gold 700 and
      // 1200 and a smallest cash amount of 35 cents they pay 700 gold, 35 cents and 1200 gold.
      showGold(GetGoldAmount(0));
      // From now on a pick costs a video, so every card but this one gets its badge.
      for (std::size_t k = 0; k < videoList.size(); ++k)
        if (videoList[k]) videoList[k]->SetActive(k != i);
      break;
    case 2:
      if (GoldCardsDealt() >= 3) {
        showGold(GetGoldAmount(2));
      } else {
        const int c = GetCashAmount();
        if (icon) icon->sprite = cashSprite;
        if (amount) amount->text = Dollars(c);
        if (KS_Manager::Instance) KS_Manager::Instance->Add_Save_Cash(c);
      }
      break;
    default:
      showGold(GetGoldAmount(1));
      break;
  }
}
