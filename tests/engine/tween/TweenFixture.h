// The test world with one owner component and a float the tweens animate.
#pragma once

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "support/WorldFixture.h"

namespace tweentest {

struct Host : engine::Component {};

struct TweenFixture : testsupport::WorldFixture {
  engine::Object* hostObject = world->CreateObject("host");
  Host* host = hostObject->AddComponent<Host>();
  float value = 0;

  // A linear tween of `value` (or of `*into`) owned by the host.
  engine::Tween Float(float end, double seconds, float* into = nullptr) {
    float* v = into ? into : &value;
    return engine::To(
               host, host, [v] { return *v; }, [v](float x) { *v = x; }, end, seconds)
        .SetEase(engine::Ease::Linear);
  }
  engine::TweenRunner& Runner() { return world->Get<engine::TweenRunner>(); }
};

// Counts every callback a tween can fire.
struct Calls {
  int start = 0, update = 0, step = 0, complete = 0, kill = 0;
  void Watch(engine::Tween t) {
    t.OnStart([this] { ++start; })
        .OnUpdate([this] { ++update; })
        .OnStepComplete([this] { ++step; })
        .OnComplete([this] { ++complete; })
        .OnKill([this] { ++kill; });
  }
  int Total() const { return start + update + step + complete + kill; }
};

}  // namespace tweentest
