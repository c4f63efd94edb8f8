/*
 * Checks which meshes DrawMeshes hands to which drawer, in what order and with what view. Drawers
 * are registered in the world's MeshDrawers under a kind, and a renderer picks its drawer through
 * the string in its mesh field. The test drawers paint nothing; they note object names or view
 * values, while the RecordingPainter keeps what the engine itself paints, such as particles.
 */
#include "engine/render/MeshDrawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshDrawers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "support/RecordingPainter.h"
#include "support/WorldFixture.h"

namespace {

using engine::MeshItem;
using engine::MeshView;
using engine::Painter;
using engine::Vec3;
using testsupport::RecordingPainter;

// A world whose drawers note which mesh (by object name) each call drew.
class MeshDrawingTest : public testsupport::WorldFixture {
 protected:
  engine::MeshRenderer* AddMesh(const std::string& name, const std::string& kind, Vec3 pos) {
    engine::Object* o = world->CreateObject(name);
    o->GetTransform().SetPosition(pos);
    auto* mr = o->AddComponent<engine::MeshRenderer>();
    mr->mesh = kind;
    return mr;
  }
  void Register(const std::string& kind, float depthBias = 0) {
    // The drawer captures the fixture and appends to drawn, so the order of the names there is the
    // order of the draw calls.
    world->Get<engine::MeshDrawers>().Register(
        kind, {[this](const MeshItem& it, const MeshView&, Painter&) {
                 drawn.push_back(it.renderer->GetObject().Name());
               },
               depthBias,
               {}});
  }
  // Clears the names but not painter.commands, so a test that counts painter commands over several
  // draws must clear those itself.
  void Draw() {
    drawn.clear();
    engine::DrawMeshes(*world, painter);
  }

  RecordingPainter painter;
  std::vector<std::string> drawn;
};

TEST_F(MeshDrawingTest, EachMeshIsDrawnByTheDrawerOfItsKindAndUnknownKindsNotAtAll) {
  Register("Lamp");
  Register("Crate");
  AddMesh("lamp", "Lamp", {0, 0, 0});
  AddMesh("crate", "Crate", {0, 0, 0});
  AddMesh("ghost", "Ghost", {0, 0, 0});
  // An inactive object and a disabled renderer are both left out, although their kind has a
  // drawer.
  AddMesh("hidden", "Lamp", {0, 0, 0})->GetObject().SetActive(false);
  AddMesh("off", "Lamp", {0, 0, 0})->SetEnabled(false);
  Draw();
  EXPECT_EQ(drawn, (std::vector<std::string>{"lamp", "crate"}));
}

TEST_F(MeshDrawingTest, WithoutDrawersNothingIsDrawn) {
  AddMesh("lamp", "Lamp", {0, 0, 0});
  Draw();
  EXPECT_TRUE(drawn.empty());
  EXPECT_TRUE(painter.commands.empty());
}

TEST_F(MeshDrawingTest, FarMeshesGoFirstAndAtOneDistanceTheLowerBias) {
  Register("Tile", -1);
  Register("Pawn");
  AddMesh("near pawn", "Pawn", {0, 0, -2});
  AddMesh("far pawn", "Pawn", {0, 0, 3});
  AddMesh("pawn on tile", "Pawn", {1, 0, 0});
  AddMesh("tile", "Tile", {1, 0, 0});
  Draw();
  // The pawn at z 3 is farthest and the one at z -2 nearest. The two at z 0 tie, and the tile's
  // bias of -1 puts it before the pawn's 0, although the tile was created later.
  EXPECT_EQ(drawn, (std::vector<std::string>{"far pawn", "tile", "pawn on tile", "near pawn"}));
}

TEST_F(MeshDrawingTest, TheFramingSetsTheViewOnlyWhenTheSceneHasNoCamera) {
  std::vector<float> units;
  auto& drawers = world->Get<engine::MeshDrawers>();
  drawers.Register("Pawn", {[&](const MeshItem&, const MeshView& view, Painter&) {
                              // Notes -1 when the view has a camera and the unit otherwise, so one
                              // list shows which way the view was set up.
                              units.push_back(view.camera ? -1.0f : view.unit);
                            },
                            0,
                            {}});
  int framed = 0;
  drawers.SetFraming([&](const std::vector<MeshItem>& items, MeshView& view) {
    ++framed;
    // Two meshes give 10 * 2 = 20, although the kind "Other" has no drawer: framing gets the items
    // before unknown kinds are dropped.
    view.unit = 10.0f * static_cast<float>(items.size());
  });
  AddMesh("pawn", "Pawn", {0, 0, 0});
  AddMesh("other", "Other", {0, 0, 0});
  Draw();
  EXPECT_EQ(framed, 1);
  EXPECT_EQ(units, (std::vector<float>{20.0f}));  // the framing saw every mesh
  world->CreateObject("Camera")->AddComponent<engine::Camera>();
  units.clear();
  Draw();
  // The count stays at 1 because a scene with a camera skips the framing callback.
  EXPECT_EQ(framed, 1);
  EXPECT_EQ(units, (std::vector<float>{-1.0f}));
}

TEST_F(MeshDrawingTest, PlayingParticlesBurstInFrontOfTheMeshes) {
  Register("Tile");
  AddMesh("tile", "Tile", {0, 0, 0});
  auto* sparks = world->CreateObject("Sparks")->AddComponent<engine::ParticleSystem>();
  sparks->startColor = {0, 0, 1, 1};
  Draw();
  EXPECT_EQ(painter.Count(RecordingPainter::Kind::Ellipse), 0);  // not playing
  sparks->Play();
  Draw();
  ASSERT_EQ(drawn, (std::vector<std::string>{"tile"}));
  // The tile's drawer paints nothing, so these ellipses come from the particles alone.
  EXPECT_EQ(painter.Count(RecordingPainter::Kind::Ellipse), 16);
  // A scene of particles alone draws them too.
  world->Find("tile")->SetActive(false);
  // Without this the 16 ellipses of the draw before would still be counted.
  painter.commands.clear();
  Draw();
  EXPECT_EQ(painter.Count(RecordingPainter::Kind::Ellipse), 16);
}

}  // namespace
