#include "game/panels/PanelTemplates.h"

#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/luckydraw/LD_Main.h"
#include "game/panels/OnLineNode.h"
#include "game/panels/Panel_Game.h"
#include "game/panels/Panel_Loading.h"
#include "game/panels/Panel_Reward.h"
#include "game/panels/SpinNotice.h"
#include "game/panels/TemplateKit.h"

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::World;

using namespace templatekit;

// Heights from the screen's middle, which is 960 above the bottom on a 9:16 screen.
constexpr float kMiddle = 960;
// The captions of the board's entries, all of one size, legible on a phone.
constexpr int kEntryCaption = 28;

Object* Root(World& w, const char* name, Object* parent) {
  Object* root = Fill(w, name, parent);
  root->AddComponent<engine::CanvasGroup>();
  return root;
}

// ------------------------------------------------------------------ loading

Object* BuildLoading(World& w, Object* parent) {
  const char* atlas = "SpriteAtlas/LoadingPanel";
  Object* root = Root(w, "Panel_Loading", parent);
  Object* bg = Fill(w, "bg", root);
  Img(bg, Sprite(w, atlas, "loadingBg"));
  Object* title = Rect(w, "title", root, kCentre, {0, 520}, {760, 220});
  Img(title, Sprite(w, atlas, "title"))->raycastTarget = false;
  Object* dice = Rect(w, "diceIcon", root, kCentre, {0, 40}, {180, 180});
  Img(dice, Sprite(w, atlas, "diceIcon"))->raycastTarget = false;
  auto* bar = Bar(w, "loadSlider", root, kCentre, {0, -480}, {800, 48}, Sprite(w, atlas, "barBg"),
                  Sprite(w, atlas, "barFill"));
  auto* num = Label(w, "loadNum", root, kCentre, {0, -560}, {300, 80}, "0%", 48, Ink(w, "paper"));
  auto* notice = Label(w, "notice", root, kBottom, {0, 140}, {960, 160}, "", 30, Ink(w, "paper"));
  auto* panel = root->AddComponent<Panel_Loading>();
  panel->loadSlider = bar;
  panel->loadNum = num;
  panel->notice = notice;
  panel->diceIcon = dice;
  panel->bg = bg;
  panel->title = title;
  return root;
}

// ------------------------------------------------------------------ board screen

Object* BuildGame(World& w, Object* parent) {
  const char* atlas = "SpriteAtlas/GamePanel";
  auto sp = [&w, atlas](const char* n) { return Sprite(w, atlas, n); };
  Object* root = Root(w, "Panel_Game", parent);
  auto* panel = root->AddComponent<Panel_Game>();

  // Top bar: gold, cash, settings; energy under it.
  Object* top = Rect(w, "TopBar", root, kTop, {0, -110}, {1080, 220});
  Img(top, sp("topBar"))->raycastTarget = false;
  auto* gold = Btn(w, "btn_Gold", top, kCentre, {-340, 20}, {320, 90}, sp("counterBg"));
  Img(Rect(w, "icon", &gold->GetObject(), kCentre, {-120, 0}, {72, 72}), sp("goldIcon"))
      ->raycastTarget = false;
  panel->btn_Gold = gold;
  // The coins fly to a counter text's position: it is put on the counter's icon, 160 left of
  // the text's middle, so the coins land beside the digits rather than on them.
  constexpr engine::Vec2 kOnTheIcon{0.5f - 160.0f / 220.0f, 0.5f};
  panel->text_Gold =
      Label(w, "text_Gold", &gold->GetObject(), kCentre, {40, 0}, {220, 80}, "0", 44);
  PivotAt(&panel->text_Gold->GetObject(), kOnTheIcon);
  auto* cash = Btn(w, "btn_Cash", top, kCentre, {20, 20}, {320, 90}, sp("counterBg"));
  auto* cashIcon =
      Img(Rect(w, "img_cashIcon", &cash->GetObject(), kCentre, {-120, 0}, {72, 72}), sp("cashA"));
  cashIcon->raycastTarget = false;
  panel->btn_Cash = cash;
  panel->img_cashIcon = cashIcon;
  panel->text_Cash =
      Label(w, "text_Cash", &cash->GetObject(), kCentre, {40, 0}, {220, 80}, "0.00", 44);
  PivotAt(&panel->text_Cash->GetObject(), kOnTheIcon);
  panel->btn_Setting =
      Btn(w, "btn_Setting", top, kCentre, {420, 20}, {130, 130}, sp("entryButton"), "SET", 36);
  // The energy group stands on a dark plate: its texts stay readable on any background.
  Object* energy = Rect(w, "Energy", root, kTop, {0, -285}, {640, 130});
  Img(energy, Look(w, "plate"))->raycastTarget = false;
  Img(Rect(w, "icon", energy, kCentre, {-250, 0}, {84, 84}), sp("energyIcon"))->raycastTarget =
      false;
  panel->sld_Energy =
      Bar(w, "sld_Energy", energy, kCentre, {40, 18}, {460, 44}, sp("sliderBg"), sp("sliderFill"));
  panel->text_Energy =
      Label(w, "text_Energy", energy, kCentre, {40, 18}, {460, 44}, "50/50", 32, Ink(w, "paper"));
  panel->text_Energy->bold = true;
  panel->text_NextEnergy = Label(w, "text_NextEnergy", energy, kCentre, {40, -34}, {460, 40},
                                 "1 ROLL IN 15:0", 28, Ink(w, "paper"));

  // The withdrawal-notice ticker (cash mode only): two made-up lines scroll through a strip.
  Object* ticker = Rect(w, "noticeNode", root, kTop, {0, -395}, {1080, 70});
  Img(ticker, sp("noticeBar"))->raycastTarget = false;
  ticker->AddComponent<engine::RectMask>();
  ticker->AddComponent<engine::CanvasGroup>();
  auto* spin = ticker->AddComponent<SpinNotice>();
  auto line = [&](const char* name) {
    Object* row = Rect(w, name, ticker, kCentre, {SpinNotice::kStartX, 0}, {1600, 60});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->childAlignment = engine::TextAnchor::MiddleLeft;
    layout->spacing = 12;
    auto* node = row->AddComponent<SpinNoticeNode>();
    node->contentTxt =
        Label(w, "contentTxt", row, kCentre, {0, 0}, {900, 56}, "", 30, Ink(w, "paper"));
    Object* icon = Rect(w, "iconImg", row, kCentre, {0, 0}, {56, 56});
    node->iconImg = Img(icon, sp("noticeCash"));
    node->iconImg->raycastTarget = false;
    node->moneyTxt =
        Label(w, "moneyTxt", row, kCentre, {0, 0}, {300, 56}, "", 30, Ink(w, "amount"));
    node->moneyTxt->bold = true;
    node->contentTxt->alignment = engine::TextAnchor::MiddleLeft;
    node->moneyTxt->alignment = engine::TextAnchor::MiddleLeft;
    node->rect = row;
    // The prizes the exchange lines name, each with its amount.
    node->sprites = {sp("noticeCash"), sp("noticeCard"), sp("noticeGold")};
    node->moneyValues = {50, 100, 20};
    return node;
  };
  spin->node1 = line("node1");
  spin->node2 = line("node2");
  panel->noticeNode = ticker;
  // Hidden until the board screen enters and shows it (in cash mode): the ticker writes its
  // first lines when it is first active, which must come after the enter has drawn the day's
  // dividend pool, or a new day's first dividend line would read "$ 0 income!".
  ticker->SetActive(false);

  // The row of entries under the board (the board fills the screen's width above it).
  Object* left = Rect(w, "LeftColumn", root, kBottom, {-85, 330}, {860, 180});
  // Each entry shows a picture of what it opens, its word under it.
  auto entry = [&](const char* name, float slot, const char* icon, const char* caption) {
    return IconBtn(w, name, left, kCentre, {-340.0f + 170.0f * slot, 0}, {150, 150},
                   sp("entryButton"), icon, caption, kEntryCaption);
  };
  auto redPoint = [&](engine::Button* b, const char* name) {
    Object* dot = Rect(w, name, &b->GetObject(), {1, 1}, {-10, -10}, {36, 36});
    Img(dot, sp("redPoint"))->raycastTarget = false;
    dot->SetActive(false);
    return dot;
  };
  panel->btn_Signin = entry("btn_Signin", 0, "iconSign", "SIGN");
  panel->go_signRedpoint = redPoint(panel->btn_Signin.get(), "go_signRedpoint");
  panel->btn_task = entry("btn_task", 1, "iconTask", "TASK");
  panel->go_taskRP = redPoint(panel->btn_task.get(), "go_taskRP");
  panel->DrawBtn = entry("DrawBtn", 2, "iconDraw", "DRAW");
  panel->btn_dividend = entry("btn_dividend", 3, "iconBonus", "BONUS");
  Plate(w, "dividendPlate", &panel->btn_dividend->GetObject(), kBottom, {0, -26}, {150, 44});
  panel->dividendCashText = Label(w, "dividendCashText", &panel->btn_dividend->GetObject(), kBottom,
                                  {0, -26}, {140, 40}, "$0", 26, Ink(w, "paper"));
  panel->btn_LD = entry("btn_LD", 4, "iconPhone", "PHONE");
  panel->go_LDRP = redPoint(panel->btn_LD.get(), "go_LDRP");
  // The scene's binding: the button opens the lucky draw.
  panel->btn_LD->AddListener([] {
    if (LD_Main::Instance) LD_Main::Instance->ShowLD();
  });
  // The online-time node ends the row on the right.
  // The node is a child of the entry: the board shows the entry in cash mode, the node hides
  // itself once the day's rewards are used up.
  Object* online = Rect(w, "OnLineBtn", root, kBottom, {425, 330}, {150, 150});
  Object* node = Fill(w, "OnLineNode", online);
  Object* light = Rect(w, "trans_bgLight", node, kCentre, {0, 0}, {200, 200});
  Img(light, sp("onlineLight"))->raycastTarget = false;
  auto* onLine = node->AddComponent<OnLineNode>();
  onLine->trans_bgLight = light;
  onLine->btn_red = IconBtn(w, "btn_red", node, kCentre, {0, 0}, {150, 150}, sp("onlineReady"),
                            "iconGift", "GIFT", kEntryCaption);
  onLine->btn_red1 = IconBtn(w, "btn_red1", node, kCentre, {0, 0}, {150, 150}, sp("entryButton"),
                             "iconGift", "GIFT", kEntryCaption);
  Plate(w, "timePlate", node, kBottom, {0, -26}, {150, 44});
  onLine->timeText =
      Label(w, "timeText", node, kBottom, {0, -26}, {140, 40}, "00:00:00", 26, Ink(w, "paper"));
  light->SetActive(false);
  onLine->btn_red->GetObject().SetActive(false);
  onLine->btn_red1->GetObject().SetActive(false);
  panel->OnLineBtn = online;

  // Inside the ring of bricks: the bonus counter on its plate and the roll button (the go
  // button takes its place during the lap). They keep to the ring, which is drawn 30 below the
  // screen's middle: on a screen taller than 9:16 the ring and these move up together, into
  // the middle of the room between the top bar and the entry row.
  Plate(w, "BonusPlate", root, kCentre, {0, 1160 - kMiddle}, {640, 84});
  panel->text_Bonus = Label(w, "text_Bonus", root, kCentre, {0, 1160 - kMiddle}, {640, 70},
                            "BONUS IN <color=#ff4b4b>0</color> ROLLS", 44, Ink(w, "paper"));
  // The roll button lives inside diceObj, which the all-money lap hides: no roll can start
  // while the lap runs.
  Object* dice = Rect(w, "diceObj", root, kCentre, {0, 880 - kMiddle}, {300, 300});
  panel->diceObj = dice;
  panel->btn_Roll =
      Btn(w, "btn_Roll", dice, kCentre, {0, 0}, {300, 300}, sp("rollButton"), "ROLL", 64);
  panel->GoBtn =
      Btn(w, "GoBtn", root, kCentre, {0, 880 - kMiddle}, {300, 300}, sp("goButton"), "GO", 64);
  panel->GoBtn->GetObject().SetActive(false);

  // The new-player guide: a hand that keeps pointing at the roll button, and a hint. Taps pass
  // through to the button.
  Object* guide = Fill(w, "GuideoPanel", root);
  Object* rollSpot = Rect(w, "RollSpot", guide, kCentre, {0, 880 - kMiddle}, {300, 300});
  Plate(w, "GuidePlate", guide, kCentre, {-130, 690 - kMiddle}, {520, 80});
  Label(w, "GuideText", guide, kCentre, {-130, 690 - kMiddle}, {500, 70}, "Tap ROLL to start!", 40,
        Ink(w, "paper"))
      ->bold = true;
  // The hand stands off the button's lower right and points in at its rim, clear of its word.
  Object* hand = Rect(w, "hander", rollSpot, kCentre, Panel_Game::kHandRest, {120, 120});
  Img(hand, Look(w, "hand"))->raycastTarget = false;
  guide->SetActive(false);
  panel->GuideoPanel = guide;
  panel->hander = hand;
  panel->flyPos = Rect(w, "flyPos", root, kCentre, {0, 0}, {10, 10});
  // The collect box is a sheet over the entry row, under the board: the board and its roll
  // button stay in sight and in reach while it shows, so the next roll can hide it again.
  Object* collect = Rect(w, "CollectPanel", root, kBottom, {0, 260}, {1040, 480});
  Img(collect, sp("panelBox"));
  Title(w, "Title", collect, kTop, {0, -60}, {620, 90}, "DIVIDEND", 56);
  panel->DescText = Label(w, "DescText", collect, kCentre, {0, 95}, {900, 60},
                          "Participate to collect bonus of $200!", 36, Ink(w, "paper"));
  Label(w, "RollsLabel", collect, kCentre, {0, 35}, {600, 44}, "Rolls today", 30, Ink(w, "paper"));
  panel->scaleSlider = Bar(w, "scaleSlider", collect, kCentre, {-60, -25}, {640, 40},
                           sp("sliderBg"), sp("sliderFill"));
  panel->sliderText =
      Label(w, "sliderText", collect, kCentre, {350, -25}, {160, 50}, "0/41", 36, Ink(w, "paper"));
  panel->CloseBtn =
      Btn(w, "CloseBtn", collect, {1, 1}, {-60, -60}, {90, 90}, Look(w, "buttonClose"));
  panel->ClaimBtn =
      StyledBtn(w, "ClaimBtn", collect, kBottom, {0, 85}, {420, 120}, "buttonPrimary", "CLAIM");
  collect->SetActive(false);
  panel->CollectPanel = collect;
  Object* fly = Fill(w, "FlyCoin", root);
  panel->CoinsNode = Rect(w, "CoinsNode", fly, kCentre, {0, 0}, {90, 90});
  Img(panel->CoinsNode.get(), sp("goldIcon"))->raycastTarget = false;
  fly->SetActive(false);
  panel->FlyCoin = fly;
  return root;
}

// ------------------------------------------------------------------ reward panel

Object* BuildReward(World& w, Object* parent) {
  const char* atlas = "SpriteAtlas/RewardPanel";
  auto sp = [&w, atlas](const char* n) { return Sprite(w, atlas, n); };
  Object* root = Root(w, "Panel_Reward", parent);
  Img(root, nullptr, Ink(w, "dim"));  // dims the board and holds its taps
  auto* panel = root->AddComponent<Panel_Reward>();
  // Both views stand on one card; the decline sits under it, on the dim.
  // Panel_Reward::FitCard sizes it to the view shown.
  Object* card = Rect(w, "Card", root, kCentre, {0, -70}, {1000, 1140});
  Img(card, Look(w, "card"))->raycastTarget = false;
  panel->card = card;
  // The title in the card's top, in the place and size of every pop-up's; it stays there as
  // the card is fitted to the view. The word written on it stands for the look's label.
  Object* title = Rect(w, "Title", card, kTop, {0, -80}, {760, 120});
  const engine::SpritePtr titleLook = sp("title");
  panel->img_title = Img(title, titleLook);
  panel->img_title->raycastTarget = false;
  Title(w, "Text", title, kCentre, {0, 0}, {760, 120}, titleLook ? titleLook->look.label : "", 64);

  // The reward view: the big picture, the amount, the wheel and the claim buttons.
  Object* view = Fill(w, "RewardView", root);
  panel->rewardCG = view->AddComponent<engine::CanvasGroup>();
  Object* light = Rect(w, "trans_bgLight", view, kCentre, {0, 230}, {540, 540});
  panel->img_Light = Img(light, sp("LightA"));
  panel->img_Light->raycastTarget = false;
  panel->trans_bgLight = light;
  Object* mid = Rect(w, "img_mid", view, kCentre, {0, 230}, {360, 300});
  panel->img_mid = Img(mid, sp("ManyGold"));
  panel->img_mid->raycastTarget = false;
  Object* midMultiple = Rect(w, "img_midMutiple", view, kCentre, {230, 380}, {160, 100});
  panel->img_midMutiple = Img(midMultiple, sp("Mutiple_Unknown"));
  panel->img_midMutiple->raycastTarget = false;
  midMultiple->SetActive(false);
  // The icon and the amount read as one: the number starts right beside the icon. The row is
  // tall enough for the sign-in reward's large multiple; the figures stand on its bottom
  // whatever size the multiple is, so the icon sits on their middle, 43 above it, and the
  // multiple stays under the light's ring.
  Object* amount = Rect(w, "Amount", view, kCentre, {0, -110}, {700, 180});
  panel->img_rewardicon =
      Img(Rect(w, "img_rewardicon", amount, kCentre, {-170, -47}, {96, 96}), sp("Gold"));
  panel->img_rewardicon->raycastTarget = false;
  panel->text_rewardNum =
      Label(w, "text_rewardNum", amount, kCentre, {120, 0}, {460, 180}, "0", 72, Ink(w, "amount"));
  panel->text_rewardNum->alignment = engine::TextAnchor::LowerLeft;
  panel->text_rewardNum->bold = true;
  // The bar holds the outer slots with a margin; scaled down, the whole wheel fits the screen.
  Object* wheel = Rect(w, "slider", view, kCentre, {0, -290}, {1300, 130});
  Img(wheel, sp("wheelBar"))->raycastTarget = false;
  wheel->GetTransform().SetLocalScale({0.72f, 0.72f, 1});
  const char* slotNames[5] = {"x1", "x1.5", "x2", "x3", "x5"};
  for (int i = 0; i < 5; ++i) {
    Object* slot =
        Rect(w, std::string("Slot") + std::to_string(i), wheel, kCentre,
             {Panel_Reward::handlePositions[static_cast<std::size_t>(i)], 0}, {190, 110});
    Img(slot, sp("wheelSlot"))->raycastTarget = false;
    Label(w, "Text", slot, kCentre, {0, 0}, {190, 110}, slotNames[i], 48);
  }
  Object* handle = w.CreateObject("trans_handle", wheel);
  handle->GetTransform().SetSizeDelta({70, 60});
  Object* pointer = Rect(w, "pointer", handle, kCentre, {0, 95}, {70, 60});
  pointer->GetTransform().SetLocalEulerAngles({0, 0, 180});  // points down at the slot
  Img(pointer, sp("pointer"))->raycastTarget = false;
  panel->slider = wheel;
  panel->trans_handle = handle;
  panel->MutipleNum = Label(w, "MutipleNum", wheel, kCentre, {0, -150}, {300, 90}, "x ?", 64);
  panel->btn_adGet = StyledBtn(w, "btn_adGet", view, kCentre, {0, -520}, {600, 150}, "buttonAd",
                               "WATCH & MULTIPLY", 40);
  panel->btn_get =
      StyledBtn(w, "btn_get", view, kCentre, {0, -520}, {560, 150}, "buttonPrimary", "CLAIM", 52);
  auto decline = [&](const char* name, Object* group) {
    engine::Text* t = Label(w, name, group, kCentre, {0, -720}, {520, 90}, "No, thanks", 44);
    t->raycastTarget = true;
    t->color = Ink(w, "paper");
    t->color.a = 0;
    t->GetObject().AddComponent<engine::Button>()->targetGraphic = t;
    return t;
  };
  panel->text_nothanks1 = decline("text_nothanks1", view);

  // The gift view: a closed box and the open button.
  Object* gift = Fill(w, "GiftView", root);
  panel->bounusNoticeCG = gift->AddComponent<engine::CanvasGroup>();
  Object* giftLight = Rect(w, "trans_giftLight", gift, kCentre, {0, 130}, {600, 600});
  Img(giftLight, sp("LightA"))->raycastTarget = false;
  panel->trans_giftLight = giftLight;
  Img(Rect(w, "GiftBox", gift, kCentre, {0, 130}, {380, 380}), sp("giftBox"))->raycastTarget =
      false;
  panel->btn_adOpen = Btn(w, "btn_adOpen", gift, kCentre, {0, -340}, {520, 150}, sp("adopen"));
  // Opening the gift plays a video unless it is the first day's: the mark shows which.
  AddVideoMark(w, panel->btn_adOpen.get(), {520, 150});
  panel->go_adOpenMark = panel->btn_adOpen->GetObject().GetChild(0);
  panel->text_nothanks2 = decline("text_nothanks2", gift);

  panel->btn_close = Btn(w, "btn_close", root, {1, 1}, {-90, -200}, {100, 100}, sp("closeButton"));
  panel->btn_close->GetObject().SetActive(false);
  return root;
}

}  // namespace

void PanelTemplates::Register(World& world) {
  world.RegisterTemplate(kLoading, &BuildLoading);
  world.RegisterTemplate(kGame, &BuildGame);
  world.RegisterTemplate(kReward, &BuildReward);
}

void PanelTemplates::RegisterMissing(World& world) {
  if (!world.HasTemplate(kLoading)) world.RegisterTemplate(kLoading, &BuildLoading);
  if (!world.HasTemplate(kGame)) world.RegisterTemplate(kGame, &BuildGame);
  if (!world.HasTemplate(kReward)) world.RegisterTemplate(kReward, &BuildReward);
}
