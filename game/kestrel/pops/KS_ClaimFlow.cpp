/*
 * Holds what claim pop-ups share: the step after closing, callbacks tied to one showing, the
 * give-up image's fade and the claim sum.
 */
#include "game/kestrel/pops/KS_ClaimFlow.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_MenuPanel.h"
#include "game/kestrel/core/KS_UIManager.h"

// Takes one step per call, gift before rating before guide. Each flag is cleared before its
// action, so the action can't repeat; whatever is still pending waits for the next call.
void KS_RunAfterCloseStep() {
  KS_Manager* ks = KS_Manager::Instance;
  if (!ks) return;
  if (ks->hasGift) {
    ks->hasGift = false;
    ks->Random_DiceOrExtraReward(KS_DiceRewardType::Extra);
    return;
  }
  KS_UIManager* ui = KS_UIManager::Instance;
  if (ks->willRateus) {
    ks->willRateus = false;
    if (ui) ui->ShowPopPanelAsync(KS_PopPanelType::Rateus);
    return;
  }
  if (ui && ui->MenuPanel) ui->MenuPanel->CheckGuid();
}

void KS_ClaimShowing::Begin() {
  ++id_;
  open_ = true;
  settled_ = false;
}

// The id is copied at binding time: a callback bound in showing 3 does nothing once Begin has
// started showing 4, even though that one is open.
std::function<void()> KS_ClaimShowing::Bind(const engine::Tracked& owner, std::function<void()> fn,
                                            bool whileOffering) {
  // The showing lives inside its owner, so `this` is safe wherever the owner still is.
  return engine::WhileAlive(owner, [this, id = id_, whileOffering, fn = std::move(fn)] {
    if (id != id_ || !(whileOffering ? IsOffering() : IsOpen())) return;
    if (fn) fn();
  });
}

engine::Routine KS_FadeInGiveUp(engine::World& world, engine::Ref<engine::Image> image) {
  if (!image || image->color.a > 0) co_return;
  // One real second, whatever the time scale (also at 0).
  co_await engine::WaitReal(1.0);
  // The image may vanish during a wait, so it is tested again every frame. At 2 per second the
  // fade from clear takes half a second.
  while (image) {
    const float d = 2.0f * static_cast<float>(world.Time().UnscaledDeltaTime());
    engine::Color& c = image->color;
    c = {c.r + d, c.g + d, c.b + d, c.a + d};
    if (c.a >= 1) break;
    co_await engine::NextFrame();
  }
  KS_SetGiveUpShown(image, true);
}

void KS_SetGiveUpShown(const engine::Ref<engine::Image>& image, bool shown) {
  if (!image) return;
  image->color = shown ? engine::Color::White() : engine::Color::Clear();
  image->raycastTarget = shown;
}

// Drops the fraction towards zero (1.5 x 3 gives 4) and clamps to the int range, since converting
// an out-of-range float is undefined.
int KS_ClaimAmount(float multiple, int amount) {
  const float product = multiple * static_cast<float>(amount);
  if (std::isnan(product)) return 0;
  // 2^31 is exact in a float; every float below it converts without overflow.
  constexpr float kTop = 2147483648.0f;
  if (product >= kTop) return std::numeric_limits<int>::max();
  if (product < -kTop) return std::numeric_limits<int>::min();
  return static_cast<int>(product);
}
