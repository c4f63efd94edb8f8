/*
 * Builds the fortune card pop-up from code and registers that builder under the path the UI
 * manager uses for it. The builder stacks a shelf, invisible position markers and the cards in one
 * box, and stores the nodes in the panel's lists. Those lists are parallel: one index means the
 * same card in each of them, and it is also what a tap on a card's back reports to the panel. The
 * markers only hold positions; they draw nothing.
 */
#include "game/kestrel/pops/KS_FortuneTemplates.h"

#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kestrel/core/KS_PopPanelType.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/pops/KS_PopPanel_Fortune.h"
#include "game/panels/TemplateKit.h"

namespace {

using engine::Object;
using engine::Vec2;
using engine::World;
namespace tk = templatekit;

constexpr const char* kAtlas = "KS_SpriteAltas/KS_PopPanel_Fortune";
constexpr Vec2 kBoxSize{1000, 1500};
constexpr Vec2 kCardSize{250, 340};
constexpr float kCardsY = 60;       // the card rows' centre in the box
// Measured from the centre of the card rows, not of the box: in the box the picked row lies at 60
// - 560 = -500.
constexpr float kPickedY = -560;    // the picked cards' row, below the card rows
constexpr float kPickRest = 0.65f;  // a picked card's scale once it rests on the shelf

engine::SpritePtr Fortune(World& w, const std::string& name) {
  return tk::Sprite(w, kAtlas, name);
}

Object* BuildFortune(World& w, Object* parent) {
  Object* box = nullptr;
  Object* root = tk::PopUp(w, "KS_PopPanel_Fortune", parent, kBoxSize, &box, "");
  auto* panel = root->AddComponent<KS_PopPanel_Fortune>();

  // The title stands where every pop-up's does, in the title colour on the card.
  Object* banner = tk::Rect(w, "titleBg", box, tk::kTop, {0, -80}, {720, 160});
  panel->titleBg = tk::Img(banner, Fortune(w, "cashA_fortune"));
  panel->titleBg->raycastTarget = false;
  panel->closeBtn = tk::CloseButton(w, box);

  // The picked cards' row: a shelf with three places, each marked where its pick comes to rest
  // (a card at its resting scale), so the empty shelf shows what it is for.
  Object* shelf = tk::Rect(w, "PickedRow", box, tk::kCentre, {0, kCardsY + kPickedY}, {920, 260});
  tk::Img(shelf, tk::Look(w, "cardInset"))->raycastTarget = false;
  for (int k = 0; k < KS_PopPanel_Fortune::kPickCount; ++k) {
    // The places take their x from the first home positions, so each one stands straight below a
    // column of cards.
    const float x = KS_PopPanel_Fortune::kHomePositions[static_cast<std::size_t>(k)].x;
    // A resting card measures 250 * 0.65 = 162.5 by 340 * 0.65 = 221. The extra 14 leaves a rim of
    // 7 on each side, so the place is 176.5 by 235 and fits the shelf's height of 260.
    Object* place = tk::Rect(w, "Place" + std::to_string(k), shelf, tk::kCentre, {x, 0},
                             {kCardSize.x * kPickRest + 14, kCardSize.y * kPickRest + 14});
    tk::Img(place, tk::Look(w, "plate"))->raycastTarget = false;
  }

  // Slots and Cards have the same centre and size, so a position read in one is valid in the
  // other. Cards is created last and therefore draws over the shelf when a pick comes to rest
  // there.
  Object* slots = tk::Rect(w, "Slots", box, tk::kCentre, {0, kCardsY}, {900, 800});
  Object* cards = tk::Rect(w, "Cards", box, tk::kCentre, {0, kCardsY}, {900, 800});
  for (int k = 0; k < KS_PopPanel_Fortune::kPickCount; ++k) {
    const Vec2 home = KS_PopPanel_Fortune::kHomePositions[static_cast<std::size_t>(k)];
    panel->pokerPos.emplace_back(tk::Rect(w, "PickedPos" + std::to_string(k), cards, tk::kCentre,
                                          {home.x, kPickedY}, {10, 10}));
  }
  for (int i = 0; i < KS_PopPanel_Fortune::kCardCount; ++i) {
    const std::string n = std::to_string(i);
    const Vec2 home = KS_PopPanel_Fortune::kHomePositions[static_cast<std::size_t>(i)];
    panel->posList.emplace_back(tk::Rect(w, "Slot" + n, slots, tk::kCentre, home, {10, 10}));

    Object* node = tk::Rect(w, "Card" + n, cards, tk::kCentre, home, kCardSize);
    Object* face = tk::Fill(w, "Face", node);
    tk::Img(face, Fortune(w, "card_face"))->raycastTarget = false;
    auto* icon = tk::Img(tk::Rect(w, "Icon", face, tk::kCentre, {0, 40}, {170, 150}),
                         Fortune(w, "gold_fortune"));
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    auto* amount =
        tk::Label(w, "Amount", face, tk::kCentre, {0, -95}, {230, 70}, "0", 48, tk::Ink(w, "ink"));
    amount->bold = true;

    // The back is added after the face and covers it until it is hidden. It carries the button, so
    // a card whose back is inactive takes no tap.
    Object* back = tk::Fill(w, "Back", node);
    auto* backImg = tk::Img(back, Fortune(w, "card_back"));
    auto* tap = back->AddComponent<engine::Button>();
    tap->targetGraphic = backImg;
    // The handler holds a plain pointer to the panel, so it is tied to the panel's lifetime. The
    // index is copied, which gives each card its own number.
    tap->AddListener(engine::WhileAlive(*panel, [panel, i] { panel->OnFlopPokerBackClick(i); }));

    // The badge belongs to the card's node rather than to its back, so it can be switched by
    // itself. Its pictures ignore raycasts, and a tap on it reaches the back underneath.
    Object* badge = tk::Rect(w, "Video", node, {1, 1}, {-48, -40}, {76, 56});
    tk::Img(badge, tk::Look(w, "buttonAd"))->raycastTarget = false;
    tk::Img(tk::Rect(w, "Mark", badge, tk::kCentre, {0, 0}, {40, 30}), tk::Look(w, "video"))
        ->raycastTarget = false;
    badge->SetActive(false);

    panel->pokerNode.emplace_back(node);
    panel->cardFace.emplace_back(face);
    panel->cardBack.emplace_back(back);
    panel->iconList.emplace_back(icon);
    panel->coinNumList.emplace_back(amount);
    panel->videoList.emplace_back(badge);
  }
  return root;
}

}  // namespace

namespace KS_FortuneTemplates {

void Register(World& world) {
  world.RegisterTemplate(
      KS_UIManager::panelPaths.at(static_cast<int>(KS_PopPanelType::FortuneCard)), &BuildFortune);
}

}  // namespace KS_FortuneTemplates
