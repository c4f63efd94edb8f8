/*
 * Builds the seven classic pop-ups as object trees in code and ties each builder to its template
 * path. Each builder starts from PopUp, which returns the root and hands back the card through
 * box, then adds the panel's component to the root, hangs the controls under the card and stores
 * those the panel works with in its fields. Entries pairs the paths with the builders, and both
 * registering functions walk that table.
 */
#include "game/panels/SidePanelTemplates.h"

#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/panels/DailyReward.h"
#include "game/panels/Panel_BuyEnergy.h"
#include "game/panels/Panel_Exchange.h"
#include "game/panels/Panel_Jackpot.h"
#include "game/panels/Panel_Notice.h"
#include "game/panels/Panel_RateUs.h"
#include "game/panels/Panel_Setting.h"
#include "game/panels/Panel_Signin.h"
#include "game/panels/TemplateKit.h"

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::World;

using namespace templatekit;
constexpr const char* kCommon = "SpriteAtlas/RewardPanel";  // the reward panel's pictures

// ------------------------------------------------------------------ sign-in

Object* BuildSignin(World& w, Object* parent) {
  const char* atlas = "SpriteAtlas/SigninPanel";
  Object* box = nullptr;
  Object* root = PopUp(w, "Panel_Signin", parent, {1040, 1500}, &box, "DAILY SIGN-IN");
  auto* panel = root->AddComponent<Panel_Signin>();

  // Days 1-4 on the first row, 5-7 on the second; child order: day, icon, amount, mark.
  Object* cells = Rect(w, "Days", box, kTop, {0, -420}, {1000, 560});
  // Both rows are centred on 0 with a step of 250, which leaves 30 between cells 220 wide. Index 3
  // gives -375 + 750 = 375; index 4 restarts at -250 on the lower row, and index 6 ends it at 250.
  for (int i = 0; i < Panel_Signin::kDays; ++i) {
    const bool firstRow = i < 4;
    const float x = firstRow ? -375.0f + 250.0f * i : -250.0f + 250.0f * (i - 4);
    const float y = firstRow ? 140.0f : -140.0f;
    Object* cell = Rect(w, "Day" + std::to_string(i + 1), cells, kCentre, {x, y}, {220, 260});
    Img(cell, Sprite(w, atlas, "ungetbg"))->raycastTarget = false;
    // The cell's words as the Kestrel sign-in writes its own: bold, the day at the top, the
    // amount at the foot.
    Label(w, "DayText", cell, kTop, {0, -30}, {200, 50}, "Day " + std::to_string(i + 1), 34,
          Ink(w, "paper"))
        ->bold = true;
    Object* icon = Rect(w, "Icon", cell, kCentre, {0, 0}, {110, 110});
    Img(icon, Sprite(w, atlas, "GoldUngetIcon"))->raycastTarget = false;
    Label(w, "AmountText", cell, {0.5f, 0}, {0, 35}, {200, 50}, "", 36, Ink(w, "paper"))->bold =
        true;
    // A claimed day wears the same band across its picture as in the Kestrel sign-in.
    Object* mark = Rect(w, "Claimed", cell, kCentre, {0, 0}, {190, 64});
    Img(mark, Sprite(w, atlas, "claimedMark"))->raycastTarget = false;
    mark->SetActive(false);
    // Added only now that the four children exist in the order given above. Cells are appended in
    // day order, so index 0 of dailyRewards is day 1.
    panel->dailyRewards.emplace_back(cell->AddComponent<DailyReward>());
  }

  // The multiplier wheel: five slots and a pointer moved between them.
  // The light stays between the day cells above and the wheel's pointer below.
  Object* mid = Rect(w, "Multiple", box, kCentre, {0, -95}, {300, 200});
  // Measured from the card's centre, the light ends at -95 - 125 = -220 and the pointer's top is
  // at -330 + 0.86 × (95 + 30) = -222.5. A larger light or a higher wheel would make the two
  // overlap.
  auto* light =
      Img(Rect(w, "img_Light", mid, kCentre, {0, 0}, {250, 250}), Sprite(w, kCommon, "LightA"));
  light->raycastTarget = false;
  panel->img_Light = light;
  Object* badge = Rect(w, "img_midMutiple", mid, kCentre, {0, 0}, {160, 100});
  auto* midMultiple = Img(badge, Sprite(w, kCommon, "Mutiple_Unknown"));
  midMultiple->raycastTarget = false;
  panel->img_midMutiple = midMultiple;
  // On the badge itself, so the badge's own "x?" picture label gives way to it.
  panel->mutipleNum = Label(w, "mutipleNum", badge, kCentre, {0, 0}, {160, 100}, "x ?", 48);
  // The bar holds the outer slots with a margin; scaled down, the wheel fits inside the box.
  Object* wheel = Rect(w, "Wheel", box, kCentre, {0, -330}, {1160, 130});
  Img(wheel, Sprite(w, kCommon, "wheelBar"))->raycastTarget = false;
  // The scale reaches the slots and the handle too, so their positions stay in unscaled wheel
  // units. The bar's 1160 becomes 997.6, inside the card's 1040.
  wheel->GetTransform().SetLocalScale({0.86f, 0.86f, 1});
  // handlePositions is read with the index of multiplierSlots, so it needs an entry for each slot,
  // in the same order.
  for (std::size_t k = 0; k < Panel_Signin::multiplierSlots.size(); ++k) {
    Object* slot = Rect(w, "Slot" + std::to_string(k), wheel, kCentre,
                        {Panel_Signin::handlePositions[k], 0}, {190, 110});
    Img(slot, Sprite(w, kCommon, "wheelSlot"))->raycastTarget = false;
    Label(w, "Text", slot, kCentre, {0, 0}, {190, 110},
          "x" + Panel_Signin::ShortestText(Panel_Signin::multiplierSlots[k]), 40);
  }
  // The handle moves along the bar; its pointer rides above the slots, pointing down at one.
  Object* handle = Rect(w, "handle", wheel, kCentre, {0, 0}, {70, 60});
  Object* pointer = Rect(w, "pointer", handle, kCentre, {0, 95}, {70, 60});
  pointer->GetTransform().SetLocalEulerAngles({0, 0, 180});
  Img(pointer, Sprite(w, kCommon, "pointer"))->raycastTarget = false;
  // Slots and handle share the wheel as parent, so the same number puts the handle over its slot;
  // it starts over index 2, the third.
  handle->GetTransform().SetLocalPosition({Panel_Signin::handlePositions[2], 0, 0});
  panel->handle = handle;

  panel->btn_get =
      StyledBtn(w, "btn_get", box, {0.5f, 0}, {0, 260}, {560, 150}, "buttonAd", "CLAIM x?", 48);
  panel->btn_nothanks =
      Btn(w, "btn_nothanks", box, {0.5f, 0}, {0, 110}, {420, 90}, nullptr, "No, thanks", 36);
  // With no sprite and a clear colour, only the button's words show.
  panel->btn_nothanks->GetComponent<engine::Image>()->color = Color::Clear();
  panel->btn_close = CloseButton(w, box);
  return root;
}

// ------------------------------------------------------------------ settings, energy, rate-us,
// notice

Object* BuildSetting(World& w, Object* parent) {
  const char* atlas = "SpriteAtlas/SettingPanel";
  Object* box = nullptr;
  // The card holds its title and two rows, with even room round them.
  Object* root = PopUp(w, "Panel_Setting", parent, {900, 600}, &box, "SETTINGS");
  auto* panel = root->AddComponent<Panel_Setting>();
  Label(w, "MusicLabel", box, kCentre, {-180, 40}, {360, 100}, "MUSIC", 48, Ink(w, "paper"));
  panel->btn_music =
      Btn(w, "btn_music", box, kCentre, {200, 40}, {220, 110}, Sprite(w, atlas, "musicon"));
  // The picture is the button's own Image, not a child's, so a new sprite here changes the button
  // itself. The builder reads no setting: both rows start on their "on" pictures.
  panel->img_music = panel->btn_music->GetComponent<engine::Image>();
  Label(w, "SoundLabel", box, kCentre, {-180, -130}, {360, 100}, "SOUND", 48, Ink(w, "paper"));
  panel->btn_sound =
      Btn(w, "btn_sound", box, kCentre, {200, -130}, {220, 110}, Sprite(w, atlas, "soundon"));
  panel->img_sound = panel->btn_sound->GetComponent<engine::Image>();
  panel->btn_close = CloseButton(w, box);
  return root;
}

// The amount is written out in both the description and the button's caption, not taken from
// Panel_BuyEnergy, so a change to it has to touch both texts.
Object* BuildBuyEnergy(World& w, Object* parent) {
  Object* box = nullptr;
  Object* root = PopUp(w, "Panel_BuyEnergy", parent, {900, 900}, &box, "OUT OF ENERGY");
  auto* panel = root->AddComponent<Panel_BuyEnergy>();
  Object* icon = Rect(w, "EnergyIcon", box, kCentre, {0, 120}, {220, 220});
  Img(icon, Sprite(w, "SpriteAtlas/GamePanel", "energyIcon"))->raycastTarget = false;
  Label(w, "Desc", box, kCentre, {0, -60}, {800, 90}, "Watch a video to get 10 energy", 40,
        Ink(w, "paper"));
  panel->btn_ad =
      StyledBtn(w, "btn_ad", box, {0.5f, 0}, {0, 150}, {560, 150}, "buttonAd", "+10 ENERGY", 48);
  panel->btn_close = CloseButton(w, box);
  return root;
}

Object* BuildRateUs(World& w, Object* parent) {
  Object* box = nullptr;
  Object* root = PopUp(w, "Panel_RateUs", parent, {900, 800}, &box, "RATE US");
  auto* panel = root->AddComponent<Panel_RateUs>();
  Label(w, "Desc", box, kCentre, {0, 40}, {800, 200}, kRateUsAsk, 44, Ink(w, "paper"));
  panel->btn_yes =
      StyledBtn(w, "btn_yes", box, {0.5f, 0}, {0, 120}, {560, 150}, "buttonPrimary", "RATE", 52);
  panel->btn_close = CloseButton(w, box);
  return root;
}

Object* BuildNotice(World& w, Object* parent) {
  Object* box = nullptr;
  Object* root = PopUp(w, "Panel_Notice", parent, {900, 600}, &box, "NOTICE");
  auto* panel = root->AddComponent<Panel_Notice>();
  // Built empty and kept in the panel, so the message has to be set after the build; until then
  // the card shows just its title and close button.
  panel->text_msg =
      Label(w, "text_msg", box, kCentre, {0, -30}, {800, 200}, "", 44, Ink(w, "paper"));
  panel->btn_close = CloseButton(w, box);
  return root;
}

// ------------------------------------------------------------------ jackpot

Object* BuildJackpot(World& w, Object* parent) {
  const char* atlas = "SpriteAtlas/JackpotPanel";
  Object* box = nullptr;
  Object* root = PopUp(w, "Panel_Jackpot", parent, {1000, 1300}, &box, "JACKPOT");
  auto* panel = root->AddComponent<Panel_Jackpot>();
  Object* machine = Rect(w, "Machine", box, kCentre, {0, 120}, {900, 760});
  Img(machine, Sprite(w, atlas, "machine"))->raycastTarget = false;
  // Each reel is a window three icons tall; icons outside it rest at the hidden height.
  const char* names[3] = {"LeftReel", "MidReel", "RightReel"};
  // These point at the panel's own lists, so icons land there directly. names, lists and the x
  // offset all go by r and must keep the same order.
  std::vector<engine::Ref<Object>>* lists[3] = {&panel->left_Icons, &panel->mid_Icons,
                                                &panel->right_Icons};
  for (int r = 0; r < 3; ++r) {
    // Reels 250 wide at -280, 0 and 280 leave 30 between them. The height of 744 makes three rows
    // of 248, each with room for an icon of 200.
    Object* reel = Rect(w, names[r], machine, kCentre, {-280.0f + 280.0f * r, 0}, {250, 744});
    Img(reel, nullptr, {1, 1, 1, 0.95f})->raycastTarget = false;
    reel->AddComponent<engine::RectMask>();  // icons scrolling outside the window stay hidden
    // A reel's icons all start at its centre with no picture. They must be children of the reel,
    // as the mask clips only what hangs under it.
    for (int i = 0; i < Panel_Jackpot::kIcons; ++i) {
      Object* icon = Rect(w, "Icon" + std::to_string(i), reel, kCentre, {0, 0}, {200, 200});
      Img(icon, nullptr)->raycastTarget = false;
      lists[r]->emplace_back(icon);
    }
  }
  panel->btn_Spin =
      Btn(w, "btn_Spin", box, {0.5f, 0}, {0, 200}, {520, 170}, Sprite(w, atlas, "spin"));
  panel->spinImage = panel->btn_Spin->GetComponent<engine::Image>();
  // The close button is its label alone, so a hidden label cannot be tapped.
  // A finger's tap target on a phone at least, between the spin button and the card's foot.
  Object* close = Rect(w, "btn_close", box, {0.5f, 0}, {0, 58}, {400, 92});
  auto* closeText = close->AddComponent<engine::Text>();
  closeText->text = "No, thanks";
  closeText->fontSize = 40;
  closeText->alignment = engine::TextAnchor::MiddleCenter;
  closeText->color = Ink(w, "paper");
  // Alpha 0 with raycastTarget off is the hidden state, and the two belong together: the text is
  // the object's only graphic, so while it is no target a tap has nothing to hit. Showing the
  // button means raising both.
  closeText->color.a = 0;
  closeText->raycastTarget = false;
  panel->btn_close = close->AddComponent<engine::Button>();
  panel->closeText = closeText;
  return root;
}

// ------------------------------------------------------------------ exchange

Object* BuildExchange(World& w, Object* parent) {
  const char* atlas = "SpriteAtlas/ExchangePanel";
  Object* box = nullptr;
  Object* root = PopUp(w, "Panel_Exchange", parent, {1000, 1400}, &box, "EXCHANGE");
  auto* panel = root->AddComponent<Panel_Exchange>();
  // Makes one tab: the back takes the tap, and the mark over it is the graphic the toggle shows
  // while on. The mark is no tap target, so taps reach the back.
  auto toggle = [&](const char* name, float x, const char* caption, bool on) {
    Object* o = Rect(w, name, box, kTop, {x, -220}, {300, 100});
    auto* back = Img(o, Sprite(w, atlas, "tab"));
    Object* check = Rect(w, "Checkmark", o, kCentre, {0, 0}, {300, 100});
    auto* mark = Img(check, Sprite(w, atlas, "tabOn"));
    mark->raycastTarget = false;
    Label(w, "Text", o, kCentre, {0, 0}, {300, 100}, caption, 44, Ink(w, "paper"))->bold = true;
    auto* t = o->AddComponent<engine::Toggle>();
    t->targetGraphic = back;
    t->graphic = mark;
    t->SetIsOnWithoutNotify(on);
    return t;
  };
  // Cash starts selected, and the cash icon and kCashNotice below are chosen to agree with it.
  // Starting on gold would mean changing those as well.
  panel->tog_gold = toggle("tog_gold", -170, "GOLD", false);
  panel->tog_cash = toggle("tog_cash", 170, "CASH", true);
  Object* balance = Rect(w, "Balance", box, kTop, {0, -360}, {600, 110});
  panel->img_icon =
      Img(Rect(w, "img_icon", balance, kCentre, {-220, 0}, {90, 90}), Sprite(w, atlas, "cash"));
  panel->img_icon->raycastTarget = false;
  // The number starts right beside its icon.
  panel->num = Label(w, "num", balance, kCentre, {50, 0}, {420, 100}, "0.00", 56);
  // Left-aligned from the label's edge at 50 - 210 = -160, the number begins 15 past the icon's
  // edge at -220 + 45 = -175, however many digits it has.
  panel->num->alignment = engine::TextAnchor::MiddleLeft;
  panel->notice =
      Label(w, "notice", box, kTop, {0, -470}, {900, 70}, Panel_Exchange::kCashNotice, 34);
  Object* cards = Rect(w, "Cards", box, kCentre, {0, -220}, {900, 560});
  for (int i = 0; i < 4; ++i) {
    // Parity picks the column and the half picks the row, so cards run left to right, then down:
    // index 2 gives x -220 and y -170. Cards 400 wide leave 40 between the columns.
    const float x = i % 2 == 0 ? -220.0f : 220.0f;
    // Rows apart enough that each redeem button reads as its own card's, not the next row's.
    const float y = i < 2 ? 170.0f : -170.0f;
    Object* card = Rect(w, "Card" + std::to_string(i), cards, kCentre, {x, y}, {400, 260});
    auto* img = Img(Rect(w, "Image", card, kCentre, {0, 38}, {360, 170}), nullptr);
    img->raycastTarget = false;
    // Picture and button are appended once per card, so one index names the same card in both
    // lists.
    panel->allRedeemImg.emplace_back(img);
    // The redeem button is a finger's tap target on a phone.
    panel->allRedeemBtns.emplace_back(StyledBtn(w, "btn_redeem", card, {0.5f, 0}, {0, 24},
                                                {240, 88}, "buttonPrimary", "REDEEM", 32));
  }
  // Lies across the top of the first card row, whose upper edge is at -220 + 170 + 130 = 80, while
  // the tip spans -80 to 80. The builder leaves it active.
  Object* tip = Rect(w, "go_tip", box, kCentre, {0, 0}, {800, 160});
  Img(tip, Look(w, "plate"))->raycastTarget = false;
  Label(w, "Text", tip, kCentre, {0, 0}, {780, 150}, "You have not reached the amount yet", 38,
        Ink(w, "paper"));
  panel->go_tip = tip;
  panel->btn_close = CloseButton(w, box);
  return root;
}

struct Entry {
  const char* path;
  World::Template build;
};

// A new panel needs its row before the closing null one, or the loops stop before reaching it. The
// table is static, so the returned pointer stays valid after the call.
const Entry* Entries() {
  static const Entry entries[] = {{SidePanelTemplates::kSignin, &BuildSignin},
                                  {SidePanelTemplates::kSetting, &BuildSetting},
                                  {SidePanelTemplates::kBuyEnergy, &BuildBuyEnergy},
                                  {SidePanelTemplates::kRateUs, &BuildRateUs},
                                  {SidePanelTemplates::kNotice, &BuildNotice},
                                  {SidePanelTemplates::kJackpot, &BuildJackpot},
                                  {SidePanelTemplates::kExchange, &BuildExchange},
                                  {nullptr, nullptr}};
  return entries;
}

}  // namespace

void SidePanelTemplates::Register(World& world) {
  for (const Entry* e = Entries(); e->path; ++e) world.RegisterTemplate(e->path, e->build);
}

// Asks path by path, so a world that has some of the panels gets just the others, and a second
// call adds nothing.
void SidePanelTemplates::RegisterMissing(World& world) {
  for (const Entry* e = Entries(); e->path; ++e) {
    if (!world.HasTemplate(e->path)) world.RegisterTemplate(e->path, e->build);
  }
}
