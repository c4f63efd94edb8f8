/*
 * Builds four small pop-ups: the dice dividend, the dice refill, the rating request and the lucky
 * draw invitation. Register gives World a builder for each; a builder makes the card with PopUp,
 * adds the panel component to the root and stores the widgets that the panel drives in its fields.
 * The dividend also has two inner cards that lie over its main one. Most positions count from the
 * card's centre, so a positive y is up.
 */
#include "game/kestrel/pops/KS_SmallPopTemplates.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/kestrel/pops/KS_PopPanel_BuyEnergy.h"
#include "game/kestrel/pops/KS_PopPanel_Dividend.h"
#include "game/kestrel/pops/KS_PopPanel_GotoDrawPhone.h"
#include "game/kestrel/pops/KS_PopPanel_Rateus.h"
#include "game/panels/TemplateKit.h"

namespace {

using engine::Object;
using engine::World;
using namespace templatekit;

constexpr const char* kDividendAtlas = "KS_SpriteAltas/KS_PopPanel_Dividend";

// A line of body text on the card.
engine::Text* Body(World& w, const char* name, Object* parent, engine::Vec2 pos, engine::Vec2 size,
                   const std::string& text, int fontSize = 44) {
  // Anchored to the parent's centre, on the main card and on inner cards alike.
  return Label(w, name, parent, kCentre, pos, size, text, fontSize, Ink(w, "paper"));
}

// Buttons stay clear of the toast's band (y -435 to -285 from the centre), which takes the taps
// while a toast shows.

// A card laid over the pop-up's own card (the rule and the failure panels), hidden at first by
// its panel's set-up. Returns the overlay; the card is returned in `card`.
Object* InnerCard(World& w, const char* name, Object* parent, engine::Vec2 size, Object** card) {
  // Gives back two objects: the overlay, which is what the panel shows and hides, and through
  // `card` the plate that the caller fills.
  Object* o = Fill(w, name, parent);
  Img(o, nullptr, Ink(w, "dim"));  // takes the taps meant for the card beneath
  *card = Rect(w, "Card", o, kCentre, {0, 0}, size);
  Img(*card, Look(w, "card"));
  return o;
}

// Builds the main card from top to bottom, then the rule and failure cards over it.
Object* BuildDividend(World& w, Object* parent) {
  Object* box = nullptr;
  Object* root = PopUp(w, "KS_PopPanel_Dividend", parent, {1000, 1320}, &box, "DICE DIVIDEND");
  auto* p = root->AddComponent<KS_PopPanel_Dividend>();
  p->btn_close = CloseButton(w, box);
  p->btn_rule =
      Btn(w, "btn_rule", box, {0, 1}, {70, -70}, {100, 100}, Look(w, "buttonSecondary"), "?", 56);

  // Today's pool, the prize the rolls count towards.
  Object* pool = Rect(w, "Pool", box, kTop, {0, -330}, {860, 260});
  Img(pool, Look(w, "cardInset"))->raycastTarget = false;
  Img(Rect(w, "CashIcon", pool, {0, 0.5f}, {120, 0}, {160, 160}),
      Sprite(w, kDividendAtlas, "KS_Sprite_Dividend_Cash"))
      ->raycastTarget = false;
  Label(w, "PoolLabel", pool, kCentre, {90, 60}, {560, 70}, "Today's dividend pool", 40,
        Ink(w, "paper"));
  // The amount, and the counts further down, are opening values that the panel replaces through
  // its fields.
  p->cashText =
      Label(w, "cashText", pool, kCentre, {90, -35}, {560, 110}, "$0", 84, Ink(w, "amount"));

  // Today's rolls on the slider, then all rolls.
  Body(w, "TodayLabel", box, {0, 120}, {860, 70}, "Rolls today");
  p->scaleSlider = Bar(w, "scaleSlider", box, kCentre, {0, 40}, {800, 56},
                       Sprite(w, kDividendAtlas, "KS_Sprite_Dividend_BarBg"),
                       Sprite(w, kDividendAtlas, "KS_Sprite_Dividend_BarFill"));
  // Starts the bar empty, in line with the 0/41 below it.
  p->scaleSlider->SetValue(0);
  // The goals 41 and 575 are written out here, in the total, in the lock line and in the rules
  // text; a changed goal has to be changed in all of them.
  p->sameDiceNum = Body(w, "sameDiceNum", box, {0, -40}, {800, 70}, "0/41", 48);
  Body(w, "TotalLabel", box, {0, -150}, {860, 70}, "Rolls in all");
  p->totalDiceNum = Body(w, "totalDiceNum", box, {0, -220}, {800, 70}, "0/575", 48);

  // Below 575 rolls: what it takes, and a get button that says so.
  Object* lock = Rect(w, "totalImg", box, kCentre, {0, -340}, {800, 100});
  Img(lock, Sprite(w, kDividendAtlas, "KS_Sprite_Dividend_Lock"))->raycastTarget = false;
  Body(w, "Text", lock, {0, 0}, {760, 90}, "Roll 575 times to share the pool", 38);
  p->totalImg = lock;
  // The get and video buttons have the same place and size, so the panel must show one at a time;
  // both are left active here. On a card 1320 high they span y -605 to -455 from its centre, just
  // below the toast's band.
  p->btn_get =
      StyledBtn(w, "btn_get", box, kBottom, {0, 130}, {560, 150}, "buttonPrimary", "GET", 52);
  p->btn_video =
      StyledBtn(w, "btn_video", box, kBottom, {0, 130}, {560, 150}, "buttonAd", "GRAB BONUS", 48);

  Object* rule = nullptr;
  // A child of root made after the main card, so its backdrop also covers that card's buttons.
  // RulePanel refers to the overlay, not the inner card, so hiding it takes the backdrop away too.
  p->RulePanel = InnerCard(w, "RulePanel", root, {900, 900}, &rule);
  Title(w, "Title", rule, kTop, {0, -90}, {700, 110}, "RULES", 60);
  Body(w, "Text", rule, {0, 90}, {780, 420},
       "Every roll of the dice counts.\nRoll 41 times a day to fill the bar.\nRoll 575 times "
       "in all to share\ntoday's dividend pool.",
       40);
  p->btn_ruleClose = StyledBtn(w, "btn_ruleClose", rule, kCentre, {0, -220}, {480, 140},
                               "buttonSecondary", "OK", 48);

  Object* failed = nullptr;
  p->failedPanel = InnerCard(w, "failedPanel", root, {900, 760}, &failed);
  Title(w, "Title", failed, kTop, {0, -90}, {700, 110}, "SORRY", 60);
  Body(w, "Text", failed, {0, 60}, {780, 220}, "The bonus could not be grabbed.\nTry again later.",
       42);
  p->btn_failClose = CloseButton(w, failed);
  // Spans y -270 to -130, above the toast's band, so a retry can be tapped while a toast shows.
  p->btn_failTry = StyledBtn(w, "btn_failTry", failed, kCentre, {0, -200}, {480, 140},
                             "buttonPrimary", "TRY AGAIN", 48);
  return root;
}

Object* BuildBuyEnergy(World& w, Object* parent) {
  Object* box = nullptr;
  Object* root = PopUp(w, "KS_PopPanel_DiceBuyEnergy", parent, {900, 860}, &box, "OUT OF DICE");
  auto* p = root->AddComponent<KS_PopPanel_BuyEnergy>();
  p->btn_Close = CloseButton(w, box);
  Img(Rect(w, "Icon", box, kCentre, {0, 200}, {160, 160}), Look(w, "bolt"))->raycastTarget = false;
  // The 10 is fixed text here and on the button, so both must follow the amount the panel gives.
  Body(w, "Desc", box, {0, 10}, {780, 160}, "Watch a video to get\n10 dice energy!");
  p->btn_Buy =
      StyledBtn(w, "btn_Buy", box, kCentre, {0, -180}, {560, 150}, "buttonAd", "GET 10", 52);
  return root;
}

// No close button is built: the two buttons are the ways out that the card offers.
Object* BuildRateus(World& w, Object* parent) {
  Object* box = nullptr;
  Object* root = PopUp(w, "KS_PopPanel_Rateus", parent, {900, 760}, &box, "RATE US");
  auto* p = root->AddComponent<KS_PopPanel_Rateus>();
  Body(w, "Desc", box, {0, 110}, {800, 200}, kRateUsAsk);
  p->btn_yes =
      StyledBtn(w, "btn_yes", box, kCentre, {0, -66}, {560, 150}, "buttonPrimary", "RATE", 52);
  // Ends at y -275, 10 above the toast's band, and starts 14 below the rate button, so there is
  // little room to move or enlarge either.
  p->btn_no =
      StyledBtn(w, "btn_no", box, kCentre, {0, -215}, {560, 120}, "buttonSecondary", "NOT NOW", 44);
  return root;
}

// A text and a single button, with no close button on the card.
Object* BuildGoto(World& w, Object* parent) {
  Object* box = nullptr;
  Object* root = PopUp(w, "KS_PopPanel_Goto", parent, {900, 760}, &box, "LUCKY DRAW");
  auto* p = root->AddComponent<KS_PopPanel_GotoDrawPhone>();
  Body(w, "Desc", box, {0, 70}, {800, 220}, "A free spin is waiting\nin the lucky draw!");
  // Spans y -255 to -105, clear of the toast's band.
  p->btn_go =
      StyledBtn(w, "btn_go", box, kCentre, {0, -180}, {560, 150}, "buttonPrimary", "GO", 52);
  return root;
}

}  // namespace

namespace KS_SmallPopTemplates {

// Must run before one of these pop-ups is opened by its path. It stores the builders and creates
// nothing itself.
void Register(World& world) {
  world.RegisterTemplate(kDividend, &BuildDividend);
  world.RegisterTemplate(kBuyEnergy, &BuildBuyEnergy);
  world.RegisterTemplate(kRateus, &BuildRateus);
  world.RegisterTemplate(kGoto, &BuildGoto);
}

}  // namespace KS_SmallPopTemplates
