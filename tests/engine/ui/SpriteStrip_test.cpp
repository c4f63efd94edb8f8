// A strip texture on an image's material: the band its offset picks is drawn across the
// image, cut to it, wrapping round the strip's ends.
#include "engine/render/SpriteStrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiDrawing.h"
#include "engine/ui/UiTestScene.h"
#include "support/RecordingPainter.h"
#include "support/WorldFixture.h"

namespace {

using Kind = testsupport::RecordingPainter::Kind;
using SpriteStripTest = testsupport::WorldFixture;

TEST_F(SpriteStripTest, TheOffsetPicksTheBandDrawnAndWrapsRoundTheEnds) {
  engine::Canvas* canvas = engine::Canvas::Create(*world, "Canvas");
  // A 100 x 100 window at (450..550, 450..550) onto a strip of four cells, one cell tall.
  engine::Image* reel =
      uitest::AddImage(*world, &canvas->GetObject(), "Reel", {500, 500}, {100, 100});
  auto strip = std::make_shared<engine::SpriteStrip>();
  strip->cellHeight = 0.25f;
  strip->inset = 0;
  for (int i = 0; i < 4; ++i) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->look.shape = engine::SpriteShape::RoundRect;
    strip->cells.push_back({sprite, 0.25f * static_cast<float>(i)});
  }
  auto material = std::make_shared<engine::Material>();
  material->mainTexture = strip;
  material->mainTextureScale = {1, 0.25f};
  reel->material = material;
  struct Case {
    float offset;
    std::vector<float> tops;  // the top edge of each cell drawn, in cell order
  };
  const Case cases[] = {
      {0.25f, {550}},        // exactly the second cell
      {3.25f, {550}},        // whole strip lengths change nothing
      {0.9f, {590, 490}},    // the first cell above the window's top, the last below it
      {-0.1f, {590, 490}},   // the same band from below zero
      {0.375f, {500, 600}},  // half of each of two cells
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    material->mainTextureOffset = {0, c.offset};
    testsupport::RecordingPainter painter;
    engine::DrawUiObject(reel->GetObject(), painter);
    std::vector<float> tops;
    bool clipped = false, unclipped = false;
    for (const auto& cmd : painter.commands) {
      if (cmd.kind == Kind::Clip) clipped = true;
      if (cmd.kind == Kind::Unclip) unclipped = true;
      if (cmd.kind == Kind::Look && clipped && !unclipped) tops.push_back(cmd.at.y);
    }
    EXPECT_TRUE(clipped && unclipped);
    ASSERT_EQ(tops.size(), c.tops.size());
    for (std::size_t i = 0; i < tops.size(); ++i) EXPECT_NEAR(tops[i], c.tops[i], 0.01f);
  }
  // A material without a band shows the image alone.
  material->mainTextureScale = {1, 0};
  testsupport::RecordingPainter painter;
  engine::DrawUiObject(reel->GetObject(), painter);
  EXPECT_EQ(painter.Count(Kind::Look), 1);
  EXPECT_EQ(painter.Count(Kind::Clip), 0);
}

}  // namespace
