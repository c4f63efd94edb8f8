#include "game/core/BoardDrawers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/render/Material.h"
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

TEST_F(BoardDrawersTest, TheRingFillsMostOfTheWidthBetweenTheBarsAndTheEntries) {
  StartGame();
  BoardDrawers::Register(*world);
  // On the 1080 x 1920 canvas: about 90% of the width, above the row of entries (its top at
  // 420) and below the energy plate (its bottom at 1570). On a taller canvas the ring keeps
  // its height from the middle: half the extra height higher, as wide.
  float middle1920 = 0;
  for (int canvasHeight : {1920, 2340}) {
    SCOPED_TRACE(canvasHeight);
    world->Get<engine::Application>().SetScreenSize(1080, canvasHeight);
    RecordingPainter painter;
    engine::DrawMeshes(*world, painter);
    ASSERT_GE(painter.Count(RecordingPainter::Kind::Quad), GameManager::kBrickCount);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& c : painter.commands) {
      if (c.kind != RecordingPainter::Kind::Quad) continue;
      minX = std::min(minX, c.at.x);
      maxX = std::max(maxX, c.at.x);
      minY = std::min(minY, c.at.y);
      maxY = std::max(maxY, c.at.y);
    }
    const float up = (static_cast<float>(canvasHeight) - 1920.0f) / 2;
    EXPECT_GE(minX, 0.0f);
    EXPECT_LE(maxX, 1080.0f);
    EXPECT_GE(BoardDrawers::kBoardSpan, 1080.0f * 0.9f);
    EXPECT_GT(maxX - minX, BoardDrawers::kBoardSpan * 0.8f);
    EXPECT_GT(minY, 420.0f + up);
    EXPECT_LT(maxY, 1480.0f + up);
    if (canvasHeight == 1920) middle1920 = (minY + maxY) / 2;
    EXPECT_NEAR((minY + maxY) / 2, middle1920 + up, 0.5f);
  }
}

// One mesh of `kind` at `position`, with a material of `material` (and the texture of that
// name when given).
engine::MeshRenderer* AddMesh(engine::World& world, const char* kind, engine::Vec3 position,
                              const char* material = "", const char* texture = "") {
  engine::Object* o = world.CreateObject(kind);
  o->GetTransform().SetPosition(position);
  auto* mr = o->AddComponent<engine::MeshRenderer>();
  mr->mesh = kind;
  if (*material) {
    auto m = std::make_shared<engine::Material>(material);
    if (*texture) m->mainTexture = std::make_shared<engine::Texture>(texture, 8, 8);
    mr->SetSharedMaterial(m);
  }
  return mr;
}

std::vector<RecordingPainter::Kind> KindsDrawn(engine::World& world) {
  RecordingPainter painter;
  engine::DrawMeshes(world, painter);
  std::vector<RecordingPainter::Kind> kinds;
  for (const auto& c : painter.commands) kinds.push_back(c.kind);
  return kinds;
}

TEST_F(BoardDrawersTest, ThePieceIsDrawnAboveThePropsNearIt) {
  BoardDrawers::Register(*world);
  AddMesh(*world, "Piece", {0, 0, 0});
  const auto piece = KindsDrawn(*world);
  ASSERT_FALSE(piece.empty());
  // A prop on the piece's brick and one on the brick in front of it: the piece comes last.
  for (float propZ : {0.0f, -1.0f}) {
    SCOPED_TRACE(propZ);
    MakeWorld();  // a fresh world for each prop
    BoardDrawers::Register(*world);
    AddMesh(*world, "Piece", {0, 0, 0});
    AddMesh(*world, "Cylinder", {0, 0.5f, propZ}, "GoldBrick");
    const auto all = KindsDrawn(*world);
    ASSERT_GT(all.size(), piece.size());
    EXPECT_TRUE(std::equal(piece.begin(), piece.end(), all.end() - piece.size()));
  }
}

// Each prop shows its kind's picture; only the banknotes, the jackpot and the question mark
// carry a character, and no prop is lettered "G" any more.
TEST_F(BoardDrawersTest, EachPropShowsItsKindsPicture) {
  struct Case {
    const char* material;
    const char* texture;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"GoldBrick", "", {}},         {"GoldBrick", "coinA", {}},
      {"GoldBrick", "coinB", {"$"}},  // cash mode: the gold props are banknotes
      {"CashBrick", "coinA", {"$"}}, {"AllMoneyBrick", "", {"$", "$", "$"}},
      {"JackpotBrick", "", {"777"}}, {"FortuneBrick", "", {"?"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.material) + " " + c.texture);
    MakeWorld();  // a fresh world for each prop
    BoardDrawers::Register(*world);
    AddMesh(*world, "Cylinder", {0, 0.5f, 0}, c.material, c.texture);
    RecordingPainter painter;
    engine::DrawMeshes(*world, painter);
    std::vector<std::string> labels;
    for (const auto& cmd : painter.commands) {
      if (cmd.kind == RecordingPainter::Kind::Label) labels.push_back(cmd.text);
    }
    EXPECT_EQ(labels, c.labels);
  }
}

TEST_F(BoardDrawersTest, TheDieShowsThePipsOfItsTopFace) {
  for (int pips = 1; pips <= 6; ++pips) {
    SCOPED_TRACE(pips);
    MakeWorld();  // a fresh world for each face
    BoardDrawers::Register(*world);
    engine::Object* die = world->CreateObject("Dice");
    die->AddComponent<engine::MeshRenderer>()->mesh = "Dice";
    die->GetTransform().SetRotation(TurnDieFaceUp(engine::Quat::Euler({33, 71, 12}), pips));
    RecordingPainter painter;
    engine::DrawMeshes(*world, painter);
    int drawnPips = 0;  // opaque dots; the shadow under the die is translucent
    for (const auto& c : painter.commands) {
      drawnPips += c.kind == RecordingPainter::Kind::Ellipse && c.color.a == 1.0f;
    }
    EXPECT_EQ(drawnPips, pips);
  }
}

}  // namespace
