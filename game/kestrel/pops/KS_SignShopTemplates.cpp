/*
 * Builds the sign-in pop-up and the shop as object trees and registers their builders with World.
 * Both builders put the panel component on the root and fill its fields with the widgets as they
 * make them. The seven days and the shop rows come from loops, and the loop index is the index the
 * panel later uses. The day cell is the exception to this wiring by field: its parts are found by
 * their order among the children.
 */
#include "game/kestrel/pops/KS_SignShopTemplates.h"

#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/pops/KS_PopPanel_Shop.h"
#include "game/kestrel/pops/KS_PopPanel_Sign.h"
#include "game/panels/TemplateKit.h"

namespace {

using engine::Object;
using engine::Vec2;
using engine::World;
using namespace templatekit;

constexpr const char* kSignAtlas = "KS_SpriteAltas/KS_PopPanel_Sign";

// The manager's table is the one source of these paths. A kind that is not in it makes at() throw
// during Register.
const std::string& PathOf(KS_PopPanelType kind) {
  return KS_UIManager::panelPaths.at(static_cast<int>(kind));
}

// ------------------------------------------------------------------ sign-in

// A day cell; children in the order the cell reads them: day, icon, amount, claimed mark.
Object* DayCell(World& w, Object* parent, int day, Vec2 at) {
  // The four children below must stay in this order with nothing put between them, since the cell
  // component finds them by position.
  Object* cell = Rect(w, "Day" + std::to_string(day), parent, kCentre, at, {220, 270});
  Img(cell, Sprite(w, kSignAtlas, "KS_Sprite_Sign_Tomorrow"))->raycastTarget = false;
  Label(w, "text_day", cell, kTop, {0, -32}, {200, 50}, "Day " + std::to_string(day), 34,
        Ink(w, "paper"))
      ->bold = true;
  Object* icon = Rect(w, "img_icon", cell, kCentre, {0, 5}, {120, 110});
  auto* iconImg = Img(icon, Sprite(w, kSignAtlas, "KS_Sprite_Sign_Gold"));
  iconImg->raycastTarget = false;
  // Keeps an icon of any shape undistorted within its 120 by 110 frame.
  iconImg->preserveAspect = true;
  Label(w, "text_amount", cell, kBottom, {0, 36}, {200, 50}, "", 36, Ink(w, "paper"))->bold = true;
  Object* mark = Rect(w, "go_claimed", cell, kCentre, {0, 5}, {190, 64});
  Img(mark, Sprite(w, kSignAtlas, "KS_Sprite_Sign_Claimed"))->raycastTarget = false;
  // A new cell starts without the claimed mark.
  mark->SetActive(false);
  // Added once all four children stand.
  cell->AddComponent<KS_PopPanel_Sign_Day>();
  return cell;
}

Object* BuildSign(World& w, Object* parent) {
  Object* box = nullptr;
  Object* root = PopUp(w, "KS_PopPanel_Sign", parent, {1020, 1260}, &box, "DAILY SIGN-IN");
  auto* panel = root->AddComponent<KS_PopPanel_Sign>();
  // Days 1 to 4 on the first row, 5 to 7 on the second.
  Object* days = Rect(w, "Days", box, kTop, {0, -470}, {1000, 580});
  for (int i = 0; i < KS_PopPanel_Sign::kDays; ++i) {
    const bool first = i < 4;
    // The first row has x -375, -125, 125 and 375, the second -250, 0 and 250, so both are
    // centred. Cells are 220 wide, which leaves 30 between them.
    const float x = first ? -375.0f + 250.0f * static_cast<float>(i)
                          : -250.0f + 250.0f * static_cast<float>(i - 4);
    // Entry i of list_alldays is day i + 1. The rows are 290 apart for cells 270 high.
    Object* cell = DayCell(w, days, i + 1, {x, first ? 145.0f : -145.0f});
    panel->list_alldays.emplace_back(cell->GetComponent<KS_PopPanel_Sign_Day>());
  }
  panel->btn_Sign =
      StyledBtn(w, "btn_Sign", box, kBottom, {0, 250}, {600, 150}, "buttonAd", "SIGN IN", 52);
  // A wrapper with a canvas group of its own, so that the panel can fade the button and its
  // caption as one.
  Object* noThanks = Rect(w, "NoThanks", box, kBottom, {0, 100}, {420, 90});
  panel->cg_nothanks = noThanks->AddComponent<engine::CanvasGroup>();
  panel->btn_Nothanks =
      Btn(w, "btn_Nothanks", noThanks, kCentre, {0, 0}, {420, 90}, nullptr, "No, thanks", 38);
  // Clears the button's plate so that just the caption is seen.
  panel->btn_Nothanks->GetComponent<engine::Image>()->color = engine::Color::Clear();
  panel->btn_Close = CloseButton(w, box);
  // The image on the close button itself, kept so that the panel can change its look directly.
  panel->img_close = panel->btn_Close->GetComponent<engine::Image>();
  return root;
}

// ------------------------------------------------------------------ shop

engine::Slider* ProgressBar(World& w, Object* parent, Vec2 at, Vec2 size) {
  // A display bar: the slider is not interactable, and its fill is a flat colour with no sprite.
  Object* o = Rect(w, "slider_progress", parent, kCentre, at, size);
  Img(o, Look(w, "plate"))->raycastTarget = false;
  Object* fill = Fill(w, "Fill", o);
  Img(fill, nullptr, Ink(w, "amount"))->raycastTarget = false;
  auto* s = o->AddComponent<engine::Slider>();
  s->fillRect = fill;
  s->interactable = false;
  return s;
}

// Builds on a root that fills the parent instead of using PopUp, so the canvas group, the dimmed
// backdrop and the card are made here one by one.
Object* BuildShop(World& w, Object* parent) {
  Object* root = Fill(w, "KS_PopPanel_Shop", parent);
  root->AddComponent<engine::CanvasGroup>();
  Img(Fill(w, "Dim", root), nullptr, Ink(w, "dim"));
  // Opaque: whatever is open underneath must not show through the rows.
  Object* body = Rect(w, "Body", root, kCentre, {0, 0}, {1040, 1580});
  Img(body, Look(w, "card"));
  auto* panel = root->AddComponent<KS_PopPanel_Shop>();

  // The top bar hangs from the card's top edge; tall screens pull it flush (ApplyScreenLayout).
  Object* top = Rect(w, "rect_Top", body, kTop, {0, -20}, {1000, 170});
  // The pivot is at the bar's upper edge, so the offset of -20 is the gap between that edge and
  // the card's, whatever the bar's height.
  top->GetTransform().SetPivot({0.5f, 1});
  Img(top, Look(w, "plate"))->raycastTarget = false;
  Title(w, "Title", top, kCentre, {0, 0}, {500, 120}, "SHOP", 72);
  panel->rect_Top = top;
  panel->btn_back =
      StyledBtn(w, "btn_back", top, {0, 0.5f}, {120, 0}, {190, 100}, "buttonSecondary", "BACK", 40);

  for (int i = 0; i < KS_PopPanel_Shop::kRows; ++i) {
    // Rows are 240 high and 260 apart: row 0 is centred at -300, row 1 at -560.
    const float y = -300.0f - 260.0f * static_cast<float>(i);
    Object* row = Rect(w, "Row" + std::to_string(i), body, kTop, {0, y}, {1000, 240});
    Img(row, Look(w, "cardInset"))->raycastTarget = false;
    // Made without a sprite, like the price card below; the item component gets both images to
    // dress.
    auto* icon = Img(Rect(w, "img_icon", row, kCentre, {-420, 0}, {120, 120}), nullptr);
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    auto* des = Label(w, "text_des", row, kCentre, {-120, 60}, {420, 60}, "", 34, Ink(w, "paper"));
    des->bold = true;
    auto* slider = ProgressBar(w, row, {-120, -4}, {420, 40});
    auto* progress =
        Label(w, "text_progress", row, kCentre, {-120, -66}, {420, 56}, "", 34, Ink(w, "paper"));
    // The exchange button ends as far from the row's right edge as the icon starts from its
    // left; the price card stands between the texts and the button.
    auto* card = Img(Rect(w, "img_rewardIcon", row, kCentre, {178, 0}, {160, 110}), nullptr);
    card->raycastTarget = false;
    card->preserveAspect = true;
    auto* value = Label(w, "text_rewardValue", &card->GetObject(), kCentre, {0, 0}, {160, 105}, "",
                        30, Ink(w, "ink"));
    value->bold = true;
    engine::Button* get = StyledBtn(w, "btn_get" + std::to_string(i), row, kCentre, {375, 0},
                                    {210, 120}, "buttonPrimary", "EXCHANGE", 32);
    // The item sits on the button's object, not on the row, so whoever holds btn_get[i] can reach
    // the row's widgets from it.
    auto* item = get->GetObject().AddComponent<KS_PopPanel_Shop_Item>();
    item->img_icon = icon;
    item->img_rewardIcon = card;
    item->text_rewardValue = value;
    item->text_des = des;
    item->text_progress = progress;
    item->slider_progress = slider;
    // Written by index into existing places, not appended, so btn_get must have room for kRows
    // entries.
    panel->btn_get[static_cast<std::size_t>(i)] = get;
  }
  return root;
}

}  // namespace

namespace KS_SignShopTemplates {

void Register(World& world) {
  world.RegisterTemplate(PathOf(KS_PopPanelType::SignPanel), &BuildSign);
  world.RegisterTemplate(PathOf(KS_PopPanelType::ShopPanel), &BuildShop);
}

}  // namespace KS_SignShopTemplates
