#include "game/core/BoardDrawers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

Color Shade(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

float Luma(Color c) {
  return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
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

void DrawProp(const MeshItem& it, const MeshView& view, Painter& painter) {
  const engine::MaterialPtr& m = it.renderer->DrawnMaterial();
  const std::string name = m ? m->name : std::string();
  const Color c = MaterialColor(*it.renderer, {0.96f, 0.77f, 0.09f, 1});
  const Vec2 centre = view.ToCanvas(it.position);
  const float rx = Across(view, it.position, 0.3f);
  const float ry = rx * 0.62f;
  const float lift = rx * 0.22f;
  painter.FillEllipse({centre.x, centre.y - lift}, rx, ry, Shade(c, 0.6f));
  painter.FillEllipse(centre, rx, ry, c);
  painter.FillEllipse(centre, rx * 0.72f, ry * 0.72f, Shade(c, 1.12f));
  const char* label = "G";
  if (name.find("Cash") != std::string::npos) label = "$";
  if (name.find("AllMoney") != std::string::npos) label = "$$";
  if (name.find("Jackpot") != std::string::npos) label = "J";
  if (name.find("Fortune") != std::string::npos) label = "?";
  painter.DrawLabel(label, centre, {rx * 1.2f, ry * 1.9f},
                    Luma(c) > 0.6f ? Color{0.35f, 0.2f, 0.02f, 1} : Color{1, 1, 1, 1}, 0.46f,
                    0.86f);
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
  DrawShadow(view, painter, it.position, -0.3f, 0.3f);
  const Vec2 c = view.ToCanvas(it.position);
  const float half = Across(view, it.position) * 0.27f;
  const Vec2 lo{c.x - half, c.y - half}, hi{c.x + half, c.y + half};
  // The side below the top face, then the face with its pips.
  painter.FillRect({lo.x, lo.y - half * 0.35f}, {hi.x, hi.y - half * 0.35f}, {0.7f, 0.7f, 0.76f, 1},
                   half * 0.35f);
  painter.FillRect(lo, hi, {0.98f, 0.98f, 0.97f, 1}, half * 0.35f);
  static const int kLayout[7][7][2] = {{},
                                       {{0, 0}},
                                       {{-1, -1}, {1, 1}},
                                       {{-1, -1}, {0, 0}, {1, 1}},
                                       {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
                                       {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}},
                                       {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}}};
  const Color pip = pips == 1 ? Color{0.85f, 0.15f, 0.15f, 1} : Color{0.12f, 0.12f, 0.16f, 1};
  const float radius = half * (pips == 1 ? 0.26f : 0.16f);
  for (int i = 0; i < pips; ++i) {
    const float px = c.x + kLayout[pips][i][0] * half * 0.5f;
    const float py = c.y + kLayout[pips][i][1] * half * 0.5f;
    painter.FillEllipse({px, py}, radius, radius, pip);
  }
}

// Fits the brick ring into the width between the screen's side columns of buttons (150 px
// wide at each edge) whatever its layout.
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
  view.centre = {(minX + maxX) * 0.5f, (minZ + maxZ) * 0.5f};
  view.unit = std::min(span / (maxX - minX + 1.0f), span / ((maxZ - minZ + 1.0f) * 0.8f));
}

}  // namespace

void BoardDrawers::Register(engine::World& world) {
  auto& drawers = world.Get<engine::MeshDrawers>();
  // Bricks go under what stands on them.
  drawers.Register(kBrickMesh, {&DrawBrick, -1.0f});
  drawers.Register(kPropMesh, {&DrawProp, 0.0f});
  drawers.Register(kPieceMesh, {&DrawPiece, 0.0f});
  drawers.Register(kDieMesh, {&DrawDie, 0.0f});
  drawers.SetFraming(&FrameBricks);
}
