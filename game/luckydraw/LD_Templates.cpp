/*
 * Builds the object trees of the lucky draw's panel and its reward pop-up in code and fills in the
 * references that LD_Main and LD_Pop work through. Register ties the two builders to their
 * template names, and BuildObjects then creates one of each under a shared canvas, so Register has
 * to run first. The row builders serve twice: BuildMain calls them for the first row of a list and
 * also hands them to the panel as templates for further copies. Most labels start empty and get
 * their words from the components at run time.
 */
#include "game/luckydraw/LD_Templates.h"

#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/luckydraw/LD_Items.h"
#include "game/luckydraw/LD_Main.h"
#include "game/luckydraw/LD_Pop.h"
#include "game/panels/TemplateKit.h"

namespace {

using engine::Object;
using engine::Vec2;
using engine::World;
using namespace templatekit;

constexpr int kCanvasSortOrder = 20;  // above the Kestrel layer (10), below the ads notice (90)
constexpr const char* kMainAtlas = LD_Main::kAtlasPath;
constexpr float kRowWidth = 1000;
constexpr float kRowHeight = 84;
// kRowHeight plus this gap equals kTapSide (84 + 4 = 88), which lets the task buttons meet from
// row to row without overlapping. Change the three together.
constexpr float kRowGap = 4;
constexpr Vec2 kDayCell{130, 108};
// A finger's tap target on a phone: 44 points, 88 canvas pixels.
constexpr float kTapSide = 88;

engine::SpritePtr MainSprite(World& w, const char* name) {
  return Sprite(w, kMainAtlas, name);
}

// The show curves: a small overshoot on the scale, a quick fade in.
void ShowCurves(LD_Curve& scale, LD_Curve& alpha, float from) {
  // Keys are pairs of time and value. With `from` 0.9 the scale runs 0.9, 1.04, 1.0, while the
  // alpha is already full at 0.15, when the scale peaks.
  scale.keys = {{0.0f, from}, {0.15f, 1.04f}, {0.25f, 1.0f}};
  alpha.keys = {{0.0f, 0.0f}, {0.15f, 1.0f}};
}

// ------------------------------------------------------------------ row views

Object* BuildDialItem(World& w, Object* parent, int index, Vec2 pos) {
  // Cells are 180 wide on a pitch of 200, which leaves 20 between neighbours.
  Object* o = Rect(w, "DialItem" + std::to_string(index), parent, kCentre, pos, {180, 180});
  auto* item = o->AddComponent<LD_Main_DialItem>();
  item->img_bg = Img(o, MainSprite(w, "LD_Sprite_Main_DialRewardUnSelected"));
  item->img_bg->raycastTarget = false;
  // The icon above, the words under it in two lines at most ("Phone Puzzle" over "+0.1"),
  // clear of the cell's bottom edge.
  item->img_icon = Img(Rect(w, "img_icon", o, kCentre, {0, 40}, {80, 80}), nullptr);
  item->img_icon->raycastTarget = false;
  item->img_icon->preserveAspect = true;
  // Spans -75 to -5 in a cell whose bottom edge is at -90, and the icon starts at 0, so the two do
  // not touch.
  item->text_des = Label(w, "text_des", o, kCentre, {0, -40}, {174, 70}, "", 25, Ink(w, "paper"));
  return o;
}

Object* BuildPrizeItem(World& w, Object* parent) {
  Object* o = Rect(w, "LD_Main_PrizeItem", parent, kCentre, {0, 0}, {kRowWidth, 130});
  Img(o, Look(w, "cardInset"))->raycastTarget = false;
  auto* item = o->AddComponent<LD_Main_PrizeItem>();
  // Runs from -350 to 210. The strip to its left stays free for the phone picture, which BuildMain
  // places over this row from -475 to -385.
  item->text_des = Label(w, "text_des", o, kCentre, {-70, 30}, {560, 50}, "", 34, Ink(w, "paper"));
  item->text_des->bold = true;
  item->img_icon = Img(Rect(w, "img_icon", o, kCentre, {-310, -28}, {52, 52}), nullptr);
  item->img_icon->raycastTarget = false;
  Object* bar = Rect(w, "slider_progress", o, kCentre, {-40, -28}, {420, 36});
  Img(bar, nullptr, Ink(w, "plate"))->raycastTarget = false;
  Object* fill = Fill(w, "Fill", bar);
  Img(fill, nullptr, Ink(w, "primary"))->raycastTarget = false;
  auto* slider = bar->AddComponent<engine::Slider>();
  slider->fillRect = fill;
  // The slider only displays progress; it must not be dragged by the player.
  slider->interactable = false;
  item->slider_progress = slider;
  // Created after the fill so that the number is drawn on top of it.
  item->text_num = Label(w, "text_num", bar, kCentre, {0, 0}, {420, 36}, "", 28, Ink(w, "paper"));
  item->text_num->bold = true;
  item->btn_exchange = Btn(w, "btn_exchange", o, kCentre, {370, 0}, {210, 90},
                           MainSprite(w, "LD_Sprite_Main_Exchange"));
  item->text_exchange = Label(w, "text_exchange", &item->btn_exchange->GetObject(), kCentre, {0, 0},
                              {200, 80}, "", 32, Ink(w, "paper"));
  item->text_exchange->bold = true;
  return o;
}

// The parts both task lists' rows have.
template <typename Item>
Object* BuildTaskItem(World& w, Object* parent, const char* name) {
  // Across the row, the description takes -480 to 80, the reward 80 to 280 and the button 305 to
  // 485. Widening one of them means moving its neighbours.
  Object* o = Rect(w, name, parent, kCentre, {0, 0}, {kRowWidth, kRowHeight});
  Img(o, Look(w, "cardInset"))->raycastTarget = false;
  auto* item = o->AddComponent<Item>();
  item->text_des = Label(w, "text_des", o, kCentre, {-200, 0}, {560, 64}, "", 30, Ink(w, "paper"));
  item->text_des->alignment = engine::TextAnchor::MiddleLeft;
  item->text_reward =
      Label(w, "text_reward", o, kCentre, {180, 0}, {200, 64}, "", 30, Ink(w, "amount"));
  item->text_reward->bold = true;
  // The button takes taps over the row's whole height and the gap below it; its face is the
  // row's size.
  item->btn_exchange =
      Btn(w, "btn_exchange", o, kCentre, {395, -kRowGap / 2}, {180, kTapSide}, nullptr);
  Object* button = &item->btn_exchange->GetObject();
  // The button's own image turns transparent but stays in place to catch taps over the full 88
  // height. The visible face is the smaller img_btn below.
  button->template GetComponent<engine::Image>()->color = {0, 0, 0, 0};
  // The button sits 2 lower than the row's centre, so it covers 42 down to -46: the row's 84 and
  // the gap of 4. Raising the face by the same 2 puts it back on the row's centre line.
  item->img_btn = Img(Rect(w, "img_btn", button, kCentre, {0, kRowGap / 2}, {180, kRowHeight - 12}),
                      MainSprite(w, "LD_Sprite_Main_Exchange"));
  item->img_btn->raycastTarget = false;
  // Press and disabled tints must go to the visible face; on the transparent image they would not
  // be seen.
  item->btn_exchange->targetGraphic = item->img_btn;
  item->text_btn = Label(w, "text_btn", button, kCentre, {0, kRowGap / 2}, {170, kRowHeight - 16},
                         "", 30, Ink(w, "paper"));
  item->text_btn->bold = true;
  return o;
}

Object* BuildMoreTimesItem(World& w, Object* parent) {
  return BuildTaskItem<LD_Main_MoreTimesItem>(w, parent, "LD_Main_MoreTimesItem");
}

Object* BuildMoreDebrisItem(World& w, Object* parent) {
  return BuildTaskItem<LD_Main_MoreDebrisItem>(w, parent, "LD_Main_MoreDebrisItem");
}

Object* BuildSignItem(World& w, Object* parent) {
  Object* o = Rect(w, "LD_Main_SignItem", parent, kCentre, {0, 0}, kDayCell);
  auto* item = o->AddComponent<LD_Main_SignItem>();
  item->img_bg = Img(o, MainSprite(w, "LD_Sprite_Main_UnSignDayBG"));
  item->img_bg->raycastTarget = false;
  item->text_day = Label(w, "text_day", o, kTop, {0, -16}, {120, 32}, "", 28, Ink(w, "paper"));
  item->text_day->bold = true;
  item->img_icon = Img(Rect(w, "img_icon", o, kCentre, {0, 0}, {40, 40}), nullptr);
  item->img_icon->raycastTarget = false;
  item->text_rewardDes =
      Label(w, "text_rewardDes", o, kBottom, {0, 18}, {128, 30}, "", 24, Ink(w, "paper"));
  return o;
}

// A list parent: rows stack down from its top (or side by side) as the panel adds copies.
template <typename Group>
Object* ListParent(World& w, const char* name, Object* parent, Vec2 pos, Vec2 size, float gap) {
  // `Group` decides the direction of stacking. The list does not grow with its rows, so `size` has
  // to leave room for as many as the panel will add.
  Object* list = Rect(w, name, parent, kCentre, pos, size);
  auto* group = list->AddComponent<Group>();
  group->spacing = gap;
  group->childAlignment = engine::TextAnchor::UpperCenter;
  return list;
}

// ------------------------------------------------------------------ the panel

Object* BuildMain(World& w, Object* parent) {
  Object* root = Fill(w, "LD_Main", parent);
  // Added ahead of LD_Main, which takes its canvas group at creation.
  root->AddComponent<engine::CanvasGroup>();
  Img(root, nullptr, Ink(w, "card"));  // opaque: the board must not show through
  auto* panel = root->AddComponent<LD_Main>();
  ShowCurves(panel->scaleCurve, panel->alphaCurve, 0.9f);

  // Top bar: back, title, help.
  panel->btn_back =
      StyledBtn(w, "btn_back", root, kTop, {-440, -85}, {160, 100}, "buttonSecondary", "BACK", 34);
  panel->btn_help =
      StyledBtn(w, "btn_help", root, kTop, {460, -85}, {100, 100}, "buttonSecondary", "?", 48);
  // The help button only plays its sound: a "?" that shows nothing when tapped is left out.
  panel->btn_help->GetObject().SetActive(false);
  panel->img_title = Img(Rect(w, "img_title", root, kTop, {0, -85}, {560, 110}), nullptr);
  panel->img_title->raycastTarget = false;
  panel->img_dialTitle = Img(Rect(w, "img_dialTitle", root, kTop, {0, -180}, {620, 70}), nullptr);
  panel->img_dialTitle->raycastTarget = false;

  // The dial: eight cells round the spin button, clockwise from the top left.
  Object* dial = Rect(w, "Dial", root, kCentre, {0, 440}, {600, 600});
  panel->img_dialNotice = Img(dial, Look(w, "plate"));
  panel->img_dialNotice->raycastTarget = false;
  panel->sp_dialLightA = MainSprite(w, "LD_Sprite_Main_DialLightA");
  panel->sp_dialLightB = MainSprite(w, "LD_Sprite_Main_DialLightB");
  // Created before the cells so that the lights lie behind them.
  panel->img_dialLight = Img(Fill(w, "img_dialLight", dial), panel->sp_dialLightB);
  panel->img_dialLight->raycastTarget = false;
  constexpr float kPitch = 200;
  // The order is the path of the light: LD_Main lights cell `highlightIndex % 8` and steps the
  // index by one, so index 10 lights cell 2, the top right. Reordering these positions would make
  // the light jump about and move each prize to another place. The middle of the three-by-three
  // grid stays free for the spin button.
  const Vec2 cells[LD_Main::kDialCells] = {{-kPitch, kPitch},  {0, kPitch},       {kPitch, kPitch},
                                           {kPitch, 0},        {kPitch, -kPitch}, {0, -kPitch},
                                           {-kPitch, -kPitch}, {-kPitch, 0}};
  for (int i = 0; i < LD_Main::kDialCells; ++i)
    panel->list_part1Items.emplace_back(
        BuildDialItem(w, dial, i, cells[i])->GetComponent<LD_Main_DialItem>());
  panel->btn_start =
      Btn(w, "btn_start", dial, kCentre, {0, 0}, {180, 180}, Look(w, "buttonPrimary"));
  Object* start = &panel->btn_start->GetObject();
  panel->text_startDes =
      Label(w, "text_startDes", start, kCentre, {0, 25}, {176, 70}, "", 44, Ink(w, "paper"));
  panel->text_startDes->bold = true;
  panel->text_ticketNum =
      Label(w, "text_ticketNum", start, kCentre, {0, -45}, {176, 50}, "", 28, Ink(w, "paper"));
  Object* ad = Rect(w, "go_adicon", start, kCentre, {-66, 25}, {40, 30});
  Img(ad, Look(w, "video"))->raycastTarget = false;
  // Hidden until the panel needs it for the rewarded-video state of the button.
  ad->SetActive(false);
  panel->go_adicon = ad;

  // The prize row with the phone beside it.
  Object* prize = Rect(w, "Prize", root, kCentre, {0, 20}, {kRowWidth, 130});
  // The first row and the template come from the same builder, so copies match the row already in
  // the scene.
  panel->item_prize = BuildPrizeItem(w, prize)->GetComponent<LD_Main_PrizeItem>();
  panel->prizeItemTemplate = &BuildPrizeItem;
  panel->img_phoneIcon =
      Img(Rect(w, "img_phoneIcon", prize, kCentre, {-430, 0}, {90, 120}), nullptr);
  panel->img_phoneIcon->raycastTarget = false;
  panel->img_phoneIcon->preserveAspect = true;
  panel->text_prizeTitle =
      Label(w, "text_prizeTitle", root, kCentre, {-360, 112}, {260, 36}, "", 30, Ink(w, "title"));
  panel->text_prizeTitle->bold = true;

  // The two task lists.
  panel->text_moreTimesTitle =
      Title(w, "text_moreTimesTitle", root, kCentre, {0, -80}, {kRowWidth, 56}, "", 40);
  // Room for exactly four rows: 4 * 84 + 3 * 4 = 348, from -113 down to -461. The next title
  // starts at -464, so a fifth row would run into it, and everything below would have to move down
  // by 88.
  Object* moreTimes = ListParent<engine::VerticalLayoutGroup>(
      w, "MoreTimesList", root, {0, -287}, {kRowWidth, 4 * kRowHeight + 3 * kRowGap}, kRowGap);
  panel->item_moreTimes = BuildMoreTimesItem(w, moreTimes)->GetComponent<LD_Main_MoreTimesItem>();
  panel->moreTimesItemTemplate = &BuildMoreTimesItem;
  panel->text_moreDebrisTitle =
      Title(w, "text_moreDebrisTitle", root, kCentre, {0, -492}, {kRowWidth, 56}, "", 40);
  // Two rows, 172 high, from -524 to -696, where the sign board's title begins.
  Object* moreDebris = ListParent<engine::VerticalLayoutGroup>(
      w, "MoreDebrisList", root, {0, -610}, {kRowWidth, 2 * kRowHeight + kRowGap}, kRowGap);
  panel->item_moreDebris =
      BuildMoreDebrisItem(w, moreDebris)->GetComponent<LD_Main_MoreDebrisItem>();
  panel->moreDebrisItemTemplate = &BuildMoreDebrisItem;

  // The sign board.
  panel->text_signTitle =
      Title(w, "text_signTitle", root, kCentre, {0, -724}, {kRowWidth, 56}, "", 40);
  // Seven cells of 130 and six gaps of 12 make 982, just inside the 1000 of the other rows.
  Object* days = ListParent<engine::HorizontalLayoutGroup>(
      w, "SignList", root, {0, -810}, {7 * kDayCell.x + 6 * 12, kDayCell.y}, 12);
  panel->item_sign = BuildSignItem(w, days)->GetComponent<LD_Main_SignItem>();
  panel->signItemTemplate = &BuildSignItem;
  panel->text_signTip =
      Label(w, "text_signTip", root, kCentre, {-200, -910}, {580, 50}, "", 28, Ink(w, "paper"));
  // Its top edge, at -866, lies 2 below the day cells, which end at -864.
  panel->btn_signIn =
      Btn(w, "btn_signIn", root, kCentre, {320, -910}, {300, kTapSide}, Look(w, "buttonPrimary"));
  panel->text_signIn = Label(w, "text_signIn", &panel->btn_signIn->GetObject(), kCentre, {0, 0},
                             {290, kTapSide - 10}, "", 36, Ink(w, "paper"));
  panel->text_signIn->bold = true;
  return root;
}

// ------------------------------------------------------------------ the pop-up

Object* BuildPop(World& w, Object* parent) {
  Object* box = nullptr;
  // PopUp returns the root and hands back the card through `box`. The picture, amount and claim
  // button below are parented to the card so that they scale with it, while LD_Pop itself sits on
  // the root.
  Object* root = PopUp(w, "LD_Pop", parent, {860, 760}, &box, "REWARD");
  auto* pop = root->AddComponent<LD_Pop>();
  ShowCurves(pop->scaleCurve, pop->alphaCurve, 0.6f);
  pop->box = box;
  pop->img_icon = Img(Rect(w, "img_icon", box, kCentre, {0, 70}, {260, 220}), nullptr);
  pop->img_icon->raycastTarget = false;
  pop->img_icon->preserveAspect = true;
  pop->text_num =
      Label(w, "text_num", box, kCentre, {0, -110}, {780, 90}, "", 56, Ink(w, "amount"));
  pop->text_num->bold = true;
  pop->btn_claim =
      Btn(w, "btn_claim", box, kBottom, {0, 110}, {440, 130}, Look(w, "buttonPrimary"));
  pop->text_claim = Label(w, "text_claim", &pop->btn_claim->GetObject(), kCentre, {0, 0},
                          {420, 120}, "", 48, Ink(w, "paper"));
  pop->text_claim->bold = true;
  return root;
}

}  // namespace

namespace LD_Templates {

void Register(World& world) {
  world.RegisterTemplate(kMain, &BuildMain);
  world.RegisterTemplate(kPop, &BuildPop);
}

Object* BuildObjects(World& world) {
  Object* canvas = &engine::Canvas::Create(world, kCanvas, kCanvasSortOrder)->GetObject();
  world.Instantiate(kMain, canvas);
  // Created after the panel, as a later sibling on the same canvas, so the pop-up is drawn over
  // it.
  world.Instantiate(kPop, canvas);
  return canvas;
}

}  // namespace LD_Templates
