#include "engine/platform/sdl2/SceneRenderer.h"
#include "engine/core/Hash.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/MeshDrawers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MaskImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "support/WorldFixture.h"

namespace {

// An image with its lower-left corner at (x, y) in canvas pixels, under `parent`.
engine::Image* AddImageAt(engine::Object* parent, float x, float y, float w, float h,
                          engine::Color color) {
  engine::Object* o = parent->GetWorld().CreateObject("Image", parent);
  auto& t = o->GetTransform();
  t.SetAnchors({0, 0}, {0, 0});
  t.SetPivot({0, 0});
  t.SetSizeDelta({w, h});
  t.SetAnchoredPosition({x, y});
  auto* img = o->AddComponent<engine::Image>();
  img->color = color;
  return img;
}

// Draws at the canvas's own size, so canvas pixel (x, y) is target pixel (x, 1920 - y).
class SceneRendererTest : public testsupport::WorldFixture {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(renderer.Init("", &error)) << error;
    target = engine::SceneRenderer::CreateTarget(1080, 1920);
    canvas = &engine::Canvas::Create(*world, "Canvas")->GetObject();
  }
  void TearDown() override {
    SDL_FreeSurface(target);
    WorldFixture::TearDown();
  }

  // An image with its lower-left corner at (x, y) in canvas pixels.
  engine::Image* AddImage(engine::Object* parent, float x, float y, float w, float h,
                          engine::Color color = {1, 0, 0, 1}) {
    return AddImageAt(parent, x, y, w, h, color);
  }

  bool IsRed(float x, float y) {
    renderer.Render(*world, target);
    const auto* p = static_cast<const uint8_t*>(target->pixels) +
                    static_cast<int>(1920 - y) * target->pitch + static_cast<int>(x) * 4;
    return p[0] > 200 && p[1] < 60 && p[2] < 60;
  }

  engine::SceneRenderer renderer;
  SDL_Surface* target = nullptr;
  engine::Object* canvas = nullptr;
};

TEST_F(SceneRendererTest, ImagesFillTheirRectangleAndNothingElse) {
  AddImage(canvas, 100, 100, 200, 200);
  EXPECT_TRUE(IsRed(200, 200));
  EXPECT_TRUE(IsRed(105, 295));
  EXPECT_FALSE(IsRed(95, 200));
  EXPECT_FALSE(IsRed(200, 305));
}

TEST_F(SceneRendererTest, FillAmountsCutTheImage) {
  struct Case {
    engine::ImageFillMethod method;
    int origin;
    float amount;
    float x, y;  // a point inside the image
    bool drawn;
  };
  using M = engine::ImageFillMethod;
  const Case cases[] = {
      {M::Horizontal, engine::Image::kOriginLeft, 0.5f, 150, 200, true},
      {M::Horizontal, engine::Image::kOriginLeft, 0.5f, 250, 200, false},
      {M::Horizontal, engine::Image::kOriginRight, 0.25f, 280, 200, true},
      {M::Horizontal, engine::Image::kOriginRight, 0.25f, 200, 200, false},
      {M::Vertical, engine::Image::kOriginBottom, 0.3f, 200, 140, true},
      {M::Vertical, engine::Image::kOriginBottom, 0.3f, 200, 200, false},
      {M::Vertical, engine::Image::kOriginTop, 0.25f, 200, 290, true},
      {M::Vertical, engine::Image::kOriginTop, 0.25f, 200, 200, false},
      // A clockwise quarter from the bottom covers the lower-left quarter.
      {M::Radial360, 0, 0.25f, 150, 150, true},
      {M::Radial360, 0, 0.25f, 250, 150, false},
      {M::Radial360, 0, 0.25f, 150, 250, false},
      {M::Radial360, 0, 0.0f, 150, 150, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "method " << static_cast<int>(c.method) << " origin " << c.origin << " amount "
                 << c.amount << " at " << c.x << "," << c.y);
    std::unique_ptr<engine::World> fresh = NewWorld();
    engine::Object* root = &engine::Canvas::Create(*fresh, "Canvas")->GetObject();
    engine::Object* o = fresh->CreateObject("Image", root);
    auto& t = o->GetTransform();
    t.SetAnchors({0, 0}, {0, 0});
    t.SetPivot({0, 0});
    t.SetSizeDelta({200, 200});
    t.SetAnchoredPosition({100, 100});
    auto* img = o->AddComponent<engine::Image>();
    img->color = {1, 0, 0, 1};
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillAmount = c.amount;
    renderer.Render(*fresh, target);
    const auto* p = static_cast<const uint8_t*>(target->pixels) +
                    static_cast<int>(1920 - c.y) * target->pitch + static_cast<int>(c.x) * 4;
    EXPECT_EQ(p[0] > 200 && p[1] < 60, c.drawn);
  }
}

// Twelve wedges of one disc, each a twelfth of a radial fill turned onto its place (as a
// wheel's segments are): together they cover the disc, no pixel between two of them left out.
TEST_F(SceneRendererTest, RadialWedgesTurnedSideBySideLeaveNoSeam) {
  for (const float size : {860.0f, 600.0f}) {
    SCOPED_TRACE(size);
    std::unique_ptr<engine::World> fresh = NewWorld();
    engine::Object* root = &engine::Canvas::Create(*fresh, "Canvas")->GetObject();
    for (int i = 0; i < 12; ++i) {
      engine::Object* o = fresh->CreateObject("Wedge", root);
      auto& t = o->GetTransform();
      t.SetAnchors({0, 0}, {0, 0});
      t.SetSizeDelta({size, size});
      t.SetAnchoredPosition({540, 960});
      t.SetLocalEulerAngles({0, 0, 180.0f + 30.0f * static_cast<float>(i) - 75.0f});
      auto* img = o->AddComponent<engine::Image>();
      img->color = i % 2 == 0 ? engine::Color{1, 0, 0, 1} : engine::Color{0, 0, 1, 1};
      img->fillMethod = engine::ImageFillMethod::Radial360;
      img->fillOrigin = 2;
      img->fillClockwise = true;
      img->fillAmount = 1.0f / 12.0f;
    }
    renderer.Render(*fresh, target);
    int holes = 0;
    const float r = size / 2 - 3;
    for (int y = 0; y < 1920; ++y) {
      for (int x = 0; x < 1080; ++x) {
        const float dx = static_cast<float>(x) + 0.5f - 540, dy = 1920.0f - y - 0.5f - 960;
        if (dx * dx + dy * dy > r * r) continue;
        const auto* p = static_cast<const uint8_t*>(target->pixels) + y * target->pitch + x * 4;
        holes += p[0] < 128 && p[2] < 128;
      }
    }
    EXPECT_EQ(holes, 0) << "pixels of the disc that no wedge covers";
  }
}

TEST_F(SceneRendererTest, RotationTurnsTheRectangle) {
  // A wide bar turned a quarter about its centre stands upright.
  engine::Image* img = AddImage(canvas, 300, 500, 400, 40);
  img->GetTransform().SetPivot({0.5f, 0.5f});
  img->GetTransform().SetAnchoredPosition({500, 520});
  EXPECT_TRUE(IsRed(680, 520));
  img->GetTransform().SetLocalEulerAngles({0, 0, 90});
  EXPECT_FALSE(IsRed(680, 520));
  EXPECT_TRUE(IsRed(500, 690));
}

TEST_F(SceneRendererTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
  AddImage(canvas, 100, 100, 200, 200, {0, 0, 1, 1});
  AddImage(canvas, 150, 150, 100, 100);
  EXPECT_TRUE(IsRed(200, 200));
  // A canvas made later but sorted lower goes underneath.
  engine::Object* below = &engine::Canvas::Create(*world, "Below", -1)->GetObject();
  AddImage(below, 100, 100, 300, 300, {0, 1, 0, 1});
  EXPECT_TRUE(IsRed(200, 200));
  engine::Object* above = &engine::Canvas::Create(*world, "Above", 5)->GetObject();
  AddImage(above, 190, 190, 20, 20, {0, 1, 0, 1});
  EXPECT_FALSE(IsRed(200, 200));
}

TEST_F(SceneRendererTest, HiddenThingsAreNotDrawn) {
  engine::Image* img = AddImage(canvas, 100, 100, 200, 200);
  img->GetObject().AddComponent<engine::CanvasGroup>()->alpha = 0;
  EXPECT_FALSE(IsRed(200, 200));
  img->GetObject().GetComponent<engine::CanvasGroup>()->alpha = 1;
  img->GetObject().SetActive(false);
  EXPECT_FALSE(IsRed(200, 200));
  img->GetObject().SetActive(true);
  img->SetEnabled(false);
  EXPECT_FALSE(IsRed(200, 200));
}

TEST_F(SceneRendererTest, AMaskCutsItsChildrenToItsWindow) {
  // A window at (100..300, 100..300) with a tall strip running through it and out of it; the
  // mask is the white window's, so inside it the strip is drawn and outside nothing is.
  engine::Image* window = AddImage(canvas, 100, 100, 200, 200, {1, 1, 1, 1});
  engine::Object* w = &window->GetObject();
  auto* mask = w->AddComponent<engine::RectMask>();
  engine::Image* strip = AddImage(w, 50, -300, 100, 900);
  EXPECT_TRUE(IsRed(200, 200));
  EXPECT_FALSE(IsRed(200, 350));
  EXPECT_FALSE(IsRed(200, 80));
  // Nested windows intersect; the clip ends with the mask's subtree.
  engine::Object* inner = &AddImage(w, 0, 0, 200, 50, {1, 1, 1, 1})->GetObject();
  inner->AddComponent<engine::RectMask>();
  strip->GetObject().SetParent(inner, false);
  EXPECT_TRUE(IsRed(200, 120));
  EXPECT_FALSE(IsRed(200, 200));
  AddImage(canvas, 400, 400, 100, 100);
  EXPECT_TRUE(IsRed(450, 450));
  // A disabled mask clips nothing.
  mask->SetEnabled(false);
  inner->GetComponent<engine::RectMask>()->SetEnabled(false);
  EXPECT_TRUE(IsRed(200, 350));
}

TEST_F(SceneRendererTest, ShapesOfTheAtlasLook) {
  engine::Image* img = AddImage(canvas, 100, 100, 200, 200);
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = "coin";
  sprite->look.shape = engine::SpriteShape::Circle;
  sprite->look.color = {1, 0, 0, 1};
  img->sprite = sprite;
  img->color = engine::Color::White();
  EXPECT_TRUE(IsRed(200, 200));
  EXPECT_FALSE(IsRed(104, 104));  // the corner of the box is outside the circle
  sprite->look.shape = engine::SpriteShape::Ring;
  EXPECT_FALSE(IsRed(200, 200));  // the hole
  EXPECT_TRUE(IsRed(200, 108));
  // A bolt is ink down its middle and leaves the top-left and bottom-right corners empty.
  sprite->look.shape = engine::SpriteShape::Bolt;
  EXPECT_TRUE(IsRed(200, 200));
  EXPECT_FALSE(IsRed(120, 285));
  EXPECT_FALSE(IsRed(280, 120));
  // The video mark: a box with a triangle cut out of its middle.
  sprite->look.shape = engine::SpriteShape::Play;
  EXPECT_FALSE(IsRed(205, 200));
  EXPECT_TRUE(IsRed(130, 200));
  EXPECT_TRUE(IsRed(200, 120));
  EXPECT_FALSE(IsRed(101, 101));  // rounded corner
}

TEST_F(SceneRendererTest, AWipedLayerShowsWhatLiesUnderItOnlyWhereTheBrushWent) {
  AddImage(canvas, 100, 100, 400, 400);
  engine::Object* o = world->CreateObject("Layer", canvas);
  auto& t = o->GetTransform();
  t.SetAnchors({0, 0}, {0, 0});
  t.SetPivot({0, 0});
  t.SetSizeDelta({400, 400});
  t.SetAnchoredPosition({100, 100});
  auto* layer = o->AddComponent<engine::MaskImage>();
  layer->color = {0.7f, 0.7f, 0.75f, 1};
  layer->brushRadius = 40;
  EXPECT_FALSE(IsRed(300, 300));
  layer->EraseAlong({150, 300}, {400, 300});
  EXPECT_TRUE(IsRed(300, 300));
  EXPECT_TRUE(IsRed(160, 310));
  EXPECT_FALSE(IsRed(300, 400));  // a hundred pixels off the stroke
  EXPECT_FALSE(IsRed(480, 300));  // past its end
}

TEST_F(SceneRendererTest, TextLeavesInkInItsRectangle) {
  engine::Object* o = world->CreateObject("Label", canvas);
  auto& t = o->GetTransform();
  t.SetAnchors({0, 0}, {0, 0});
  t.SetPivot({0, 0});
  t.SetSizeDelta({600, 200});
  t.SetAnchoredPosition({100, 100});
  auto* text = o->AddComponent<engine::Text>();
  text->text = "<color=#FF0000>HHHH</color>";
  text->fontSize = 120;
  text->alignment = engine::TextAnchor::MiddleLeft;
  renderer.Render(*world, target);
  int red = 0;
  for (int y = 1920 - 300; y < 1920 - 100; ++y) {
    for (int x = 100; x < 700; ++x) {
      const auto* p = static_cast<const uint8_t*>(target->pixels) + y * target->pitch + x * 4;
      red += p[0] > 200 && p[1] < 60;
    }
  }
  EXPECT_GT(red, 2000);
}

// The measured layout is where the ink lands: every inked pixel lies in the extent, a text
// that fits keeps its extent in its rectangle, and one that wraps or runs taller than its
// rectangle gives an extent that leaves it. The drawn size counts rich-text sizes and scale.
TEST_F(SceneRendererTest, AMeasuredTextsExtentHoldsItsInkAndShowsItsOverflow) {
  struct Case {
    const char* text;
    float width, height, scale;
    int fontSize;
    int lines;
    bool fits;
    float drawnSize;
  };
  const Case cases[] = {
      {"<color=#FF0000>HHHH</color>", 600, 200, 1, 120, 1, true, 120},
      {"<color=#FF0000>HH HH HH</color>", 300, 150, 1, 80, 2, false, 80},
      {"<color=#FF0000>20 <size=150>x3</size></color>", 600, 100, 1, 60, 1, false, 150},
      {"<color=#FF0000>HHHH</color>", 300, 100, 0.5f, 120, 1, true, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::Object* o = world->CreateObject("Label", canvas);
    auto& t = o->GetTransform();
    t.SetAnchors({0, 0}, {0, 0});
    t.SetPivot({0, 0});
    t.SetSizeDelta({c.width / c.scale, c.height / c.scale});
    t.SetLocalScale({c.scale, c.scale, 1});
    t.SetAnchoredPosition({100, 900});
    auto* text = o->AddComponent<engine::Text>();
    text->text = c.text;
    text->fontSize = c.fontSize;
    text->alignment = engine::TextAnchor::MiddleCenter;
    engine::TextMeasure m;
    ASSERT_TRUE(renderer.MeasureText(*text, m));
    EXPECT_EQ(m.lines, c.lines);
    EXPECT_EQ(m.size, c.drawnSize);
    const bool fits =
        m.min.x >= 100 && m.min.y >= 900 && m.max.x <= 100 + c.width && m.max.y <= 900 + c.height;
    EXPECT_EQ(fits, c.fits) << m.min.x << "," << m.min.y << " " << m.max.x << "," << m.max.y;
    renderer.Render(*world, target);
    int red = 0, outside = 0;
    for (int y = 0; y < 1920; ++y) {
      for (int x = 0; x < 1080; ++x) {
        const auto* p = static_cast<const uint8_t*>(target->pixels) + y * target->pitch + x * 4;
        if (p[0] < 200 || p[1] > 60) continue;
        ++red;
        const float cy = 1920.0f - static_cast<float>(y) - 0.5f, cx = static_cast<float>(x) + 0.5f;
        outside += cx < m.min.x - 1 || cx > m.max.x + 1 || cy < m.min.y - 1 || cy > m.max.y + 1;
      }
    }
    EXPECT_GT(red, 500);
    EXPECT_EQ(outside, 0);
    world->Destroy(o);
  }
}

TEST_F(SceneRendererTest, MeshesAreDrawnByTheDrawerOfTheirKind) {
  // The drawer paints a box where its mesh lands: without a camera or framing, world (0, 0, 0)
  // is canvas (540, 990).
  world->Get<engine::MeshDrawers>().Register(
      "Marker",
      {[](const engine::MeshItem& it, const engine::MeshView& view, engine::Painter& painter) {
         const engine::Vec2 c = view.ToCanvas(it.position);
         painter.FillRect({c.x - 20, c.y - 20}, {c.x + 20, c.y + 20}, {1, 0, 0, 1});
       },
       0,
       {}});
  auto* mesh = world->CreateObject("Marker")->AddComponent<engine::MeshRenderer>();
  mesh->mesh = "Marker";
  EXPECT_TRUE(IsRed(540, 990));
  EXPECT_FALSE(IsRed(540, 1030));
  // A kind nobody registered draws nothing: the picture is the empty scene's.
  mesh->mesh = "Unknown";
  auto picture = [&](engine::World& w) {
    renderer.Render(w, target);
    const auto* p = static_cast<const uint8_t*>(target->pixels);
    return std::vector<uint8_t>(p, p + static_cast<std::size_t>(target->pitch) * target->h);
  };
  std::unique_ptr<engine::World> empty = NewWorld();
  const std::vector<uint8_t> drawn = picture(*world);
  const std::vector<uint8_t> bare = picture(*empty);
  ASSERT_EQ(drawn.size(), bare.size());
  const auto at = std::mismatch(drawn.begin(), drawn.end(), bare.begin()).first - drawn.begin();
  EXPECT_EQ(at, static_cast<std::ptrdiff_t>(drawn.size()))
      << "first differing pixel at target x " << (at % target->pitch) / 4 << ", y "
      << at / target->pitch;
}

// A small scene of every kind of drawing: boxes, a rounded look with a label, text, a mask
// cutting a child, a mesh and a second canvas; the incremental frames are checked against it.
struct IncrementalScene {
  engine::World world;
  engine::Object* canvas = &engine::Canvas::Create(world, "Canvas")->GetObject();
  engine::Object* upper = &engine::Canvas::Create(world, "Upper", 1)->GetObject();
  engine::Image* box = Add(canvas, 100, 100, 300, 200, {0.2f, 0.6f, 1, 1});
  engine::Image* badge = Add(canvas, 300, 250, 240, 240, {1, 1, 1, 0.8f});
  engine::Image* window = Add(canvas, 600, 600, 300, 300, {1, 1, 1, 1});
  engine::Image* inWindow = Add(&window->GetObject(), -50, 100, 400, 100, {1, 0, 0, 1});
  engine::Image* cover = Add(upper, 350, 150, 150, 150, {0, 1, 0, 0.7f});
  engine::Text* text = nullptr;
  engine::MeshRenderer* mesh = nullptr;
  engine::MaskImage* layer = nullptr;
  float strokeX = 700;  // where the next wipe of the layer starts

  IncrementalScene() {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->look.shape = engine::SpriteShape::RoundRect;
    sprite->look.color = {1, 0.8f, 0.2f, 1};
    sprite->look.label = "7";
    badge->sprite = sprite;
    window->GetObject().AddComponent<engine::RectMask>();
    engine::Object* o = world.CreateObject("Label", canvas);
    auto& t = o->GetTransform();
    t.SetAnchors({0, 0}, {0, 0});
    t.SetPivot({0, 0});
    t.SetSizeDelta({600, 120});
    t.SetAnchoredPosition({100, 1200});
    text = o->AddComponent<engine::Text>();
    text->text = "Lap <b>12</b>";
    text->fontSize = 80;
    text->color = {1, 1, 1, 1};
    world.Get<engine::MeshDrawers>().Register(
        "Marker",
        {[](const engine::MeshItem& it, const engine::MeshView& view, engine::Painter& painter) {
           const engine::Vec2 c = view.ToCanvas(it.position);
           painter.FillEllipse(c, 60, 30, {0.9f, 0.3f, 0.9f, 0.9f});
         },
         0,
         [](const engine::MeshItem& it, const engine::MeshView&, const engine::Painter&) {
           return engine::ValueHash().Add(it.position).Value();
         }});
    mesh = world.CreateObject("Marker")->AddComponent<engine::MeshRenderer>();
    mesh->mesh = "Marker";
    engine::Object* l = world.CreateObject("Layer", canvas);
    auto& lt = l->GetTransform();
    lt.SetAnchors({0, 0}, {0, 0});
    lt.SetPivot({0, 0});
    lt.SetSizeDelta({300, 300});
    lt.SetAnchoredPosition({650, 1300});
    layer = l->AddComponent<engine::MaskImage>();
    layer->color = {0.75f, 0.75f, 0.8f, 1};
    layer->brushRadius = 30;
  }

  static engine::Image* Add(engine::Object* parent, float x, float y, float w, float h,
                            engine::Color color) {
    return AddImageAt(parent, x, y, w, h, color);
  }
};

std::vector<uint8_t> Pixels(const SDL_Surface* s) {
  const auto* p = static_cast<const uint8_t*>(s->pixels);
  return std::vector<uint8_t>(p, p + static_cast<std::size_t>(s->pitch) * s->h);
}

TEST(SceneRendererIncremental, AFrameDrawnOverTheLastEqualsAWholeRedraw) {
  struct Case {
    const char* what;
    std::function<void(IncrementalScene&)> change;
  };
  using S = IncrementalScene;
  const Case cases[] = {
      {"move",
       [](S& s) {
         s.box->GetTransform().SetAnchoredPosition({160, 130});
       }},
      {"colour",
       [](S& s) {
         s.box->color = {1, 0.3f, 0.1f, 1};
       }},
      {"text", [](S& s) { s.text->text = "Lap <b>13</b>"; }},
      {"text colour",
       [](S& s) {
         s.text->color = {1, 0.8f, 0.2f, 1};
       }},
      {"text size", [](S& s) { s.text->fontSize += 6; }},
      {"text moved",
       [](S& s) {
         s.text->GetTransform().SetAnchoredPosition({130, 1150});
       }},
      {"alpha",
       [](S& s) { s.badge->GetObject().AddComponent<engine::CanvasGroup>()->alpha = 0.4f; }},
      {"hidden", [](S& s) { s.box->GetObject().SetActive(false); }},
      {"destroyed", [](S& s) { s.world.Destroy(&s.badge->GetObject()); }},
      {"clip",
       [](S& s) {
         s.window->GetTransform().SetSizeDelta({200, 300});
       }},
      {"clipped child",
       [](S& s) {
         s.inWindow->GetTransform().SetAnchoredPosition({-50, 20});
       }},
      {"canvas order", [](S& s) { s.upper->GetComponent<engine::Canvas>()->sortOrder = -1; }},
      {"sibling order", [](S& s) { s.box->GetObject().SetAsLastSibling(); }},
      {"canvas siblings",
       [](S& s) {
         // Canvases of one order are drawn as the scene lists them.
         s.upper->GetComponent<engine::Canvas>()->sortOrder = 0;
         s.upper->SetAsFirstSibling();
       }},
      {"mesh moved",
       [](S& s) {
         s.mesh->GetObject().GetTransform().SetPosition({1, 0, 0});
       }},
      {"mesh hidden", [](S& s) { s.mesh->GetObject().SetActive(false); }},
      {"mesh switched off", [](S& s) { s.mesh->SetEnabled(false); }},
      {"mesh added",
       [](S& s) {
         engine::Object* o = s.world.CreateObject("Marker");
         o->GetTransform().SetPosition({-1.5f, 0, 0.5f});
         o->AddComponent<engine::MeshRenderer>()->mesh = "Marker";
       }},
      {"layer wiped",
       [](S& s) {
         s.layer->EraseAlong({s.strokeX, 1350}, {s.strokeX + 40, 1500});
         s.strokeX += 90;
       }},
      {"look",
       [](S& s) {
         auto sprite = std::make_shared<engine::Sprite>(*s.badge->sprite);
         sprite->look.shape = engine::SpriteShape::Star;
         s.badge->sprite = sprite;
       }},
  };
  // Settled: the scene, over a ground of its own, first stays as it is until the renderer
  // keeps a still picture of it, which the change then meets. An opaque ground paints every
  // box whole; a translucent one shows the backdrop through.
  enum class Ground { None, Opaque, Translucent };
  struct Run {
    int width, height;
    Ground ground;
  };
  for (const Run& run : {Run{540, 960, Ground::None}, Run{1080, 1920, Ground::None},
                         Run{540, 960, Ground::Opaque}, Run{540, 960, Ground::Translucent}}) {
    const int width = run.width, height = run.height;
    engine::SceneRenderer incremental, whole;
    std::string error;
    ASSERT_TRUE(incremental.Init("", &error)) << error;
    ASSERT_TRUE(whole.Init("", &error)) << error;
    SDL_Surface* kept = engine::SceneRenderer::CreateTarget(width, height);
    SDL_Surface* fresh = engine::SceneRenderer::CreateTarget(width, height);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << " at " << width << "x" << height << ", ground "
                                      << static_cast<int>(run.ground));
      IncrementalScene scene;
      if (run.ground != Ground::None) {
        engine::Image* ground =
            S::Add(scene.canvas, 0, 0, 1080, 1920,
                   {0.3f, 0.35f, 0.3f, run.ground == Ground::Opaque ? 1.0f : 0.8f});
        ground->raycastTarget = false;
        ground->GetObject().SetAsFirstSibling();
      }
      EXPECT_FALSE(incremental.RenderChanges(scene.world, kept).empty());
      EXPECT_TRUE(incremental.RenderChanges(scene.world, kept).empty()) << "nothing changed";
      if (run.ground != Ground::None) {
        for (int i = 0; i < 160 && incremental.StillCalls() == 0; ++i)
          incremental.RenderChanges(scene.world, kept);
        ASSERT_GT(incremental.StillCalls(), 0u);
        whole.Render(scene.world, fresh);
        EXPECT_TRUE(Pixels(kept) == Pixels(fresh)) << "the frame the still picture was taken in";
      }
      c.change(scene);
      EXPECT_FALSE(incremental.RenderChanges(scene.world, kept).empty());
      whole.Render(scene.world, fresh);
      EXPECT_TRUE(Pixels(kept) == Pixels(fresh));
      // The scene goes on changing: a second step of the same kind is drawn right too.
      c.change(scene);
      incremental.RenderChanges(scene.world, kept);
      whole.Render(scene.world, fresh);
      EXPECT_TRUE(Pixels(kept) == Pixels(fresh));
    }
    SDL_FreeSurface(kept);
    SDL_FreeSurface(fresh);
  }
}

// A mesh whose drawer says its looks is listed from the last frame while they stay the same:
// its drawer is not called again until they change.
TEST(SceneRendererIncremental, AMeshThatLooksAsBeforeIsTakenFromTheLastList) {
  engine::World world;
  int drawn = 0;
  world.Get<engine::MeshDrawers>().Register(
      "Marker",
      {[&drawn](const engine::MeshItem& it, const engine::MeshView& view, engine::Painter& p) {
         ++drawn;
         p.FillEllipse(view.ToCanvas(it.position), 60, 30, {0.9f, 0.3f, 0.9f, 1});
       },
       0,
       [](const engine::MeshItem& it, const engine::MeshView&, const engine::Painter&) {
         return engine::ValueHash().Add(it.position).Value();
       }});
  auto* mesh = world.CreateObject("Marker")->AddComponent<engine::MeshRenderer>();
  mesh->mesh = "Marker";
  engine::SceneRenderer renderer, whole;
  std::string error;
  ASSERT_TRUE(renderer.Init("", &error)) << error;
  ASSERT_TRUE(whole.Init("", &error)) << error;
  SDL_Surface* kept = engine::SceneRenderer::CreateTarget(540, 960);
  SDL_Surface* fresh = engine::SceneRenderer::CreateTarget(540, 960);
  renderer.RenderChanges(world, kept);
  EXPECT_EQ(drawn, 2) << "listed, then drawn";
  drawn = 0;
  EXPECT_TRUE(renderer.RenderChanges(world, kept).empty());
  EXPECT_EQ(drawn, 0);
  mesh->GetObject().GetTransform().SetPosition({0.5f, 0, 0});
  EXPECT_FALSE(renderer.RenderChanges(world, kept).empty());
  EXPECT_EQ(drawn, 2);
  whole.Render(world, fresh);
  EXPECT_TRUE(Pixels(kept) == Pixels(fresh));
  // A frame on another target lists it afresh.
  SDL_Surface* other = engine::SceneRenderer::CreateTarget(540, 960);
  drawn = 0;
  renderer.RenderChanges(world, other);
  EXPECT_EQ(drawn, 2);
  SDL_FreeSurface(other);
  SDL_FreeSurface(kept);
  SDL_FreeSurface(fresh);
}

// What changes under an opaque box drawn later cannot be seen: nothing is redrawn for it, and
// once it comes out from under the box the frame is drawn right again. A box redrawn inside an
// opaque one is drawn from that one on.
TEST(SceneRendererIncremental, ChangesUnderAnOpaqueBoxAreHidden) {
  engine::World world;
  engine::Object* canvas = &engine::Canvas::Create(world, "Canvas")->GetObject();
  engine::Image* under = AddImageAt(canvas, 650, 650, 50, 50, {1, 0, 0, 1});
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->look.shape = engine::SpriteShape::RoundRect;
  sprite->look.color = {0.2f, 0.3f, 0.9f, 1};
  engine::Image* card = AddImageAt(canvas, 500, 500, 400, 400, engine::Color::White());
  card->sprite = sprite;
  engine::Image* onTop = AddImageAt(canvas, 600, 600, 40, 40, {0, 1, 0, 0.5f});
  engine::SceneRenderer incremental, whole;
  std::string error;
  ASSERT_TRUE(incremental.Init("", &error)) << error;
  ASSERT_TRUE(whole.Init("", &error)) << error;
  SDL_Surface* kept = engine::SceneRenderer::CreateTarget(1080, 1920);
  SDL_Surface* fresh = engine::SceneRenderer::CreateTarget(1080, 1920);
  incremental.RenderChanges(world, kept);
  under->GetTransform().SetAnchoredPosition({700, 700});
  EXPECT_TRUE(incremental.RenderChanges(world, kept).empty());
  whole.Render(world, fresh);
  EXPECT_TRUE(Pixels(kept) == Pixels(fresh));
  onTop->GetTransform().SetAnchoredPosition({620, 640});
  EXPECT_FALSE(incremental.RenderChanges(world, kept).empty());
  whole.Render(world, fresh);
  EXPECT_TRUE(Pixels(kept) == Pixels(fresh));
  // Half out from under the card's edge.
  under->GetTransform().SetAnchoredPosition({880, 700});
  EXPECT_FALSE(incremental.RenderChanges(world, kept).empty());
  whole.Render(world, fresh);
  EXPECT_TRUE(Pixels(kept) == Pixels(fresh));
  SDL_FreeSurface(kept);
  SDL_FreeSurface(fresh);
}

// A box that changes every frame is never in the still picture; drawn before a card that is,
// it slides under the card, where the card must still cover it.
TEST(SceneRendererIncremental, WhatChangesSlidesUnderTheStillPicture) {
  engine::World world;
  engine::Object* canvas = &engine::Canvas::Create(world, "Canvas")->GetObject();
  AddImageAt(canvas, 0, 0, 1080, 1920, {0.3f, 0.35f, 0.3f, 1})->raycastTarget = false;
  engine::Image* blinker = AddImageAt(canvas, 700, 1500, 80, 80, {1, 0, 0, 1});
  AddImageAt(canvas, 100, 100, 400, 400, {0.2f, 0.3f, 0.9f, 0.9f});
  engine::SceneRenderer incremental, whole;
  std::string error;
  ASSERT_TRUE(incremental.Init("", &error)) << error;
  ASSERT_TRUE(whole.Init("", &error)) << error;
  SDL_Surface* kept = engine::SceneRenderer::CreateTarget(540, 960);
  SDL_Surface* fresh = engine::SceneRenderer::CreateTarget(540, 960);
  int frame = 0;
  const auto blink = [&] { blinker->color = {1, static_cast<float>(frame++ % 2), 0, 1}; };
  for (int i = 0; i < 200 && incremental.StillCalls() == 0; ++i) {
    blink();
    incremental.RenderChanges(world, kept);
  }
  ASSERT_GT(incremental.StillCalls(), 0u);
  for (int step = 0; step <= 10; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    blink();
    blinker->GetTransform().SetAnchoredPosition({700.0f - 50 * step, 1500.0f - 120 * step});
    incremental.RenderChanges(world, kept);
    whole.Render(world, fresh);
    EXPECT_TRUE(Pixels(kept) == Pixels(fresh));
  }
  SDL_FreeSurface(kept);
  SDL_FreeSurface(fresh);
}

TEST(SceneRendererIncremental, ANewTargetSizeOrForgottenFrameIsDrawnWhole) {
  IncrementalScene scene;
  engine::SceneRenderer renderer;
  std::string error;
  ASSERT_TRUE(renderer.Init("", &error)) << error;
  SDL_Surface* a = engine::SceneRenderer::CreateTarget(540, 960);
  SDL_Surface* b = engine::SceneRenderer::CreateTarget(360, 640);
  EXPECT_EQ(renderer.RenderChanges(scene.world, a).size(), 1u);
  const auto drawnWhole = [&](SDL_Surface* target) {
    const std::vector<SDL_Rect> changed = renderer.RenderChanges(scene.world, target);
    return changed.size() == 1u && changed[0].w == target->w && changed[0].h == target->h;
  };
  EXPECT_TRUE(drawnWhole(b));
  EXPECT_TRUE(renderer.RenderChanges(scene.world, b).empty());
  // A target whose pixels no longer hold the last frame (a window's surface made anew at the
  // same place and size) is drawn whole once forgotten.
  renderer.ForgetLastFrame();
  EXPECT_TRUE(drawnWhole(b));
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
}

// A window's surface holds its bytes B, G, R, A (or B, G, R and an unused byte): frames drawn
// straight into it are the frames of an R, G, B, A target with red and blue trading places,
// whole or incremental, and whichever order the renderer drew before (kept looks, pictures
// stacked from layers and words all follow the target).
TEST(SceneRendererChannelOrder, AWindowsByteOrderGetsTheSamePicture) {
  struct Case {
    Uint32 format;
    bool drawable;
    bool bgr;
  };
  const Case cases[] = {
      {SDL_PIXELFORMAT_RGBA32, true, false},    {SDL_PIXELFORMAT_XBGR8888, true, false},
      {SDL_PIXELFORMAT_BGRA32, true, true},     {SDL_PIXELFORMAT_XRGB8888, true, true},
      {SDL_PIXELFORMAT_RGBA8888, false, false}, {SDL_PIXELFORMAT_RGB565, false, false},
      {SDL_PIXELFORMAT_RGB24, false, false},
  };
  const auto swapped = [](const SDL_Surface* s) {
    std::vector<uint8_t> px = Pixels(s);
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) std::swap(px[i], px[i + 2]);
    return px;
  };
  IncrementalScene scene;
  // A picture of several layers, kept as one once seen twice.
  scene.world.Get<engine::MeshDrawers>().Register(
      "Picture", {[](const engine::MeshItem&, const engine::MeshView&, engine::Painter& painter) {
                    painter.DrawKept(7, {800, 300}, 90, [](engine::Painter& p) {
                      p.FillCircle({800, 300}, 80, {0.9f, 0.2f, 0.1f, 1});
                      p.FillRect({760, 260}, {860, 330}, {0.1f, 0.4f, 0.9f, 0.6f}, 12);
                    });
                  },
                  1,
                  {}});
  scene.world.CreateObject("Picture")->AddComponent<engine::MeshRenderer>()->mesh = "Picture";
  engine::SceneRenderer renderer, reference;
  std::string error;
  ASSERT_TRUE(renderer.Init("", &error)) << error;
  ASSERT_TRUE(reference.Init("", &error)) << error;
  SDL_Surface* rgba = engine::SceneRenderer::CreateTarget(540, 960);
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetPixelFormatName(c.format));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, c.format);
    if (!s) s = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 24, c.format);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_EQ(engine::SceneRenderer::CanDrawOn(s), c.drawable);
    if (c.drawable) {
      const auto expected = [&] {
        reference.Render(scene.world, rgba);
        return c.bgr ? swapped(rgba) : Pixels(rgba);
      };
      // Twice each way, so that the second frame draws from kept looks; an R, G, B, A frame
      // between two of the others.
      for (int i = 0; i < 2; ++i) {
        renderer.Render(scene.world, s);
        EXPECT_TRUE(Pixels(s) == expected());
      }
      renderer.Render(scene.world, rgba);
      scene.box->GetTransform().SetAnchoredPosition({140, 120});
      renderer.ForgetLastFrame();
      EXPECT_FALSE(renderer.RenderChanges(scene.world, s).empty());
      EXPECT_TRUE(Pixels(s) == expected());
      scene.box->GetTransform().SetAnchoredPosition({100, 100});
      EXPECT_FALSE(renderer.RenderChanges(scene.world, s).empty());
      EXPECT_TRUE(Pixels(s) == expected());
    }
    SDL_FreeSurface(s);
  }
  SDL_FreeSurface(rgba);
}

TEST(SceneRendererMapping, TargetPointsMapToCanvasPixels) {
  // A 540 x 960 window shows the canvas at half size; a wider window letterboxes it.
  engine::Vec2 c = engine::SceneRenderer::TargetToCanvas(270, 480, 540, 960);
  EXPECT_FLOAT_EQ(c.x, 540);
  EXPECT_FLOAT_EQ(c.y, 960);
  c = engine::SceneRenderer::TargetToCanvas(0, 960, 540, 960);
  EXPECT_FLOAT_EQ(c.x, 0);
  EXPECT_FLOAT_EQ(c.y, 0);
  c = engine::SceneRenderer::TargetToCanvas(500, 0, 1000, 960);
  EXPECT_FLOAT_EQ(c.x, 540);
  EXPECT_FLOAT_EQ(c.y, 1920);
  // A taller canvas fills a window of its proportion, top to bottom.
  c = engine::SceneRenderer::TargetToCanvas(270, 0, 540, 1170, 2340);
  EXPECT_FLOAT_EQ(c.x, 540);
  EXPECT_FLOAT_EQ(c.y, 2340);
  c = engine::SceneRenderer::TargetToCanvas(270, 1170, 540, 1170, 2340);
  EXPECT_FLOAT_EQ(c.y, 0);
}

}  // namespace
