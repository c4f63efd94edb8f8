#include "game/core/BoardDrawers.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/MeshDrawers.h"
#include "engine/render/MeshDrawing.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameFixture.h"
#include "game/core/DieFaces.h"
#include "support/RecordingPainter.h"

namespace {

using testsupport::RecordingPainter;

class BoardDrawersTest : public gametest::GameFixture {};

// A mesh kind without a drawer is not drawn at all: every kind the board and its props use
// must have one.
TEST_F(BoardDrawersTest, EveryMeshOfTheBoardAndItsPropsHasADrawer) {
  StartGame();
  BoardDrawers::Register(*world);
  engine::Object* holder = world->CreateObject("Holder");
  for (const char* prop :
       {GameManager::goldPropPrefab, GameManager::cashPropPrefab, GameManager::jackpotPropPrefab,
        GameManager::fortunePropPrefab, GameManager::allMoneyPropPrefab}) {
    ASSERT_NE(world->Instantiate(prop, holder), nullptr) << prop;
  }
  const auto& drawers = world->Get<engine::MeshDrawers>();
  int meshes = 0;
  std::function<void(const engine::Object&)> visit = [&](const engine::Object& o) {
    for (const auto& c : o.Components()) {
      if (const auto* mr = dynamic_cast<const engine::MeshRenderer*>(c.get())) {
        ++meshes;
        EXPECT_NE(drawers.Find(mr->mesh), nullptr) << o.Name() << " shows " << mr->mesh;
      }
    }
    for (const auto& child : o.Children()) visit(*child);
  };
  for (const auto& root : world->Roots()) visit(*root);
  EXPECT_GT(meshes, GameManager::kBrickCount);
}

TEST_F(BoardDrawersTest, TheRingFitsBetweenTheSideColumns) {
  StartGame();
  BoardDrawers::Register(*world);
  RecordingPainter painter;
  engine::DrawMeshes(*world, painter);
  ASSERT_GE(painter.Count(RecordingPainter::Kind::Quad), GameManager::kBrickCount);
  float minX = 1e9f, maxX = -1e9f;
  for (const auto& c : painter.commands) {
    if (c.kind != RecordingPainter::Kind::Quad) continue;
    minX = std::min(minX, c.at.x);
    maxX = std::max(maxX, c.at.x);
  }
  // The side columns of buttons are 150 canvas pixels wide at each edge of the 1080 canvas.
  EXPECT_GE(minX, 150.0f);
  EXPECT_LE(maxX, 930.0f);
  EXPECT_GT(maxX - minX, BoardDrawers::kBoardSpan * 0.8f);
}

TEST(BoardDrawers, TheDieShowsThePipsOfItsTopFace) {
  for (int pips = 1; pips <= 6; ++pips) {
    SCOPED_TRACE(pips);
    engine::World world;
    BoardDrawers::Register(world);
    engine::Object* die = world.CreateObject("Dice");
    die->AddComponent<engine::MeshRenderer>()->mesh = "Dice";
    die->GetTransform().SetRotation(TurnDieFaceUp(engine::Quat::Euler({33, 71, 12}), pips));
    RecordingPainter painter;
    engine::DrawMeshes(world, painter);
    int drawnPips = 0;  // opaque dots; the shadow under the die is translucent
    for (const auto& c : painter.commands) {
      drawnPips += c.kind == RecordingPainter::Kind::Ellipse && c.color.a == 1.0f;
    }
    EXPECT_EQ(drawnPips, pips);
  }
}

}  // namespace
