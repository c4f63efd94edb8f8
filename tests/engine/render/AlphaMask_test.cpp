// The wiped layer's grid and the UI layer that maps pointer positions onto it.
#include "engine/render/AlphaMask.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MaskImage.h"
#include "engine/ui/UiDrawing.h"
#include "support/RecordingPainter.h"

namespace {

using engine::AlphaMask;
using engine::Vec2;

TEST(AlphaMask, AStrokeClearsTheCellsNearItsSegmentAndNoOthers) {
  struct Case {
    const char* what;
    Vec2 a, b;
    Vec2 cleared, kept;  // cells
  };
  const Case cases[] = {
      {"dot", {10, 10}, {10, 10}, {11, 10}, {14, 10}},
      {"horizontal", {2, 10}, {18, 10}, {17, 12}, {10, 15}},
      {"vertical", {10, 2}, {10, 18}, {12, 3}, {16, 10}},
      {"backwards diagonal", {18, 18}, {2, 2}, {10, 10}, {2, 18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AlphaMask m(20, 20);
    EXPECT_GT(m.ClearStroke(c.a, c.b, 2.5f), 0);
    EXPECT_EQ(m.At(static_cast<int>(c.cleared.x), static_cast<int>(c.cleared.y)), 0);
    EXPECT_EQ(m.At(static_cast<int>(c.kept.x), static_cast<int>(c.kept.y)), 255);
  }
}

TEST(AlphaMask, CoverOnlyShrinksAndTheHashFollowsTheCells) {
  AlphaMask m(16, 8);
  const auto fresh = m.Hash();
  EXPECT_FLOAT_EQ(m.ClearedShare(), 0.0f);
  EXPECT_GT(m.ClearDisc({4, 4}, 2), 0);
  const auto wiped = m.Hash();
  EXPECT_NE(wiped, fresh);
  EXPECT_GT(m.ClearedShare(), 0.0f);
  // The same stroke again changes nothing: no cell grows back, the hash stays.
  EXPECT_EQ(m.ClearDisc({4, 4}, 2), 0);
  EXPECT_EQ(m.Hash(), wiped);
  // Strokes off the grid or of no size touch nothing.
  EXPECT_EQ(m.ClearStroke({-50, -50}, {-40, -60}, 3), 0);
  EXPECT_EQ(m.ClearDisc({8, 4}, 0), 0);
  EXPECT_EQ(m.ClearDisc({8, 4}, -1), 0);
  m.Fill(255);
  EXPECT_EQ(m.Hash(), fresh);
  m.ClearStroke({-100, 4}, {100, 4}, 1000);
  EXPECT_FLOAT_EQ(m.ClearedShare(), 1.0f);
  EXPECT_FLOAT_EQ(m.Sample(0.5f, 0.5f), 0.0f);
}

TEST(AlphaMask, SamplesRunBetweenCellCentresAndNothingOutside) {
  AlphaMask m(4, 1, 255);
  m.ClearDisc({0.5f, 0.5f}, 0.1f);  // the first cell; its neighbour lies in the soft rim
  EXPECT_EQ(m.At(0, 0), 0);
  EXPECT_GT(m.At(1, 0), 0);
  EXPECT_LT(m.At(1, 0), 255);
  EXPECT_EQ(m.At(2, 0), 255);
  EXPECT_FLOAT_EQ(m.Sample(0.125f, 0.5f), 0.0f);  // the first cell's centre
  EXPECT_FLOAT_EQ(m.Sample(0.625f, 0.5f), 1.0f);  // the third's
  EXPECT_FLOAT_EQ(m.Sample(0.0f, 0.5f), 0.0f);    // the border holds the outer cell
  const float between = m.Sample(0.25f, 0.5f);
  EXPECT_NEAR(between, m.At(1, 0) / 255.0f / 2, 1e-6f);
  EXPECT_FLOAT_EQ(m.Sample(1.2f, 0.5f), 0.0f);
  EXPECT_FLOAT_EQ(m.Sample(0.5f, -0.1f), 0.0f);
}

// A 400 x 200 layer with its lower-left corner at (100, 300): 40 x 20 cells of 10 pixels.
struct LayerScene {
  engine::World world;
  engine::MaskImage* layer;
  LayerScene() {
    engine::Object* canvas = &engine::Canvas::Create(world, "Canvas")->GetObject();
    engine::Object* o = world.CreateObject("Layer", canvas);
    auto& t = o->GetTransform();
    t.SetAnchors({0, 0}, {0, 0});
    t.SetPivot({0, 0});
    t.SetSizeDelta({400, 200});
    t.SetAnchoredPosition({100, 300});
    layer = o->AddComponent<engine::MaskImage>();
    layer->SetCells(40, 20);
    layer->brushRadius = 25;
  }
};

TEST(MaskImage, CanvasPointsClearTheCellsUnderThemAtTheBrushSize) {
  LayerScene s;
  Vec2 cell;
  ASSERT_TRUE(s.layer->CanvasToCell({150, 350}, cell));
  EXPECT_FLOAT_EQ(cell.x, 5);
  EXPECT_FLOAT_EQ(cell.y, 5);
  EXPECT_GT(s.layer->EraseAlong({150, 350}, {450, 350}), 0);
  EXPECT_EQ(s.layer->mask.At(20, 4), 0);    // under the stroke
  EXPECT_EQ(s.layer->mask.At(20, 6), 0);    // 15 pixels above it: inside the brush
  EXPECT_EQ(s.layer->mask.At(20, 9), 255);  // 45 pixels above it: outside
  EXPECT_EQ(s.layer->mask.At(39, 4), 255);  // past the stroke's end
  s.layer->ResetMask();
  EXPECT_FLOAT_EQ(s.layer->mask.ClearedShare(), 0.0f);
}

TEST(MaskImage, IsDrawnAsOneMaskedLayerFadedByItsMaterialAlpha) {
  LayerScene s;
  s.layer->color = {0.8f, 0.8f, 0.8f, 1};
  testsupport::RecordingPainter painter;
  engine::DrawCanvases(s.world, painter, {});
  ASSERT_EQ(painter.Count(testsupport::RecordingPainter::Kind::Mask), 1);
  EXPECT_FLOAT_EQ(painter.commands.back().color.a, 1.0f);
  s.layer->material = std::make_shared<engine::Material>();
  s.layer->material->SetFloat(engine::MaskImage::kAlphaProperty, 0.25f);
  painter.commands.clear();
  engine::DrawCanvases(s.world, painter, {});
  ASSERT_EQ(painter.Count(testsupport::RecordingPainter::Kind::Mask), 1);
  EXPECT_FLOAT_EQ(painter.commands.back().color.a, 0.25f);
  // Faded out, it is not drawn at all.
  s.layer->material->SetFloat(engine::MaskImage::kAlphaProperty, 0);
  painter.commands.clear();
  engine::DrawCanvases(s.world, painter, {});
  EXPECT_EQ(painter.Count(testsupport::RecordingPainter::Kind::Mask), 0);
}

}  // namespace
