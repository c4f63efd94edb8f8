// The fortune cards, the pop panel the classic board opens on a fortune brick: six cards dealt
// face up with gold and cash amounts, shown for a moment, turned face down and moved through a
// fixed three-pass shuffle; then up to three picks, the first free and the others each after a
// rewarded video. What a pick pays follows from the pick's number, not from the card: the
// picked card's face is rewritten to show that prize, which is paid at once.
#pragma once

#include <array>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/kestrel/core/KS_UIBase.h"

namespace engine {
class Button;
class Image;
class SpriteAtlas;
class Text;
}  // namespace engine

class KS_PopPanel_Fortune : public KS_UIBase {
 public:
  static constexpr int kCardCount = 6;
  static constexpr int kPickCount = 3;
  static constexpr int kAtlasKind = 20;
  static constexpr int kCashThreshold = 9600;  // cents from which the deal holds three gold cards
  static constexpr int kGoldCard = 1;
  static constexpr int kCashCard = 2;
  // Where the close puts the cards back: two rows of three.
  static constexpr std::array<engine::Vec2, kCardCount> kHomePositions{
      engine::Vec2{-286, 195},  engine::Vec2{-2, 195},  engine::Vec2{283.1f, 195},
      engine::Vec2{-286, -182}, engine::Vec2{-2, -182}, engine::Vec2{283.1f, -182}};
  // The shuffle: each pass moves card node -> slot, in this order.
  struct Move {
    int card;
    int slot;
  };
  using Pass = std::array<Move, kCardCount>;
  static constexpr std::array<Pass, 3> kShufflePasses{
      Pass{Move{0, 5}, {1, 4}, {2, 3}, {3, 2}, {4, 0}, {5, 1}},
      Pass{Move{1, 3}, {2, 0}, {3, 5}, {4, 1}, {5, 2}, {0, 4}},
      Pass{Move{0, 2}, {1, 0}, {2, 4}, {3, 1}, {4, 5}, {5, 3}}};

  // --- scene references (template) ---
  engine::Ref<engine::Button> closeBtn;
  std::vector<engine::Ref<engine::Object>> cardFace, cardBack, pokerNode;
  std::vector<engine::Ref<engine::Object>> pokerPos;  // where picks 1, 2 and 3 come to rest
  std::vector<engine::Ref<engine::Object>> posList;   // the shuffle's six slots
  std::vector<engine::Ref<engine::Image>> iconList;
  std::vector<engine::Ref<engine::Text>> coinNumList;
  std::vector<engine::Ref<engine::Object>> videoList;
  engine::Ref<engine::Image> titleBg;

  // --- own state ---
  const engine::SpriteAtlas* fortuneAtlas = nullptr;
  engine::SpritePtr goldSprite, titleSprite, cashSprite;
  int pickedIndex = 0;  // the card tapped last
  engine::Sequence pickSequence, shuffleSequence1, shuffleSequence2, shuffleSequence3;
  int pickCount = 0;  // picks made in this opening
  bool cardsPickable = false;
  std::vector<int> drawList;     // the kinds being dealt, 1 gold and 2 cash
  std::vector<int> cardKinds;    // the kind dealt to card i
  std::vector<int> goldAmounts;  // ascending
  std::vector<int> cashAmounts;  // cents, ascending

  void OnInit() override;
  engine::Sequence OnEnter() override;
  engine::Sequence OnExit() override;
  void OnPause() override {}
  void OnResume() override {}

  // Bound to each card back with its index.
  void OnFlopPokerBackClick(int index);
  void OnCloseClick();

  void DealCards();
  void FlipPickedCard();
  void ResetCardLayout();
  // Element k of the gold amounts dealt, 0 when there is none.
  int GetGoldAmount(int k) const;
  // The smallest cash amount dealt, 0 when there is none.
  int GetCashAmount() const;
  // Gold cards in the deal.
  int GoldCardsDealt() const;

 private:
  void ShowCardFaces();
  void FlipAllToBacks();
  void StartShuffle();
  void RunShufflePass(int pass);
  void RequestFlip();
  void EnableCardClicks() { cardsPickable = true; }
  // Stops whatever an earlier opening left moving.
  void KillSequences();
  engine::Routine FortunePreviewRoutine();

  std::vector<engine::Sequence> flipSequences;
};
