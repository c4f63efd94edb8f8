#include "game/core/BoardDrawers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Hash.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDrawers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter.h"
#include "engine/scene/World.h"
#include "game/core/DieFaces.h"

namespace {

using engine::Color;
using engine::MeshItem;
using engine::MeshView;
using engine::Painter;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kBrickMesh = "Cube";
constexpr const char* kPropMesh = "Cylinder";
constexpr const char* kPieceMesh = "Piece";
constexpr const char* kDieMesh = "Dice";
constexpr float kAbove = 1000.0f;  // a depth bias past any distance on the board

Color Shade(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

// The material's colour (times a texture's flat colour when it has no file), else `fallback`.
Color MaterialColor(const engine::MeshRenderer& mr, Color fallback) {
  const engine::MaterialPtr& m = mr.DrawnMaterial();
  if (!m) return fallback;
  Color c = m->color;
  if (m->mainTexture && m->mainTexture->file.empty()) {
    const Color tc = m->mainTexture->color;
    c = {c.r * tc.r, c.g * tc.g, c.b * tc.b, c.a * tc.a};
  }
  return c;
}

// Canvas pixels one world unit (or `length` units) spans across the screen at `p`.
float Across(const MeshView& view, Vec3 p, float length = 1) {
  return std::fabs(view.ToCanvas({p.x + length, p.y, p.z}).x - view.ToCanvas(p).x);
}

void DrawShadow(const MeshView& view, Painter& painter, Vec3 pos, float floorY, float radius) {
  const Vec3 foot{pos.x, floorY, pos.z};
  const float rx = Across(view, foot, radius);
  painter.FillEllipse(view.ToCanvas(foot), rx, rx * 0.5f, {0, 0, 0, 0.28f});
}

void DrawBrick(const MeshItem& it, const MeshView& view, Painter& painter) {
  const Color top = MaterialColor(*it.renderer, {0.93f, 0.9f, 0.82f, 1});
  const float h = 0.42f, thick = 0.22f;
  const Vec3 p{it.position.x, it.position.y + 0.2f, it.position.z};
  const Vec2 a = view.ToCanvas({p.x - h, p.y, p.z - h});
  const Vec2 b = view.ToCanvas({p.x + h, p.y, p.z - h});
  const Vec2 d = view.ToCanvas({p.x - h, p.y, p.z + h});
  // The front side, the top and a lighter inset on the top.
  painter.FillQuad({view.ToCanvas({p.x - h, p.y - thick, p.z - h}),
                    view.ToCanvas({p.x + h, p.y - thick, p.z - h}), a},
                   Shade(top, 0.62f));
  painter.FillQuad({a, b, d}, Shade(top, 0.92f));
  const float in = h * 0.78f;
  painter.FillQuad(
      {view.ToCanvas({p.x - in, p.y, p.z - in}), view.ToCanvas({p.x + in, p.y, p.z - in}),
       view.ToCanvas({p.x - in, p.y, p.z + in})},
      Shade(top, 1.04f));
}

// What a prop shows: its kind from the material's name; a gold prop wearing the cash coin
// texture (cash mode) shows a banknote like the cash props.
enum class PropPicture { Coin, Banknote, Stack, Jackpot, Question };

PropPicture PictureOf(const engine::MeshRenderer& mr) {
  const engine::MaterialPtr& m = mr.DrawnMaterial();
  if (!m) return PropPicture::Coin;
  const std::string& name = m->name;
  if (name.find("AllMoney") != std::string::npos) return PropPicture::Stack;
  if (name.find("Jackpot") != std::string::npos) return PropPicture::Jackpot;
  if (name.find("Fortune") != std::string::npos) return PropPicture::Question;
  if (name.find("Cash") != std::string::npos) return PropPicture::Banknote;
  const bool cashTexture = m->mainTexture && m->mainTexture->name == "coinB";
  return cashTexture ? PropPicture::Banknote : PropPicture::Coin;
}

// The coin's and the note's colours; the engine's pictures shade them, so the board and the
// screens' icons look alike.
constexpr Color kCoinFace{0.96f, 0.77f, 0.09f, 1};
constexpr Color kNote{0.08f, 0.5f, 0.24f, 1};

void DrawCoin(Painter& painter, Vec2 c, float r) {
  engine::DrawPicture(painter, engine::SpriteShape::Coin, c, r, kCoinFace);
}

void DrawNote(Painter& painter, Vec2 c, float r) {
  engine::DrawPicture(painter, engine::SpriteShape::Banknote, c, r, kNote);
}

// Where a prop's picture and its shadow stand, on whole pixels, and how big they are.
struct PropPlace {
  Vec2 centre, foot;
  float radius;
};

PropPlace PlaceOf(const MeshItem& it, const MeshView& view, const Painter& painter) {
  const Vec3 foot{it.position.x, it.position.y - 0.5f, it.position.z};
  return {painter.SnapToPixel(view.ToCanvas(it.position)), painter.SnapToPixel(view.ToCanvas(foot)),
          Across(view, it.position, 0.4f)};
}

void DrawProp(const MeshItem& it, const MeshView& view, Painter& painter) {
  // A prop bobs by a fraction of a pixel each frame: placed on whole pixels, it is redrawn
  // only when it has moved by one, and then from its kept pixels.
  const PropPlace place = PlaceOf(it, view, painter);
  const Vec2 c = place.centre, f = place.foot;
  const float r = place.radius;
  // A soft shadow on the brick under the floating picture.
  painter.FillEllipse({f.x, f.y + r * 0.1f}, r * 0.8f, r * 0.3f, {0, 0, 0, 0.22f});
  switch (PictureOf(*it.renderer)) {
    case PropPicture::Coin:
      DrawCoin(painter, c, r);
      break;
    case PropPicture::Banknote:
      DrawNote(painter, c, r);
      break;
    case PropPicture::Stack:
      for (int i = 2; i >= 0; --i) DrawNote(painter, {c.x, c.y + r * 0.26f * i - r * 0.2f}, r);
      break;
    case PropPicture::Jackpot: {
      const Vec2 half{r * 0.98f, r * 0.72f};
      painter.FillRect(c - half - Vec2{0, r * 0.1f}, c + half - Vec2{0, r * 0.1f},
                       {0.55f, 0.08f, 0.1f, 1}, r * 0.2f);
      painter.FillRect(c - half, c + half, kCoinFace, r * 0.2f);
      const Vec2 in = half - Vec2{r * 0.12f, r * 0.12f};
      painter.FillRect(c - in, c + in, {0.78f, 0.16f, 0.16f, 1}, r * 0.12f);
      painter.DrawLabel("777", c, {in.x * 2, in.y * 2}, {1.0f, 0.9f, 0.35f, 1}, 0.8f, 0.92f);
      break;
    }
    case PropPicture::Question:
      painter.FillCircle({c.x, c.y - r * 0.14f}, r, {0.3f, 0.1f, 0.55f, 1});
      painter.FillCircle(c, r, {0.43f, 0.16f, 0.85f, 1});
      painter.FillCircle(c, r * 0.8f, {0.55f, 0.3f, 0.95f, 1});
      painter.DrawLabel("?", c, {r * 1.6f, r * 1.6f}, {1, 1, 1, 1}, 0.9f, 0.9f);
      break;
  }
}

void DrawPiece(const MeshItem& it, const MeshView& view, Painter& painter) {
  const Color c = MaterialColor(*it.renderer, {0.9f, 0.22f, 0.2f, 1});
  DrawShadow(view, painter, it.position, it.position.y, 0.3f);
  const Vec2 base = view.ToCanvas(it.position);
  const float u = Across(view, it.position);
  // A pawn: a round foot, a tapering body lit from the left and a head with a highlight.
  painter.FillEllipse({base.x, base.y + u * 0.05f}, u * 0.26f, u * 0.13f, Shade(c, 0.7f));
  painter.FillShape(engine::SpriteShape::Triangle,
                    {{base.x - u * 0.2f, base.y + u * 0.08f},
                     {base.x + u * 0.2f, base.y + u * 0.08f},
                     {base.x - u * 0.2f, base.y + u * 0.62f}},
                    c, engine::Shading::Ridge(true, 0.8f, 0.35f, 0.45f));
  painter.FillEllipse({base.x, base.y + u * 0.66f}, u * 0.16f, u * 0.16f, c);
  painter.FillEllipse({base.x - u * 0.05f, base.y + u * 0.71f}, u * 0.05f, u * 0.05f,
                      {1, 1, 1, 0.55f});
}

void DrawDie(const MeshItem& it, const MeshView& view, Painter& painter) {
  const int pips = DieFaceUp(it.renderer->GetTransform().Rotation());
  DrawShadow(view, painter, it.position, -0.3f, 0.42f);
  const Vec2 c = view.ToCanvas(it.position);
  // Large enough to read its face wherever it rests, even when the board is drawn small.
  const float half = std::max(Across(view, it.position) * 0.4f, 40.0f);
  const Vec2 lo{c.x - half, c.y - half}, hi{c.x + half, c.y + half};
  const float round = half * 0.3f, edge = half * 0.08f;
  // A dark outline keeps the white die apart from light bricks; then its side and its face.
  painter.FillRect({lo.x - edge, lo.y - half * 0.3f - edge}, {hi.x + edge, hi.y + edge},
                   {0.1f, 0.09f, 0.16f, 1}, round + edge);
  painter.FillRect({lo.x, lo.y - half * 0.3f}, {hi.x, hi.y - half * 0.3f}, {0.72f, 0.72f, 0.78f, 1},
                   round);
  painter.FillRect(lo, hi, {0.99f, 0.99f, 0.98f, 1}, round);
  static const int kLayout[7][7][2] = {{},
                                       {{0, 0}},
                                       {{-1, -1}, {1, 1}},
                                       {{-1, -1}, {0, 0}, {1, 1}},
                                       {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
                                       {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}},
                                       {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}}};
  const Color pip = pips == 1 ? Color{0.8f, 0.1f, 0.12f, 1} : Color{0.1f, 0.1f, 0.14f, 1};
  const float radius = half * (pips == 1 ? 0.3f : 0.19f);
  for (int i = 0; i < pips; ++i) {
    const float px = c.x + kLayout[pips][i][0] * half * 0.52f;
    const float py = c.y + kLayout[pips][i][1] * half * 0.52f;
    painter.FillEllipse({px, py}, radius, radius, pip);
  }
}

// Fits the brick ring to the board's span across the screen whatever its layout; the screen's
// buttons sit above and below it and the roll button inside it.
void FrameBricks(const std::vector<MeshItem>& items, MeshView& view) {
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (const MeshItem& it : items) {
    if (it.renderer->mesh != kBrickMesh) continue;
    minX = std::min(minX, it.position.x);
    maxX = std::max(maxX, it.position.x);
    minZ = std::min(minZ, it.position.z);
    maxZ = std::max(maxZ, it.position.z);
  }
  if (minX > maxX) return;
  const float span = BoardDrawers::kBoardSpan;
  view.unit = std::min(span / (maxX - minX + 1.0f), span / ((maxZ - minZ + 1.0f) * 0.8f));
  // The view looks at canvas height 990; the ring's middle goes to kBoardCentreY instead, and
  // on a canvas taller than 1920 it keeps that height from the canvas's middle.
  const float middle = BoardDrawers::kBoardCentreY + (view.canvasHeight - 1920.0f) * 0.5f;
  const float shift = (990.0f - middle) / (0.8f * view.unit);
  view.centre = {(minX + maxX) * 0.5f, (minZ + maxZ) * 0.5f + shift};
}

// What each drawer draws from besides the view, for a painter that repeats what is drawn
// alike: a prop bobbing by less than a pixel draws as before.
uint64_t BrickLooks(const MeshItem& it, const MeshView&, const Painter&) {
  return engine::ValueHash()
      .Add(it.position)
      .Add(MaterialColor(*it.renderer, {0.93f, 0.9f, 0.82f, 1}))
      .Value();
}

uint64_t PropLooks(const MeshItem& it, const MeshView& view, const Painter& painter) {
  const PropPlace place = PlaceOf(it, view, painter);
  return engine::ValueHash()
      .Add(place.centre)
      .Add(place.foot)
      .Add(place.radius)
      .Add(PictureOf(*it.renderer))
      .Value();
}

uint64_t PieceLooks(const MeshItem& it, const MeshView&, const Painter&) {
  return engine::ValueHash()
      .Add(it.position)
      .Add(MaterialColor(*it.renderer, {0.9f, 0.22f, 0.2f, 1}))
      .Value();
}

uint64_t DieLooks(const MeshItem& it, const MeshView&, const Painter&) {
  return engine::ValueHash()
      .Add(it.position)
      .Add(DieFaceUp(it.renderer->GetTransform().Rotation()))
      .Value();
}

}  // namespace

void BoardDrawers::Register(engine::World& world) {
  auto& drawers = world.Get<engine::MeshDrawers>();
  // Bricks go under what stands on them.
  drawers.Register(kBrickMesh, {&DrawBrick, -1.0f, &BrickLooks});
  drawers.Register(kPropMesh, {&DrawProp, 0.0f, &PropLooks});
  // The piece and the die stand above every prop, whichever brick is nearer.
  drawers.Register(kPieceMesh, {&DrawPiece, kAbove, &PieceLooks});
  drawers.Register(kDieMesh, {&DrawDie, kAbove * 2, &DieLooks});
  drawers.SetFraming(&FrameBricks);
}
