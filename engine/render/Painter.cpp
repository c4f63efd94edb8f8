#include "engine/render/Painter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace engine {

bool FillCut::CutContains(float u, float v) const {
  switch (kind) {
    case Kind::None:
      return true;
    case Kind::Horizontal:
      return origin == 1 ? u >= 1.0f - amount : u <= amount;
    case Kind::Vertical:
      return origin == 1 ? v >= 1.0f - amount : v <= amount;
    case Kind::Radial: {
      if (amount >= 1.0f) return true;
      if (amount <= 0.0f) return false;
      constexpr float kTurn = 2.0f * kPi;
      static const Vec2 kStart[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
      const Vec2 o = kStart[std::clamp(origin, 0, 3)];
      const float px = u - 0.5f, py = v - 0.5f;
      float delta = std::atan2(py, px) - std::atan2(o.y, o.x);
      if (clockwise) delta = -delta;
      delta = std::fmod(delta, kTurn);
      if (delta < 0) delta += kTurn;
      // Both edges hold a hair more than the share: a point on the start edge that rounding
      // puts just before it would otherwise land a whole turn away, and one on the end edge
      // just past it, so shares turned side by side (a wheel's segments) would leave a seam of
      // points that neither covers.
      constexpr float kEdge = 1e-4f;  // of a turn: a quarter pixel at a radius of 400
      float share = delta / kTurn;
      if (share > 1.0f - kEdge) share = 0;
      return share <= amount + kEdge;
    }
  }
  return true;
}

namespace {

Color Times(Color c, float k, Color tint) {
  return {c.r * k * tint.r, c.g * k * tint.g, c.b * k * tint.b, c.a * tint.a};
}

// `c` moved `share` of the way to white, times `tint`.
Color Lighter(Color c, float share, Color tint) {
  return Times({c.r + (1 - c.r) * share, c.g + (1 - c.g) * share, c.b + (1 - c.b) * share, c.a}, 1,
               tint);
}

void DrawCoin(Painter& painter, Vec2 c, float r, Color face, Color tint) {
  const Color edge = Times(face, 0.74f, tint);
  painter.FillCircle({c.x, c.y - r * 0.14f}, r, edge);  // the coin's thickness
  painter.FillCircle(c, r, Times(face, 1, tint));
  painter.FillCircle(c, r * 0.76f, edge);
  painter.FillCircle(c, r * 0.68f, Lighter(face, 0.3f, tint));
  // The star's quad runs up from its lower-left corner, so the star stands point up.
  const float s = r * 0.52f;
  painter.FillShape(SpriteShape::Star, {{c.x - s, c.y - s}, {c.x + s, c.y - s}, {c.x - s, c.y + s}},
                    edge, {});
  painter.FillEllipse({c.x - r * 0.42f, c.y + r * 0.46f}, r * 0.2f, r * 0.12f,
                      Times({1, 1, 1, 0.6f}, 1, tint));
}

void DrawNote(Painter& painter, Vec2 c, float r, Color note, Color tint) {
  const Color dark = Times(note, 0.7f, tint), body = Times(note, 1, tint);
  const Color light = Lighter(note, 0.85f, tint);
  const Vec2 half{r * 0.95f, r * 0.56f};
  const Vec2 drop{0, r * 0.08f};
  painter.FillRect(c - half - drop, c + half - drop, dark, r * 0.1f);
  painter.FillRect(c - half, c + half, body, r * 0.1f);
  const Vec2 in = half - Vec2{r * 0.12f, r * 0.12f};
  const Vec2 rim{r * 0.06f, r * 0.06f};
  painter.FillRect(c - in, c + in, light, r * 0.06f);
  painter.FillRect(c - in + rim, c + in - rim, body, r * 0.04f);
  painter.FillCircle(c, r * 0.34f, light);
  painter.DrawLabel("$", c, {r * 0.68f, r * 0.68f}, dark, 0.95f, 0.9f);
}

}  // namespace

bool IsPicture(SpriteShape shape) {
  return shape == SpriteShape::Coin || shape == SpriteShape::Banknote;
}

namespace {

// FNV-1a over a picture's values: its shape, size and colours.
uint64_t PictureLooks(SpriteShape shape, float radius, Color color, Color tint) {
  uint64_t h = 1469598103934665603ull;
  const auto add = [&](const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  add(&shape, sizeof shape);
  add(&radius, sizeof radius);
  add(&color, sizeof color);
  add(&tint, sizeof tint);
  return h;
}

}  // namespace

void DrawPicture(Painter& painter, SpriteShape shape, Vec2 centre, float radius, Color color,
                 Color tint) {
  if (radius <= 0 || tint.a <= 0) return;
  // The coin's and the note's layers are finished once: the coin reaches 1.14 of its radius
  // below its centre (its thickness), the note 0.95 of it to the sides.
  if (shape == SpriteShape::Coin || shape == SpriteShape::Banknote) {
    painter.DrawKept(PictureLooks(shape, radius, color, tint), centre, radius * 1.2f,
                     [&](Painter& p) {
                       if (shape == SpriteShape::Coin) DrawCoin(p, centre, radius, color, tint);
                       if (shape == SpriteShape::Banknote) DrawNote(p, centre, radius, color, tint);
                     });
  }
}

}  // namespace engine
