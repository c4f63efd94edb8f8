// Camera projection, materials shared or copied by renderers, and trails.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"
#include "support/WorldFixture.h"

namespace {

using engine::Camera;
using engine::Material;
using engine::MeshRenderer;
using engine::Quat;
using engine::RenderTexture;
using engine::Texture;
using engine::TrailRenderer;
using engine::Vec3;
using engine::World;

// Compares by component within 1e-4, since projection and rotation leave small rounding errors.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

using CameraTest = testsupport::WorldFixture;

TEST_F(CameraTest, OrthographicViewportMapsOntoTheView) {
  auto* cam = world->CreateObject("cam_brush")->AddComponent<Camera>();
  cam->GetTransform().SetPosition({10, 20, -5});
  cam->orthographic = true;
  cam->orthographicSize = 2;
  cam->targetTexture = std::make_shared<RenderTexture>(512, 256);
  EXPECT_FLOAT_EQ(cam->Aspect(), 2.0f);
  ExpectNear(cam->ViewportToWorldPoint({0.5f, 0.5f, 0}), {10, 20, -5});
  // The orthographic size is half the view's height, and the 512 x 256 target gives aspect 2, so
  // the half width is 2 * 2 = 4. The lower-left corner is therefore (10 - 4, 20 - 2) = (6, 18).
  ExpectNear(cam->ViewportToWorldPoint({0, 0, 0}), {6, 18, -5});
  // The viewport z is a distance in front of the camera: -5 + 3 = -2.
  ExpectNear(cam->ViewportToWorldPoint({1, 1, 3}), {14, 22, -2});
  // An aspect set by hand overrides the target's until ResetAspect(): the half width falls to 2,
  // so the right edge moves from 14 to 12.
  cam->SetAspect(1);
  ExpectNear(cam->ViewportToWorldPoint({1, 1, 0}), {12, 22, -5});
  cam->ResetAspect();
  EXPECT_FLOAT_EQ(cam->Aspect(), 2.0f);
  // With no target texture the aspect falls back to that of a 1080 x 1920 portrait screen.
  cam->targetTexture.reset();
  EXPECT_FLOAT_EQ(cam->Aspect(), 1080.0f / 1920.0f);
}

TEST_F(CameraTest, PerspectiveViewportRoundTripsThroughARotatedCamera) {
  auto* cam = world->CreateObject("Main Camera")->AddComponent<Camera>();
  cam->GetTransform().SetPosition({1, 2, 3});
  cam->GetTransform().SetRotation(Quat::Euler({30, 45, 0}));
  cam->fieldOfView = 90;
  cam->SetAspect(1);
  // At distance d a 90-degree view is 2d high.
  Vec3 centre = cam->ViewportToWorldPoint({0.5f, 0.5f, 4});
  // The viewport centre lies on the camera's own forward axis, so the expected point is 4 units
  // along local z, rotated and then moved to the camera's position.
  ExpectNear(centre, Vec3(1, 2, 3) + cam->GetTransform().Rotation() * Vec3(0, 0, 4));
  for (Vec3 v : {Vec3(0, 0, 1), Vec3(0.25f, 0.75f, 10), Vec3(1, 0.5f, 2.5f)}) {
    ExpectNear(cam->WorldToViewportPoint(cam->ViewportToWorldPoint(v)), v);
  }
}

TEST(Material, NamedPropertiesAndTheMainTextureAlias) {
  Material m("Mask");
  // A float that was not set reads as 0 and is no error.
  EXPECT_EQ(m.GetFloat("_Alpha"), 0.0f);
  m.SetFloat("_Alpha", 0.25f);
  EXPECT_EQ(m.GetFloat("_Alpha"), 0.25f);
  auto tex = std::make_shared<Texture>("coinB", 64, 64);
  // "_MainTex" and the mainTexture field are one value under two names; "_Color" and color below
  // are paired in the same way.
  m.SetTexture("_MainTex", tex);
  EXPECT_EQ(m.mainTexture, tex);
  EXPECT_EQ(m.GetTexture("_MainTex"), tex);
  EXPECT_EQ(m.GetTexture("_Other"), nullptr);
  m.SetColor("_Color", {1, 0, 0, 1});
  EXPECT_EQ(m.color, engine::Color(1, 0, 0, 1));
}

using MeshRendererTest = testsupport::WorldFixture;

TEST_F(MeshRendererTest, OwnMaterialIsACopyLeavingTheSharedOneAlone) {
  auto shared = std::make_shared<Material>("Mat_brick");
  auto* a = world->CreateObject("a")->AddComponent<MeshRenderer>();
  auto* b = world->CreateObject("b")->AddComponent<MeshRenderer>();
  a->SetMaterial(shared);
  b->SetSharedMaterial(shared);
  EXPECT_EQ(a->DrawnMaterial(), shared);

  // The first GetMaterial() call makes the renderer's own copy, so changing it must not reach b,
  // which still draws the shared material. DrawnMaterial() above made no copy.
  auto own = a->GetMaterial();
  own->SetTexture("_MainTex", std::make_shared<Texture>("coinA", 8, 8));
  EXPECT_NE(own, shared);
  EXPECT_EQ(a->GetMaterial(), own);  // made once
  EXPECT_EQ(a->DrawnMaterial(), own);
  EXPECT_EQ(shared->mainTexture, nullptr);
  EXPECT_EQ(b->DrawnMaterial(), shared);

  a->SetSharedMaterial(shared);  // a new assignment drops the copy
  EXPECT_EQ(a->DrawnMaterial(), shared);
  auto* none = world->CreateObject("c")->AddComponent<MeshRenderer>();
  EXPECT_EQ(none->GetMaterial(), nullptr);
}

using TrailRendererTest = testsupport::WorldFixture;

TEST_F(TrailRendererTest, KeepsRecentPositionsUntilCleared) {
  auto* trail = world->CreateObject("trans_brush")->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  // Each step moves the trail by 1, far enough for a new point, which gives points at x 0 to 3.
  // The oldest is still within the 0.5 s the trail keeps.
  for (int i = 0; i < 4; ++i) {
    trail->GetTransform().SetPosition({static_cast<float>(i), 0, 0});
    world->Step(0.125);
  }
  EXPECT_EQ(trail->Points().size(), 4u);
  trail->GetTransform().SetPosition({3.05f, 0, 0});  // too little movement for a new point
  world->Step(0.125);
  EXPECT_EQ(trail->Points().size(), 4u);
  // By now the point at x 3 is 5 * 0.125 = 0.625 s old. The check accepts an empty trail or one
  // whose oldest point is no earlier than x 3.
  for (int i = 0; i < 4; ++i) world->Step(0.125);  // points older than 0.5 s fall away
  EXPECT_TRUE(trail->Points().empty() || trail->Points().front().position.x >= 3);
  trail->Clear();
  EXPECT_TRUE(trail->Points().empty());
  // With emitting off, even the jump to x 9 must not add a point.
  trail->emitting = false;
  trail->GetTransform().SetPosition({9, 0, 0});
  world->Step(0.125);
  EXPECT_TRUE(trail->Points().empty());
}

}  // namespace
