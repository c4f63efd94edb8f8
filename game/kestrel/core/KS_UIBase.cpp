#include "game/kestrel/core/KS_UIBase.h"

#include <memory>
#include <utility>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/kestrel/core/KS_AudioManager.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_UIManager.h"

void KS_UIBase::OnInit() {
  canvasGroup = GetComponent<engine::CanvasGroup>();
}

bool KS_UIBase::IsCurrentGamePanel() const {
  const KS_UIManager* ui = KS_UIManager::Instance;
  return ui && ui->currentGamePanel.get() == this;
}

void KS_UIBase::SetVisible(bool visible) {
  if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
  if (!canvasGroup) return;
  canvasGroup->alpha = visible ? 1.0f : 0.0f;
  canvasGroup->blocksRaycasts = visible;
  canvasGroup->interactable = visible;
}

engine::Object& KS_UIBase::PopBody() const {
  const auto& kids = GetObject().Children();
  return kids.size() > 1 ? *kids[1] : GetObject();
}

engine::Tween KS_UIBase::PopScale(float from, float to) {
  engine::Object* body = &PopBody();
  engine::Ref<engine::CanvasGroup> group = canvasGroup;
  // The tween runs only while this panel and the body live, so the raw pointer is safe there.
  auto apply = [body, group](float v) {
    body->GetTransform().SetLocalScale({v, v, v});
    if (group) group->alpha = v;
  };
  apply(from);
  auto value = std::make_shared<float>(from);
  engine::Tween t = engine::To(
      this, body, [value] { return *value; },
      [value, apply](float v) {
        *value = v;
        apply(v);
      },
      to, kPopFadeSeconds);
  t.SetEase(engine::Ease::Linear);
  return t;
}

engine::Sequence KS_UIBase::PopOpenSequence() {
  engine::Ref<engine::CanvasGroup> group = canvasGroup;
  if (group) {
    group->blocksRaycasts = true;
    group->interactable = false;
  }
  engine::Sequence s = engine::NewSequence(this);
  s.Append(PopScale(kPopFadeFloor, 1.0f))
      .AppendCallback([this, group] {
        // A close queued behind this show (of this panel or of one below it) is taken up
        // from the next frame: until then the panel takes no taps.
        KS_UIManager* ui = KS_UIManager::Instance;
        if (group && !(ui && ui->CloseQueuedFor(this))) group->interactable = true;
      })
      .SetRealTime();
  return s;
}

engine::Sequence KS_UIBase::PopCloseSequence() {
  StopSpinSound();
  engine::Ref<engine::CanvasGroup> group = canvasGroup;
  if (group) group->interactable = false;
  engine::Sequence s = engine::NewSequence(this);
  s.Append(PopScale(1.0f, kPopFadeFloor))
      .AppendCallback([group] {
        if (!group) return;
        group->alpha = 0;
        group->blocksRaycasts = false;
      })
      .SetRealTime();
  return s;
}

engine::Sequence KS_UIBase::OneFrameSequence(std::function<void()> atStart) {
  if (atStart) atStart();
  engine::Sequence s = engine::NewSequence(this);
  // An empty gap still lasts until the next tween step, so waiters resume a frame later.
  s.AppendInterval(0).SetRealTime();
  return s;
}

void KS_UIBase::PlayButtonSound() {
  if (KS_Manager::Instance) KS_Manager::Instance->Play_ButtonClick();
}

void KS_UIBase::StartSpinSound() {
  // Stopped before the new one starts, so the pool can lend the same source again.
  StopSpinSound();
  if (KS_Manager::Instance) spinSound.Hold(KS_Manager::Instance->Play_SpinSlots());
}

void KS_UIBase::RequestRewardVideo(std::string_view context, std::function<void()> onRewarded,
                                   int clickTimes, const std::string& des,
                                   const std::string& placement) {
  if (!KS_Manager::Instance) {
    GetWorld().GetLog().Error(std::string(context) + " Error : no Kestrel manager.");
    return;
  }
  (void)KS_Manager::ShowRV(engine::WhileAlive(*this, std::move(onRewarded)), clickTimes, des,
                           placement);
}
