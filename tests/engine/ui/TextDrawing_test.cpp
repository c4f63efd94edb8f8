// Text on a turned rectangle: laid out upright about the rectangle's centre, as wide and tall as
// the turned sides are long, and left out once a side has turned edge-on.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawing.h"
#include "engine/ui/UiTestScene.h"
#include "support/RecordingPainter.h"
#include "support/WorldFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Kind = testsupport::RecordingPainter::Kind;

class TextDrawingTest : public testsupport::WorldFixture {};

TEST_F(TextDrawingTest, ATurnedTextStaysUprightAboutItsCentre) {
  struct Case {
    Vec3 euler;
    bool drawn;
    Vec2 half;  // half the drawn box
  } cases[] = {
      {{0, 0, 0}, true, {100, 25}},
      {{0, 0, 90}, true, {100, 25}},  // on a turning wheel: still upright and full size
      {{0, 0, 45}, true, {100, 25}},
      {{0, 60, 0}, true, {50, 25}},  // a card half turned about its vertical axis: narrower
      {{0, 90, 0}, false, {}},       // edge-on: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.euler.y * 1000 + c.euler.z);
    MakeWorld();
    engine::Canvas* canvas = engine::Canvas::Create(*world, "Canvas");
    engine::Object* holder = world->CreateObject("Holder", &canvas->GetObject());
    uitest::PlaceAt(holder, {500, 500}, {10, 10});
    holder->GetTransform().SetLocalEulerAngles(c.euler);
    engine::Object* o = world->CreateObject("Label", holder);
    o->GetTransform().MakeRect();
    o->GetTransform().SetSizeDelta({200, 50});
    o->GetTransform().SetAnchoredPosition({0, 0});
    o->AddComponent<engine::Text>()->text = "x1,500";
    testsupport::RecordingPainter painter;
    engine::DrawUiObject(*holder, painter);
    ASSERT_EQ(painter.Count(Kind::TextBox), c.drawn ? 1 : 0);
    if (!c.drawn) continue;
    const auto& box = painter.commands.back();
    const Vec2 lo{std::min(box.at.x, box.to.x), std::min(box.at.y, box.to.y)};
    const Vec2 hi{std::max(box.at.x, box.to.x), std::max(box.at.y, box.to.y)};
    EXPECT_NEAR((lo.x + hi.x) / 2, 500, 0.01);
    EXPECT_NEAR((lo.y + hi.y) / 2, 500, 0.01);
    EXPECT_NEAR((hi.x - lo.x) / 2, c.half.x, 0.01);
    EXPECT_NEAR((hi.y - lo.y) / 2, c.half.y, 0.01);
  }
}

}  // namespace
