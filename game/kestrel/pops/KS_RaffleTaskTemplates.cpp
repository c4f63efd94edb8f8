/*
 * Builds the object trees of the free raffle and the daily tasks pop-ups in code. Register hands
 * World one builder per pop-up; a builder makes the card, puts the panel component on the root and
 * then stores the widgets it creates in that panel's fields. Repeated widgets are appended to the
 * panel's lists in loop order, so a list index stands for a slot or row, and changing the order of
 * creation changes what an index means.
 */
#include "game/kestrel/pops/KS_RaffleTaskTemplates.h"

#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/pops/KS_PopPanel_FreeDraw.h"
#include "game/kestrel/pops/KS_PopPanel_Task.h"
#include "game/panels/TemplateKit.h"

namespace {

using engine::Object;
using engine::Vec2;
using engine::World;
namespace tk = templatekit;

// Lookup keys, so their spelling has to stay in step with the atlases' own paths.
constexpr const char* kDrawAtlas = "KS_SpriteAltas/KS_PopPanel_Draw";
constexpr const char* kTaskAtlas = "KS_SpriteAltas/KS_PopPanel_Task";

// Looks the path up under the enum's integer value. A kind without an entry makes at() throw, so
// the table must hold both kinds before Register runs.
const std::string& PathOf(KS_PopPanelType kind) {
  return KS_UIManager::panelPaths.at(static_cast<int>(kind));
}

// A label in the "paper" ink, the plain text colour of these cards; titles, amounts and text on
// code plates call tk::Label with an ink of their own.
engine::Text* Paper(World& w, const std::string& name, Object* parent, Vec2 anchor, Vec2 pos,
                    Vec2 size, const std::string& text, int fontSize) {
  return tk::Label(w, name, parent, anchor, pos, size, text, fontSize, tk::Ink(w, "paper"));
}

// A dark inset band that groups a section of the card.
Object* Inset(World& w, const std::string& name, Object* parent, Vec2 pos, Vec2 size) {
  // Placed from the parent's top edge, so y is negative going down. The band is no raycast target
  // and leaves taps alone.
  Object* o = tk::Rect(w, name, parent, tk::kTop, pos, size);
  tk::Img(o, tk::Look(w, "cardInset"))->raycastTarget = false;
  return o;
}

// ------------------------------------------------------------------------ the free raffle

// A small card over the raffle (the got-a-code and result panels), centred, with a title.
Object* SubCard(World& w, const std::string& name, Object* parent, Vec2 size,
                const std::string& title) {
  // The title is 240 narrower than the card, which keeps 120 free on either side: 640 wide on a
  // card of 880.
  Object* card = tk::Rect(w, name, parent, tk::kCentre, {0, 0}, size);
  tk::Img(card, tk::Look(w, "card"));
  tk::Title(w, "Title", card, tk::kTop, {0, -90}, {size.x - 240, 110}, title, 56);
  return card;
}

// Builds from the top of the card downwards, then lays the backdrop and the two small cards over
// it. Root carries the panel component; box, filled in by PopUp, is the card that holds the
// raffle's own widgets.
Object* BuildFreeDraw(World& w, Object* parent) {
  Object* box = nullptr;
  Object* root = tk::PopUp(w, "KS_PopPanel_Draw", parent, {1000, 1660}, &box, "FREE RAFFLE");
  auto* panel = root->AddComponent<KS_PopPanel_FreeDraw>();
  panel->btn_close = tk::CloseButton(w, box);

  // The round: its label and the time until the winning number is drawn.
  Object* round = Inset(w, "Round", box, {0, -290}, {900, 220});
  Paper(w, "RoundCaption", round, tk::kTop, {-200, -45}, {420, 60}, "ROUND", 40);
  panel->DateTitle = tk::Label(w, "DateTitle", round, tk::kTop, {-200, -110}, {420, 70}, "", 56,
                               tk::Ink(w, "title"));
  panel->DateTitle->bold = true;
  Paper(w, "TimeCaption", round, tk::kTop, {200, -45}, {420, 60}, "DRAW IN", 40);
  // The time is sample text that stands until the panel writes its own.
  panel->text_lockTime = tk::Label(w, "text_lockTime", round, tk::kTop, {200, -110}, {420, 70},
                                   "12:00:00", 56, tk::Ink(w, "amount"));
  panel->text_lockTime->bold = true;
  Paper(w, "Rule", round, tk::kTop, {0, -180}, {860, 50}, "One code for every video, six a round",
        32);

  // The round's six codes, two columns of three, and the video that gets one more.
  Paper(w, "MyCodesCaption", box, tk::kTop, {-180, -470}, {520, 70}, "MY RAFFLE CODES", 44)->bold =
      true;
  // The six here and in the rule line above are plain text, so they have to be changed along with
  // kMaxCodes.
  panel->raffleCode = tk::Label(w, "raffleCode", box, tk::kTop, {330, -470}, {200, 70}, "0/6", 48,
                                tk::Ink(w, "title"));
  panel->raffleCode->bold = true;
  for (int i = 0; i < KS_Raffle::kMaxCodes; ++i) {
    // Even slots go left and odd ones right, and the integer division i / 2 gives the row: slot 0
    // is at (-225, -570), slot 5 at (225, -810). Rows are 120 apart for slots 100 high.
    const float x = i % 2 == 0 ? -225.0f : 225.0f;
    const float y = -570.0f - 120.0f * static_cast<float>(i / 2);
    Object* slot = tk::Rect(w, "Code" + std::to_string(i + 1), box, tk::kTop, {x, y}, {430, 100});
    auto* img = tk::Img(slot, tk::Sprite(w, kDrawAtlas, "KS_Sprite_Draw_code2"));
    img->raycastTarget = false;
    // Plate and text are appended in the same pass, so index i names the same slot in myRaffleImg
    // and myRaffleCodeNum.
    panel->myRaffleImg.emplace_back(img);
    auto* text =
        tk::Label(w, "Text", slot, tk::kCentre, {0, 0}, {410, 90}, "", 42, tk::Ink(w, "ink"));
    text->bold = true;
    panel->myRaffleCodeNum.emplace_back(text);
  }
  panel->btn_video = tk::Btn(w, "btn_video", box, tk::kTop, {0, -965}, {620, 140},
                             tk::Sprite(w, kDrawAtlas, "KS_Sprite_Draw_Get"), "GET A CODE", 48);
  // Each code comes from a video.
  tk::AddVideoMark(w, panel->btn_video.get(), {620, 140});

  // The last round: its title, the drawn number, the player's codes and the not-won mark; the
  // mark's group holds the captions too, so that without a last round only a note shows.
  Object* history = Inset(w, "History", box, {0, -1310}, {900, 500});
  // The note is a child of the band, outside the failedImg group, so the two can be switched
  // separately. It lies across the middle of the band, where the group's captions and the codes
  // also go, so it is meant to stand alone.
  panel->historyEmpty = &Paper(w, "historyEmpty", history, tk::kCentre, {0, 0}, {820, 200},
                               "No round drawn yet.\nThe winning number is drawn\nwhen the "
                               "time is up.",
                               38)
                             ->GetObject();
  panel->historyTitle = tk::Label(w, "historyTitle", history, tk::kTop, {-90, -50}, {640, 70}, "",
                                  44, tk::Ink(w, "title"));
  panel->historyTitle->bold = true;
  // Fills the band, so its children use the same coordinates as the band's: WinCaption here and
  // systemDrawNum, a child of the band itself, both sit at y -135 and read as one line.
  Object* failed = tk::Fill(w, "failedImg", history);
  Object* mark = tk::Rect(w, "Mark", failed, tk::kTop, {330, -50}, {200, 70});
  tk::Img(mark, tk::Sprite(w, kDrawAtlas, "KS_Sprite_Draw_Failed"))->raycastTarget = false;
  panel->failedImg = failed;
  Paper(w, "WinCaption", failed, tk::kTop, {-200, -135}, {440, 60}, "Winning number", 36);
  Paper(w, "MineCaption", failed, tk::kTop, {0, -205}, {860, 50}, "My codes", 34);
  // The drawn number and the codes below are outside the failedImg group: hiding the group does
  // not hide them. They start with empty text.
  panel->systemDrawNum = tk::Label(w, "systemDrawNum", history, tk::kTop, {200, -135}, {420, 60},
                                   "", 42, tk::Ink(w, "amount"));
  panel->systemDrawNum->bold = true;
  for (int i = 0; i < KS_Raffle::kMaxCodes; ++i) {
    const float x = i % 2 == 0 ? -220.0f : 220.0f;
    // Three rows 70 apart: the last is at -415 and ends at -445, inside the band's height of 500.
    const float y = -275.0f - 70.0f * static_cast<float>(i / 2);
    panel->myNumsList.emplace_back(
        Paper(w, "Num" + std::to_string(i + 1), history, tk::kTop, {x, y}, {420, 60}, "", 38));
  }

  // Over the raffle: the dark backdrop, then the got-a-code and result panels.
  Object* black = tk::Fill(w, "BlackBG", root);
  tk::Img(black, nullptr, tk::Ink(w, "dim"));
  panel->BlackBG = black;

  Object* got = SubCard(w, "GetPanelObj", root, {880, 780}, "NEW RAFFLE CODE");
  panel->GetPanelObj = got;
  Object* codePlate = tk::Rect(w, "CodePlate", got, tk::kTop, {0, -260}, {620, 130});
  tk::Img(codePlate, tk::Sprite(w, kDrawAtlas, "KS_Sprite_Draw_code1"))->raycastTarget = false;
  panel->get_raffleCode = tk::Label(w, "get_raffleCode", codePlate, tk::kCentre, {0, 0}, {600, 120},
                                    "", 60, tk::Ink(w, "ink"));
  panel->get_raffleCode->bold = true;
  panel->get_timeLock = Paper(w, "get_timeLock", got, tk::kTop, {0, -420}, {800, 110}, "", 38);
  panel->get_goRaffle = tk::StyledBtn(w, "get_goRaffle", got, tk::kBottom, {0, 130}, {520, 140},
                                      "buttonPrimary", "OK", 52);
  panel->get_closeBtn = tk::CloseButton(w, got);

  // Its wording is fixed here, so the panel gets no reference to the text, just to the card and
  // its two buttons.
  Object* result = SubCard(w, "FailedPanel", root, {880, 780}, "ROUND OVER");
  panel->FailedPanel = result;
  Paper(w, "Text", result, tk::kTop, {0, -300}, {800, 220},
        "The winning number is drawn.\nNo prize this round.\nA new round starts now!", 40);
  panel->failed_TryBtn = tk::StyledBtn(w, "failed_TryBtn", result, tk::kBottom, {0, 130},
                                       {520, 140}, "buttonPrimary", "NEXT ROUND", 48);
  panel->failed_CloseBtn = tk::CloseButton(w, result);
  return root;
}

// ------------------------------------------------------------------------ the daily tasks

engine::Slider* Bar(World& w, Object* parent, Vec2 pos, Vec2 size) {
  // A slider used as a gauge: not interactable, with both images out of the way of taps. The
  // anchor is the middle of the parent's left edge, so x counts from that edge.
  Object* o = tk::Rect(w, "Bar", parent, {0, 0.5f}, pos, size);
  tk::Img(o, tk::Sprite(w, kTaskAtlas, "KS_Sprite_Task_barBg"))->raycastTarget = false;
  Object* f = tk::Fill(w, "Fill", o);
  tk::Img(f, tk::Sprite(w, kTaskAtlas, "KS_Sprite_Task_barFill"))->raycastTarget = false;
  auto* s = o->AddComponent<engine::Slider>();
  s->fillRect = f;
  s->interactable = false;
  return s;
}

// Builds one row per task, a name, a bar and a claim button, and ties row i to the panel through
// the two tables below.
Object* BuildTask(World& w, Object* parent) {
  Object* box = nullptr;
  Object* root = tk::PopUp(w, "KS_PopPanel_Task", parent, {1000, 1620}, &box, "DAILY TASKS");
  auto* panel = root->AddComponent<KS_PopPanel_Task>();
  panel->btn_close = tk::CloseButton(w, box);
  // Pointers to the panel's own button fields, so that the loop can fill them by row. This table
  // and the names table must keep the same order. They hold seven entries: a larger kRows without
  // new ones would leave null pointers for the loop to use.
  engine::Ref<engine::Button>* buttons[KS_PopPanel_Task::kRows] = {
      &panel->btn_login,  &panel->btn_sieve, &panel->btn_video, &panel->btn_coins,
      &panel->btn_search, &panel->btn_wheel, &panel->btn_draw};
  const char* names[KS_PopPanel_Task::kRows] = {"btn_login",  "btn_sieve", "btn_video", "btn_coins",
                                                "btn_search", "btn_wheel", "btn_draw"};
  for (int i = 0; i < KS_PopPanel_Task::kRows; ++i) {
    Object* row = Inset(w, "Row" + std::to_string(i), box,
                        {0, -235.0f - 200.0f * static_cast<float>(i)}, {920, 180});
    // The login row has a fixed name and adds nothing to dialyName. That list is therefore one
    // behind the others: dialyName[0] belongs to row 1, while sld_DailyTask, needMaxNum,
    // changeText and RedList use the row number itself.
    if (i == 0) {
      Paper(w, "Name", row, {0, 0.5f}, {310, 40}, {580, 60}, "Daily Login", 38)->bold = true;
    } else {
      auto* name = Paper(w, "Name", row, {0, 0.5f}, {310, 40}, {580, 60}, "", 38);
      name->bold = true;
      panel->dialyName.emplace_back(name);
    }
    // Spans 30 to 590 from the row's left edge; the button, hung from the right edge of the 920
    // wide row, begins at 645.
    engine::Slider* bar = Bar(w, row, {310, -35}, {560, 56});
    panel->sld_DailyTask.emplace_back(bar);
    // A child of the bar with the bar's size, made after the fill so that the count is drawn over
    // it.
    panel->needMaxNum.emplace_back(
        Paper(w, "needMaxNum", &bar->GetObject(), tk::kCentre, {0, 0}, {560, 56}, "", 34));
    engine::Button* b = tk::Btn(w, names[i], row, {1, 0.5f}, {-150, 0}, {250, 120},
                                tk::Sprite(w, kTaskAtlas, "KS_Sprite_Task_claim"));
    *buttons[i] = b;
    auto* caption =
        Paper(w, "changeText", &b->GetObject(), tk::kCentre, {0, 0}, {240, 110}, "Earn CASH", 36);
    caption->bold = true;
    panel->changeText.emplace_back(caption);
    // Hangs on the button's upper right corner. With raycasts off, a tap on the dot still reaches
    // the button.
    Object* dot = tk::Rect(w, "RedPoint", &b->GetObject(), {1, 1}, {-8, -8}, {40, 40});
    auto* red = tk::Img(dot, tk::Sprite(w, kTaskAtlas, "KS_Sprite_Task_red"));
    red->raycastTarget = false;
    panel->RedList.emplace_back(red);
  }
  return root;
}

}  // namespace

namespace KS_RaffleTaskTemplates {

// Stores the builders under their paths; no object is made here.
void Register(World& world) {
  world.RegisterTemplate(PathOf(KS_PopPanelType::FreeDraw), &BuildFreeDraw);
  world.RegisterTemplate(PathOf(KS_PopPanelType::Task), &BuildTask);
}

}  // namespace KS_RaffleTaskTemplates
