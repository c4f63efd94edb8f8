// The bobbing of a reward prop on a brick: its first child swings up and down between about
// 0.41 and 0.63 while the prop is shown, starting downwards each time it is shown again.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"

class SpecialProps : public engine::Component {
 public:
  engine::Ref<engine::Object> propModel;  // the first child; set in Awake when empty
  bool moveUp = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  engine::Routine Bob();
};
