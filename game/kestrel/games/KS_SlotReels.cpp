/*
 * Scrolls the three reels by writing their materials' texture offsets. A Spin reads the starting
 * offsets once, then each Step advances a shared timer and shows every reel either running or,
 * past its stop time, settling. Missing reels are skipped when drawing but still settle, so a spin
 * can finish without them.
 */
#include "game/kestrel/games/KS_SlotReels.h"

#include <memory>
#include <utility>

#include "engine/ui/Image.h"

namespace KS_SlotReels {

engine::Material* MaterialOf(engine::Image* reel) {
  if (!reel) return nullptr;
  if (!reel->material) reel->material = std::make_shared<engine::Material>("KS_Reel");
  return reel->material.get();
}

float OffsetOf(engine::Image* reel) {
  const engine::Material* m = reel ? reel->material.get() : nullptr;
  return m ? m->mainTextureOffset.y : 0.0f;
}

void SetOffset(engine::Image* reel, float x, float y) {
  if (engine::Material* m = MaterialOf(reel)) m->mainTextureOffset = {x, y};
}

Spin::Spin(Reels reels, float offsetX, std::array<float, 3> targets)
    : reels_(std::move(reels)), offsetX_(offsetX) {
  for (std::size_t i = 0; i < 3; ++i) {
    state_[i].running = OffsetOf(reels_[i].get());
    state_[i].target = targets[i];
  }
}

float Spin::Settle(Reel& r) {
  if (!r.returning) {
    r.speed -= kSettleSlowing;
    r.overshoot += r.speed;
    if (r.speed <= 0) r.returning = true;
    return r.target + r.overshoot;
  }
  r.speed -= kReturnSlowing;
  r.overshoot += r.speed;
  if (r.overshoot <= 0) {
    r.stopped = true;
    return r.target;
  }
  return r.target + r.overshoot;
}

bool Spin::Step(double dt) {
  timer_ += kTimerRate * dt;
  bool all = true;
  for (std::size_t i = 0; i < 3; ++i) {
    Reel& r = state_[i];
    r.running += kRunSpeed * static_cast<float>(dt);
    if (r.stopped) continue;
    const float shown = timer_ < kStopAt[i] ? r.running : Settle(r);
    SetOffset(reels_[i].get(), offsetX_, shown);
    all = all && r.stopped;
  }
  return all;
}

void PlaceCaption(engine::Image* caption, float x, float y) {
  if (caption) caption->GetTransform().SetAnchoredPosition({x, y});
}

}  // namespace KS_SlotReels
