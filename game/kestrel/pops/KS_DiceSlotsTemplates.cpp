// The dice-slots pop-up's template: the standard pop-up frame with three reels over the
// prize strip, the light, the spin button and the no-thanks text.
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kestrel/games/KS_SlotsTemplates.h"
#include "game/kestrel/games/KS_Slots_ButtonAnimation.h"
#include "game/kestrel/pops/KS_PopPanel_DiceSlots.h"
#include "game/panels/TemplateKit.h"

namespace KS_SlotsTemplates {

namespace {
namespace tk = templatekit;
// One symbol's share of the strip: with ten symbols, 1 / 10 = 0.1. It has to change together with
// the number of symbols in the strip's picture.
constexpr float kDiceSlotsCell = 0.1f;  // ten symbols on the strip
}  // namespace

// The panel component sits on the root, while all visible parts hang from the box that the frame
// returns through the pointer. The parts are stored in the panel's fields here, so a part added to
// the layout also needs its field set before the root is returned.
engine::Object* BuildDiceSlots(engine::World& w, engine::Object* parent) {
  engine::Object* box = nullptr;
  engine::Object* root =
      tk::PopUp(w, "KS_PopPanel_DiceSlots", parent, {960, 1040}, &box, "JACKPOT SLOTS");
  auto* panel = root->AddComponent<KS_PopPanel_DiceSlots>();
  const engine::Color paper = tk::Ink(w, "paper");

  tk::Label(w, "Hint", box, tk::kTop, {0, -190}, {860, 70}, "Three alike win the prize", 40, paper);
  engine::Object* light = tk::Rect(w, "img_Light", box, tk::kCentre, {0, 250}, {860, 36});
  panel->img_Light = tk::Img(light, tk::Sprite(w, kAtlas, "KS_Sprite_Slots_LightA"));
  panel->img_Light->raycastTarget = false;

  engine::Object* window = tk::Rect(w, "ReelWindow", box, tk::kCentre, {0, 40}, {880, 360});
  tk::Img(window, tk::Sprite(w, kAtlas, "KS_Sprite_Slots_Window"))->raycastTarget = false;
  // Reels 260 wide at a spacing of 285 leave 25 units between neighbours. The outer edges lie at
  // 285 + 130 = 415, which is 25 inside the window's half width of 440.
  const float xs[] = {-285, 0, 285};
  const char* names[] = {"img_L", "img_M", "img_R"};
  engine::Image* made[3];
  for (int i = 0; i < 3; ++i)
    made[i] = Reel(w, names[i], window, {xs[i], 0}, {260, 300},
                   KS_PopPanel_DiceSlots::symbolOffsets, "KS_Sprite_DiceSlots_", kDiceSlotsCell);
  panel->img_L = made[0];
  panel->img_M = made[1];
  panel->img_R = made[2];

  engine::Image* caption = nullptr;
  KS_Slots_ButtonAnimation* spin =
      SpinButton(w, box, {0, -270}, {480, 170}, 15, "KS_Sprite_Slots_Spin", &caption);
  // One component fills both fields, so the clicks and the animation belong to the same object,
  // whose node is also kept for the panel.
  panel->btn_Spin = spin;
  panel->_ButtonAnimation = spin;
  panel->img_buttonText = caption;
  panel->trans_spinbutton = &spin->GetObject();

  // The no-thanks text is its own button; it fades in after a miss.
  engine::Text* noThanks = tk::Label(w, "text_nothanks", box, tk::kBottom, {0, 90}, {500, 90},
                                     "No, thanks", 44, KS_PopPanel_DiceSlots::noThanksHiddenColor);
  // Besides its hidden colour, the label starts without raycasts and with its button not
  // interactable. Showing it takes all three: the colour alone would leave text that ignores taps.
  noThanks->raycastTarget = false;
  auto* button = noThanks->GetObject().AddComponent<engine::Button>();
  button->interactable = false;
  panel->text_nothanks = noThanks;
  panel->btn_nothanks = button;
  return root;
}

}  // namespace KS_SlotsTemplates
