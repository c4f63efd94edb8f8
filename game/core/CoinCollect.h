// The coin-fly effect: each time its object is shown, its child coins burst out and then fly
// one after another to the board screen's gold or cash counter; the object hides itself when
// the flight ends. A gain during a flight starts nothing new (the object is already shown).
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"

namespace engine {
class Image;
}

class CoinCollect : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> coins;  // the children, in order
  std::vector<engine::Ref<engine::Image>> coinImages;
  std::vector<engine::Vec3> coinStartPositions;  // end points of the burst
  engine::SpritePtr goldSprite;
  engine::SpritePtr cashSprite;  // chosen at the first showing, kept for the run
  bool isGold = true;

  void Awake() override;
  void OnEnable() override;

  // One flight; hides the object at its end (at once when there are no coins or no target).
  engine::Routine CoinFly();
};
