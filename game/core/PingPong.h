// Pulses the scale of its object between minSize and maxSize on real time, every frame while
// the object is active. Equal sizes (or a reversed pair) keep the scale at minSize.
#pragma once

#include "engine/scene/Component.h"

class PingPong : public engine::Component {
 public:
  float speed = 1;
  float minSize = 1;
  float maxSize = 1.1f;

  void Update() override;
};
