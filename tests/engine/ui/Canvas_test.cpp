#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiTestScene.h"
#include "support/WorldFixture.h"

namespace {

using engine::Canvas;
using engine::Object;
using engine::RectTransformUtility;
using engine::Vec2;
using engine::Vec3;
using engine::World;

using CanvasTest = testsupport::WorldFixture;

TEST_F(CanvasTest, IsAReferenceSizeRectangleAtTheOriginAndItsChildrenAreRectangles) {
  // Inside a template Awake waits; children built at once must already be rectangles.
  Object* child = nullptr;
  Canvas* canvas = nullptr;
  {
    World::BuildScope scope(*world);
    canvas = Canvas::Create(*world, "Canvas", 3);
    child = world->CreateObject("Panel", &canvas->GetObject());
    child->GetTransform().SetAnchors({0, 0}, {1, 1});
    child->GetTransform().SetSizeDelta({0, 0});
    child->GetTransform().SetAnchoredPosition({0, 0});
  }
  EXPECT_EQ(canvas->sortOrder, 3);
  Vec2 lo, hi;
  child->GetTransform().WorldRect(lo, hi);
  EXPECT_EQ(lo, Vec2(0, 0));
  EXPECT_EQ(hi, Vec2(1080, 1920));

  // Added to an existing object, the canvas sets it up when it wakes and turns what was
  // already below it into rectangles.
  Object* root = world->CreateObject("Other");
  Object* early = world->CreateObject("Early", root);
  root->AddComponent<Canvas>();
  EXPECT_TRUE(root->GetTransform().IsRect());
  EXPECT_TRUE(early->GetTransform().IsRect());
  EXPECT_EQ(root->GetTransform().RectSize(), Canvas::ReferenceSize());
}

TEST_F(CanvasTest, TopLevelCanvasesAreInDrawOrderAndSkipHiddenOnes) {
  Canvas* a = Canvas::Create(*world, "A", 5);
  Canvas* b = Canvas::Create(*world, "B", 0);
  Canvas* c = Canvas::Create(*world, "C", 5);
  Object* holder = world->CreateObject("Holder");
  Object* innerObj = world->CreateObject("Inner", holder);
  Canvas* inner = innerObj->AddComponent<Canvas>();
  inner->sortOrder = 1;
  // A canvas inside a canvas is part of the outer tree.
  world->CreateObject("Nested", &b->GetObject())->AddComponent<Canvas>()->sortOrder = 99;
  EXPECT_EQ(Canvas::TopLevelCanvases(*world), (std::vector<Canvas*>{b, inner, a, c}));
  c->GetObject().SetActive(false);
  a->SetEnabled(false);
  EXPECT_EQ(Canvas::TopLevelCanvases(*world), (std::vector<Canvas*>{b, inner}));
}

using RectTransformUtilityTest = testsupport::WorldFixture;

TEST_F(RectTransformUtilityTest, ConvertsCanvasPointsIntoPivotRelativeLocalPoints) {
  Canvas* canvas = Canvas::Create(*world, "Canvas");
  Object* parent = world->CreateObject("Parent", &canvas->GetObject());
  uitest::PlaceAt(parent, {500, 500}, {400, 200});
  parent->GetTransform().SetLocalScale({2, 2, 1});  // covers 100..900 × 300..700
  Object* o = world->CreateObject("Box", parent);
  o->GetTransform().SetPivot({0, 0});
  o->GetTransform().SetSizeDelta({100, 50});
  o->GetTransform().SetPosition(Vec3(500, 500));
  Vec2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(o->GetTransform(),
                                                                       {600, 550}, local));
  EXPECT_NEAR(local.x, 50, 1e-4);
  EXPECT_NEAR(local.y, 25, 1e-4);
  // In canvas pixels the box spans 500..700 × 500..600, edges included.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(o->GetTransform(), {700, 600}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(o->GetTransform(), {701, 550}));
  Vec2 centre = RectTransformUtility::RectCenter(o->GetTransform());
  EXPECT_NEAR(centre.x, 600, 1e-4);
  EXPECT_NEAR(centre.y, 550, 1e-4);

  parent->GetTransform().SetLocalScale({0, 1, 1});
  local = {7, 7};
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(o->GetTransform(),
                                                                        {600, 550}, local));
  EXPECT_EQ(local, Vec2(7, 7));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(o->GetTransform(), {500, 500}));
}

using CanvasGroupTest = testsupport::WorldFixture;

TEST_F(CanvasGroupTest, AlphaMultipliesDownTheTreeIntoGraphics) {
  Canvas* canvas = Canvas::Create(*world, "Canvas");
  canvas->GetObject().AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
  Object* panel = world->CreateObject("Panel", &canvas->GetObject());
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  group->alpha = 0.5f;
  engine::Image* image = uitest::AddImage(*world, panel, "Icon", {0, 0}, {10, 10});
  image->color.a = 0.5f;
  EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.125f);
  group->alpha = 3;  // out of range reads as 1
  EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.25f);
  group->SetEnabled(false);
  EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(*panel), 0.5f);
}

// A walk down the tree that pushes each object's groups gets every object's alpha bit for bit
// as the walk up from it does: the products are taken in one order (alphas chosen so that
// another order rounds otherwise), a disabled group left out.
TEST_F(CanvasGroupTest, AlphasPushedDownATreeAreTheProductsFoundUpIt) {
  Canvas* canvas = Canvas::Create(*world, "Canvas");
  Object* root = world->CreateObject("Root", &canvas->GetObject());
  root->AddComponent<engine::CanvasGroup>()->alpha = 0.7f;
  Object* panel = world->CreateObject("Panel", root);
  panel->AddComponent<engine::CanvasGroup>()->alpha = 0.3f;
  panel->AddComponent<engine::CanvasGroup>()->alpha = 0.9f;
  panel->AddComponent<engine::CanvasGroup>()->SetEnabled(false);
  Object* row = world->CreateObject("Row", panel);
  Object* icon = world->CreateObject("Icon", row);
  icon->AddComponent<engine::CanvasGroup>()->alpha = 0.11f;
  icon->AddComponent<engine::CanvasGroup>()->alpha = 0.6f;
  engine::CanvasGroup::Alphas alphas(*root);
  std::size_t mark = 0;
  for (Object* o : {root, panel, row, icon}) {
    mark = alphas.Push(*o);
    SCOPED_TRACE(o->Name());
    EXPECT_EQ(alphas.Product(), engine::CanvasGroup::EffectiveAlpha(*o));
  }
  alphas.Pop(mark);
  EXPECT_EQ(alphas.Product(), engine::CanvasGroup::EffectiveAlpha(*row));
  // Started below the top, the groups above come first.
  engine::CanvasGroup::Alphas fromRow(*row);
  fromRow.Push(*row);
  EXPECT_EQ(fromRow.Product(), engine::CanvasGroup::EffectiveAlpha(*row));
}

}  // namespace
