/*
 * Binds a day cell's parts once, then writes each given sign-in state into whichever of them were
 * found.
 */
#include "game/panels/DailyReward.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void DailyReward::Awake() {
  engine::Object& self = GetObject();
  bgImage = self.GetComponent<engine::Image>();
  if (engine::Object* c = self.GetChild(0)) dayText = c->GetComponent<engine::Text>();
  if (engine::Object* c = self.GetChild(1)) iconImage = c->GetComponent<engine::Image>();
  if (engine::Object* c = self.GetChild(2)) amountText = c->GetComponent<engine::Text>();
  // Kept as an object, not a component, because it is only switched on and off.
  claimedMark = self.GetChild(3);
}

void DailyReward::SetSignState(bool claimed, engine::SpritePtr background, engine::SpritePtr icon,
                               const std::string& day, const std::string& amount) {
  if (claimedMark) claimedMark->SetActive(claimed);
  // Null sprites are written too, so a reused cell never keeps its former picture.
  if (bgImage) bgImage->sprite = std::move(background);
  if (iconImage) iconImage->sprite = std::move(icon);
  if (dayText) dayText->text = day;
  if (amountText) amountText->text = amount;
}
