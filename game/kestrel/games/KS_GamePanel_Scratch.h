// The Kestrel scratch card: nine cells under a layer the finger wipes away. The card's prize
// is drawn when the card is dealt; once the finger has passed near seven of the nine cell
// centres the layer fades and the prize is offered on a claim pop-up, spending one ticket.
// After every fifth card the game locks for an hour unless a rewarded video lifts it; with no
// tickets left a rewarded video gives one. The card in play is kept in the key-value store,
// so a restarted game shows the same card until it has paid.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"
#include "game/kestrel/core/KS_UIBase.h"

namespace engine {
class Button;
class Image;
class MaskImage;
class SpriteAtlas;
class Text;
}  // namespace engine

class KS_GamePanel_Scratch : public KS_UIBase {
 public:
  static constexpr int kCells = 9;
  // A cell centre within this many canvas pixels of the finger's path counts as scratched.
  static constexpr float kCheckDistance = 130.0f;
  // The card is done when this many cell centres or fewer are left unscratched.
  static constexpr int kCellsLeftToFinish = 2;
  static constexpr int kCardsPerLock = 5;
  static constexpr int kLockSeconds = 3600;
  static constexpr const char* kHintRoutine = "ShowScratchHint";
  static constexpr const char* kCountdownRoutine = "CountdownUnlock";
  static constexpr const char* kRevealRoutine = "ScratchRevealRoutine";
  static constexpr const char* kTargetSpritePrefix = "KS_Sprite_Scratch_T";
  static constexpr const char* kOtherSpritePrefix = "KS_Sprite_Scratch_N";
  static constexpr int kScratchAtlasKind = 0;
  static constexpr int kShopAtlasKind = 7;

  // --- scene references (template) ---
  std::array<engine::Ref<engine::Image>, kCells> img_Cards;
  std::array<engine::Ref<engine::Object>, kCells> cardTransforms;  // the cells' objects
  engine::Ref<engine::Image> img_TargetCard;
  engine::Ref<engine::Image> img_BigPrizeIcon;
  engine::Ref<engine::Image> img_SpecialRewardIcon;
  engine::Ref<engine::MaskImage> img_Mask;   // the layer the finger wipes
  engine::Ref<engine::Object> trans_Handle;  // the hint hand
  engine::Ref<engine::Object> maskRect;      // the layer's object
  engine::Ref<engine::Button> btn_AD;
  engine::Ref<engine::Object> go_AddToken;
  engine::Ref<engine::Object> go_Lock;  // the overlay over the card; it takes the pointer
  engine::Ref<engine::Object> go_SpecialRewardCard;
  engine::Ref<engine::Text> text_RewardNum;
  engine::Ref<engine::Text> text_BigPrizeNum;
  engine::Ref<engine::Text> text_LockDes;
  engine::Ref<engine::Text> text_btn;
  engine::Ref<engine::Text> text_LockTime;
  engine::Ref<engine::Text> text_ScratchTicketNum;
  engine::Ref<engine::Object> trans_brush;  // follows the finger over the layer

  // --- own state ---
  std::map<int, engine::SpritePtr> targetSprites, otherSprites;
  std::array<int, kCells> cellCodes{};  // -1 gold, -2 cash, -3 sevens, 0..9 target, 10..19 other
  const engine::SpriteAtlas* scratchAtlas = nullptr;
  const engine::SpriteAtlas* shopAtlas = nullptr;
  const engine::SpriteAtlas* menuAtlas = nullptr;
  engine::SpritePtr luckySevenSprite, goldSprite, cashSprite, bigPrizeSprite;
  int rewardAmount = 0;
  int rewardCode = 0;
  int scratchAnalysisCount = 0;
  int adClicks = 0;
  bool isLocked = false;
  bool noTicket = false;
  engine::Vec3 lastPointer{};
  bool cardFinished = false;
  // The cells whose centres the finger has not come near yet.
  std::vector<int> checkPoints;
  bool hintAllowed = true;
  bool cardUntouched = true;
  // The card's prize has been offered: the card may not pay again, the next enter, resume
  // or touch deals a new one.
  bool prizeOffered = false;

  void OnInit() override;
  engine::Sequence OnEnter() override;
  void OnPause() override {}
  void OnResume() override;
  engine::Sequence OnExit() override;
  // Back from the background, where no countdown ran: the card on screen reads its lock and
  // its tickets again.
  void OnApplicationPause(bool paused) override;

  // The finger, in canvas pixels (z 0), from the layer's pointer relay.
  void StartBrush(engine::Vec3 p);
  void SetBrushPos(engine::Vec3 p);
  void EndBrush(engine::Vec3 p);

  void UpdateScratchTicketNumText();
  // Distance in the x-y plane from `point` to the segment from a to b.
  static float DistancePoint2Line(engine::Vec3 point, engine::Vec3 a, engine::Vec3 b);
  // "500", "1,000", "1,000,000", "2,000,000"; any other value "0".
  static std::string BigPrizeText(int amount);
  // "Unlock after HH:MM:SS".
  static std::string LockTimeText(int seconds);

  void OnAdButtonClick();
  void GrantTicketByAd();
  void UnlockByAd();

  void RestoreCard();
  void DealNewCard();
  void PrepareNextCard();
  void CheckScratchLock();
  void CheckTickets();
  // Removes the check points within reach of p, or of the stroke from the last pointer to p;
  // true when none remain.
  bool ClearCheckPointsNear(engine::Vec3 p);
  bool ClearCheckPointsAlongStroke(engine::Vec3 p);
  // A canvas point as a point of the layer's own rectangle (its centre at 0, 0).
  engine::Vec3 ScreenToBrushPosition(engine::Vec3 p) const;
  void FinishScratch();
  void ResetMask();
  engine::SpritePtr GetTargetSprite(int k);
  engine::SpritePtr GetOtherSprite(int k);
  // Where a cell's centre lies on the canvas.
  engine::Vec3 CellPosition(int cell) const;

 private:
  void ShowCell(int cell, int code);
  void ShowBigPrize(int amount);
  // The fade of the whole layer, through its material (nothing without one).
  void SetLayerAlpha(float alpha);
  void SetLockTexts();
  // The lock check and then the ticket check, so that the overlay left shows whatever still
  // keeps the card from play.
  void RecheckLockAndTickets();
  // Finishes the card once few enough cell centres are left.
  void CheckFinished();
  // A new card in place of one whose prize was offered (or of a partly scratched one).
  void DealFreshCard();
  void StartHint();
  // Whether the pointer may scratch now: a card is in play, a ticket left, no lock.
  bool CanScratch() const;
  engine::Routine ScratchRevealRoutine();
  engine::Routine ScratchUnlockCountdownRoutine(int seconds);
  engine::Routine ScratchHintRoutine();
  engine::SpritePtr AtlasSprite(const engine::SpriteAtlas* atlas, const std::string& name) const;
  // The card atlas's sprite `prefix` + k, kept in `cache` once found.
  engine::SpritePtr CachedSymbolSprite(std::map<int, engine::SpritePtr>& cache, const char* prefix,
                                       int k) const;
};
