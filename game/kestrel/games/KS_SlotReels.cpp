#include "game/kestrel/games/KS_SlotReels.h"

#include <memory>

#include "engine/scene/World.h"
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

namespace {

// One reel's state through a spin.
struct Reel {
  float running = 0;  // the offset it shows while it runs
  float target = 0;
  float speed = kSettleSpeed;
  float overshoot = 0;
  bool returning = false;  // the overshoot falls back
  bool stopped = false;
};

// One settle step; the offset to show.
float Settle(Reel& r) {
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

}  // namespace

engine::Routine Spin(engine::World& world, Reels reels, float offsetX,
                     std::array<float, 3> targets) {
  std::array<Reel, 3> state;
  for (std::size_t i = 0; i < 3; ++i) {
    state[i].running = OffsetOf(reels[i].get());
    state[i].target = targets[i];
  }
  double timer = 0;
  for (;;) {
    co_await engine::NextFrame();
    const double dt = world.Time().UnscaledDeltaTime();
    timer += kTimerRate * dt;
    bool all = true;
    for (std::size_t i = 0; i < 3; ++i) {
      Reel& r = state[i];
      r.running += kRunSpeed * static_cast<float>(dt);
      if (r.stopped) continue;
      const float shown = timer < kStopAt[i] ? r.running : Settle(r);
      SetOffset(reels[i].get(), offsetX, shown);
      all = all && r.stopped;
    }
    if (all) co_return;
  }
}

engine::Routine Blink(engine::Ref<engine::Image> light, engine::SpritePtr a, engine::SpritePtr b) {
  for (bool first = true;; first = !first) {
    if (light) light->sprite = first ? a : b;
    co_await engine::WaitReal(kLightPeriod);
  }
}

void PlaceCaption(engine::Image* caption, float x, float y) {
  if (caption) caption->GetTransform().SetAnchoredPosition({x, y});
}

}  // namespace KS_SlotReels
