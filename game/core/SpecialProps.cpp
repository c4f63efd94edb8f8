/*
 * Moves a prop's child up and down in a routine that OnEnable starts and OnDisable stops.
 */
#include "game/core/SpecialProps.h"

#include "engine/scene/World.h"

void SpecialProps::Awake() {
  if (!propModel) propModel = GetObject().GetChild(0);
}

void SpecialProps::OnEnable() {
  StartRoutine("Bob", Bob());
}

void SpecialProps::OnDisable() {
  StopRoutine("Bob");
}

engine::Routine SpecialProps::Bob() {
  moveUp = false;
  for (;;) {
    if (propModel) {
      engine::Transform& t = propModel->GetTransform();
      // A quarter of a unit per second at any frame rate: a frame of 0.02 s moves the child by
      // 0.005.
      const float d = static_cast<float>(GetWorld().Time().DeltaTime()) / 4.0f;
      engine::Vec3 p = t.LocalPosition();
      p.y += moveUp ? d : -d;
      t.SetLocalPosition(p);
      if (p.y - 0.39f <= 0.02f)
        moveUp = true;
      else if (0.65f - p.y <= 0.02f)
        moveUp = false;
    }
    co_await engine::NextFrame();
  }
}
