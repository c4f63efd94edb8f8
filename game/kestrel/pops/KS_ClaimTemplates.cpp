#include "game/kestrel/pops/KS_ClaimTemplates.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kestrel/pops/KS_PopPanel_CashReward.h"
#include "game/kestrel/pops/KS_PopPanel_Gift.h"
#include "game/kestrel/pops/KS_PopPanel_Reward.h"
#include "game/panels/TemplateKit.h"

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::World;
namespace tk = templatekit;

constexpr const char* kRewardAtlas = "KS_SpriteAltas/KS_PopPanel_Reward";
constexpr const char* kCashAtlas = "KS_SpriteAltas/KS_PopPanel_CashReward";

// Every claim card: one size, the picture in the upper half, the amount under it, the main
// button low on the card and the decline under that.
constexpr Vec2 kCard{900, 1200};
constexpr float kPictureY = 200;
constexpr float kAmountY = -90;
constexpr float kMainButtonY = -300;
constexpr Vec2 kMainButton{640, 150};
constexpr float kDeclineY = -470;
constexpr int kButtonFont = 48;
// The video mark near the main button's left end, clear of every caption's visible text.
constexpr float kMarkX = -235;

// The main button's position in both layouts, in the space of its parent.
constexpr float kButtonPosY = -682.9f;

// The title's text, which the pop-up frame puts on the card.
engine::Text* TitleText(Object* box) {
  Object* title = box->Find("Title/Text");
  return title ? title->GetComponent<engine::Text>() : nullptr;
}

// The card's picture as a child of the box, under everything on it, hanging from the box's top
// edge so FitCard can end it higher without moving what stands on the box.
void HangCard(World& w, Object* box) {
  auto* own = box->GetComponent<engine::Image>();
  Object* card = tk::Rect(w, "Card", box, tk::kTop, {0, -kCard.y / 2}, kCard);
  tk::PivotAt(card, {0.5f, 1});
  tk::Img(card, own ? own->sprite : tk::Look(w, "card"))->raycastTarget = false;
  card->SetAsFirstSibling();
  if (own) {
    own->sprite = nullptr;
    own->color = Color::Clear();
  }
}

// A rectangle whose centre lies where the main button's own position (0, -682.9) lands at
// kMainButtonY on the card, so the layouts' shared position is sensible there.
Object* ButtonSpace(World& w, Object* box) {
  return tk::Rect(w, "ButtonSpace", box, tk::kCentre, {0, kMainButtonY - kButtonPosY},
                  {kMainButton.x, 1});
}

// The main button: a caption in the middle and the video mark in the room its leading blanks
// leave. Returns the button; the caption and mark come back through the pointers. The mark
// stands on the book's video face, which covers the main face while the mark is shown: a claim
// that plays a video looks like every other button that plays one.
engine::Button* MainButton(World& w, Object* space, const char* name, engine::Text** caption,
                           Object** adIcon) {
  engine::Button* b = tk::Btn(w, name, space, tk::kCentre, {0, kButtonPosY}, kMainButton,
                              tk::Look(w, "buttonPrimary"));
  Object* o = &b->GetObject();
  *adIcon = tk::Fill(w, "go_adIcon", o);
  tk::Img(*adIcon, tk::Look(w, "buttonAd"))->raycastTarget = false;
  tk::Img(tk::Rect(w, "VideoMark", *adIcon, tk::kCentre, {kMarkX, 0}, {64, 48}),
          tk::Look(w, "video"))
      ->raycastTarget = false;
  *caption = tk::Label(w, "Text", o, tk::kCentre, {0, 0}, kMainButton, "Claim", kButtonFont,
                       tk::Ink(w, "paper"));
  (*caption)->bold = true;
  return b;
}

// A large amount under the picture.
engine::Text* Amount(World& w, Object* box, const std::string& text) {
  engine::Text* t = tk::Label(w, "Amount", box, tk::kCentre, {0, kAmountY}, {780, 140}, text, 100,
                              tk::Ink(w, "amount"));
  t->bold = true;
  return t;
}

// A soft disc behind the picture.
Object* Halo(World& w, Object* box, const char* atlas, const char* sprite, float size) {
  Object* o = tk::Rect(w, "Light", box, tk::kCentre, {0, kPictureY}, {size, size});
  tk::Img(o, atlas ? tk::Sprite(w, atlas, sprite) : nullptr)->raycastTarget = false;
  return o;
}

Object* BuildReward(World& w, Object* parent) {
  Object* box = nullptr;
  Object* root = tk::PopUp(w, "KS_PopPanel_Reward", parent, kCard, &box, "Congratulations!");
  HangCard(w, box);
  auto* panel = root->AddComponent<KS_PopPanel_Reward>();
  panel->text_title = TitleText(box);
  Halo(w, box, kRewardAtlas, "KS_Sprite_Reward_Light", 440);
  Object* icon = tk::Rect(w, "img_rewardIcon", box, tk::kCentre, {0, kPictureY}, {300, 300});
  panel->img_rewardIcon = tk::Img(icon, nullptr);
  panel->img_rewardIcon->preserveAspect = true;
  panel->img_rewardIcon->raycastTarget = false;
  panel->text_rewardNum = Amount(w, box, "+0");

  engine::Text* caption = nullptr;
  Object* mark = nullptr;
  panel->btn_ = MainButton(w, ButtonSpace(w, box), "btn_", &caption, &mark);
  panel->text_buttonText = caption;
  panel->go_adIcon = mark;

  // The decline: a bare label with its underline, on a clear plate that takes the tap.
  Object* group = tk::Rect(w, "cg_nothanks", box, tk::kCentre, {0, kDeclineY}, {520, 110});
  panel->cg_nothanks = group->AddComponent<engine::CanvasGroup>();
  panel->btn_claim =
      tk::Btn(w, "btn_claim", group, tk::kCentre, {0, 0}, {520, 110}, nullptr, "", kButtonFont);
  panel->btn_claim->GetComponent<engine::Image>()->color = Color::Clear();
  Object* claim = &panel->btn_claim->GetObject();
  const Color paper = tk::Ink(w, "paper");
  panel->text_claim = tk::Label(w, "text_claim", claim, tk::kCentre, {0, 12}, {520, 60},
                                "Claim Reward!", 44, paper);
  panel->text_claimUnderline = tk::Label(w, "text_claimUnderline", claim, tk::kCentre, {0, -24},
                                         {520, 40}, "─────────", 40, paper);
  return root;
}

Object* BuildCashReward(World& w, Object* parent) {
  Object* box = nullptr;
  Object* root = tk::PopUp(w, "KS_PopPanel_CashReward", parent, kCard, &box, "Cash Reward");
  HangCard(w, box);
  auto* panel = root->AddComponent<KS_PopPanel_CashReward>();
  panel->trans_light = Halo(w, box, kCashAtlas, "KS_Sprite_CashReward_Light", 380);
  Object* icon = tk::Rect(w, "img_cashIcon", box, tk::kCentre, {0, kPictureY}, {320, 200});
  panel->img_cashIcon = tk::Img(icon, nullptr);
  panel->img_cashIcon->preserveAspect = true;
  panel->img_cashIcon->raycastTarget = false;
  panel->text_rewardnum = Amount(w, box, "0.00");

  // The cash-out variant's note that cash is redeemed in the shop.
  Object* redeem = tk::Plate(w, "go_redeem", box, tk::kCentre, {0, kDeclineY - 75}, {640, 64});
  tk::Label(w, "Text", redeem, tk::kCentre, {0, 0}, {620, 64}, "Redeem it in the Shop", 34,
            tk::Ink(w, "paper"));
  panel->go_redeem = redeem;

  engine::Text* caption = nullptr;
  Object* mark = nullptr;
  panel->btn_get = MainButton(w, ButtonSpace(w, box), "btn_get", &caption, &mark);
  panel->text_get = caption;
  panel->go_adicon = mark;
  panel->text_reaminTime = tk::Label(w, "text_reaminTime", box, tk::kCentre, {0, kDeclineY},
                                     {640, 70}, "Remaining:30", 40, tk::Ink(w, "paper"));
  panel->btn_giveup = tk::CloseButton(w, box);
  return root;
}

// The closed box: a body, a lid and a ribbon across both, drawn as flat blocks.
void GiftBox(World& w, Object* box) {
  Object* pic = tk::Rect(w, "Box", box, tk::kCentre, {0, kPictureY - 20}, {340, 320});
  auto block = [&w, pic](const char* name, Vec2 pos, Vec2 size, Color c) {
    tk::Img(tk::Rect(w, name, pic, tk::kCentre, pos, size), nullptr, c)->raycastTarget = false;
  };
  const Color body{0.80f, 0.16f, 0.24f};
  const Color lid{0.90f, 0.22f, 0.30f};
  const Color ribbon = tk::Ink(w, "gold");
  block("Body", {0, -40}, {300, 220}, body);
  block("Lid", {0, 90}, {340, 80}, lid);
  block("RibbonDown", {0, 0}, {56, 300}, ribbon);
  block("RibbonAcross", {0, 90}, {340, 30}, ribbon);
  block("BowLeft", {-50, 150}, {90, 50}, ribbon);
  block("BowRight", {50, 150}, {90, 50}, ribbon);
}

Object* BuildGift(World& w, Object* parent) {
  Object* box = nullptr;
  Object* root = tk::PopUp(w, "KS_PopPanel_Gift", parent, kCard, &box, "Gift Box");
  HangCard(w, box);
  auto* panel = root->AddComponent<KS_PopPanel_Gift>();
  // Rays that turn slowly behind the box: two pale squares, one turned by 45 degrees.
  Object* light = tk::Rect(w, "trans_light", box, tk::kCentre, {0, kPictureY}, {400, 400});
  const Color ray{1, 0.88f, 0.31f, 0.22f};
  tk::Img(light, nullptr, ray)->raycastTarget = false;
  Object* turned = tk::Fill(w, "Rays", light);
  turned->GetTransform().SetLocalEulerAngles({0, 0, 45});
  tk::Img(turned, nullptr, ray)->raycastTarget = false;
  panel->trans_light = light;
  GiftBox(w, box);
  tk::Label(w, "Hint", box, tk::kCentre, {0, kAmountY - 20}, {780, 100},
            "Open it to see your gift!", 48, tk::Ink(w, "paper"));
  panel->text_remaining = tk::Label(w, "text_remaining", box, tk::kCentre, {0, kDeclineY},
                                    {640, 70}, "Remaining : 30", 40, tk::Ink(w, "paper"));
  engine::Text* caption = nullptr;
  Object* mark = nullptr;
  panel->btn_open = MainButton(w, ButtonSpace(w, box), "btn_open", &caption, &mark);
  panel->text_button = caption;
  panel->go_adIcon = mark;
  panel->btn_giveup = tk::CloseButton(w, box);
  return root;
}

}  // namespace

namespace KS_ClaimTemplates {

void FitCard(Object& panel, bool withDecline) {
  Object* card = panel.Find("Box/Card");
  if (!card) return;
  // Without the decline the card ends under the main button.
  const float bottom = withDecline ? -kCard.y / 2 : kMainButtonY - kMainButton.y / 2 - 60;
  engine::Transform& t = card->GetTransform();
  t.SetSizeDelta({t.SizeDelta().x, kCard.y / 2 - bottom});
}

void Register(World& world) {
  world.RegisterTemplate(kReward, &BuildReward);
  world.RegisterTemplate(kCashReward, &BuildCashReward);
  world.RegisterTemplate(kGift, &BuildGift);
}

}  // namespace KS_ClaimTemplates
