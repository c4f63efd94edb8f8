/*
 * Checks which object a tap or press reaches, when that becomes a click, and what reason is given
 * when it does not. Most tests share a scene with a small button in front of a full-screen one,
 * and the two click counters show whether input was swallowed or fell through. Input comes in two
 * ways: Tap takes an object's path, acts at once and returns a result, while pointer events are
 * queued and handled in the next world step.
 */
#include "engine/ui/UiInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"
#include "support/WorldFixture.h"

namespace {

using engine::Button;
using engine::Canvas;
using engine::CanvasGroup;
using engine::Object;
using engine::PointerEvent;
using engine::TapResult;
using engine::UiInput;
using engine::Vec2;
using engine::World;
using uitest::AddButton;
using uitest::AddImage;
using uitest::kFull;
using uitest::kMid;

// A full-screen "Back" button behind a "Play" button in the middle, so a swallowed tap and a
// tap that falls through are told apart.
struct PlayScene {
  // The buttons' listeners hold pointers to the counters in this object, so it must stay where it
  // is for as long as the world may still deliver clicks.
  explicit PlayScene(World& w) : sceneWorld(w) {
    canvas = Canvas::Create(sceneWorld, "Canvas");
    back = AddButton(sceneWorld, &canvas->GetObject(), "Back", kMid, kFull, &backClicks);
    // Made after Back, so as the later sibling it lies in front.
    play = AddButton(sceneWorld, &canvas->GetObject(), "Play", kMid, {300, 120}, &playClicks);
  }

  UiInput& Input() { return sceneWorld.Get<UiInput>(); }
  // Both events are queued before a single step, so press and release are handled in the same
  // frame. Different points test a release away from the press.
  void Press(Vec2 down, Vec2 up) {
    Input().PointerDown(down);
    Input().PointerUp(up);
    sceneWorld.Step();
  }
  // A full-screen panel "Panel_Notice" with an image "Mask" over everything built so far.
  Object* AddNotice() {
    Object* notice = sceneWorld.CreateObject("Panel_Notice", &canvas->GetObject());
    uitest::PlaceAt(notice, kMid, kFull);
    // The panel has no graphic of its own, so hits are reported for Mask, not for Panel_Notice.
    AddImage(sceneWorld, notice, "Mask", kMid, kFull);
    return notice;
  }

  World& sceneWorld;
  Canvas* canvas = nullptr;
  Button* back = nullptr;
  Button* play = nullptr;
  int backClicks = 0;
  int playClicks = 0;
};

class UiInputTest : public testsupport::WorldFixture, public PlayScene {
 protected:
  // The fixture base is listed first and so is built first. The world therefore exists by the time
  // the scene is built in it.
  UiInputTest() : PlayScene(*world) {}
};

TEST_F(UiInputTest, TapClicksTheButtonUnderTheObjectsCentre) {
  TapResult r = Input().Tap("Canvas/Play");
  EXPECT_TRUE(r.ok) << r.reason;
  EXPECT_EQ(r.hitPath, "Canvas/Play");
  EXPECT_EQ(playClicks, 1);
  EXPECT_EQ(backClicks, 0);
  // Tap presses with a pointer id of its own and must leave it released.
  EXPECT_FALSE(Input().IsPressed(UiInput::kTapPointerId));
}

TEST_F(UiInputTest, QueuedPressAndReleaseClickInTheNextFrame) {
  Input().PointerDown(kMid);
  Input().PointerUp(kMid);
  // Queuing alone delivers nothing; the click comes with the step.
  EXPECT_EQ(playClicks, 0);
  world->Step();
  EXPECT_EQ(playClicks, 1);
  EXPECT_EQ(Input().PendingEvents(), 0u);
}

TEST_F(UiInputTest, CoveringPanelTakesTheTapUntilItStopsBlockingRaycasts) {
  Object* notice = AddNotice();
  TapResult r = Input().Tap("Canvas/Play");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.reason, "covered by Canvas/Panel_Notice/Mask");
  EXPECT_EQ(r.hitPath, "Canvas/Panel_Notice/Mask");
  // Real pointer events are stopped by the mask too. Back's counter stays at 0 as well, so the
  // press is swallowed and not handed further down.
  Press(kMid, kMid);
  EXPECT_EQ(playClicks, 0);
  EXPECT_EQ(backClicks, 0);

  // Fully transparent still blocks; only blocksRaycasts lets taps through.
  auto* group = notice->AddComponent<CanvasGroup>();
  group->alpha = 0;
  EXPECT_EQ(Input().Tap("Canvas/Play").reason, "covered by Canvas/Panel_Notice/Mask");
  group->blocksRaycasts = false;
  EXPECT_TRUE(Input().Tap("Canvas/Play").ok);
  EXPECT_EQ(playClicks, 1);
  // A disabled group has no say at all.
  group->SetEnabled(false);
  // With the group off, its blocksRaycasts = false no longer counts and Mask covers the button
  // again.
  EXPECT_FALSE(Input().Tap("Canvas/Play").ok);
}

TEST_F(UiInputTest, GraphicsThatAreNotRaycastTargetsLetTapsThrough) {
  AddNotice();
  Object* mask = world->Find("Canvas/Panel_Notice/Mask");
  mask->GetComponent<engine::Image>()->raycastTarget = false;
  // Text is no target unless asked to be.
  Object* label = world->CreateObject("Label", &canvas->GetObject());
  uitest::PlaceAt(label, kMid, kFull);
  label->AddComponent<engine::Text>()->text = "Hello";
  EXPECT_TRUE(Input().Tap("Canvas/Play").ok);
  // The label was made after the notice and fills the screen, so it is in front of Play once it
  // counts as a target.
  label->GetComponent<engine::Text>()->raycastTarget = true;
  EXPECT_EQ(Input().Tap("Canvas/Play").reason, "covered by Canvas/Label");
}

TEST_F(UiInputTest, NotInteractableSwallowsTheTapInsteadOfPassingItOn) {
  struct Case {
    const char* name;
    std::function<void(PlayScene&)> lock;
  };
  const Case cases[] = {
      {"own flag", [](PlayScene& t) { t.play->interactable = false; }},
      {"enclosing group",
       [](PlayScene& t) {
         Object* panel = t.sceneWorld.CreateObject("Panel", &t.canvas->GetObject());
         t.play->GetObject().SetParent(panel);
         panel->AddComponent<CanvasGroup>()->interactable = false;
       }},
      {"outer group of two",
       [](PlayScene& t) {
         // An inner group that allows interaction does not undo an outer one that forbids it.
         t.canvas->GetObject().AddComponent<CanvasGroup>()->interactable = false;
         t.play->GetObject().AddComponent<CanvasGroup>()->interactable = true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh world, so one lock cannot affect the next.
    std::unique_ptr<World> w = NewWorld();
    PlayScene t(*w);
    c.lock(t);
    // Read after the lock has run, because a lock may move the button: in the second case it hangs
    // under Panel and its path changes.
    std::string path = t.play->GetObject().Path();
    TapResult r = t.Input().Tap(path);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason, "not interactable");
    t.Press(kMid, kMid);
    EXPECT_EQ(t.playClicks, 0);
    // The locked button still catches the press, so Back, which lies behind it, must hear nothing.
    EXPECT_EQ(t.backClicks, 0);
  }
}

TEST_F(UiInputTest, InactiveButtonIsSkippedAndTheTapReachesWhatIsBehind) {
  play->GetObject().SetActive(false);
  EXPECT_EQ(Input().Tap("Canvas/Play").reason, "object is inactive");
  Press(kMid, kMid);
  EXPECT_EQ(playClicks, 0);
  EXPECT_EQ(backClicks, 1);
  // A disabled button component is skipped the same way, but its image still catches the
  // tap and the search for a handler goes up from there.
  play->GetObject().SetActive(true);
  play->SetEnabled(false);
  Press(kMid, kMid);
  EXPECT_EQ(playClicks, 0);
  // Still the one click from the first press: the image of Play caught the second, and no enabled
  // handler was found above it.
  EXPECT_EQ(backClicks, 1);
}

TEST_F(UiInputTest, FrontMostSiblingWinsAndChildrenDrawOverTheirParent) {
  int a = 0, b = 0;
  Button* first = AddButton(*world, &canvas->GetObject(), "A", {200, 200}, {200, 200}, &a);
  AddButton(*world, &canvas->GetObject(), "B", {250, 250}, {200, 200}, &b);
  // A spans 100 to 300 and B 150 to 350 on both axes, so this point lies in both and only the
  // sibling order decides.
  Press({240, 240}, {240, 240});
  EXPECT_EQ(b, 1);
  EXPECT_EQ(a, 0);
  first->GetObject().SetAsLastSibling();
  Press({240, 240}, {240, 240});
  EXPECT_EQ(a, 1);

  // A plain child image is part of its button; a child button covers its parent.
  AddImage(*world, &play->GetObject(), "Icon", kMid, {50, 50});
  Press(kMid, kMid);
  EXPECT_EQ(playClicks, 1);
  int inner = 0;
  AddButton(*world, &play->GetObject(), "Inner", kMid, {40, 40}, &inner);
  // Inner handles clicks itself, so it counts as covering Play even though it is Play's child.
  // Icon has no handler, and a hit on it goes to Play.
  EXPECT_EQ(Input().Tap("Canvas/Play").reason, "covered by Canvas/Play/Inner");
  EXPECT_EQ(Input().Tap("Canvas/Play/Icon").reason, "covered by Canvas/Play/Inner");
  EXPECT_TRUE(Input().Tap("Canvas/Play/Inner").ok);
  EXPECT_EQ(inner, 1);
}

TEST_F(UiInputTest, HigherSortOrderCanvasTakesTheTap) {
  Canvas* top = Canvas::Create(*world, "Popups", 10);
  int popupClicks = 0;
  AddButton(*world, &top->GetObject(), "Ok", kMid, {100, 100}, &popupClicks);
  // The popup canvas was made last; moving it first in the scene must not matter.
  top->GetObject().SetAsFirstSibling();
  EXPECT_EQ(Input().Tap("Canvas/Play").reason, "covered by Popups/Ok");
  Press(kMid, kMid);
  EXPECT_EQ(popupClicks, 1);
  // Below the main canvas, whose order is 0 by default, the popup no longer covers Play.
  top->sortOrder = -1;
  EXPECT_TRUE(Input().Tap("Canvas/Play").ok);
  // Equal sort orders: the canvas later in the scene is on top.
  top->sortOrder = 0;
  // The popup canvas is still the first sibling from above, so at equal order the main canvas wins
  // until the popup is moved last.
  EXPECT_TRUE(Input().Tap("Canvas/Play").ok);
  top->GetObject().SetAsLastSibling();
  EXPECT_EQ(Input().Tap("Canvas/Play").reason, "covered by Popups/Ok");
}

TEST_F(UiInputTest, ClickNeedsPressAndReleaseOnTheSameButton) {
  // Press on Play and release over Back: neither button saw both halves, so neither clicks. The
  // next press tries it the other way round.
  Press(kMid, {50, 50});
  EXPECT_EQ(playClicks, 0);
  EXPECT_EQ(backClicks, 0);
  Press({50, 50}, kMid);
  EXPECT_EQ(playClicks, 0);
  EXPECT_EQ(backClicks, 0);
  // Leaving and coming back before the release still clicks.
  Input().PointerDown(kMid);
  // The trip over Back does not cancel the press; what counts is that the release lands on Play
  // again.
  Input().PointerDrag({50, 50});
  Input().PointerDrag(kMid);
  Input().PointerUp(kMid);
  world->Step();
  EXPECT_EQ(playClicks, 1);
}

TEST_F(UiInputTest, ButtonDestroyedBetweenPressAndReleaseGetsNothing) {
  Input().PointerDown(kMid);
  // This step makes the press take hold while the button is still alive, so the later release has
  // a destroyed target to deal with.
  world->Step();
  EXPECT_TRUE(Input().IsPressed());
  world->Destroy(&play->GetObject());
  world->Step();
  Input().PointerUp(kMid);
  world->Step();
  EXPECT_EQ(playClicks, 0);
  // With Play gone the release lands on Back, which was never pressed and so must not click.
  EXPECT_EQ(backClicks, 0);
  // The release ends the press even though its target no longer exists.
  EXPECT_FALSE(Input().IsPressed());
}

TEST_F(UiInputTest, TapReportsWhyNothingHappened) {
  AddImage(*world, &canvas->GetObject(), "Deco", {100, 1800}, {50, 50});
  EXPECT_EQ(Input().Tap("Canvas/Nope").reason, "no such object");
  TapResult deco = Input().Tap("Canvas/Deco");
  EXPECT_EQ(deco.reason, "nothing to tap");
  // The image is hit, but neither it nor its parents handle taps. The path still tells what was
  // found.
  EXPECT_EQ(deco.hitPath, "Canvas/Deco");
  play->GetComponent<engine::Image>()->raycastTarget = false;
  TapResult through = Input().Tap("Canvas/Play");
  // The tap would land on Back, so it is reported and not delivered: both counters stay at 0
  // below.
  EXPECT_EQ(through.reason, "not a raycast target; the tap goes to Canvas/Back");
  EXPECT_EQ(playClicks, 0);
  EXPECT_EQ(backClicks, 0);
  world->Destroy(&play->GetObject());
  // The path stops resolving as soon as the object is destroyed, with no step in between.
  EXPECT_EQ(Input().Tap("Canvas/Play").reason, "no such object");
}

// Records the pointer events it receives.
struct Recorder : engine::Component, engine::PointerHandler {
  std::vector<std::string> events;
  // Writes one line per event, such as "drag 160,150 d10,0": the name, the position, then the
  // movement after the d. Fractions are cut off, so the tests use whole pixels.
  void Note(const char* what, const PointerEvent& e) {
    events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.position.x)) +
                     "," + std::to_string(static_cast<int>(e.position.y)) + " d" +
                     std::to_string(static_cast<int>(e.delta.x)) + "," +
                     std::to_string(static_cast<int>(e.delta.y)));
  }
  void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
  void OnDrag(const PointerEvent& e) override { Note("drag", e); }
  void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
  void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
};

TEST_F(UiInputTest, PointerHandlerGetsDownDragUpAndClickOnTheObjectPressed) {
  Object* pad = world->CreateObject("Pad", &canvas->GetObject());
  uitest::PlaceAt(pad, {200, 200}, {200, 200});
  auto* rec = pad->AddComponent<Recorder>();
  AddImage(*world, pad, "Surface", {200, 200}, {200, 200});  // the hit lands on the child
  Input().PointerDown({150, 150});
  Input().PointerDrag({160, 150});
  Input().PointerDrag({180, 170});
  Input().PointerUp({180, 170});
  world->Step();
  // The movement is counted from the previous event, not from the press: 160 to 180 and 150 to 170
  // give d20,20. The release is at the last drag point, so up and click carry zero. Up comes
  // before click.
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down 150,150 d0,0", "drag 160,150 d10,0",
                                                   "drag 180,170 d20,20", "up 180,170 d0,0",
                                                   "click 180,170 d0,0"}));
  rec->events.clear();
  // Dragged off and released over the Back button: up still goes to the pad, no click, and
  // Back gets nothing either.
  Input().PointerDown({150, 150});
  Input().PointerDrag({900, 900});
  Input().PointerUp({900, 900});
  world->Step();
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down 150,150 d0,0", "drag 900,900 d750,750",
                                                   "up 900,900 d0,0"}));
  EXPECT_EQ(backClicks, 0);
}

TEST_F(UiInputTest, RotatedAndScaledRectanglesAreHitWhereTheyAre) {
  int bar = 0;
  Button* b = AddButton(*world, &canvas->GetObject(), "Bar", {200, 1500}, {300, 40}, &bar);
  // The quarter turn makes the 300 by 40 bar 40 wide and 300 tall, covering x 180 to 220 and y
  // 1350 to 1650.
  b->GetTransform().SetLocalEulerAngles({0, 0, 90});
  EXPECT_EQ(Input().HitTest({200, 1640}), &b->GetObject());  // along the turned long side
  // This point is inside the bar as it lay before the turn (x 50 to 350) but outside it now.
  EXPECT_NE(Input().HitTest({340, 1500}), &b->GetObject());
  b->GetTransform().SetLocalScale({0, 0, 1});  // a popup about to scale in
  // At zero scale the rectangle has no area, so even a point at its centre goes through to Back.
  EXPECT_EQ(Input().HitTest({200, 1500}), &back->GetObject());
}

}  // namespace
