#include "game/kestrel/pops/KS_OverlayTemplates.h"

#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/pops/KS_PopPanel_Tips.h"
#include "game/kestrel/pops/KS_Pop_FlyReward.h"
#include "game/panels/TemplateKit.h"

namespace {

using engine::Color;
using engine::Object;
using engine::World;
namespace tk = templatekit;

constexpr Color kClear{0, 0, 0, 0};
// The look book's "paper", on its "plate". Written out because the overlays are part of the
// scene, which must build without a book too (the palette test checks it stays the book's).
constexpr Color kPaper = Color::White();
constexpr int kToastFontSize = 36;

constexpr float kIconSize = 96;

Object* BuildFlyIcon(World& w, Object* parent) {
  Object* icon = tk::Rect(w, "FlyOne", parent, tk::kCentre, {0, 0}, {kIconSize, kIconSize});
  tk::Img(icon, nullptr)->raycastTarget = false;
  return icon;
}

Object* BuildFlyReward(World& w, Object* parent) {
  Object* root = tk::Fill(w, "KS_Pop_FlyReward", parent);
  root->AddComponent<engine::CanvasGroup>();
  // A clear sheet over the screen takes the taps while the icons fly.
  tk::Img(root, nullptr, kClear);
  Object* icons = tk::Fill(w, "Icons", root);
  Object* one = BuildFlyIcon(w, icons);
  auto* fly = root->AddComponent<KS_Pop_FlyReward>();
  fly->go_FlyOne = one;
  fly->flyIconTemplate = &BuildFlyIcon;
  return root;
}

Object* BuildTips(World& w, Object* parent) {
  Object* root = tk::Fill(w, "KS_PopPanel_Tips", parent);
  auto* group = root->AddComponent<engine::CanvasGroup>();
  group->alpha = 0;
  group->blocksRaycasts = false;
  // Below the middle of the screen, clear of the menu bar and of the pop panels' buttons; the
  // plate takes the taps that land on it while it shows. It is solid: a toast stands over a
  // pop-up's own texts, which must not read through it.
  Object* plate = tk::Rect(w, "Plate", root, tk::kCentre, {0, -360}, {940, 150});
  tk::Img(plate, tk::Look(w, "plateSolid"));
  auto* tips = root->AddComponent<KS_PopPanel_Tips>();
  tips->text_content =
      tk::Label(w, "Text", plate, tk::kCentre, {0, 0}, {880, 130}, "", kToastFontSize, kPaper);
  return root;
}

}  // namespace

namespace KS_OverlayTemplates {

void Register(World& world) {
  world.RegisterTemplate(kFlyReward, &BuildFlyReward);
  world.RegisterTemplate(kTips, &BuildTips);
}

void Build(World& world, Object* parent, KS_Manager& manager) {
  Object* fly = world.Instantiate(&BuildFlyReward, parent);
  Object* tips = world.Instantiate(&BuildTips, parent);
  if (fly) manager.KS_Fly = fly->GetComponent<KS_Pop_FlyReward>();
  if (tips) manager._Tips = tips->GetComponent<KS_PopPanel_Tips>();
}

}  // namespace KS_OverlayTemplates
