/*
 * Builds a panel with children, lets a layout group place them and compares the children's corners
 * in canvas space, where y grows upwards and rows are therefore filled from high y to low. Some
 * tests call Rebuild or ForceRebuildLayoutImmediate and read the result at once; others step the
 * world and check that the frame's own layout has noticed a change. Children take their slots in
 * the order in which they were created, so the order of the Child calls is part of each
 * expectation.
 */
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiTestScene.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/WorldFixture.h"

namespace {

using engine::Object;
using engine::TextAnchor;
using engine::Vec2;

// x0 and y0 are the low corner, so y0 is the bottom edge and y1 the top.
struct Box {
  float x0, y0, x1, y1;  // canvas-space corners
};

Box RectOf(Object* o) {
  Vec2 lo, hi;
  o->GetTransform().WorldRect(lo, hi);
  return {lo.x, lo.y, hi.x, hi.y};
}

// Wrapped in do and while so that it acts as one statement and the trace with the object's name
// ends with it. The object argument is evaluated twice, so it should have no side effects.
#define EXPECT_BOX(o, a, b, c, d)    \
  do {                               \
    Box box_ = RectOf(o);            \
    SCOPED_TRACE((o)->Name());       \
    EXPECT_NEAR(box_.x0, (a), 1e-3); \
    EXPECT_NEAR(box_.y0, (b), 1e-3); \
    EXPECT_NEAR(box_.x1, (c), 1e-3); \
    EXPECT_NEAR(box_.y1, (d), 1e-3); \
  } while (0)

// A 600 × 400 panel centred on the canvas: its top-left corner is at (240, 1160).
class LayoutGroupTest : public testsupport::WorldFixture {
 protected:
  // The canvas is 1080 × 1920, so its centre is (540, 960) and the panel covers 240..840 ×
  // 760..1160. The expected boxes below are counted from these edges.
  LayoutGroupTest() {
    canvas = engine::Canvas::Create(*world, "Canvas");
    panel = world->CreateObject("Panel", &canvas->GetObject());
    uitest::PlaceAt(panel, uitest::kMid, {600, 400});
  }
  // Puts the child's centre at the canvas origin, well outside the panel, so a child that was not
  // laid out is easy to tell from one that was.
  Object* Child(const std::string& name, Vec2 size) {
    Object* o = world->CreateObject(name, panel);
    uitest::PlaceAt(o, {0, 0}, size);
    return o;
  }

  engine::Canvas* canvas = nullptr;
  Object* panel = nullptr;
};

TEST_F(LayoutGroupTest, HorizontalPlacesChildrenInARowWithPaddingSpacingAndAlignment) {
  Object* a = Child("a", {100, 50});
  Object* b = Child("b", {150, 50});
  Object* c = Child("c", {80, 80});
  auto* row = panel->AddComponent<engine::HorizontalLayoutGroup>();
  row->padding.left = 10;
  row->padding.top = 20;
  row->spacing = 5;
  // The row starts at 240 + 10 = 250 and hangs from 1160 - 20 = 1140. Each child follows the
  // previous one's width plus 5: 250 + 100 + 5 = 355, then 355 + 150 + 5 = 510.
  row->Rebuild();
  EXPECT_BOX(a, 250, 1090, 350, 1140);
  EXPECT_BOX(b, 355, 1090, 505, 1140);
  EXPECT_BOX(c, 510, 1060, 590, 1140);

  row->childAlignment = TextAnchor::MiddleCenter;
  row->Rebuild();
  // Block of 340 centred in 590 after the left padding; each child centred in 380 below the top.
  EXPECT_BOX(a, 375, 925, 475, 975);
  // The block starts at 250 + (590 - 340) / 2 = 375, so the third child is at 375 + 100 + 5 + 150
  // + 5 = 635. Its middle is 950, halfway between 760 and 1140.
  EXPECT_BOX(c, 635, 910, 715, 990);

  b->SetActive(false);  // inactive children take no slot
  row->childAlignment = TextAnchor::UpperLeft;
  row->Rebuild();
  // With the hidden child's width and its spacing both gone, the last one moves up to 250 + 100 +
  // 5 = 355.
  EXPECT_BOX(c, 355, 1060, 435, 1140);
}

TEST_F(LayoutGroupTest, VerticalHonoursPivotsAndKeepsTheSizeOfStretchedChildren) {
  Object* a = Child("a", {100, 50});
  Object* b = Child("b", {200, 30});
  // A pivot in the top-left corner: the group must place the rectangle and not the pivot, or this
  // child would be off by half its size.
  b->GetTransform().SetPivot({0, 1});
  Object* c = world->CreateObject("c", panel);
  c->GetTransform().SetAnchors({0, 0}, {1, 0});  // 600 wide from the anchors, minus 500
  c->GetTransform().SetSizeDelta({-500, 40});
  auto* column = panel->AddComponent<engine::VerticalLayoutGroup>();
  column->padding.right = 10;
  column->padding.bottom = 10;
  column->spacing = 10;
  column->childAlignment = TextAnchor::LowerRight;
  // Placing a child may change its anchors, and the stretched one gets its width from them. Its
  // size of 600 - 500 = 100 therefore has to be kept through the rebuild.
  column->Rebuild();
  // Block of 50 + 30 + 40 + 20 = 140 at the bottom of 390, flush with the right padding.
  EXPECT_BOX(a, 730, 860, 830, 910);
  // Counted up from 760 + 10 = 770: the last child ends at 810, this one takes 820..850 and the
  // first starts at 860. All three end at x = 840 - 10 = 830.
  EXPECT_BOX(b, 630, 820, 830, 850);
  EXPECT_BOX(c, 730, 770, 830, 810);
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheTopLeftAndSizesCells) {
  std::vector<Object*> kids;
  // The children's own 20 × 20 is not used: the grid gives each one the cell size.
  for (int i = 0; i < 7; ++i) kids.push_back(Child("k" + std::to_string(i), {20, 20}));
  auto* grid = panel->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {100, 100};
  grid->spacing = {10, 10};
  grid->Rebuild();
  // Five 100-wide cells with 10 between fit in 600.
  EXPECT_BOX(kids[0], 240, 1060, 340, 1160);
  // Five cells take 5 * 100 + 4 * 10 = 540 and a sixth would need 650. The fifth starts at 240 + 4
  // * 110 = 680, and the next child opens a row 110 lower.
  EXPECT_BOX(kids[4], 680, 1060, 780, 1160);
  EXPECT_BOX(kids[5], 240, 950, 340, 1050);
  EXPECT_BOX(kids[6], 350, 950, 450, 1050);

  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  grid->childAlignment = TextAnchor::MiddleCenter;
  grid->Rebuild();
  // A 320 × 320 block centred in the panel.
  EXPECT_BOX(kids[0], 380, 1020, 480, 1120);
  // Three columns of seven children make three rows. The block starts at 240 + (600 - 320) / 2 =
  // 380 and hangs from 1160 - 40 = 1120; the fifth child is in the second row and column, one
  // pitch of 110 away on both axes.
  EXPECT_BOX(kids[4], 490, 910, 590, 1010);
  EXPECT_BOX(kids[6], 380, 800, 480, 900);

  int cols = 0, rows = 0;
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 2;
  // Asks for the shape alone, from a child count and a size, without moving anything. Seven
  // children in two rows need 7 / 2 rounded up, so four columns.
  grid->GridShape(7, {600, 400}, cols, rows);
  EXPECT_EQ(cols, 4);
  EXPECT_EQ(rows, 2);
  grid->constraint = engine::GridLayoutGroup::Constraint::Flexible;
  grid->cellSize = {0, 0};
  grid->spacing = {0, 0};
  grid->GridShape(7, {600, 400}, cols, rows);  // degenerate cells: one row, no division by zero
  EXPECT_EQ(cols, 7);
  EXPECT_EQ(rows, 1);
}

TEST_F(LayoutGroupTest, ChildrenAddedLaterAreLaidOutAtTheEndOfTheFrame) {
  auto* row = panel->AddComponent<engine::HorizontalLayoutGroup>();
  Object* a = Child("a", {100, 50});
  Object* b = Child("b", {100, 50});
  EXPECT_BOX(b, -50, -25, 50, 25);  // not yet
  world->Step();
  EXPECT_BOX(a, 240, 1110, 340, 1160);
  EXPECT_BOX(b, 340, 1110, 440, 1160);
  // The destroyed child gives up its slot within the next step, and the other one moves from 340
  // to 240.
  world->Destroy(a);
  world->Step();
  EXPECT_BOX(b, 240, 1110, 340, 1160);
  row->SetEnabled(false);  // a disabled group leaves its children where they are
  Child("c", {10, 10});
  world->Step();
  EXPECT_BOX(b, 240, 1110, 340, 1160);
}

// The frame's layout skips a group whose inputs are as it left them; each input that changes
// brings it back.
TEST_F(LayoutGroupTest, AnyChangeToWhatALayoutReadsLaysItOutAgain) {
  auto* row = panel->AddComponent<engine::HorizontalLayoutGroup>();
  Object* a = Child("a", {100, 50});
  Object* b = Child("b", {100, 50});
  world->Step();
  EXPECT_BOX(b, 340, 1110, 440, 1160);
  // Makes one change, steps once and compares the second child. The changes add up, so each
  // expected box depends on all the calls before it.
  const auto step = [&](const char* what, auto change, Box expected) {
    SCOPED_TRACE(what);
    change();
    world->Step();
    EXPECT_BOX(b, expected.x0, expected.y0, expected.x1, expected.y1);
  };
  // With nothing changed the layout may be skipped, and the child must still be where it was.
  step("nothing", [] {}, {340, 1110, 440, 1160});
  // The group's settings are untouched here; the child's own position also counts as an input, so
  // the group puts it back.
  step("moved by hand",
       [&] {
         b->GetTransform().SetAnchoredPosition({5, 5});
       },
       {340, 1110, 440, 1160});
  step("spacing", [&] { row->spacing = 10; }, {350, 1110, 450, 1160});
  step("padding", [&] { row->padding.left = 20; }, {370, 1110, 470, 1160});
  // Now 240 + 20 for the padding, 50 for the narrower sibling and 10 of spacing: 320.
  step("a sibling's size",
       [&] {
         a->GetTransform().SetSizeDelta({50, 50});
       },
       {320, 1110, 420, 1160});
  step("a sibling hidden", [&] { a->SetActive(false); }, {260, 1110, 360, 1160});
  step("its own size", [&] { b->GetTransform().SetSizeDelta({40, 40}); }, {260, 1120, 300, 1160});
  // The single visible child ends at the panel's right edge: 840 - 40 = 800.
  step("alignment", [&] { row->childAlignment = TextAnchor::UpperRight; }, {800, 1120, 840, 1160});
  // The panel shrinks around its centre to 340..740, so the right edge to align with is 740.
  step("the group's size",
       [&] {
         panel->GetTransform().SetSizeDelta({400, 400});
       },
       {700, 1120, 740, 1160});
}

TEST_F(LayoutGroupTest, ForceRebuildPlacesNestedGroupsParentsFirst) {
  auto* column = panel->AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = 10;
  Object* title = Child("Title", {600, 100});
  Object* items = Child("Items", {600, 100});
  items->AddComponent<engine::HorizontalLayoutGroup>()->spacing = 20;
  Object* first = world->CreateObject("First", items);
  uitest::PlaceAt(first, {0, 0}, {50, 50});
  Object* second = world->CreateObject("Second", items);
  uitest::PlaceAt(second, {0, 0}, {50, 50});
  // A single call on the outer panel has to reach the row nested inside it, with no frame stepped.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(panel->GetTransform());
  EXPECT_BOX(title, 240, 1060, 840, 1160);
  EXPECT_BOX(items, 240, 950, 840, 1050);
  EXPECT_BOX(first, 240, 1000, 290, 1050);
  // The row's top is 1160 - 100 - 10 = 1050, and its second child starts at 240 + 50 + 20 = 310.
  EXPECT_BOX(second, 310, 1000, 360, 1050);
}

}  // namespace
