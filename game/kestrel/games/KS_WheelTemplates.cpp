#include "game/kestrel/games/KS_WheelTemplates.h"

#include <cmath>
#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/games/KS_PopPanel_Wheel.h"
#include "game/panels/TemplateKit.h"

namespace {

using engine::Object;
using engine::Vec2;
using engine::World;
namespace tk = templatekit;

constexpr const char* kAtlas = "KS_SpriteAltas/KS_GamePanel_Wheel";
constexpr float kWheelY = 20;       // the wheel's centre above the screen's middle
constexpr float kWheelSize = 860;   // the segments' diameter
constexpr float kIconRadius = 352;  // segment icons, near the rim
constexpr float kTextRadius = 250;  // segment amounts, inside the icons
constexpr float kPi = 3.14159265358979f;

engine::SpritePtr Wheel(World& w, const std::string& name) {
  return tk::Sprite(w, kAtlas, name);
}

// Segment i lies at 180 + 30 i degrees on the wheel (counter-clockwise from its right), which
// brings it under the pointer at the top when the wheel stands at (-30 i - 90) degrees.
float SegmentDegrees(int i) {
  return 180.0f + KS_PopPanel_Wheel::kSegmentDegrees * static_cast<float>(i);
}

Vec2 OnWheel(int i, float radius) {
  const float rad = SegmentDegrees(i) * kPi / 180.0f;
  return {radius * std::cos(rad), radius * std::sin(rad)};
}

// A child that stands on segment i with its top towards the rim.
Object* OnSegment(World& w, const std::string& name, Object* wheel, int i, float radius,
                  Vec2 size) {
  Object* o = tk::Rect(w, name, wheel, tk::kCentre, OnWheel(i, radius), size);
  o->GetTransform().SetLocalEulerAngles({0, 0, SegmentDegrees(i) - 90.0f});
  return o;
}

Object* BuildWheel(World& w, Object* parent) {
  Object* root = tk::Fill(w, "KS_GamePanel_Wheel", parent);
  root->AddComponent<engine::CanvasGroup>();
  // The game covers the whole screen, and takes the taps meant for the board beneath it.
  tk::Img(tk::Fill(w, "Bg", root), Wheel(w, "wheel_bg"));
  // The title and the tickets stand between the menu bar and the pointer.
  tk::Title(w, "Title", root, tk::kCentre, {0, 700}, {900, 110}, "LUCKY WHEEL", 84);

  Object* ticket = tk::Plate(w, "TicketPlate", root, tk::kCentre, {0, 590}, {440, 92});
  auto* ticketText = tk::Label(w, "text_wheelticket", ticket, tk::kCentre, {0, 0}, {420, 92},
                               "Ticket x0", 46, tk::Ink(w, "paper"));
  ticketText->bold = true;

  // The rim stays; the wheel inside it turns.
  Object* rim =
      tk::Rect(w, "Rim", root, tk::kCentre, {0, kWheelY}, {kWheelSize + 56, kWheelSize + 56});
  tk::Img(rim, Wheel(w, "wheel_rim"))->raycastTarget = false;
  Object* wheel = tk::Rect(w, "rect_wheel", rim, tk::kCentre, {0, 0}, {kWheelSize, kWheelSize});
  auto* panel = root->AddComponent<KS_PopPanel_Wheel>();
  panel->rect_wheel = wheel;
  for (int i = 0; i < KS_PopPanel_Wheel::kSegmentCount; ++i) {
    // A wedge: the whole disc, filled one twelfth clockwise from its top, turned so its middle
    // (15 degrees past the top) lies on the segment.
    Object* wedge = tk::Rect(w, "Wedge" + std::to_string(i), wheel, tk::kCentre, {0, 0},
                             {kWheelSize, kWheelSize});
    wedge->GetTransform().SetLocalEulerAngles({0, 0, SegmentDegrees(i) - 75.0f});
    auto* img = tk::Img(wedge, Wheel(w, i % 2 == 0 ? "wheel_segA" : "wheel_segB"));
    img->raycastTarget = false;
    img->fillMethod = engine::ImageFillMethod::Radial360;
    img->fillOrigin = 2;
    img->fillClockwise = true;
    img->fillAmount = 1.0f / KS_PopPanel_Wheel::kSegmentCount;
  }
  for (int i = 0; i < KS_PopPanel_Wheel::kSegmentCount; ++i) {
    Object* icon = OnSegment(w, "Icon" + std::to_string(i), wheel, i, kIconRadius, {116, 88});
    auto* img = tk::Img(icon, Wheel(w, "KS_Sprite_Wheel_Gold"));
    img->raycastTarget = false;
    panel->img_AllIcons.emplace_back(img);
    // Text is drawn upright at its place whatever the wheel's turn: the amounts' boxes are
    // narrow enough to keep clear of their neighbours' upright.
    Object* label = OnSegment(w, "Amount" + std::to_string(i), wheel, i, kTextRadius, {120, 50});
    auto* text = label->AddComponent<engine::Text>();
    text->text = "x0";
    text->fontSize = 30;
    text->bold = true;
    text->color = tk::Ink(w, "paper");
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    panel->text_AllTexts.emplace_back(text);
  }

  // The pointer over the top of the rim, and the highlight on the segment beneath it.
  auto* glow =
      tk::Img(tk::Rect(w, "img_midhandle", rim, tk::kCentre, {0, 0}, {kWheelSize, kWheelSize}),
              Wheel(w, "wheel_glow"));
  glow->raycastTarget = false;
  glow->fillMethod = engine::ImageFillMethod::Radial360;
  glow->fillOrigin = 2;
  glow->fillAmount = 1.0f / KS_PopPanel_Wheel::kSegmentCount;
  glow->GetObject().GetTransform().SetLocalEulerAngles({0, 0, 15});
  glow->color = engine::Color{1, 1, 1, 0};
  panel->img_midhandle = glow;
  tk::Img(tk::Rect(w, "Hub", rim, tk::kCentre, {0, 0}, {150, 150}), Wheel(w, "wheel_hub"))
      ->raycastTarget = false;
  Object* pointer = tk::Rect(w, "Pointer", rim, tk::kTop, {0, 10}, {96, 110});
  pointer->GetTransform().SetLocalEulerAngles({0, 0, 180});
  tk::Img(pointer, Wheel(w, "wheel_pointer"))->raycastTarget = false;

  // The lock: the wheel dimmed, with the time left across it.
  Object* lock = tk::Rect(w, "go_lock", rim, tk::kCentre, {0, 0}, {kWheelSize, kWheelSize});
  tk::Img(lock, Wheel(w, "wheel_lock"))->raycastTarget = false;
  Object* lockPlate = tk::Plate(w, "LockPlate", lock, tk::kCentre, {0, 0}, {720, 120});
  panel->text_locktime = tk::Label(w, "text_locktime", lockPlate, tk::kCentre, {0, 0}, {700, 120},
                                   "Unlock after 00:00:00", 50, tk::Ink(w, "title"));
  panel->text_locktime->bold = true;
  lock->SetActive(false);
  panel->go_lock = lock;

  auto* spin =
      tk::Btn(w, "btn_Speedup", root, tk::kCentre, {0, -590}, {560, 160}, Wheel(w, "wheel_button"));
  panel->btn_Speedup = spin;
  Object* adIcon = tk::Rect(w, "go_adicon", &spin->GetObject(), tk::kCentre, {-175, 8}, {76, 58});
  tk::Img(adIcon, tk::Look(w, "video"))->raycastTarget = false;
  adIcon->SetActive(false);
  panel->go_adicon = adIcon;
  auto* caption =
      tk::Label(w, "text_speedup", &spin->GetObject(), tk::kCentre,
                {0, KS_PopPanel_Wheel::kCaptionY}, {380, 140}, "SPIN", 56, tk::Ink(w, "paper"));
  caption->bold = true;
  panel->text_speedup = caption;
  panel->text_wheelticket = ticketText;
  return root;
}

}  // namespace

namespace KS_WheelTemplates {

void Register(World& world) {
  world.RegisterTemplate(
      KS_UIManager::panelPaths.at(static_cast<int>(KS_GamePanelType::WheelPanel)), &BuildWheel);
}

}  // namespace KS_WheelTemplates
