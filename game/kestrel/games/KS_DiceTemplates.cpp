#include "game/kestrel/games/KS_DiceTemplates.h"

#include <string>

#include "engine/render/Animator.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/games/KS_GamePanel_Dice.h"
#include "game/panels/TemplateKit.h"

namespace {

using engine::Object;
using engine::Vec2;
using engine::World;
using namespace templatekit;

constexpr const char* kAtlas = "KS_SpriteAltas/KS_GamePanel_Dice";
// The ring is seven bricks wide and eight tall: 2 x (7 + 8) - 4 = 26 stops.
constexpr int kColumns = 7;
constexpr float kPitch = 140;
constexpr float kBrickSide = 124;
constexpr float kLeft = -420;    // centre of the left column
constexpr float kBottom = -490;  // centre of the bottom row
// Game seconds of the die's roll (0.6 real seconds at the game's time scale).
constexpr float kRollSeconds = 1.2f;

// Brick i's place in walking order: along the bottom from the start brick in the lower left,
// up the right side, back along the top and down the left side.
Vec2 BrickPlace(int i) {
  int col = 0, row = 0;
  if (i < kColumns) {
    col = i;
  } else if (i < 14) {
    col = kColumns - 1;
    row = i - (kColumns - 1);
  } else if (i < 20) {
    col = kColumns - 1 - (i - 13);
    row = 7;
  } else {
    row = 7 - (i - 19);
  }
  return {kLeft + kPitch * static_cast<float>(col), kBottom + kPitch * static_cast<float>(row)};
}

Object* BuildDice(World& w, Object* parent) {
  Object* root = Fill(w, "KS_GamePanel_Dice", parent);
  root->AddComponent<engine::CanvasGroup>();
  auto* bg = Img(Fill(w, "Bg", root), nullptr, Ink(w, "card"));
  auto* panel = root->AddComponent<KS_GamePanel_Dice>();
  panel->img_Bg = bg;

  // The board leaves a strip under the bottom row for the start brick's label.
  Object* board = Rect(w, "Board", root, kCentre, {0, 0}, {1040, 1220});
  Img(board, Look(w, "cardInset"))->raycastTarget = false;
  // Tiles under the bricks, so a brick that changes its picture keeps its place on the board.
  Object* tiles = Fill(w, "Tiles", board);
  Object* bricks = Fill(w, "Bricks", board);
  for (int i = 0; i < KS_GamePanel_Dice::kBricks; ++i) {
    const Vec2 at = BrickPlace(i);
    Img(Rect(w, "Tile" + std::to_string(i), tiles, kCentre, at, {kBrickSide, kBrickSide}),
        Sprite(w, kAtlas, "KS_Sprite_DiceTile"))
        ->raycastTarget = false;
    Object* brick = Rect(w, "Brick" + std::to_string(i), bricks, kCentre, at, {100, 100});
    auto* img =
        Img(brick, Sprite(w, kAtlas, i == 0 ? "KS_Sprite_DiceStart" : "KS_Sprite_DiceEmpty"));
    img->raycastTarget = false;
    img->preserveAspect = true;
    if (i == 0) brick->GetTransform().SetSizeDelta({kBrickSide - 8, kBrickSide - 8});
    panel->img_Bricks.emplace_back(img);
  }
  // The start brick's label stands under the brick, where the piece on the brick leaves it
  // readable.
  const Vec2 start = BrickPlace(0);
  Label(w, "StartLabel", board, kCentre, {start.x, start.y - kBrickSide / 2 - 24}, {kBrickSide, 40},
        "START", 30, Ink(w, "title"))
      ->bold = true;
  // The piece stands in the bricks' own space, drawn over them.
  Object* piece = Rect(w, "trans_CurrentStep", bricks, kCentre, BrickPlace(0), {84, 84});
  Img(piece, Sprite(w, kAtlas, "KS_Sprite_DicePiece"))->raycastTarget = false;
  panel->trans_CurrentStep = piece;

  // Inside the ring: the gift countdown, the die, the roll button and the energy.
  Object* gift = Plate(w, "GiftPlate", board, kCentre, {0, 330}, {680, 96});
  panel->text_GiftNum =
      Label(w, "text_GiftNum", gift, kCentre, {0, 0}, {660, 90}, "", 40, Ink(w, "paper"));
  Object* die = Rect(w, "img_Dice", board, kCentre, {0, 110}, {220, 220});
  auto* dieImg = Img(die, Sprite(w, kAtlas, "KS_Sprites_Dice0"));
  dieImg->raycastTarget = false;
  panel->img_Dice = dieImg;
  auto* animator = die->AddComponent<engine::Animator>();
  animator->AddClip("Roll", kRollSeconds, KS_GamePanel_Dice::kRollEndEvent,
                    KS_GamePanel_Dice::kRollStart);
  animator->SetEnabled(false);
  die->AddComponent<KS_GamePanel_DiceAnimation>();

  panel->btn_Roll =
      StyledBtn(w, "btn_Roll", board, kCentre, {0, -140}, {440, 150}, "buttonPrimary", "ROLL", 56);
  Object* energy = Plate(w, "EnergyPlate", board, kCentre, {0, -310}, {440, 96});
  Img(Rect(w, "Bolt", energy, {0, 0.5f}, {56, 0}, {64, 64}), Look(w, "bolt"))->raycastTarget =
      false;
  panel->text_RollNum =
      Label(w, "text_RollNum", energy, kCentre, {30, 0}, {320, 90}, "", 44, Ink(w, "paper"));
  return root;
}

}  // namespace

namespace KS_DiceTemplates {

void Register(World& world) {
  world.RegisterTemplate(KS_UIManager::panelPaths.at(static_cast<int>(KS_GamePanelType::DicePanel)),
                         &BuildDice);
}

}  // namespace KS_DiceTemplates
