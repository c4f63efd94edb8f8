/*
 * Builds the scratch game's object tree and hands the pieces the game works with to the panel
 * component on its root. Register gives the world the builder; BuildScratch then adds the
 * backdrop, the headings, the card with its cells and covering layer, and the lock, in an order
 * that matters, since later siblings lie over earlier ones. Most pictures have raycastTarget
 * turned off so that touches pass through them to the layer or the lock. The prize card, brush,
 * hand and lock start inactive.
 */
#include "game/kestrel/games/KS_ScratchTemplates.h"

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MaskImage.h"
#include "engine/ui/Text.h"
#include "game/kestrel/games/KS_GamePanel_Scratch.h"
#include "game/kestrel/games/KS_GamePanel_Scratch_Mask.h"
#include "game/panels/TemplateKit.h"

namespace {

using engine::Object;
using engine::Vec2;
using engine::World;
namespace tk = templatekit;

constexpr float kCardSide = 840;
constexpr float kCellPitch = 265;  // centre to centre; a touch at a centre reaches no other
// Leaves a gap of 35 between neighbouring cells (265 - 230).
constexpr float kCellSide = 230;
// The outer cells end 265 + 115 = 380 from the card's centre and the layer ends at 406, so 26 is
// spare; the card's frame shows 14 beyond it on each side.
constexpr float kLayerSide = 812;  // the wiped layer covers every cell with a margin
// Must stay below 150, the distance from one cell's centre to its neighbour's near edge (265 -
// 115), or a single touch would wipe into two cells.
constexpr float kBrushRadius = 110;

Object* BuildScratch(World& w, Object* parent) {
  const char* atlas = KS_ScratchTemplates::kAtlas;
  auto sp = [&w, atlas](const std::string& n) { return tk::Sprite(w, atlas, n); };
  Object* root = tk::Fill(w, "KS_GamePanel_Scratch", parent);
  auto* group = root->AddComponent<engine::CanvasGroup>();
  // The panel starts invisible and lets touches through until the group is changed, so a freshly
  // built game neither flashes up nor blocks the board.
  group->alpha = 0;
  group->blocksRaycasts = false;
  // The game covers the whole screen, and takes the taps meant for the board beneath it.
  tk::Img(tk::Fill(w, "bg", root), sp("KS_Sprite_Scratch_BG"));
  // Added before the widgets so that each one can be stored in its field as it is made.
  auto* panel = root->AddComponent<KS_GamePanel_Scratch>();

  // Above the card: the title, the big prize and the lucky symbol, clear of the menu bar. They
  // keep to the card, round the screen's middle, so a taller screen's lower top bar stays clear.
  tk::Title(w, "Title", root, tk::kCentre, {0, 660}, {900, 110}, "SCRATCH & WIN", 76);
  // Heights are measured from the screen's middle: this plate spans 490 to 590, the lucky symbol's
  // 370 to 480 and the hint 284 to 340, all above the card's top edge at -165 + 420 = 255. Moving
  // one means checking its neighbours.
  Object* big = tk::Plate(w, "BigPrize", root, tk::kCentre, {0, 540}, {760, 100});
  panel->img_BigPrizeIcon =
      tk::Img(tk::Rect(w, "img_BigPrizeIcon", big, {0, 0.5f}, {70, 0}, {80, 80}),
              sp("KS_Sprite_Menu_CashA"));
  panel->img_BigPrizeIcon->raycastTarget = false;
  tk::Label(w, "Caption", big, {0, 0.5f}, {250, 0}, {260, 80}, "BIG PRIZE", 40, tk::Ink(w, "paper"))
      ->bold = true;
  panel->text_BigPrizeNum = tk::Label(w, "text_BigPrizeNum", big, {1, 0.5f}, {-185, 0}, {330, 90},
                                      "0", 56, tk::Ink(w, "amount"));
  panel->text_BigPrizeNum->bold = true;
  Object* lucky = tk::Plate(w, "LuckySymbol", root, tk::kCentre, {0, 425}, {760, 110});
  tk::Label(w, "Caption", lucky, {0, 0.5f}, {290, 0}, {520, 80}, "LUCKY SYMBOL", 40,
            tk::Ink(w, "paper"))
      ->bold = true;
  panel->img_TargetCard =
      tk::Img(tk::Rect(w, "img_TargetCard", lucky, {1, 0.5f}, {-120, 0}, {100, 100}),
              sp("KS_Sprite_Scratch_T0"));
  panel->img_TargetCard->raycastTarget = false;

  tk::Label(w, "Hint", root, tk::kCentre, {0, 312}, {900, 56},
            "Scratch the card to find your prize!", 36, tk::Ink(w, "paper"));

  // The card: the cells, the prize card, the layer over them, the hand, the lock on top.
  Object* card = tk::Rect(w, "Card", root, tk::kCentre, {0, -165}, {kCardSide, kCardSide});
  tk::Img(card, sp("KS_Sprite_Scratch_Card"))->raycastTarget = false;
  Object* cells = tk::Fill(w, "Cells", card);
  // Cells run left to right, then top to bottom. The integer division gives the row: i = 0 lands
  // at (-265, 265), i = 5 at (265, 0) and i = 8 at (265, -265).
  for (int i = 0; i < KS_GamePanel_Scratch::kCells; ++i) {
    const float x = (static_cast<float>(i % 3) - 1) * kCellPitch;
    const float y = (1 - static_cast<float>(i / 3)) * kCellPitch;
    Object* back = tk::Rect(w, "CellBack" + std::to_string(i), cells, tk::kCentre, {x, y},
                            {kCellSide, kCellSide});
    tk::Img(back, sp("KS_Sprite_Scratch_Cell"))->raycastTarget = false;
    // The symbol is a sibling of its backing, not a child, and 40 smaller, which leaves a rim of
    // 20 on every side.
    Object* cell = tk::Rect(w, "img_Card" + std::to_string(i), cells, tk::kCentre, {x, y},
                            {kCellSide - 40, kCellSide - 40});
    auto* img = tk::Img(cell, sp("KS_Sprite_Scratch_N0"));
    img->raycastTarget = false;
    img->preserveAspect = true;
    // Both arrays take the same index, so entry i of each means the same cell and the position
    // worked out above.
    panel->img_Cards[static_cast<std::size_t>(i)] = img;
    panel->cardTransforms[static_cast<std::size_t>(i)] = cell;
  }
  // Has the place and size of cell 4, the middle one, and is made after the cells, so it hides
  // that cell completely while active.
  Object* prize =
      tk::Rect(w, "go_SpecialRewardCard", cells, tk::kCentre, {0, 0}, {kCellSide, kCellSide});
  tk::Img(prize, sp("KS_Sprite_Scratch_Prize"))->raycastTarget = false;
  panel->img_SpecialRewardIcon =
      tk::Img(tk::Rect(w, "img_SpecialRewardIcon", prize, tk::kCentre, {0, 30}, {130, 130}),
              sp("KS_Sprite_Shop_Gold"));
  panel->img_SpecialRewardIcon->raycastTarget = false;
  panel->text_RewardNum = tk::Label(w, "text_RewardNum", prize, tk::kCentre, {0, -75}, {230, 70},
                                    "0", 52, tk::Ink(w, "ink"));
  panel->text_RewardNum->bold = true;
  prize->SetActive(false);
  panel->go_SpecialRewardCard = prize;

  // A child of the card made after the cells, so it covers them and the prize card alike.
  Object* layerObject =
      tk::Rect(w, "img_Mask", card, tk::kCentre, {0, 0}, {kLayerSide, kLayerSide});
  auto* layer = layerObject->AddComponent<engine::MaskImage>();
  layer->color = {0.74f, 0.76f, 0.82f, 1};
  layer->shading = engine::Shading::Ridge(false, 0.88f, 0.14f, 0.35f);
  layer->brushRadius = kBrushRadius;
  // Every build makes its own material, so changing the alpha on this layer leaves other images
  // alone.
  layer->material = std::make_shared<engine::Material>("KS_ScratchMask");
  layer->material->SetFloat(engine::MaskImage::kAlphaProperty, 1);
  // Goes on the same object as the mask image, after it, so the image is already there when this
  // component arrives.
  layerObject->AddComponent<KS_GamePanel_Scratch_Mask>();
  panel->img_Mask = layer;
  panel->maskRect = layerObject;
  // Carries no picture; as a child of the layer, its local position is measured from the layer's
  // centre.
  Object* brush = tk::Rect(w, "trans_brush", layerObject, tk::kCentre, {0, 0}, {10, 10});
  brush->SetActive(false);
  panel->trans_brush = brush;
  // Made after the layer so that it shows above it, and with raycastTarget off so that it never
  // takes a touch meant for wiping.
  Object* hand = tk::Rect(w, "trans_Handle", card, tk::kCentre, {0, 0}, {110, 110});
  tk::Img(hand, sp("KS_Sprite_Scratch_Hand"))->raycastTarget = false;
  hand->SetActive(false);
  panel->trans_Handle = hand;

  // The lock covers the card's wiped area, inside its rounded frame, and takes every touch
  // meant for it.
  Object* lock = tk::Rect(w, "go_Lock", card, tk::kCentre, {0, 0}, {kLayerSide, kLayerSide});
  // Unlike the decorations, this image keeps its raycastTarget setting, because catching touches
  // is part of its job.
  tk::Img(lock, nullptr, tk::Ink(w, "dim"));
  panel->text_LockDes = tk::Label(w, "text_LockDes", lock, tk::kCentre, {0, 170}, {800, 160}, "",
                                  48, tk::Ink(w, "paper"));
  panel->text_LockTime = tk::Label(w, "text_LockTime", lock, tk::kCentre, {0, 120}, {800, 90},
                                   "Unlock after 00:59:59", 52, tk::Ink(w, "title"));
  panel->text_LockTime->bold = true;
  panel->btn_AD = tk::StyledBtn(w, "btn_AD", lock, tk::kCentre, {0, -110}, {560, 150}, "buttonAd",
                                "SPEED UP", 48);
  // Looks up the caption that StyledBtn made inside the button, so the button has to exist first.
  panel->text_btn = panel->btn_AD->GetObject().GetComponentInChildren<engine::Text>();
  lock->SetActive(false);
  panel->go_Lock = lock;

  // Under the card: the tickets left and the add-ticket mark.
  Object* tickets = tk::Plate(w, "Tickets", root, tk::kCentre, {0, -665}, {520, 100});
  tk::Img(tk::Rect(w, "Icon", tickets, {0, 0.5f}, {60, 0}, {80, 80}),
          sp("KS_Sprite_Scratch_Ticket"))
      ->raycastTarget = false;
  tk::Label(w, "Caption", tickets, {0, 0.5f}, {215, 0}, {200, 80}, "TICKETS", 40,
            tk::Ink(w, "paper"))
      ->bold = true;
  panel->text_ScratchTicketNum = tk::Label(w, "text_ScratchTicketNum", tickets, {1, 0.5f},
                                           {-130, 0}, {140, 80}, "0", 52, tk::Ink(w, "amount"));
  panel->text_ScratchTicketNum->bold = true;
  Object* add = tk::Rect(w, "go_AddToken", tickets, {1, 0.5f}, {-40, 0}, {64, 64});
  tk::Img(add, sp("KS_Sprite_Scratch_Add"))->raycastTarget = false;
  panel->go_AddToken = add;
  return root;
}

}  // namespace

namespace KS_ScratchTemplates {

// Passes the builder rather than a finished panel; each call of it makes a separate tree.
void Register(World& world) {
  world.RegisterTemplate(kScratchPanel, &BuildScratch);
}

}  // namespace KS_ScratchTemplates
