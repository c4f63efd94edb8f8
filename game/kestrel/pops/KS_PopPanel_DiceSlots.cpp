/*
 * Runs one opening of the dice slots, from the first spin to the hand-over of the prize.
 * OnSpinClick, or SpinByAd once a video has paid, has Draw fix the prize and then starts
 * DiceSlotsSpinRoutine, which turns the prize into three strip offsets and drives the reels to
 * them. The spinning flag ties the parts together: it blocks taps while a spin runs, a miss clears
 * it, and a prize leaves it set for OnExit to read. The lights and the no-thanks fade run as
 * routines of their own, stopped by name.
 */
#include "game/kestrel/pops/KS_PopPanel_DiceSlots.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_MenuPanel.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/games/KS_SlotReels.h"
#include "game/kestrel/games/KS_SlotsTemplates.h"
#include "game/kestrel/games/KS_Slots_ButtonAnimation.h"

namespace {

constexpr const char* kSpinRoutine = "SpinReels";
constexpr const char* kLightsRoutine = "BlinkLights";
constexpr const char* kFadeRoutine = "FadeInNoThanks";
constexpr int kSlotsAtlasKind = 2;
// Shared by the symbol table and OnEnter, so the reels open exactly on the 7.
constexpr float kSevenOffset = 0.948f;
constexpr double kNoThanksDelay = 1.0;  // real seconds after a miss
constexpr double kNoThanksFadeRate = 2.0;

engine::SpritePtr Find(const engine::SpriteAtlas* atlas, const char* name) {
  return atlas ? atlas->GetSprite(name) : nullptr;
}

}  // namespace

// The names must match the keys the spin routine builds from kind and amount: 5000 gold looks up
// "Gold5000". A prize without an entry here cannot be shown. The 7 has no amount, so it turns up
// in misses and as the opening position, not as a prize.
const std::vector<std::pair<std::string, float>> KS_PopPanel_DiceSlots::symbolOffsets = {
    {"Cash5", 0.848f},  {"Gold5000", 0.748f},         {"Cash100", 0.648f}, {"Gold10000", 0.548f},
    {"Cash50", 0.448f}, {"Gold1000", 0.348f},         {"Cash10", 0.248f},  {"Gold500", 0.148f},
    {"Cash25", 0.048f}, {kSevenSymbol, kSevenOffset},
};

// The pointer leads into the static table, so it stays valid; an unknown name gives null, which
// callers must test.
const float* KS_PopPanel_DiceSlots::OffsetOf(const std::string& symbol) {
  for (const auto& [name, y] : symbolOffsets)
    if (name == symbol) return &y;
  return nullptr;
}

void KS_PopPanel_DiceSlots::OnInit() {
  KS_UIBase::OnInit();
  if (btn_Spin) btn_Spin->AddListener([this] { OnSpinClick(); });
  reelOffsetX = 0;
  KS_UIManager* ui = KS_UIManager::Instance;
  slotsAtlas = ui ? ui->GetSpriteAtlas(kSlotsAtlasKind) : nullptr;
  spinSprite = Find(slotsAtlas, "KS_Sprite_Slots_Spin");
  againSprite = Find(slotsAtlas, "KS_Sprite_Slots_Again");
  lightSpriteA = Find(slotsAtlas, "KS_Sprite_Slots_LightA");
  lightSpriteB = Find(slotsAtlas, "KS_Sprite_Slots_LightB");
  if (btn_nothanks) btn_nothanks->AddListener([this] { OnNoThanksClick(); });
  if (_ButtonAnimation)
    _ButtonAnimation->Init([this] { KS_SlotReels::PlaceCaption(img_buttonText.get(), 0, -11); },
                           [this] { KS_SlotReels::PlaceCaption(img_buttonText.get(), 0, 15); });
}

// Clearing spinning here releases the lock that a prize in the last opening left behind, and
// clearing freeSpinUsed gives the free spin back.
engine::Sequence KS_PopPanel_DiceSlots::OnEnter() {
  adClicks = 0;
  spinning = false;
  freeSpinUsed = false;
  SetCaption(spinSprite);
  for (engine::Image* reel : {img_L.get(), img_M.get(), img_R.get()})
    KS_SlotReels::SetOffset(reel, reelOffsetX, kSevenOffset);
  SetNoThanks(noThanksHiddenColor, false);
  return PopOpenSequence();
}

engine::Sequence KS_PopPanel_DiceSlots::OnExit() {
  StopRoutine(kFadeRoutine);
  engine::Sequence s = PopCloseSequence();
  // Runs after the closing animation, so whatever follows does not open over this pop-up.
  s.AppendCallback([this] {
    KS_Manager* ks = KS_Manager::Instance;
    if (!ks) return;
    if (spinning) {
      // Closed after a prize: the claim pop-up takes over and the menu may switch again.
      ks->canChangeGame = true;
    } else if (ks->hasGift) {
      // Cleared before the call, so one gift leads to one extra reward.
      ks->hasGift = false;
      ks->Random_DiceOrExtraReward(KS_DiceRewardType::Extra);
    } else if (KS_UIManager::Instance && KS_UIManager::Instance->MenuPanel) {
      KS_UIManager::Instance->MenuPanel->CheckGuid();
    }
  });
  return s;
}

// The test for a null sprite matters: without an atlas both captions are null and compare equal,
// and the video mark would show on the free spin too.
void KS_PopPanel_DiceSlots::SetCaption(const engine::SpritePtr& sprite) {
  if (!img_buttonText) return;
  img_buttonText->sprite = sprite;
  // Again after a miss: that spin plays a video.
  KS_SlotsTemplates::SetVideoMark(img_buttonText.get(), sprite && sprite == againSprite);
}

void KS_PopPanel_DiceSlots::SetNoThanks(engine::Color color, bool clickable) {
  if (text_nothanks) {
    text_nothanks->color = color;
    text_nothanks->raycastTarget = clickable;
  }
  if (btn_nothanks) btn_nothanks->interactable = clickable;
}

void KS_PopPanel_DiceSlots::OnSpinClick() {
  PlayButtonSound();
  if (spinning) return;
  // The spinning flag stays clear while the video is requested, so a video that does not pay
  // leaves the button usable.
  if (freeSpinUsed) {
    ++adClicks;
    RequestRewardVideo(
        "DiceSlots Spin", [this] { SpinByAd(); }, adClicks, "dice slots extra spin",
        "DiceSlotSpin");
    return;
  }
  freeSpinUsed = true;
  spinning = true;
  // The prize must be drawn before the routine starts, since the routine picks its targets from
  // rewardAmount.
  Draw();
  StartRoutine(kSpinRoutine, DiceSlotsSpinRoutine());
}

void KS_PopPanel_DiceSlots::SpinByAd() {
  // A video that ends while the reels already turn pays nothing more.
  if (spinning) return;
  adClicks = 0;
  spinning = true;
  Draw();
  StartRoutine(kSpinRoutine, DiceSlotsSpinRoutine());
}

// Without a manager the amount is 0, which the spin routine plays as a miss.
void KS_PopPanel_DiceSlots::Draw() {
  rewardIsGold = true;
  rewardMultiple = 0;
  rewardAmount = KS_Manager::Instance
                     ? KS_Manager::Instance->Random_DiceSlotsReward(rewardIsGold, rewardMultiple)
                     : 0;
}

void KS_PopPanel_DiceSlots::OnNoThanksClick() {
  // The text stays visible once it has faded in, also during a later video spin, so a tap on it
  // can arrive while the reels turn.
  if (spinning) return;
  // One interstitial and one close per tap: the text takes no second tap meanwhile.
  SetNoThanks(noThanksShownColor, false);
  KS_Manager::ShowIV(engine::WhileAlive(*this, [this] { ClosePanel(); }), "dice slots nothanks",
                     "DiceSlots");
}

void KS_PopPanel_DiceSlots::ClosePanel() {
  if (KS_UIManager::Instance)
    KS_UIManager::Instance->ClosePopPanelAsync(KS_PopPanelType::DiceSlotsPanel);
}

// Stops a fade still under way first, so two of them do not write the colour in turn.
void KS_PopPanel_DiceSlots::FadeInNoThanks() {
  StopRoutine(kFadeRoutine);
  StartRoutine(kFadeRoutine, DiceSlotsNoThanksFadeRoutine());
}

engine::Routine KS_PopPanel_DiceSlots::DiceSlotsSpinRoutine() {
  engine::World& w = GetWorld();
  std::vector<float> targets;
  if (rewardAmount == 0) {
    // Three symbols, never all alike.
    engine::Random& rand = w.Rand();
    const int n = static_cast<int>(symbolOffsets.size());
    const int i = rand.Range(0, n);
    const int m = rand.Range(0, n);
    // Only the third symbol is redrawn, and only when the first two match: 4, 4, 4 draws again
    // until the last is not 4, while 4, 4, 7 or 4, 7, 4 stands as a miss.
    int j = rand.Range(0, n);
    while (i == m && j == i) j = rand.Range(0, n);
    for (int k : {i, m, j}) targets.push_back(symbolOffsets[static_cast<std::size_t>(k)].second);
  } else {
    // 100 in cash gives "Cash100", found at 0.648; all three reels then get that offset.
    const std::string key = (rewardIsGold ? "Gold" : "Cash") + std::to_string(rewardAmount);
    const float* y = OffsetOf(key);
    if (!y) {
      w.GetLog().Error("Get KS_DiceSlotsRewardOffsetY Error : key is not exist in dict. key : " +
                       key);
      // Without this the spin button would stay blocked. The lights and the sound have not started
      // yet, so there is nothing else to undo.
      spinning = false;
      // The pop-up stays open; the player may spin again or leave.
      FadeInNoThanks();
      co_return;
    }
    targets.assign(3, *y);
  }
  reelTargets = targets;
  StartRoutine(kLightsRoutine, DiceSlotsLightsRoutine());
  StartSpinSound();
  KS_SlotReels::Spin spin({img_L, img_M, img_R}, reelOffsetX, {targets[0], targets[1], targets[2]});
  // Waits a frame before each step, and steps by unscaled time, so the reels turn at the same
  // speed whatever the game's time scale.
  do {
    co_await engine::NextFrame();
  } while (!spin.Step(w.Time().UnscaledDeltaTime()));
  StopSpinSound();
  SetCaption(againSprite);
  // Holds the result for half a second with the lights still blinking.
  co_await engine::WaitReal(0.5);
  StopRoutine(kLightsRoutine);
  KS_Manager* ks = KS_Manager::Instance;
  if (rewardAmount != 0 && ks) {
    ClosePanel();
    if (rewardIsGold)
      ks->Show_MostRewardPanel(KS_RewardPanelType::AdRandom, KS_RewardType::Gold, rewardAmount,
                               rewardMultiple);
    else
      ks->Show_CashRewardPanel(KS_RewardPanelType::AdRandom, rewardAmount, rewardMultiple);
    // Leaves spinning set, which keeps the buttons dead while the close is pending and sends
    // OnExit down its prize branch.
    co_return;
  }
  spinning = false;
  FadeInNoThanks();
}

// Has no end of its own while the image exists; the spin routine stops it by name.
engine::Routine KS_PopPanel_DiceSlots::DiceSlotsLightsRoutine() {
  for (bool first = true; img_Light; first = !first) {
    img_Light->sprite = first ? lightSpriteA : lightSpriteB;
    co_await engine::WaitReal(KS_SlotReels::kLightPeriod);
  }
}

engine::Routine KS_PopPanel_DiceSlots::DiceSlotsNoThanksFadeRoutine() {
  // After a second miss the text is already visible from the first one and stays as it is.
  if (text_nothanks && text_nothanks->color.a > 0) co_return;
  co_await engine::WaitReal(kNoThanksDelay);
  double progress = 0;
  while (progress < 1) {
    co_await engine::NextFrame();
    progress += kNoThanksFadeRate * GetWorld().Time().UnscaledDeltaTime();
    if (text_nothanks) {
      engine::Color c = noThanksHiddenColor;
      // Alpha moves in steps of 1/255: at progress 0.5, 127.5 is cut to 127, about 0.498. The cap
      // keeps a long last frame from passing 1.
      c.a = std::floor(std::min(progress, 1.0) * 255) / 255.0f;
      text_nothanks->color = c;
    }
  }
  // Taps are accepted from here on, about 1.5 seconds after the miss: 1 second of delay and 0.5 of
  // fade.
  SetNoThanks(noThanksShownColor, true);
}
