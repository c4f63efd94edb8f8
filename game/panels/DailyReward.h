// One day cell of the classic sign-in panel: its background, icon, day and amount texts and
// the claimed mark. The parts are the cell's own image and its children in the order day text,
// icon, amount text, claimed mark; they are looked up once, when the cell is created.
#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class DailyReward : public engine::Component {
 public:
  engine::Ref<engine::Image> bgImage;       // the cell's own image
  engine::Ref<engine::Image> iconImage;     // child 1
  engine::Ref<engine::Text> dayText;        // child 0
  engine::Ref<engine::Text> amountText;     // child 2
  engine::Ref<engine::Object> claimedMark;  // child 3

  // Looks up the parts; a missing child leaves its field empty (the setters skip it).
  void Awake() override;
  // Shows or hides the claimed mark and sets both sprites and both texts.
  void SetSignState(bool claimed, engine::SpritePtr background, engine::SpritePtr icon,
                    const std::string& day, const std::string& amount);
};
