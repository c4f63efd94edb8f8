#include "game/kestrel/games/KS_SlotsTemplates.h"

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/SpriteStrip.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kestrel/core/KS_Types.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/games/KS_GamePanel_Slots.h"
#include "game/kestrel/games/KS_Slots_ButtonAnimation.h"
#include "game/panels/TemplateKit.h"

namespace KS_SlotsTemplates {

namespace {

using engine::Object;
using engine::Vec2;
using engine::World;
namespace tk = templatekit;

constexpr float kSlotsCell = 0.125f;  // eight symbols on the strip
constexpr Vec2 kVideoMarkSize{56, 42};

engine::SpritePtr Atlas(World& w, const std::string& name) {
  return tk::Sprite(w, kAtlas, name);
}

Object* BuildSlots(World& w, Object* parent) {
  Object* root = tk::Fill(w, "KS_GamePanel_Slots", parent);
  root->AddComponent<engine::CanvasGroup>();
  auto* panel = root->AddComponent<KS_GamePanel_Slots>();
  const engine::Color paper = tk::Ink(w, "paper");
  // A game panel covers the whole screen: nothing of the board shows round the machine.
  tk::Img(tk::Fill(w, "Bg", root), nullptr, tk::Ink(w, "plate"));

  // The machine fills the room between the menu bars.
  Object* machine = tk::Rect(w, "Machine", root, tk::kCentre, {0, 20}, {980, 1380});
  tk::Img(machine, tk::Look(w, "card"));
  tk::Title(w, "Title", machine, tk::kTop, {0, -90}, {600, 120}, "LUCKY SLOTS", 72);

  // The fruit count, where fruit icons of the fly effect land.
  Object* fruits = tk::Plate(w, "Fruits", machine, tk::kBottom, {0, 230}, {360, 90});
  tk::Img(tk::Rect(w, "Icon", fruits, {0, 0.5f}, {60, 0}, {64, 64}),
          Atlas(w, "KS_Sprite_Slots_Fruits"))
      ->raycastTarget = false;
  panel->text_FruitNum =
      tk::Label(w, "text_FruitNum", fruits, tk::kCentre, {40, 0}, {240, 80}, "0", 48, paper);

  Object* window = tk::Rect(w, "ReelWindow", machine, tk::kCentre, {0, 190}, {880, 520});
  tk::Img(window, Atlas(w, "KS_Sprite_Slots_Window"))->raycastTarget = false;
  std::vector<std::pair<std::string, float>> symbols;
  for (KS_SlotsRewardType kind : KS_GamePanel_Slots::symbolOrder)
    symbols.emplace_back(KS_Name(kind), KS_GamePanel_Slots::symbolOffsets.at(kind));
  const float xs[] = {-285, 0, 285};
  const char* names[] = {"img_L", "img_M", "img_R"};
  engine::Image* made[3];
  for (int i = 0; i < 3; ++i)
    made[i] =
        Reel(w, names[i], window, {xs[i], 0}, {260, 460}, symbols, "KS_Sprite_Slots_", kSlotsCell);
  panel->img_L = made[0];
  panel->img_M = made[1];
  panel->img_R = made[2];

  Object* light = tk::Rect(w, "img_Light", machine, tk::kCentre, {0, 480}, {860, 36});
  panel->img_Light = tk::Img(light, Atlas(w, "KS_Sprite_Slots_LightA"));
  panel->img_Light->raycastTarget = false;

  // The lock overlay over the reels, with its countdown.
  Object* lock = tk::Rect(w, "go_lock", window, tk::kCentre, {0, 0}, {880, 520});
  tk::Img(lock, Atlas(w, "KS_Sprite_Slots_Lock"));
  tk::Title(w, "Locked", lock, tk::kCentre, {0, 70}, {800, 100}, "LOCKED", 72);
  panel->text_Locktime =
      tk::Label(w, "text_Locktime", lock, tk::kCentre, {0, -50}, {820, 90}, "", 52, paper);
  lock->SetActive(false);
  panel->go_lock = lock;

  // The bet: a tap raises the multiple, past the last or past the gold back to x1.
  engine::Button* bet = tk::StyledBtn(w, "btn_addMutiple", machine, tk::kCentre, {-270, -230},
                                      {300, 170}, "buttonSecondary", "");
  panel->btn_addMutiple = bet;
  panel->text_SpinGoldNum = tk::Label(w, "text_SpinGoldNum", &bet->GetObject(), tk::kCentre,
                                      {0, 42}, {280, 60}, "BET", 36, paper);
  panel->text_X10 = tk::Label(w, "text_X10", &bet->GetObject(), tk::kCentre, {0, -22}, {280, 80},
                              "x1", 60, paper);

  engine::Image* caption = nullptr;
  KS_Slots_ButtonAnimation* spin =
      SpinButton(w, machine, {170, -230}, {440, 170}, 29, "KS_Sprite_Slots_Spin", &caption);
  panel->btn_Spin = spin;
  panel->_ButtonAnimation = spin;
  panel->img_ButtonText = caption;
  panel->trans_spin = &spin->GetObject();

  tk::Label(w, "Hint", machine, tk::kBottom, {0, 110}, {900, 70},
            "Every 5th spin locks the machine for an hour", 34, paper);
  return root;
}

}  // namespace

engine::Image* Reel(World& w, const std::string& name, Object* parent, Vec2 pos, Vec2 size,
                    const std::vector<std::pair<std::string, float>>& symbols,
                    const std::string& prefix, float cellHeight) {
  Object* o = tk::Rect(w, name, parent, tk::kCentre, pos, size);
  engine::Image* img = tk::Img(o, Atlas(w, "KS_Sprite_Slots_Reel"));
  img->raycastTarget = false;
  auto strip = std::make_shared<engine::SpriteStrip>();
  strip->name = name + "_Strip";
  strip->cellHeight = cellHeight;
  for (const auto& [symbol, v] : symbols) strip->cells.push_back({Atlas(w, prefix + symbol), v});
  auto material = std::make_shared<engine::Material>(name + "_Material");
  material->mainTexture = strip;
  material->mainTextureScale = {1, cellHeight};
  img->material = material;
  return img;
}

KS_Slots_ButtonAnimation* SpinButton(World& w, Object* parent, Vec2 pos, Vec2 size, float captionY,
                                     const char* captionSprite, engine::Image** caption) {
  Object* o = tk::Rect(w, "btn_Spin", parent, tk::kCentre, pos, size);
  // The caption's picture is the button's one face: the button itself only takes the taps.
  engine::Image* face = tk::Img(o, nullptr, {1, 1, 1, 0});
  auto* button = o->AddComponent<KS_Slots_ButtonAnimation>();
  button->targetGraphic = face;
  // The caption fills the button. Pressing and releasing move it to (0, pressed) and (0,
  // captionY); its pivot lies captionY above its middle, so at rest it covers the button
  // exactly and a press sinks it a little.
  Object* text = tk::Rect(w, "img_ButtonText", o, tk::kCentre, {0, 0}, size);
  tk::PivotAt(text, {0.5f, 0.5f + captionY / size.y});
  text->GetTransform().SetAnchoredPosition({0, captionY});
  *caption = tk::Img(text, Atlas(w, captionSprite));
  (*caption)->raycastTarget = false;
  // A spin that plays a video shows the video mark in the caption's top-left corner, above
  // the line its word takes (SetVideoMark).
  Object* mark = tk::Rect(w, "videoMark", text, {0, 1}, {42, -30}, kVideoMarkSize);
  tk::Img(mark, tk::Look(w, "video"))->raycastTarget = false;
  mark->SetActive(false);
  return button;
}

void SetVideoMark(engine::Image* caption, bool shown) {
  if (!caption) return;
  if (Object* mark = caption->GetObject().Find("videoMark"); mark && mark->ActiveSelf() != shown)
    mark->SetActive(shown);
}

void Register(World& world) {
  world.RegisterTemplate(
      KS_UIManager::panelPaths.at(static_cast<int>(KS_GamePanelType::SlotsPanel)), &BuildSlots);
  world.RegisterTemplate(
      KS_UIManager::panelPaths.at(static_cast<int>(KS_PopPanelType::DiceSlotsPanel)),
      &BuildDiceSlots);
}

}  // namespace KS_SlotsTemplates
