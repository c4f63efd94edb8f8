/*
 * Settles the result first and then plays the reels towards it. A click leads to StartSpin, which
 * takes the prize and sets three stops; SpinReelsRoutine moves the icons until each reel's time is
 * up, and FinishSpin either closes onto the reward panel or sets up a paid spin. The spinning flag
 * covers that whole stretch, so each way out of it must clear the flag and raise the button.
 * continueFlow carries the result to OnExit, which goes on with the board's flow only when nothing
 * was won.
 */
#include "game/panels/Panel_Jackpot.h"

#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads.h"
#include "game/ads/AnalysisManager.h"
#include "game/core/GameManager.h"
#include "game/panels/PanelManager.h"
#include "game/panels/RewardChain.h"

namespace {

const char* KindName(RewardType kind) {
  switch (kind) {
    case RewardType::Null:
      return "Null";
    case RewardType::Gold:
      return "Gold";
    case RewardType::Cash:
      return "Cash";
    default:
      return "Other";
  }
}

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

}  // namespace

int Panel_Jackpot::IconFor(RewardType kind, int amount) {
  // The lookup takes only "gold or not", so any other kind would be searched as cash if it got
  // past this line.
  if (kind != RewardType::Gold && kind != RewardType::Cash) return -1;
  return JackpotIconFor(kind == RewardType::Gold, amount);
}

std::string Panel_Jackpot::IconSpriteName(int i, bool cashMode) {
  std::string name = std::to_string(i);
  // Only cash icons come in two looks: icon 3, if cash, is "3B" in cash mode and "3A" otherwise,
  // while a gold icon keeps the bare number.
  if (!iconIsGold[static_cast<std::size_t>(i)]) name += cashMode ? "B" : "A";
  return name;
}

void Panel_Jackpot::OnInit() {
  PanelBase::OnInit();
  engine::World& world = GetWorld();
  // An atlas set on the template wins over the resource. If neither exists, the error is logged
  // and the icons keep the sprites they have.
  if (!iconAtlas) iconAtlas = world.Get<engine::Resources>().LoadAtlas(kAtlas);
  if (!iconAtlas)
    world.GetLog().Error(std::string("Panel_Jackpot Init Error : atlas ") + kAtlas +
                         " is missing.");
  if (!spinImage && btn_Spin) spinImage = btn_Spin->GetComponent<engine::Image>();
  if (iconAtlas) {
    spinSprite = iconAtlas->GetSprite("spin");
    adSpinSprite = iconAtlas->GetSprite("adspin");
  }
  if (spinImage) {
    spinImage->sprite = spinSprite;
    spinImage->color = engine::Color::White();
  }
  if (btn_Spin) btn_Spin->AddListener([this] { OnSpinClick(); });
  // The cash look is fixed by the mode at creation; a later switch keeps the first look.
  const bool cashMode = GameManager::Instance && GameManager::Instance->GetShowExchange();
  for (auto* reel : {&left_Icons, &mid_Icons, &right_Icons}) {
    // The second bound keeps IconSpriteName inside iconIsGold, which has kIcons entries, when a
    // template lists more icons.
    for (std::size_t i = 0; i < reel->size() && i < kIcons; ++i) {
      engine::Object* icon = (*reel)[i].get();
      engine::Image* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
      if (image && iconAtlas)
        image->sprite = iconAtlas->GetSprite(IconSpriteName(static_cast<int>(i), cashMode));
    }
  }
  continueFlow = true;
  if (!closeText && btn_close) closeText = btn_close->GetComponent<engine::Text>();
}

void Panel_Jackpot::SetCloseText(float alpha, bool tappable) {
  if (!closeText) return;
  closeText->color = {1, 1, 1, alpha};
  // The label is also the hit area, so this is what makes the close button respond.
  closeText->raycastTarget = tappable;
}

// The panel is reused, so everything the last visit left is reset: each opening starts with a free
// spin, a hidden close label and a video count of 0.
void Panel_Jackpot::OnEnter() {
  PanelBase::OnEnter();
  adClicks = 0;
  SetVisible(true);
  SetCloseText(0, false);
  continueFlow = true;
  needsAd = false;
  if (spinImage) {
    spinImage->sprite = spinSprite;
    spinImage->color = engine::Color::White();
  }
  ResetReels();
}

void Panel_Jackpot::ResetReels() {
  leftLead = midLead = rightLead = 0;
  for (auto* reel : {&left_Icons, &mid_Icons, &right_Icons}) {
    for (std::size_t i = 0; i < reel->size(); ++i) {
      // Icon i rests at -486 + 248 * i: icon 0 at -486, icon 1 at -238, icon 2 at 10 (the win row)
      // and icon 9 at 1746.
      if (engine::Object* icon = (*reel)[i].get())
        icon->GetTransform().SetLocalPosition({0, 248.0f * static_cast<float>(i) + kHiddenY, 0});
    }
  }
}

void Panel_Jackpot::OnSpinClick() {
  PlayButtonSound();
  if (spinning) return;
  if (!needsAd) {
    StartSpin();
    return;
  }
  // After a loss, StopReel has left seven icons of each full reel piled at kHiddenY. The ring and
  // its leads are rebuilt before the next spin; the free spin finds them already reset by OnEnter.
  ResetReels();
  // Counts requests since the panel opened, whether or not a video was watched to the end.
  adClicks += 1;
  RequestRewardVideo(
      "Panel_Jackpot OnSpinClick", [this] { StartSpin(); }, adClicks, "dice slots spin",
      "DiceSlotsSpin");
}

void Panel_Jackpot::SetSpinButtonDown(bool down) {
  // The move is relative, so a repeated call must do nothing or the button would drift by a unit
  // each time. Both FinishSpin and OnExit rely on this.
  if (!btn_Spin || down == spinButtonDown_) return;
  engine::Transform& t = btn_Spin->GetTransform();
  engine::Vec3 p = t.LocalPosition();
  p.y += down ? -1.0f : 1.0f;
  t.SetLocalPosition(p);
  spinButtonDown_ = down;
}

void Panel_Jackpot::StartSpin() {
  // A paid spin's reward delivered twice must not start a second spin over the first.
  if (spinning) return;
  GameManager* game = GameManager::Instance;
  if (!game) return;
  engine::World& world = GetWorld();
  if (AnalysisManager::Instance) AnalysisManager::Instance->LogEvent("dice slots spin");
  StartSpinSound();
  spinning = true;
  SetSpinButtonDown(true);
  // rewardKind is handed over to be filled along with the returned amount; the branches below read
  // both.
  const int amount = game->GetJackpotRandom(rewardKind);
  if (rewardKind == RewardType::Null) {
    engine::Random& rnd = world.Rand();
    leftStop = rnd.Range(0, kIcons);
    midStop = rnd.Range(0, kIcons);
    // A loss must not show three equal icons. After 4 and 4 the third is redrawn until it is not
    // 4; after 4 and 7 any third will do, even another 4.
    if (leftStop == midStop) {
      do {
        rightStop = rnd.Range(0, kIcons);
      } while (rightStop == leftStop);
    } else {
      rightStop = rnd.Range(0, kIcons);
    }
    StartReels();
    return;
  }
  const int icon = IconFor(rewardKind, amount);
  if (icon >= 0) {
    leftStop = midStop = rightStop = icon;
    StartReels();
    return;
  }
  world.GetLog().Error(std::string("jackpot 奖励配置错误，类型 : ") + KindName(rewardKind) +
                       " , 数量 : " + std::to_string(amount));
  // The hand-off already holds the prize: pay it as a win rather than leave the panel locked
  // with "Spin" looping.
  StopSpinSound();
  FinishSpin(true);
}

void Panel_Jackpot::StartReels() {
  StopRoutine(kReelsRoutine);
  StartRoutine(kReelsRoutine, SpinReelsRoutine());
}

void Panel_Jackpot::FinishSpin(bool won) {
  // Cleared before any close, so the exit never stops the routine that is calling it.
  SetSpinButtonDown(false);
  spinning = false;
  if (won) {
    if (spinImage) spinImage->color = kGrey;
    // Must come before ClosePanel, since OnExit reads it to decide whether the board's flow goes
    // on.
    continueFlow = false;
    if (PanelManager::Instance) {
      PanelManager::Instance->ClosePanel(PanelType::Jackpot);
      PanelManager::Instance->ShowPanel(PanelType::Reward);
    }
    return;
  }
  if (spinImage) spinImage->sprite = adSpinSprite;
  // Stays set until the next OnEnter, so each further spin goes through a video.
  needsAd = true;
  StopRoutine(kFadeRoutine);
  StartRoutine(kFadeRoutine, FadeInCloseTextRoutine());
}

void Panel_Jackpot::StopReel(Reel& reel) {
  // Set before the size check, so a reel with too few icons still counts as stopped and the spin
  // can end.
  reel.stopped = true;
  auto& icons = *reel.icons;
  if (icons.size() < kIcons) return;
  for (auto& icon : icons) {
    if (icon) icon->GetTransform().SetLocalPosition({0, kHiddenY, 0});
  }
  // The index wraps around the ring. With stop 0, icon 0 lands at y 10, icon 9 below it at -238
  // and icon 1 above it at 258.
  auto at = [&](int i) { return icons[static_cast<std::size_t>((i + kIcons) % kIcons)].get(); };
  if (auto* o = at(reel.stop)) o->GetTransform().SetLocalPosition(winRowPos);
  if (auto* o = at(reel.stop - 1)) o->GetTransform().SetLocalPosition(winRowPos - iconSpacing);
  if (auto* o = at(reel.stop + 1)) o->GetTransform().SetLocalPosition(winRowPos + iconSpacing);
}

void Panel_Jackpot::LayOutReel(Reel& reel) {
  auto& icons = *reel.icons;
  if (icons.size() < kIcons) return;
  auto at = [&](int i) { return icons[static_cast<std::size_t>((i + kIcons) % kIcons)].get(); };
  engine::Object* lead = at(*reel.lead);
  if (!lead) return;
  // The lead is the lowest icon; the rest of the ring stands above it, one spacing apart.
  const float y = lead->GetTransform().LocalPosition().y;
  for (int k = 1; k < kIcons; ++k) {
    if (auto* o = at(*reel.lead + k)) o->GetTransform().SetLocalPosition({0, y + 248.0f * k, 0});
  }
  // With the lead at -490, it goes to -490 + 2480 = 1990, and the next icon, at -242, takes over.
  // Keeping the overshoot instead of snapping to kHiddenY keeps the spacing even.
  if (y <= kHiddenY) {
    // The lead wraps to the top, above the icon before it, and the next icon leads.
    lead->GetTransform().SetLocalPosition({0, y + 248.0f * kIcons, 0});
    *reel.lead = (*reel.lead + 1) % kIcons;
  }
}

// Only the lead icon of each reel is moved; LayOutReel then places the others from it. Reels stop
// one by one as t passes their stop times.
engine::Routine Panel_Jackpot::SpinReelsRoutine() {
  std::array<Reel, 3> reels{Reel{&left_Icons, &leftLead, leftStop, kLeftStopTime, false},
                            Reel{&mid_Icons, &midLead, midStop, kMidStopTime, false},
                            Reel{&right_Icons, &rightLead, rightStop, kRightStopTime, false}};
  float t = 0;
  engine::World& world = GetWorld();
  while (true) {
    co_await engine::NextFrame();
    const float gameDelta = static_cast<float>(world.Time().DeltaTime());
    t += gameDelta / 2;
    // Game time is halved to get real time: a game delta of 0.04 adds 0.02 to t and moves the lead
    // 160 units.
    const float step = kLeadSpeed * gameDelta / 2;
    for (Reel& reel : reels) {
      if (reel.stopped) continue;
      if (t < reel.stopTime) {
        auto& icons = *reel.icons;
        const auto lead = static_cast<std::size_t>(*reel.lead);
        if (lead < icons.size() && icons[lead]) {
          engine::Transform& tr = icons[lead]->GetTransform();
          engine::Vec3 p = tr.LocalPosition();
          p.y -= step;
          tr.SetLocalPosition(p);
        }
      } else {
        StopReel(reel);
      }
    }
    for (Reel& reel : reels) {
      // A stopped reel is left out, or the layout would overwrite the places StopReel has just
      // given its icons.
      if (!reel.stopped) LayOutReel(reel);
    }
    if (reels[0].stopped && reels[1].stopped && reels[2].stopped) break;
  }
  StopSpinSound();
  co_await engine::WaitGame(2);
  // Agrees with the draw, because StartSpin makes the three stops equal only for a prize.
  FinishSpin(leftStop == midStop && midStop == rightStop);
}

engine::Routine Panel_Jackpot::FadeInCloseTextRoutine() {
  co_await engine::WaitGame(2);
  float alpha = 0;
  engine::World& world = GetWorld();
  while (true) {
    co_await engine::NextFrame();
    alpha += static_cast<float>(world.Time().DeltaTime()) / 2;
    // The label takes taps only from here on; until then each step sets it as not tappable.
    if (alpha >= 0.95f) {
      SetCloseText(1, true);
      co_return;
    }
    SetCloseText(alpha, false);
  }
}

void Panel_Jackpot::OnCloseButtonClick() {
  if (spinning) return;
  // No callback is passed, and the panel closes without waiting for the ad.
  if (Ads::_instance) Ads::_instance->ShowInterstialAd(nullptr, "dice slots nothanks", "DiceSlots");
  PlayButtonSound();
  if (PanelManager::Instance) PanelManager::Instance->ClosePanel(PanelType::Jackpot);
}

void Panel_Jackpot::OnExit() {
  PanelBase::OnExit();
  SetVisible(false);
  // An exit during a spin (the ads front closing the top panel, say) must not leave the reels
  // turning behind a hidden panel; the base has stopped "Spin".
  if (spinning) {
    StopRoutine(kReelsRoutine);
    // The stopped routine will not reach FinishSpin, so its clean-up is done here.
    SetSpinButtonDown(false);
    spinning = false;
  }
  // A fade left running would go on raising the label after the next OnEnter has hidden it.
  StopRoutine(kFadeRoutine);
  GameManager* game = GameManager::Instance;
  if (!game) return;
  if (game->canGetExtraBonus) {
    // After a win the bonus flag stays set and nothing is started here, as the reward panel is
    // next.
    if (continueFlow) {
      game->GetExtraBonus();
      game->canGetExtraBonus = false;
    }
    return;
  }
  if (!continueFlow) return;
  rewardchain::ShowGotoDrawOrGuideThenReleaseRoll(*game);
}
