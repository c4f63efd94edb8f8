/*
 * Runs one reward cycle from enter to exit. OnEnter copies the pending reward out of GameManager,
 * resets the flags kept from the last cycle and lays out one of two views by kind. A tap then
 * reaches GrantReward by one of three paths: the video and its wheel, the plain claim, or the
 * decline of a gold reward. adWatched and rewardGranted are shared by these paths and keep a
 * second tap or a late ad callback from paying again. ClosePanel ends the cycle, and OnExit
 * decides which step comes next.
 */
#include "game/panels/Panel_Reward.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/io/KeyValueStore.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads.h"
#include "game/ads/AnalysisManager.h"
#include "game/core/GameManager.h"
#include "game/panels/PanelManager.h"
#include "game/panels/Panel_Game.h"
#include "game/panels/RewardChain.h"

namespace {

// Hides a view without deactivating its object: alpha 0 makes it invisible, and blocksRaycasts off
// lets touches reach the other view on the same card.
void ShowGroup(const engine::Ref<engine::CanvasGroup>& g, bool shown) {
  if (!g) return;
  g->alpha = shown ? 1.0f : 0.0f;
  g->blocksRaycasts = shown;
}

template <class T>
void SetShown(const engine::Ref<T>& c, bool shown) {
  if (c && c->GetObject().ActiveSelf() != shown) c->GetObject().SetActive(shown);
}

// Sets the colour to white as well, so a text faded through here loses any tint of its own.
void SetAlpha(const engine::Ref<engine::Text>& t, float a) {
  if (t) t->color = {1, 1, 1, a};
}

void TurnZ(const engine::Ref<engine::Object>& o, float degrees) {
  if (!o) return;
  engine::Vec3 e = o->GetTransform().LocalEulerAngles();
  e.z += degrees;
  o->GetTransform().SetLocalEulerAngles(e);
}

}  // namespace

// The product is cut towards zero, so 1.5 times 101 pays 151, not 152.
int32_t Panel_Reward::MultipliedAmount(float multiple, int32_t amount) {
  const float value = multiple * static_cast<float>(amount);
  // Out-of-range floats have no int value; the pay is held at the ends of the range instead.
  if (std::isnan(value)) return 0;
  // 2147483648 is 2^31, one above the largest int32 and exact in float, while 2147483647 is not;
  // the test is >= because casting 2^31 itself would be undefined.
  if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// to_chars writes no terminating zero, so the string is cut at the end pointer it returns.
std::string Panel_Reward::MultipleText(float multiple) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, multiple);
  return std::string(buf, r.ptr);
}

// Listeners are added here rather than in OnEnter, since the panel is kept and each enter would
// add them once more.
void Panel_Reward::OnInit() {
  PanelBase::OnInit();
  if (btn_adGet) btn_adGet->AddListener([this] { OnAdMultiplierClick(); });
  if (btn_adOpen) btn_adOpen->AddListener([this] { OnAdOpenClick(); });
  if (btn_get) btn_get->AddListener([this] { OnClaimClick(); });
  for (const auto& text : {text_nothanks1, text_nothanks2}) {
    if (!text) continue;
    if (auto* b = text->GetObject().GetComponent<engine::Button>())
      b->AddListener([this] { OnCloseButtonClick(); });
  }
  if (img_mid) midRect = &img_mid->GetObject();
}

void Panel_Reward::SetSprite(const engine::Ref<engine::Image>& image, const char* name) {
  if (image && rewardPanelAtlas) image->sprite = rewardPanelAtlas->GetSprite(name);
}

void Panel_Reward::SetClickable(const engine::Ref<engine::Text>& text, bool clickable) {
  if (!text) return;
  if (auto* b = text->GetObject().GetComponent<engine::Button>()) b->interactable = clickable;
}

// slot indexes handlePositions unchecked and must lie in 0..4.
void Panel_Reward::SetPointer(int slot) {
  if (trans_handle)
    trans_handle->GetTransform().SetLocalPosition(
        {handlePositions[static_cast<std::size_t>(slot)], 0, 0});
}

// The IsOpen test turns a second close into a no-op, such as one from an ad callback that returns
// after the panel has closed.
void Panel_Reward::ClosePanel() {
  if (PanelManager::Instance && PanelManager::Instance->IsOpen(PanelType::Reward))
    PanelManager::Instance->ClosePanel(PanelType::Reward);
}

void Panel_Reward::OnEnter() {
  PanelBase::OnEnter();
  engine::World& world = GetWorld();
  adClicks = 0;
  SetVisible(true);
  if (!rewardPanelAtlas) rewardPanelAtlas = world.Get<engine::Resources>().LoadAtlas(kAtlasPath);
  GameManager* game = GameManager::Instance;
  if (!game) {
    world.GetLog().Error("Panel_Reward Enter Error : no GameManager.");
    return;
  }
  // The reward is copied, so the rest of the cycle can change these fields without touching
  // GameManager's values.
  rewardKind = game->nextRewardType;
  rewardAmount = game->nextRewardNum;
  rewardMultiple = game->nextRewardMutiple;
  // The panel is reused, so a flag left from the last cycle would block the claim in this one.
  adWatched = false;
  rewardGranted = false;
  SetAlpha(text_nothanks1, 0);
  SetAlpha(text_nothanks2, 0);
  SetClickable(text_nothanks2, false);
  if (MutipleNum) MutipleNum->text = "x ?";
  SetSprite(img_Light, "LightA");
  // The close button starts hidden; for a gold reward ShowCloseLater brings it back.
  SetShown(btn_close, false);
  StartRoutine("LightRotate", LightRotate());

  const bool cashMode = game->GetShowExchange();
  const char* manyCash = cashMode ? "ManyCashB" : "ManyCashA";
  const char* cashIcon = cashMode ? "CashB" : "CashA";
  auto setAmount = [this](const std::string& s) {
    if (text_rewardNum) text_rewardNum->text = s;
  };
  // rewardView picks the view, adGet shows either the video button or the plain claim, and wheel
  // shows the multiplier and also moves the buttons through FitCard.
  auto layout = [this](bool rewardView, bool adGet, bool wheel) {
    ShowGroup(rewardCG, rewardView);
    ShowGroup(bounusNoticeCG, !rewardView);
    SetShown(btn_adGet, adGet);
    SetShown(btn_get, !adGet);
    if (slider && slider->ActiveSelf() != wheel) slider->SetActive(wheel);
    FitCard(rewardView, wheel);
  };
  switch (rewardKind) {
    case RewardType::Cash:
      layout(true, true, true);
      SetSprite(img_mid, manyCash);
      SetSprite(img_rewardicon, cashIcon);
      setAmount(Panel_Game::CashText(rewardAmount));
      StartRoutine("FadeNoThanks1", FadeIn(text_nothanks1, 0.53f));
      break;
    case RewardType::Gold:
      layout(true, true, true);
      SetSprite(img_mid, "ManyGold");
      SetSprite(img_rewardicon, "Gold");
      setAmount(std::to_string(rewardAmount));
      StartRoutine("ShowCloseLater", ShowCloseLater());
      break;
    case RewardType::ExtraBonusGold:
      layout(false, false, false);
      SetSprite(img_mid, "ManyGold");
      SetSprite(img_rewardicon, "Gold");
      setAmount(std::to_string(rewardAmount));
      StartRoutine("FadeNoThanks2", FadeIn(text_nothanks2, 1));
      break;
    case RewardType::ExtraBonusCash: {
      layout(false, false, false);
      SetSprite(img_mid, manyCash);
      SetSprite(img_rewardicon, cashIcon);
      setAmount(Panel_Game::CashText(rewardAmount));
      engine::Ref<engine::Image> openImage =
          btn_adOpen ? btn_adOpen->GetObject().GetComponent<engine::Image>() : nullptr;
      // A free gift gets no decline text, which stays invisible and unclickable; the mark and the
      // sprite tell the player whether a video comes first.
      const bool free = game->CheckFirstSignin(true);
      if (go_adOpenMark) go_adOpenMark->SetActive(!free);
      if (free) {
        SetSprite(openImage, "adfreeopen");
      } else {
        SetSprite(openImage, "adopen");
        StartRoutine("FadeNoThanks2", FadeIn(text_nothanks2, 1));
      }
      break;
    }
    case RewardType::SigninGold:
      layout(true, false, false);
      SetSprite(img_mid, "ManyGold");
      SetSprite(img_rewardicon, "Gold");
      // The text shows the two factors apart, as in 2000 x3, so it must be built before the amount
      // is multiplied to 6000.
      setAmount(std::to_string(rewardAmount) + "  <size=150><color=#FFE100>x" +
                MultipleText(rewardMultiple) + "</color></size>");
      rewardAmount = MultipliedAmount(rewardMultiple, rewardAmount);
      break;
    case RewardType::SigninCash:
      layout(true, false, false);
      SetSprite(img_mid, manyCash);
      SetSprite(img_rewardicon, cashIcon);
      // Cash shows the product instead, so here the multiplication comes first: 100 cents at 1.5
      // become 150.
      rewardAmount = MultipliedAmount(rewardMultiple, rewardAmount);
      setAmount(Panel_Game::CashText(rewardAmount));
      break;
    case RewardType::NoticeBonus:
      break;
    default:
      ClosePanel();
      return;
  }
  SetPointer(2);
  // The size goes back to the sprite's own before it grows by half; without that a kept panel
  // would enlarge the picture again at each enter.
  if (img_mid) img_mid->SetNativeSize();
  if (midRect) midRect->GetTransform().SetSizeDelta(midRect->GetTransform().SizeDelta() * 1.5f);
}

// Works down from the fixed top. With the wheel the buttons sit at -520, so bottom is -520 - 75 -
// 45 = -640, the card is 1290 high with its middle at 5, and the decline text lands at -720. The
// gift view measures from kAdOpenY instead: bottom -460, height 1110, middle 95.
void Panel_Reward::FitCard(bool rewardView, bool wheel) {
  auto placeY = [](engine::Component* c, float y) {
    if (!c) return;
    engine::Transform& t = c->GetTransform();
    t.SetAnchoredPosition({t.AnchoredPosition().x, y});
  };
  const float buttons = wheel ? kButtonsY : kButtonsNoWheelY;
  placeY(btn_adGet.get(), buttons);
  placeY(btn_get.get(), buttons);
  const float bottom = (rewardView ? buttons : kAdOpenY) - kButtonHalf - kCardMargin;
  if (card) {
    engine::Transform& t = card->GetTransform();
    t.SetSizeDelta({t.SizeDelta().x, kCardTop - bottom});
    t.SetAnchoredPosition({t.AnchoredPosition().x, (kCardTop + bottom) / 2});
  }
  placeY(text_nothanks1.get(), bottom - kDeclineGap);
  placeY(text_nothanks2.get(), bottom - kDeclineGap);
}

// One follow-up runs per exit, the extra bonus before rate-us. needRateUs is not cleared here, so
// a due prompt outlasts an exit that goes to the extra bonus. The roll is released here in the
// last branch alone; rate-us does it from its own exit.
void Panel_Reward::OnExit() {
  PanelBase::OnExit();
  SetVisible(false);
  StopAllRoutines();
  GameManager* game = GameManager::Instance;
  if (!game) return;
  if (game->canGetExtraBonus) {
    game->GetExtraBonus();
    game->canGetExtraBonus = false;
  } else if (game->needRateUs) {
    if (PanelManager::Instance) PanelManager::Instance->ShowPanel(PanelType::RateUs);
  } else {
    rewardchain::ShowGotoDrawOrGuideThenReleaseRoll(*game);
  }
}

void Panel_Reward::OnCloseButtonClick() {
  OnNoThanksClick();
}

void Panel_Reward::OnNoThanksClick() {
  PlayButtonSound();
  // After the video the wheel still has to pay; a close now would stop it through OnExit and lose
  // the reward.
  if (adWatched) return;
  const std::string kind = RewardTypeName(rewardKind);
  // The ad may close after the panel is gone, so WhileAlive ties the callback to the panel's life.
  auto done = engine::WhileAlive(*this, [this] { OnNoThanksAdClosed(); });
  if (Ads::_instance) {
    Ads::_instance->ShowInterstialAd(done, "dice reward " + kind + " nothanks", kind);
  } else {
    GetWorld().GetLog().Error("Panel_Reward NoThanks Error : no ads front; declined without one.");
    done();
  }
}

// Ends a decline with or without an ad. Gold still pays at multiple 1, so 500 pays 500 whatever
// multiple was drawn; the flag check covers a reward already granted by the time the ad closes.
void Panel_Reward::OnNoThanksAdClosed() {
  if (!rewardGranted && rewardKind == RewardType::Gold) {
    rewardMultiple = 1;
    GrantReward();
    rewardGranted = true;
  }
  ClosePanel();
}

void Panel_Reward::OnAdMultiplierClick() {
  PlayButtonSound();
  if (adWatched) return;
  adClicks += 1;
  const std::string kind = RewardTypeName(rewardKind);
  RequestRewardVideo(
      "Panel_Reward Video", [this] { OnMultiplierVideoRewarded(); }, adClicks,
      "dice get " + kind + " random mutiple", "Dice" + kind);
}

void Panel_Reward::OnMultiplierVideoRewarded() {
  if (AnalysisManager::Instance) AnalysisManager::Instance->LogEvent("dice get random mutiple");
  adWatched = true;
  if (rewardGranted) return;
  // Set before the wheel starts, though the pay comes at its end: a claim tap or a repeated
  // callback in between finds it set and does nothing.
  rewardGranted = true;
  if (MutipleNum) MutipleNum->text = "x 2";
  StartRoutine("StartSliding", StartSliding());
}

void Panel_Reward::OnAdOpenClick() {
  PlayButtonSound();
  GameManager* game = GameManager::Instance;
  // A free gift is revealed at once; otherwise the same reveal waits for the video's callback.
  if (game && game->CheckFirstSignin(false)) {
    RevealGift();
    return;
  }
  adClicks += 1;
  RequestRewardVideo(
      "Panel_Reward Gift", [this] { RevealGift(); }, adClicks, "open dice gift", "OpenDiceGift");
}

// Pays nothing: it swaps the views, and btn_get, shown by the layout in OnEnter, takes the reward.
// The card keeps its gift size with the bottom at -460; the claim button at -330 reaches down to
// -405 and still fits.
void Panel_Reward::RevealGift() {
  if (AnalysisManager::Instance) AnalysisManager::Instance->LogEvent("open dice gift");
  ShowGroup(rewardCG, true);
  ShowGroup(bounusNoticeCG, false);
}

void Panel_Reward::OnClaimClick() {
  PlayButtonSound();
  if (rewardGranted) return;
  // Sign-in amounts were already multiplied in OnEnter, so the multiple must drop to 1; 2000 at 3
  // would otherwise pay 18000 instead of 6000.
  rewardMultiple = 1;
  GrantReward();
  rewardGranted = true;
  auto& kv = GetWorld().Get<engine::KeyValueStore>();
  if (kv.GetString("is_show_guide", "").empty()) kv.SetString("is_show_guide", "0");
  ClosePanel();
}

// Neither checks nor sets rewardGranted; that is left to the paths that lead here. The value is
// returned even when nothing is paid, as for a kind in neither group.
int32_t Panel_Reward::GrantReward() {
  const int32_t value = MultipliedAmount(rewardMultiple, rewardAmount);
  GameManager* game = GameManager::Instance;
  if (!game) return value;
  switch (rewardKind) {
    case RewardType::Cash:
    case RewardType::ExtraBonusCash:
    case RewardType::SigninCash:
      game->AddCash(value);
      break;
    case RewardType::Gold:
    case RewardType::ExtraBonusGold:
    case RewardType::SigninGold:
      game->AddGold(value);
      break;
    default:
      break;
  }
  return value;
}

void Panel_Reward::GrantAndClose() {
  GrantReward();
  ClosePanel();
}

// Turns the pointer through three full passes and on to the slot of the chosen multiple. For 3, k
// is 3: 15 moves make the passes, three more cover slots 0 to 2, and the 18th goes on to slot 3 in
// the same step, so wheelTicks ends at 15 + k.
engine::Routine Panel_Reward::StartSliding() {
  engine::World& world = GetWorld();
  StartSpinSound();
  int k = -1;
  for (std::size_t i = 0; i < multiplierSlots.size(); ++i) {
    // The comparison is exact, so the configured multiple must be one of the slot values; 2.5
    // takes the error path below.
    if (multiplierSlots[i] == rewardMultiple) {
      k = static_cast<int>(i);
      break;
    }
  }
  world.GetLog().Info("StartSliding ===========" + MultipleText(rewardMultiple));
  wheelTicks = 0;
  if (k < 0) {
    world.GetLog().Error("倍率配置错误 : " + MultipleText(rewardMultiple));
    // The video was watched: the reward is still paid, at the configured multiple, and the
    // panel closes so that its exit releases the roll.
    StopSpinSound();
    GrantAndClose();
    co_return;
  }
  int i = 0;
  int passesLeft = 2;
  StartRoutine("LightBlink", LightBlink());
  co_await engine::WaitGame(0.2);
  while (true) {
    SetPointer(i);
    wheelTicks += 1;
    i += 1;
    if (i > 4) {
      i = 0;
      passesLeft -= 1;
    }
    // i is already the next slot here. A multiple of 1 has k = 0 and stops right at the third
    // wrap, after 15 moves.
    if (passesLeft < 0 && i == k) {
      SetPointer(k);
      StopSpinSound();
      StopRoutine("LightBlink");
      co_await engine::WaitGame(1.0);
      GrantAndClose();
      co_return;
    }
    co_await engine::WaitGame(0.2);
  }
}

// Endless by itself: StartSliding stops it by name, and OnExit stops it with the rest. LightB
// comes first because OnEnter left LightA on.
engine::Routine Panel_Reward::LightBlink() {
  bool b = true;
  while (true) {
    SetSprite(img_Light, b ? "LightB" : "LightA");
    b = !b;
    co_await engine::WaitGame(0.2);
  }
}

engine::Routine Panel_Reward::LightRotate() {
  while (true) {
    // Scaled by frame time, so the lights turn 25 degrees a second at any frame rate, a full turn
    // in 14.4 seconds.
    const float d = 25.0f * static_cast<float>(GetWorld().Time().DeltaTime());
    TurnZ(trans_bgLight, d);
    TurnZ(trans_giftLight, d);
    co_await engine::NextFrame();
  }
}

engine::Routine Panel_Reward::FadeIn(engine::Ref<engine::Text> text, float endAlpha) {
  co_await engine::WaitGame(1.0);
  float alpha = 0;
  while (true) {
    alpha += static_cast<float>(GetWorld().Time().DeltaTime());
    if (alpha >= endAlpha) {
      SetAlpha(text, endAlpha);
      SetClickable(text, true);
      co_return;
    }
    SetAlpha(text, alpha);
    co_await engine::NextFrame();
  }
}

engine::Routine Panel_Reward::ShowCloseLater() {
  co_await engine::WaitGame(1.0);
  SetShown(btn_close, true);
}
