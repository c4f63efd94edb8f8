#include "game/panels/PanelBase.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/Ads.h"
#include "game/core/AudioManager.h"

void PanelBase::OnInit() {
  if (btn_close) btn_close->AddListener([this] { OnCloseButtonClick(); });
}

void PanelBase::OnEnter() {
  if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
  ++visit_;
  open_ = true;
}

void PanelBase::OnExit() {
  open_ = false;
  // Whatever way the panel leaves (its own close, a close from below, the ads front closing
  // the top panel), a loop it started must not go on behind it.
  StopSpinSound();
}

void PanelBase::SetVisible(bool visible) {
  if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
  if (!canvasGroup) return;
  canvasGroup->alpha = visible ? 1.0f : 0.0f;
  canvasGroup->blocksRaycasts = visible;
}

void PanelBase::PlaySound(const char* name) {
  if (AudioManager::Instance) AudioManager::Instance->PlayerSound(name);
}

void PanelBase::StartSpinSound() {
  // Stopped before the new one starts, so the pool can lend the same source again.
  StopSpinSound();
  if (AudioManager::Instance) spinSound.Hold(AudioManager::Instance->PlayerSoundLoop("Spin"));
}

void PanelBase::RequestRewardVideo(std::string_view context, std::function<void()> onRewarded,
                                   int clickAdTime, const std::string& des,
                                   const std::string& placement) {
  Ads* ads = Ads::_instance;
  if (!ads) {
    GetWorld().GetLog().Error(std::string(context) + " Error : no ads front.");
    return;
  }
  // False only says the front is waiting for a video (and owns the notice, the toast and the
  // time-out); the reward comes through the front either way, and the guard keeps it from a
  // panel that is gone by then. A second tap while the first video is on screen finds none
  // ready, and the wait shows the next one when the first has ended: that video pays the same
  // action again, often after the first reward has closed the panel (a jackpot win, a turned
  // wheel) or in a later visit. Only the visit that asked takes it.
  const int visit = visit_;
  (void)ads->ShowRewardVideo(engine::WhileAlive(*this,
                                                [this, visit, action = std::move(onRewarded)] {
                                                  if (open_ && visit_ == visit && action) action();
                                                }),
                             clickAdTime, des, placement);
}
