#include "game/kestrel/core/KS_MenuPanelTemplates.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kestrel/core/KS_MenuPanel.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/panels/TemplateKit.h"

namespace {

using engine::Object;
using engine::Vec2;
using engine::World;
namespace tk = templatekit;

constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr Vec2 kUpperRight{1.0f, 1.0f};

// Laid out on the 1080 x 1920 canvas. The top bar sits under the screen's top edge; the bottom
// bar along its bottom edge. The shortcut stands left, between the board screen's energy row
// and the board, where the hand can sweep the free space to its right.
constexpr Vec2 kTopBarPos{0, 0};  // its top edge on the screen's (the bar's pivot is its top)
constexpr Vec2 kTopBarSize{1080, 220};
constexpr Vec2 kBottomBarSize{1080, 240};
constexpr Vec2 kCounterSize{280, 90};
// A counter's icon sits 90 left of its middle.
constexpr Vec2 kCounterIconPivot{0.5f - 90.0f / 280.0f, 0.5f};
constexpr Vec2 kGameButtonSize{190, 170};
constexpr float kGameButtonStep = 212;
constexpr int kGameCaption = 30;
constexpr Vec2 kDockPos{140, -505};  // from the top-left corner: under the board's ticker
constexpr Vec2 kDockSize{240, 150};
// Covers the tallest canvas around its centre.
constexpr Vec2 kMaskSize{1080, engine::Application::kMaxCanvasHeight};
constexpr Vec2 kGuideFrameSize{1000, 340};

struct Kit {
  World& w;
  engine::SpritePtr Sprite(const std::string& name) const {
    return tk::Sprite(w, KS_UIManager::MenuAtlasPath, "KS_Sprite_Menu_" + name);
  }
  // A picture that lets taps through to whatever holds it.
  engine::Image* Picture(Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                         const std::string& sprite) const {
    engine::Image* img = tk::Img(tk::Rect(w, name, parent, anchor, pos, size), Sprite(sprite));
    img->raycastTarget = false;
    return img;
  }
  engine::Text* Count(Object* parent, const std::string& name, Vec2 pos, Vec2 size,
                      int fontSize) const {
    engine::Text* t =
        tk::Label(w, name, parent, tk::kCentre, pos, size, "0", fontSize, tk::Ink(w, "paper"));
    t->bold = true;
    return t;
  }
  // A red dot at a button's upper-right corner, hidden until the menu lights it.
  Object* RedPoint(engine::Button* button, const std::string& name) const {
    engine::Image* dot =
        Picture(&button->GetObject(), name, kUpperRight, {-14, -14}, {40, 40}, "RedPoint");
    dot->GetObject().SetActive(false);
    return &dot->GetObject();
  }
  // A small tag under a counter, shown only in the cash-out variant.
  Object* Tag(Object* parent, const std::string& name, const std::string& text) const {
    engine::Image* tag = Picture(parent, name, tk::kBottom, {0, -14}, {170, 40}, "Tag");
    tk::Label(w, "Text", &tag->GetObject(), tk::kCentre, {0, 0}, {170, 40}, text, 24,
              tk::Ink(w, "paper"))
        ->bold = true;
    tag->GetObject().SetActive(false);
    return &tag->GetObject();
  }
};

void BuildTopBar(const Kit& k, Object* root, KS_MenuPanel& menu) {
  World& w = k.w;
  // No backdrop: outside the layer the bar stands over the board screen, whose own top bar must
  // stay in view; its counters are dark plates that read on any background.
  // Hung from its top edge: a tall screen's layout rule lowers it by that edge, clear of
  // whatever the phone puts along the top.
  Object* top = tk::Rect(w, "rect_Top", root, tk::kTop, kTopBarPos, kTopBarSize);
  top->GetTransform().SetPivot({0.5f, 1});
  menu.rect_Top = top;
  menu.btn_Back = tk::IconBtn(w, "btn_Back", top, tk::kCentre, {-460, 0}, {120, 110},
                              k.Sprite("Back"), "iconBack", "BACK", 24);

  // Rewards fly to a counter's position: each counter's is its icon, so what lands there
  // leaves the digits beside it readable.
  menu.btn_Cash =
      tk::Btn(w, "btn_Cash", top, tk::kCentre, {-240, 0}, kCounterSize, k.Sprite("Counter"));
  tk::PivotAt(&menu.btn_Cash->GetObject(), kCounterIconPivot);
  Object* cash = &menu.btn_Cash->GetObject();
  menu.img_CashIcon = k.Picture(cash, "img_CashIcon", tk::kCentre, {-90, 0}, {84, 56}, "CashA");
  menu.text_Cash = k.Count(cash, "text_Cash", {40, 0}, {180, 80}, 44);
  menu.text_Cash->text = "0.00";
  menu.go_cashoutTips_cash = k.Tag(cash, "go_cashoutTips_cash", "CASH OUT");

  menu.btn_Gold =
      tk::Btn(w, "btn_Gold", top, tk::kCentre, {60, 0}, kCounterSize, k.Sprite("Counter"));
  tk::PivotAt(&menu.btn_Gold->GetObject(), kCounterIconPivot);
  Object* gold = &menu.btn_Gold->GetObject();
  k.Picture(gold, "icon", tk::kCentre, {-90, 0}, {72, 72}, "Coin");
  menu.text_Gold = k.Count(gold, "text_Gold", {40, 0}, {180, 80}, 44);

  // The token's whole display hides for a game whose token the variant does not show; the
  // button stays, clear, where it was.
  menu.btn_SpecialToken =
      tk::Btn(w, "btn_SpecialToken", top, tk::kCentre, {360, 0}, kCounterSize, nullptr);
  tk::PivotAt(&menu.btn_SpecialToken->GetObject(), kCounterIconPivot);
  Object* special = &menu.btn_SpecialToken->GetObject();
  special->GetComponent<engine::Image>()->color = {0, 0, 0, 0};
  Object* token = tk::Fill(w, "go_SpecialToken", special);
  tk::Img(token, k.Sprite("Counter"))->raycastTarget = false;
  menu.go_SpecialToken = token;
  // Wider than the other counters' icons: a token's look may carry a word, which must stay
  // legible on a phone.
  menu.img_SpecialToken =
      k.Picture(token, "img_SpecialToken", tk::kCentre, {-86, 0}, {96, 72}, "SlotsToken");
  menu.img_SpecialToken->preserveAspect = true;
  menu.text_SpecialToken = k.Count(token, "text_SpecialToken", {48, 0}, {168, 80}, 44);
  menu.go_cashoutTips_special = k.Tag(special, "go_cashoutTips_special", "REDEEM");
}

void BuildBottomBar(const Kit& k, Object* root, KS_MenuPanel& menu) {
  World& w = k.w;
  Object* bottom =
      tk::Rect(w, "go_bottom", root, tk::kBottom, {0, kBottomBarSize.y / 2}, kBottomBarSize);
  tk::Img(bottom, k.Sprite("BottomBar"));
  menu.go_bottom = bottom;
  // Each button shows a picture of its game over its word, every word of one size; the word
  // takes the colour the plate's look gives its label, so it reads on the chosen plate too.
  auto game = [&](const char* name, int slot, const char* sprite, const char* icon,
                  const char* caption) {
    engine::SpritePtr plate = k.Sprite(sprite);
    engine::Button* b =
        tk::IconBtn(w, name, bottom, tk::kCentre, {kGameButtonStep * static_cast<float>(slot), 0},
                    kGameButtonSize, plate, icon, caption, kGameCaption);
    for (const auto& child : b->GetObject().Children())
      if (auto* text = child->GetComponent<engine::Text>(); text && plate)
        text->color = plate->look.labelColor;
    return b;
  };
  menu.btn_Scratch = game("btn_Scratch", -2, "ScratchOff", "iconScratch", "SCRATCH");
  menu.btn_Dice = game("btn_Dice", -1, "DiceOff", "iconDice", "DICE");
  menu.btn_Slots = game("btn_Slots", 0, "SlotsOff", "iconSlots", "SLOTS");
  menu.btn_Wheel = game("btn_Wheel", 1, "WheelOff", "iconWheel", "WHEEL");
  menu.btn_Signin = game("btn_Signin", 2, "Signin", "iconSign", "SIGN");
  // The ticket count sits on a badge at the scratch button's upper-left corner, clear of its
  // word.
  Object* badge = &k.Picture(&menu.btn_Scratch->GetObject(), "TicketBadge", kTopLeft, {34, -2},
                             {90, 44}, "Badge")
                       ->GetObject();
  menu.text_ScratchTicketNum = k.Count(badge, "text_ScratchTicketNum", {0, 0}, {90, 44}, 28);
  menu.go_scratchRP = k.RedPoint(menu.btn_Scratch.get(), "go_scratchRP");
  menu.go_wheelRP = k.RedPoint(menu.btn_Wheel.get(), "go_wheelRP");
  menu.go_signRP = k.RedPoint(menu.btn_Signin.get(), "go_signRP");
}

void BuildScratchOut(const Kit& k, Object* root, KS_MenuPanel& menu) {
  World& w = k.w;
  Object* dock = tk::Rect(w, "ScratchOutDock", root, kTopLeft, kDockPos, kDockSize);
  menu.btn_ScratchOut =
      tk::Btn(w, "btn_ScratchOut", dock, tk::kCentre, {0, 0}, kDockSize, k.Sprite("ScratchOut"));
  Object* out = &menu.btn_ScratchOut->GetObject();
  menu.scratchOutGroup = out->AddComponent<engine::CanvasGroup>();
  tk::Label(w, "Caption", out, tk::kCentre, {0, 22}, {230, 60}, "SCRATCH", 38, tk::Ink(w, "paper"))
      ->bold = true;
  menu.text_ScratchOutTicketNum = k.Count(out, "text_ScratchOutTicketNum", {0, -34}, {230, 50}, 32);

  // The hand lives on the shortcut, so it goes wherever the shortcut goes (hidden inside the
  // layer, however the player got there). Its frame is centred on the shortcut, which sits at
  // the dock's centre: the path's height, the shortcut's own, is the hand's too, and the path
  // runs from the shortcut's right edge outwards.
  Object* force = tk::Fill(w, "go_forceGuid", out);
  engine::Image* hand =
      k.Picture(force, "trans_forceGuidKS", tk::kCentre, {84, 0}, {100, 90}, "Hand");
  // The hand's look points right; mirrored, it points back at the shortcut.
  hand->GetObject().GetTransform().SetLocalScale({-1, 1, 1});
  menu.trans_forceGuidKS = &hand->GetObject();
  force->SetActive(false);
}

void BuildGuide(const Kit& k, Object* root, KS_MenuPanel& menu) {
  World& w = k.w;
  // A fixed-size sheet around the screen's centre, so moving it under the top bar keeps it
  // where it is and as large as it is.
  Object* mask = tk::Rect(w, "trans_guidMask", root, tk::kCentre, {0, 0}, kMaskSize);
  auto* dim = tk::Img(mask, k.Sprite("Mask"));
  auto* tap = mask->AddComponent<engine::Button>();
  tap->targetGraphic = dim;
  menu.trans_guidMask = mask;

  Object* base = tk::Rect(w, "trans_guidBase", mask, tk::kCentre, {0, 513}, kGuideFrameSize);
  menu.trans_guidBase = base;
  menu.img_guidBG = tk::Img(tk::Fill(w, "img_guidBG", base), k.Sprite("Guid_B"));
  menu.img_guidBG->raycastTarget = false;
  // The pointer reaches up to the highlighted button: right of centre for the token, and,
  // with the frame mirrored, left of it for cash.
  k.Picture(base, "Pointer", tk::kTop, {300, 22}, {70, 50}, "Pointer");
  menu.img_guidIcon =
      k.Picture(base, "img_guidIcon", tk::kCentre, {-320, 0}, {180, 180}, "Guid_Paypal");
  menu.text_guidDes = tk::Label(w, "text_guidDes", base, tk::kCentre, {100, 0}, {640, 300}, "", 36,
                                tk::Ink(w, "paper"));
  mask->SetActive(false);
}

Object* BuildMenuPanel(World& w, Object* parent) {
  Object* root = tk::Fill(w, "KS_MenuPanel", parent);
  root->AddComponent<engine::CanvasGroup>();
  auto* menu = root->AddComponent<KS_MenuPanel>();
  const Kit k{w};
  // The top bar comes after the bottom bar and the shortcut: a guide's mask, moved into it,
  // then covers the whole bar but the button it points at.
  BuildBottomBar(k, root, *menu);
  BuildScratchOut(k, root, *menu);
  BuildTopBar(k, root, *menu);
  BuildGuide(k, root, *menu);
  return root;
}

}  // namespace

namespace KS_MenuPanelTemplates {

void Register(World& world) {
  world.RegisterTemplate(KS_UIManager::MenuPanelPath, &BuildMenuPanel);
}

}  // namespace KS_MenuPanelTemplates
