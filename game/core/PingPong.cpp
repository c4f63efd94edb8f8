/*
 * Each frame derives one uniform scale from unscaled time, so no phase is stored.
 */
#include "game/core/PingPong.h"

#include "engine/core/Math.h"
#include "engine/scene/World.h"

void PingPong::Update() {
  const auto t = static_cast<float>(GetWorld().Time().UnscaledTime());
  const float s = minSize + engine::PingPong(t * speed, maxSize - minSize);
  GetTransform().SetLocalScale({s, s, s});
}
