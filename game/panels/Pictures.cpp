#include "game/panels/Pictures.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/Painter.h"
#include "engine/render/PictureDrawers.h"
#include "engine/scene/World.h"
#include "game/panels/LookBook.h"

namespace pictures {

namespace {

using engine::Color;
using engine::Shading;
using engine::SpriteShape;
using engine::Vec2;

Color Scaled(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}
Color Faded(Color c, float a) {
  return {c.r, c.g, c.b, c.a * a};
}
Color Paler(Color c, float share) {
  return {c.r + (1 - c.r) * share, c.g + (1 - c.g) * share, c.b + (1 - c.b) * share, c.a};
}

constexpr Color kShine{1, 1, 1, 0.55f};
constexpr Color kOutline{0.08f, 0.05f, 0.14f, 1};

// Lit from above: the lower part of a shape a shade darker than its top.
Shading Lit() {
  return Shading::Linear(false, 0.76f, 0.3f);
}

// Draws in the picture's own units: (0, 0) its centre, one unit `r` canvas pixels, y up; every
// colour times the tint.
class Pen {
 public:
  Pen(engine::Painter& painter, Vec2 centre, float r, Color tint)
      : p_(painter), c_(centre), r_(r), tint_(tint) {}

  // A pen for a smaller picture drawn at (x, y), its unit `scale` of this one's.
  Pen Sub(float x, float y, float scale) const { return Pen(p_, At(x, y), r_ * scale, tint_); }
  Vec2 At(float x, float y) const { return {c_.x + x * r_, c_.y + y * r_}; }
  float Unit() const { return r_; }
  Color T(Color k) const { return {k.r * tint_.r, k.g * tint_.g, k.b * tint_.b, k.a * tint_.a}; }
  engine::Painter& Painter() const { return p_; }
  Color Tint() const { return tint_; }

  // A shape filling the upright box [x0, x1] x [y0, y1], its quad running up from the lower left
  // (so a star or a triangle stands point up and a shading rises upwards).
  void Shape(SpriteShape s, float x0, float y0, float x1, float y1, Color col,
             const Shading& sh = {}) const {
    p_.FillShape(s, {At(x0, y0), At(x1, y0), At(x0, y1)}, T(col), sh);
  }
  void Oval(float cx, float cy, float rx, float ry, Color col, const Shading& sh = {}) const {
    Shape(SpriteShape::Circle, cx - rx, cy - ry, cx + rx, cy + ry, col, sh);
  }
  void Disc(float cx, float cy, float rad, Color col, const Shading& sh = {}) const {
    Oval(cx, cy, rad, rad, col, sh);
  }
  void Box(float x0, float y0, float x1, float y1, Color col, const Shading& sh = {}) const {
    Shape(SpriteShape::RoundRect, x0, y0, x1, y1, col, sh);
  }
  void Bar(float x0, float y0, float x1, float y1, Color col, const Shading& sh = {}) const {
    Shape(SpriteShape::Rect, x0, y0, x1, y1, col, sh);
  }
  // A shape in the box of half sides (hx, hy) about (cx, cy), turned `angle` radians
  // anticlockwise.
  void Turned(SpriteShape s, float cx, float cy, float hx, float hy, float angle, Color col,
              const Shading& sh = {}) const {
    const float cs = std::cos(angle), sn = std::sin(angle);
    const Vec2 u{cs * hx, sn * hx}, v{-sn * hy, cs * hy};
    const Vec2 o{cx - u.x - v.x, cy - u.y - v.y};
    p_.FillShape(s,
                 {At(o.x, o.y), At(o.x + 2 * u.x, o.y + 2 * u.y), At(o.x + 2 * v.x, o.y + 2 * v.y)},
                 T(col), sh);
  }
  // The triangle a, b, c.
  void Tri(Vec2 a, Vec2 b, Vec2 c, Color col, const Shading& sh = {}) const {
    const Vec2 v{c.x - (b.x - a.x) * 0.5f, c.y - (b.y - a.y) * 0.5f};
    p_.FillShape(SpriteShape::Triangle, {At(a.x, a.y), At(b.x, b.y), At(v.x, v.y)}, T(col), sh);
  }
  // A box from (x0, y0) to (x1, y1) whose corners are rounded by `corner` units (square
  // without one).
  void Panel(float x0, float y0, float x1, float y1, Color col, float corner = 0) const {
    p_.FillRect(At(x0, y0), At(x1, y1), T(col), corner * r_);
  }
  // A stroke from a to b, `width` units wide; with `round` its ends are rounded and reach half
  // its width past a and b.
  void Line(Vec2 a, Vec2 b, float width, Color col, bool round = false) const {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (!(len > 0)) return;
    Turned(round ? SpriteShape::RoundRect : SpriteShape::Rect, (a.x + b.x) / 2, (a.y + b.y) / 2,
           len / 2 + (round ? width / 2 : 0), width / 2, std::atan2(dy, dx), col);
  }
  // A bold word in the box of w x h units about (cx, cy).
  void Word(const char* text, float cx, float cy, float w, float h, Color col) const {
    p_.DrawLabel(text, At(cx, cy), {w * r_, h * r_}, T(col), 0.92f, 0.94f);
  }
  // A bold word with a dark copy a little below it, the way embossed type reads.
  void Embossed(const char* text, float cx, float cy, float w, float h, Color col,
                Color shadow) const {
    Word(text, cx + 0.02f * w, cy - 0.06f * h, w, h, shadow);
    Word(text, cx, cy, w, h, col);
  }

 private:
  engine::Painter& p_;
  Vec2 c_;
  float r_;
  Color tint_;
};

// ------------------------------------------------------------------------------ shared parts

// A shiny ball: an outline, the body lit from above, a highlight at its upper left.
void Ball(const Pen& p, float x, float y, float rad, Color body) {
  p.Disc(x, y - rad * 0.04f, rad * 1.1f, kOutline);
  p.Disc(x, y, rad, body, Lit());
  p.Oval(x - rad * 0.38f, y + rad * 0.42f, rad * 0.26f, rad * 0.16f, kShine);
}

// A leaf pointing along `angle`, with its middle vein.
void Leaf(const Pen& p, float x, float y, float len, float angle, Color leaf) {
  const float cs = std::cos(angle), sn = std::sin(angle);
  p.Turned(SpriteShape::Circle, x + cs * len * 0.5f, y + sn * len * 0.5f, len * 0.58f, len * 0.28f,
           angle, kOutline);
  p.Turned(SpriteShape::Circle, x + cs * len * 0.5f, y + sn * len * 0.5f, len * 0.5f, len * 0.21f,
           angle, leaf, Lit());
  p.Line({x + cs * len * 0.1f, y + sn * len * 0.1f}, {x + cs * len * 0.85f, y + sn * len * 0.85f},
         len * 0.05f, Scaled(leaf, 0.6f));
}

// A ticket: a stub on the left behind a dotted tear line, the body's outline and lit face, a
// shine along its top. Returns nothing; the mark goes on the right part (x from -0.3 to 0.9).
void Ticket(const Pen& p, Color body) {
  p.Box(-1.0f, -0.64f, 1.0f, 0.64f, kOutline);
  p.Box(-0.93f, -0.57f, 0.93f, 0.57f, body, Lit());
  p.Box(-0.85f, -0.49f, 0.85f, 0.49f, Paler(body, 0.25f));
  p.Box(-0.8f, -0.44f, 0.8f, 0.44f, body, Lit());
  for (int i = 0; i < 5; ++i) {
    p.Disc(-0.4f, -0.36f + 0.18f * static_cast<float>(i), 0.045f, Paler(body, 0.6f));
  }
  p.Bar(-0.76f, 0.3f, 0.76f, 0.36f, Faded(kShine, 0.5f));
}

// A gift box's bow: two loops and the knot.
void Bow(const Pen& p, float x, float y, float s, Color ribbon) {
  const Color dark = Scaled(ribbon, 0.7f);
  for (int side = -1; side <= 1; side += 2) {
    const float sx = static_cast<float>(side);
    p.Turned(SpriteShape::Circle, x + sx * 0.3f * s, y + 0.13f * s, 0.34f * s, 0.2f * s, sx * 0.45f,
             kOutline);
    p.Turned(SpriteShape::Circle, x + sx * 0.3f * s, y + 0.13f * s, 0.28f * s, 0.15f * s,
             sx * 0.45f, ribbon, Lit());
    p.Turned(SpriteShape::Circle, x + sx * 0.3f * s, y + 0.12f * s, 0.12f * s, 0.06f * s,
             sx * 0.45f, dark);
  }
  for (int side = -1; side <= 1; side += 2) {
    const float sx = static_cast<float>(side);
    p.Tri({x, y}, {x + sx * 0.3f * s, y - 0.34f * s}, {x + sx * 0.12f * s, y - 0.4f * s}, kOutline);
    p.Tri({x, y - 0.02f * s}, {x + sx * 0.25f * s, y - 0.31f * s},
          {x + sx * 0.12f * s, y - 0.35f * s}, dark);
  }
  p.Disc(x, y + 0.02f * s, 0.16f * s, kOutline);
  p.Disc(x, y + 0.03f * s, 0.12f * s, ribbon, Lit());
}

// A prize wheel: the rim, eight segments in two colours, pegs, the hub and the pointer at the
// top. The wheel screen's button and the wheel ticket show this one wheel.
void PrizeWheel(const Pen& p, float cx, float cy, float rad, Color segA, Color segB, Color rim) {
  p.Disc(cx, cy, rad * 1.13f, kOutline);
  p.Disc(cx, cy, rad * 1.07f, rim, Lit());
  auto at = [&](float angle, float r) {
    return Vec2{cx + std::cos(angle) * r, cy + std::sin(angle) * r};
  };
  constexpr int kSegments = 8;
  constexpr float kStep = 2 * engine::kPi / kSegments;
  // Each segment as three thin wedges overlapping a little, so that no seam shows between them.
  for (int i = 0; i < kSegments; ++i) {
    const float from = static_cast<float>(i) * kStep + engine::kPi / 8;
    for (int k = 0; k < 3; ++k) {
      const float a0 = from + kStep * static_cast<float>(k) / 3 - 0.02f;
      const float a1 = from + kStep * static_cast<float>(k + 1) / 3 + 0.02f;
      p.Tri(at(a0, rad), at(a1, rad), {cx, cy}, i % 2 ? segA : segB);
    }
  }
  for (int i = 0; i < kSegments; ++i) {
    const Vec2 peg = at(static_cast<float>(i) * kStep + engine::kPi / 8, rad * 1.04f);
    p.Disc(peg.x, peg.y, rad * 0.05f, Paler(rim, 0.8f));
  }
  p.Disc(cx, cy, rad * 0.22f, kOutline);
  p.Disc(cx, cy, rad * 0.16f, rim, Lit());
  p.Tri({cx - rad * 0.2f, cy + rad * 1.26f}, {cx + rad * 0.2f, cy + rad * 1.26f},
        {cx, cy + rad * 0.86f}, kOutline);
  p.Oval(cx - rad * 0.4f, cy + rad * 0.55f, rad * 0.25f, rad * 0.08f, kShine);
}

// A small star-shaped glint.
void Glint(const Pen& p, float x, float y, float s) {
  p.Shape(SpriteShape::Star, x - s, y - s, x + s, y + s, {1, 1, 1, 0.9f});
}

// ---------------------------------------------------------------------------- reward kinds

// ink: box, ribbon
void Gift(const Pen& p, const Color* ink, const engine::SpriteLook&) {
  const Color box = ink[0], ribbon = ink[1];
  // The box's outline as three strips round it (the lid covers its top): drawn on a panel whose
  // light turns behind it, the picture is redrawn every frame, so no part lies under another
  // for nothing.
  p.Bar(-0.79f, -0.91f, 0.79f, 0.3f, box, Lit());
  p.Bar(-0.86f, -0.98f, -0.79f, 0.3f, kOutline);
  p.Bar(0.79f, -0.98f, 0.86f, 0.3f, kOutline);
  p.Bar(-0.79f, -0.98f, 0.79f, -0.91f, kOutline);
  p.Bar(-0.9f, 0.12f, 0.9f, 0.49f, Paler(box, 0.12f), Lit());
  p.Bar(-0.97f, 0.06f, 0.97f, 0.12f, kOutline);
  p.Bar(-0.97f, 0.49f, 0.97f, 0.56f, kOutline);
  p.Bar(-0.97f, 0.12f, -0.9f, 0.49f, kOutline);
  p.Bar(0.9f, 0.12f, 0.97f, 0.49f, kOutline);
  p.Bar(-0.16f, -0.91f, 0.16f, 0.49f, ribbon, Shading::Ridge(true, 0.8f, 0.3f, 0.4f));
  p.Oval(-0.56f, 0.4f, 0.2f, 0.045f, kShine);
  p.Bar(-0.68f, -0.78f, -0.58f, -0.02f, Faded(kShine, 0.45f));
  Bow(p, 0, 0.56f, 1.15f, ribbon);
}

// ink: card, ribbon, mark
void GiftCard(const Pen& p, const Color* ink, const engine::SpriteLook&) {
  const Color card = ink[0], ribbon = ink[1], mark = ink[2];
  p.Box(-1.0f, -0.66f, 1.0f, 0.66f, kOutline);
  p.Box(-0.93f, -0.59f, 0.93f, 0.59f, card, Lit());
  // A ribbon across the card's upper left corner, tied in a bow where it crosses.
  engine::Painter& painter = p.Painter();
  if (painter.PushClip(p.At(-0.93f, -0.59f), p.At(0.93f, 0.59f))) {
    p.Turned(SpriteShape::Rect, -0.56f, 0.22f, 0.9f, 0.14f, 0.8f, Scaled(ribbon, 0.7f));
    p.Turned(SpriteShape::Rect, -0.56f, 0.22f, 0.9f, 0.1f, 0.8f, ribbon,
             Shading::Ridge(false, 0.8f, 0.3f, 0.5f));
    painter.PopClip();
  }
  Bow(p, -0.52f, 0.2f, 0.68f, ribbon);
  // The value side: a "$" in a round seal and two lines of print.
  p.Disc(0.5f, 0.12f, 0.27f, Scaled(card, 0.8f));
  p.Disc(0.5f, 0.13f, 0.23f, Paler(card, 0.5f));
  p.Word("$", 0.5f, 0.13f, 0.36f, 0.36f, mark);
  p.Box(0.06f, -0.38f, 0.8f, -0.28f, Scaled(card, 0.78f));
  p.Box(0.3f, -0.52f, 0.8f, -0.44f, Scaled(card, 0.78f));
  p.Oval(-0.62f, 0.47f, 0.16f, 0.04f, kShine);
}

// A gift card of a given value, in the look's colour with the look's label (its value) printed
// on it. ink: ribbon
void ValueCard(const Pen& p, const Color* ink, const engine::SpriteLook& look) {
  const Color card = look.color, ribbon = ink[0];
  p.Box(-1.0f, -0.62f, 1.0f, 0.62f, kOutline);
  p.Box(-0.95f, -0.57f, 0.95f, 0.57f, card, Lit());
  engine::Painter& painter = p.Painter();
  if (painter.PushClip(p.At(-0.95f, -0.57f), p.At(0.95f, 0.57f))) {
    p.Turned(SpriteShape::Rect, -0.7f, 0.4f, 0.5f, 0.1f, 0.8f, Scaled(ribbon, 0.7f));
    p.Turned(SpriteShape::Rect, -0.7f, 0.4f, 0.5f, 0.07f, 0.8f, ribbon);
    painter.PopClip();
  }
  Bow(p, -0.66f, 0.36f, 0.42f, ribbon);
  p.Bar(-0.95f, -0.57f, 0.95f, -0.36f, Scaled(card, 0.8f));
  p.Word(look.label.c_str(), 0.06f, -0.02f, 1.6f, 0.52f, look.labelColor);
  p.Oval(-0.3f, 0.46f, 0.3f, 0.04f, kShine);
}

// ink: gem
void Gem(const Pen& p, const Color* ink, const engine::SpriteLook&) {
  const Color gem = ink[0];
  const Color light = Paler(gem, 0.45f), mid = gem, dark = Scaled(gem, 0.68f);
  // The outline: the whole stone a little larger.
  const Vec2 tl{-0.5f, 0.62f}, tr{0.5f, 0.62f}, gl{-1.0f, 0.22f}, gr{1.0f, 0.22f}, cu{0, -1.0f};
  p.Tri({-0.56f, 0.7f}, {0.56f, 0.7f}, {1.1f, 0.24f}, kOutline);
  p.Tri({-0.56f, 0.7f}, {1.1f, 0.24f}, {-1.1f, 0.24f}, kOutline);
  p.Tri({-1.1f, 0.24f}, {1.1f, 0.24f}, {0, -1.12f}, kOutline);
  // The crown: the table in the middle, lighter facets to the left.
  p.Tri(tl, gl, {-0.35f, 0.22f}, light);
  p.Tri(tl, {-0.35f, 0.22f}, tr, Paler(gem, 0.25f));
  p.Tri(tr, {-0.35f, 0.22f}, {0.35f, 0.22f}, mid);
  p.Tri(tr, {0.35f, 0.22f}, gr, dark);
  // The pavilion.
  p.Tri(gl, {-0.35f, 0.22f}, cu, Paler(gem, 0.2f));
  p.Tri({-0.35f, 0.22f}, {0.35f, 0.22f}, cu, mid);
  p.Tri({0.35f, 0.22f}, gr, cu, dark);
  p.Tri({-0.2f, 0.56f}, {0.16f, 0.56f}, {-0.1f, 0.3f}, Faded(kShine, 0.8f));
  Glint(p, 0.62f, 0.66f, 0.2f);
}

// ink: fruit, leaf, stem
void Cherry(const Pen& p, const Color* ink, const engine::SpriteLook&) {
  const Color fruit = ink[0], leaf = ink[1], stem = ink[2];
  p.Line({-0.36f, -0.2f}, {0.12f, 0.78f}, 0.12f, kOutline);
  p.Line({0.4f, -0.36f}, {0.12f, 0.78f}, 0.12f, kOutline);
  p.Line({-0.36f, -0.2f}, {0.12f, 0.78f}, 0.06f, stem);
  p.Line({0.4f, -0.36f}, {0.12f, 0.78f}, 0.06f, stem);
  Leaf(p, 0.12f, 0.76f, 0.62f, 0.25f, leaf);
  Ball(p, -0.42f, -0.46f, 0.42f, fruit);
  Ball(p, 0.42f, -0.58f, 0.38f, Scaled(fruit, 0.9f));
}

// ink: fruit, leaf, stem
void Orange(const Pen& p, const Color* ink, const engine::SpriteLook&) {
  const Color fruit = ink[0], leaf = ink[1], stem = ink[2];
  Ball(p, 0, -0.1f, 0.82f, fruit);
  for (int i = 0; i < 5; ++i) {
    const float a = 0.6f + static_cast<float>(i) * 1.2f;
    p.Disc(0.42f * std::cos(a), -0.18f + 0.4f * std::sin(a), 0.035f, Scaled(fruit, 0.82f));
  }
  p.Disc(0, 0.7f, 0.09f, stem);
  Leaf(p, 0.04f, 0.7f, 0.5f, 0.45f, leaf);
}

// ink: rind, flesh, seed
void Watermelon(const Pen& p, const Color* ink, const engine::SpriteLook&) {
  const Color rind = ink[0], flesh = ink[1], seed = ink[2];
  // A slice: the lower half of a disc, cut flat along its top.
  engine::Painter& painter = p.Painter();
  const Vec2 lo = p.At(-1.2f, -1.2f), hi = p.At(1.2f, 0.36f);
  if (painter.PushClip(lo, hi)) {
    p.Disc(0, 0.3f, 1.02f, kOutline);
    painter.PopClip();
  }
  if (painter.PushClip(lo, p.At(1.2f, 0.3f))) {
    p.Disc(0, 0.3f, 0.94f, rind, Lit());
    p.Disc(0, 0.3f, 0.82f, Paler(rind, 0.55f));
    p.Disc(0, 0.3f, 0.74f, flesh, Lit());
    painter.PopClip();
  }
  const float seeds[5][2] = {
      {-0.4f, 0.0f}, {0.0f, -0.1f}, {0.4f, 0.0f}, {-0.2f, -0.32f}, {0.2f, -0.32f}};
  for (const auto& s : seeds) {
    p.Turned(SpriteShape::Circle, s[0], s[1], 0.05f, 0.08f, s[0] * 0.6f, seed);
  }
  p.Bar(-0.7f, 0.24f, 0.7f, 0.3f, Faded(kShine, 0.5f));
}

// The fruit token: an orange behind a pair of cherries.
void Fruit(const Pen& p, const Color* ink, const engine::SpriteLook& look) {
  Orange(p.Sub(-0.3f, 0.18f, 0.66f), ink, look);
  const Color cherry[3] = {ink[3], ink[1], ink[2]};
  Cherry(p.Sub(0.3f, -0.28f, 0.68f), cherry, look);
}

// ink: plate, rim, seven
void Seven(const Pen& p, const Color* ink, const engine::SpriteLook&) {
  const Color plate = ink[0], rim = ink[1], seven = ink[2];
  p.Box(-1.0f, -0.7f, 1.0f, 0.7f, kOutline);
  p.Box(-0.93f, -0.63f, 0.93f, 0.63f, rim, Lit());
  p.Box(-0.82f, -0.52f, 0.82f, 0.52f, plate, Lit());
  p.Embossed("777", 0, -0.02f, 1.5f, 0.86f, seven, kOutline);
  p.Oval(-0.5f, 0.38f, 0.26f, 0.06f, kShine);
  Glint(p, 0.74f, 0.5f, 0.2f);
}

// ink: paper, band, coin
void ScratchTicket(const Pen& p, const Color* ink, const engine::SpriteLook&) {
  const Color paper = ink[0], band = ink[1], coin = ink[2];
  Ticket(p, paper);
  p.Shape(SpriteShape::Star, -0.8f, -0.16f, -0.5f, 0.16f, Paler(paper, 0.7f));
  // The silver band half scratched off, a gold coin showing through.
  p.Box(-0.3f, -0.3f, 0.74f, 0.3f, kOutline);
  p.Box(-0.26f, -0.26f, 0.7f, 0.26f, band, Lit());
  p.Disc(0.08f, -0.0f, 0.22f, Scaled(coin, 0.75f));
  p.Disc(0.08f, 0.01f, 0.18f, coin, Lit());
  for (int i = 0; i < 3; ++i) {
    const float x = 0.36f + 0.11f * static_cast<float>(i);
    p.Line({x, -0.2f}, {x + 0.08f, 0.2f}, 0.035f, Scaled(band, 0.7f));
  }
  p.Oval(0.0f, 0.17f, 0.2f, 0.04f, kShine);
}

// ink: paper, segment A, segment B, rim
void WheelTicket(const Pen& p, const Color* ink, const engine::SpriteLook&) {
  const Color paper = ink[0], segA = ink[1], segB = ink[2], rim = ink[3];
  Ticket(p, paper);
  p.Shape(SpriteShape::Star, -0.8f, -0.16f, -0.5f, 0.16f, Paler(paper, 0.7f));
  PrizeWheel(p, 0.24f, -0.03f, 0.36f, segA, segB, rim);
}

// ink: face, pip, bolt
void Die(const Pen& p, const Color* ink, const engine::SpriteLook&) {
  const Color face = ink[0], pip = ink[1], bolt = ink[2];
  p.Box(-0.88f, -0.96f, 0.88f, 0.8f, kOutline);
  p.Box(-0.8f, -0.9f, 0.8f, 0.72f, Scaled(face, 0.72f));
  p.Box(-0.8f, -0.72f, 0.8f, 0.88f, kOutline);
  p.Box(-0.74f, -0.66f, 0.74f, 0.82f, face, Lit());
  const float pips[5][2] = {
      {-0.4f, 0.48f}, {0.4f, 0.48f}, {0, 0.08f}, {-0.4f, -0.32f}, {0.4f, -0.32f}};
  for (const auto& d : pips) {
    p.Disc(d[0], d[1], 0.13f, pip);
    p.Disc(d[0] - 0.03f, d[1] + 0.04f, 0.04f, Faded(kShine, 0.6f));
  }
  p.Oval(-0.48f, 0.7f, 0.2f, 0.05f, kShine);
  // The energy mark: a bolt on a disc at the lower right.
  p.Disc(0.62f, -0.64f, 0.36f, kOutline);
  p.Disc(0.62f, -0.64f, 0.3f, Scaled(bolt, 0.8f), Lit());
  p.Shape(SpriteShape::Bolt, 0.42f, -0.88f, 0.82f, -0.4f, Paler(bolt, 0.6f));
}

// A phone in the look's colour. ink: screen, glass
void Phone(const Pen& p, const Color* ink, const engine::SpriteLook& look) {
  const Color body = look.color;
  const Color screen = ink[0], glass = ink[1];
  p.Box(-0.6f, -1.0f, 0.6f, 1.0f, kOutline);
  p.Box(-0.54f, -0.94f, 0.54f, 0.94f, Paler(body, 0.18f), Lit());
  p.Bar(-0.46f, -0.74f, 0.46f, 0.76f, screen, Shading::Linear(false, 0.7f, 0.5f));
  p.Tri({-0.46f, 0.76f}, {0.1f, 0.76f}, {-0.46f, -0.1f}, Faded(glass, 0.35f));
  p.Box(-0.14f, 0.82f, 0.14f, 0.87f, Scaled(body, 0.5f));
  p.Disc(0.28f, 0.845f, 0.035f, Paler(screen, 0.3f));
  p.Box(-0.18f, -0.87f, 0.18f, -0.82f, Paler(body, 0.5f));
  // Two app tiles and a clock bar: a screen that is on.
  p.Box(-0.34f, 0.36f, -0.06f, 0.62f, Paler(screen, 0.45f));
  p.Box(0.06f, 0.36f, 0.34f, 0.62f, Paler(screen, 0.3f));
  p.Box(-0.34f, -0.5f, 0.34f, -0.38f, Paler(screen, 0.35f));
  p.Oval(-0.36f, 0.9f, 0.1f, 0.025f, kShine);
}

// A puzzle piece of a phone's screen, in the look's colour.
void PhonePiece(const Pen& p, const Color*, const engine::SpriteLook& look) {
  const Color body = look.color;
  // The piece: a square with a knob out of its top and one out of its right side.
  p.Box(-0.86f, -0.86f, 0.66f, 0.66f, kOutline);
  p.Disc(-0.1f, 0.7f, 0.3f, kOutline);
  p.Disc(0.7f, -0.1f, 0.3f, kOutline);
  p.Box(-0.79f, -0.79f, 0.59f, 0.59f, body, Lit());
  p.Disc(-0.1f, 0.7f, 0.23f, Paler(body, 0.12f), Lit());
  p.Disc(0.7f, -0.1f, 0.23f, Scaled(body, 0.9f), Lit());
  // The screen's glare across it.
  p.Tri({-0.66f, 0.46f}, {0.1f, 0.46f}, {-0.66f, -0.3f}, Faded(kShine, 0.45f));
  Glint(p, 0.38f, 0.36f, 0.16f);
}

// A heap of coins. ink: gold
void GoldPile(const Pen& p, const Color* ink, const engine::SpriteLook&) {
  const Color gold = ink[0];
  const float r = p.Unit();
  const float coins[4][3] = {
      {-0.5f, 0.12f, 0.4f}, {0.5f, 0.12f, 0.4f}, {0.0f, 0.38f, 0.42f}, {0.0f, -0.42f, 0.5f}};
  for (const auto& c : coins) {
    engine::DrawPicture(p.Painter(), SpriteShape::Coin, p.At(c[0], c[1]), c[2] * r, gold, p.Tint());
  }
  engine::DrawPicture(p.Painter(), SpriteShape::Coin, p.At(-0.62f, -0.52f), 0.34f * r, gold,
                      p.Tint());
  engine::DrawPicture(p.Painter(), SpriteShape::Coin, p.At(0.62f, -0.52f), 0.34f * r, gold,
                      p.Tint());
  Glint(p, 0.52f, 0.74f, 0.2f);
  Glint(p, -0.7f, 0.42f, 0.13f);
}

// A stack of banknotes under a paper band. ink: note, band
void CashStack(const Pen& p, const Color* ink, const engine::SpriteLook&) {
  const Color note = ink[0], band = ink[1];
  const float r = p.Unit();
  for (int i = 0; i < 3; ++i) {
    const float y = 0.36f - 0.3f * static_cast<float>(i);
    engine::DrawPicture(p.Painter(), SpriteShape::Banknote, p.At(-0.06f + 0.06f * i, y), 0.92f * r,
                        Scaled(note, 1.0f - 0.06f * static_cast<float>(2 - i)), p.Tint());
  }
  p.Bar(-0.34f, -0.62f, -0.12f, 0.0f, kOutline);
  p.Bar(-0.31f, -0.6f, -0.15f, -0.02f, band, Lit());
  Glint(p, 0.74f, 0.62f, 0.2f);
}

// A slot machine. ink: body, trim, window, seven
void SlotMachine(const Pen& p, const Color* ink, const engine::SpriteLook&) {
  const Color body = ink[0], trim = ink[1], window = ink[2], seven = ink[3];
  // The lever on the right.
  p.Line({0.8f, -0.2f}, {0.9f, 0.5f}, 0.14f, kOutline);
  p.Line({0.8f, -0.2f}, {0.9f, 0.5f}, 0.07f, Paler(trim, 0.4f));
  Ball(p, 0.9f, 0.56f, 0.13f, body);
  // The cabinet: its crown, body and base.
  p.Box(-0.86f, -0.98f, 0.82f, 0.6f, kOutline);
  p.Oval(-0.02f, 0.6f, 0.62f, 0.36f, kOutline);
  p.Oval(-0.02f, 0.6f, 0.55f, 0.29f, trim, Lit());
  p.Box(-0.8f, -0.92f, 0.76f, 0.55f, body, Lit());
  p.Bar(-0.8f, -0.92f, 0.76f, -0.64f, Scaled(body, 0.7f));
  p.Box(-0.66f, -0.36f, 0.62f, 0.34f, kOutline);
  p.Box(-0.61f, -0.31f, 0.57f, 0.29f, window, Shading::Ridge(false, 0.8f, 0.2f, 0.5f));
  p.Bar(-0.22f, -0.31f, -0.19f, 0.29f, Scaled(window, 0.75f));
  p.Bar(0.16f, -0.31f, 0.19f, 0.29f, Scaled(window, 0.75f));
  p.Word("777", -0.02f, -0.01f, 1.1f, 0.5f, seven);
  p.Box(-0.3f, -0.84f, 0.26f, -0.72f, kOutline);
  p.Oval(-0.46f, 0.44f, 0.16f, 0.04f, kShine);
  p.Disc(-0.02f, 0.72f, 0.07f, Faded(kShine, 0.9f));
}

// An empty brick: a round socket sunk into the board, lit from below.
void Socket(const Pen& p, const Color*, const engine::SpriteLook& look) {
  const Color stone = look.color;
  // Quieter than any reward beside it: no outline, a shallow dip lit from below.
  p.Disc(0, 0, 0.7f, Faded(Scaled(stone, 0.55f), 0.7f));
  p.Disc(0, 0.02f, 0.62f, Faded(stone, 0.55f), Shading::Linear(false, 1.05f, -0.35f));
  p.Disc(0, 0.05f, 0.44f, Faded(Scaled(stone, 0.7f), 0.6f), Shading::Linear(false, 0.8f, 0.3f));
  p.Oval(0, -0.5f, 0.26f, 0.05f, Faded(kShine, 0.35f));
}

// A pointing hand, its finger up and to the left, in its outline, with a cuff at the wrist: the
// guide's hand beside a button and the hand that scratches the card. ink: skin, cuff
void Hand(const Pen& square, const Color* ink, const engine::SpriteLook&) {
  const Color skin = ink[0], cuff = ink[1];
  // Drawn a little smaller than the square, so that the turned cuff's corners stay inside it.
  const Pen p = square.Sub(0, 0, 0.93f);
  constexpr float kTurn = 0.6f;  // radians anticlockwise from straight up
  const float cs = std::cos(kTurn), sn = std::sin(kTurn);
  struct Part {
    SpriteShape shape;
    Vec2 at;
    float hw, hh, angle;
  };
  // Laid out pointing straight up, then turned as one.
  const Part finger{SpriteShape::RoundRect, {-0.12f, 0.3f}, 0.15f, 0.4f, 0};
  const Part palm{SpriteShape::RoundRect, {0.1f, -0.3f}, 0.42f, 0.36f, 0};
  const Part thumb{SpriteShape::RoundRect, {-0.3f, -0.2f}, 0.12f, 0.22f, 0.7f};
  const Part knuckles[] = {{SpriteShape::Circle, {0.08f, 0.02f}, 0.14f, 0.13f, 0},
                           {SpriteShape::Circle, {0.28f, 0.0f}, 0.13f, 0.12f, 0},
                           {SpriteShape::Circle, {0.44f, -0.06f}, 0.11f, 0.11f, 0}};
  const Part wrist{SpriteShape::RoundRect, {0.12f, -0.78f}, 0.44f, 0.14f, 0};
  auto draw = [&](const Part& part, float grow, Color col) {
    p.Turned(part.shape, part.at.x * cs - part.at.y * sn, part.at.x * sn + part.at.y * cs,
             part.hw + grow, part.hh + grow, kTurn + part.angle, col);
  };
  for (const Part* part : {&finger, &palm, &knuckles[0], &knuckles[1], &knuckles[2], &wrist})
    draw(*part, 0.07f, kOutline);
  draw(palm, 0, skin);
  draw(finger, 0, skin);
  for (const Part& k : knuckles) draw(k, 0, skin);
  // The palm's lower half a shade darker, the thumb laid across it in its own outline.
  const Part lower{SpriteShape::RoundRect, {0.1f, -0.44f}, 0.42f, 0.22f, 0};
  draw(lower, 0, Scaled(skin, 0.9f));
  draw(thumb, 0.06f, kOutline);
  draw(thumb, 0, skin);
  draw(wrist, 0, cuff);
  for (float x : {0.18f, 0.36f})
    draw({SpriteShape::RoundRect, {x, -0.14f}, 0.02f, 0.09f, 0}, 0, Scaled(skin, 0.7f));
  draw({SpriteShape::Circle, {-0.14f, 0.5f}, 0.04f, 0.2f, 0}, 0, {1, 1, 1, 0.6f});
}

// ------------------------------------------------------------------- the scratch card's symbols

// ink: fruit, leaf
void Lemon(const Pen& p, const Color* ink, const engine::SpriteLook&) {
  const Color fruit = ink[0], leaf = ink[1];
  p.Turned(SpriteShape::Circle, 0, -0.08f, 0.98f, 0.7f, 0.35f, kOutline);
  p.Turned(SpriteShape::Circle, 0.82f, 0.22f, 0.16f, 0.12f, 0.35f, kOutline);
  p.Turned(SpriteShape::Circle, 0, -0.08f, 0.9f, 0.62f, 0.35f, fruit, Lit());
  p.Turned(SpriteShape::Circle, 0.8f, 0.21f, 0.12f, 0.08f, 0.35f, fruit);
  p.Turned(SpriteShape::Circle, -0.32f, 0.2f, 0.28f, 0.1f, 0.35f, kShine);
  Leaf(p, -0.6f, 0.42f, 0.5f, 1.9f, leaf);
}

// ink: fruit, leaf, stem
void Plum(const Pen& p, const Color* ink, const engine::SpriteLook&) {
  const Color fruit = ink[0], leaf = ink[1], stem = ink[2];
  Ball(p, 0, -0.12f, 0.8f, fruit);
  p.Turned(SpriteShape::Circle, 0.18f, -0.12f, 0.05f, 0.6f, -0.2f, Scaled(fruit, 0.72f));
  p.Line({0.0f, 0.6f}, {0.12f, 0.96f}, 0.1f, stem);
  Leaf(p, 0.1f, 0.82f, 0.55f, 0.3f, leaf);
}

// A slice of lime. ink: rind, flesh
void Lime(const Pen& p, const Color* ink, const engine::SpriteLook&) {
  const Color rind = ink[0], flesh = ink[1];
  p.Disc(0, 0, 1.0f, kOutline);
  p.Disc(0, 0, 0.93f, rind, Lit());
  p.Disc(0, 0, 0.8f, Paler(flesh, 0.7f));
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * engine::kPi / 4 + engine::kPi / 8;
    const float cs = std::cos(a), sn = std::sin(a);
    p.Turned(SpriteShape::Triangle, cs * 0.42f, sn * 0.42f, 0.14f, 0.3f, a + engine::kPi / 2, flesh,
             Lit());
  }
  p.Disc(0, 0, 0.09f, Paler(flesh, 0.7f));
  p.Oval(-0.4f, 0.62f, 0.22f, 0.07f, kShine);
}

// ink: fruit, blush, leaf
void Peach(const Pen& p, const Color* ink, const engine::SpriteLook&) {
  const Color fruit = ink[0], blush = ink[1], leaf = ink[2];
  p.Disc(-0.2f, -0.12f, 0.76f, kOutline);
  p.Disc(0.2f, -0.12f, 0.76f, kOutline);
  p.Disc(-0.2f, -0.1f, 0.7f, fruit, Lit());
  p.Disc(0.2f, -0.1f, 0.7f, fruit, Lit());
  p.Disc(0.34f, -0.28f, 0.42f, Faded(blush, 0.7f));
  p.Turned(SpriteShape::Circle, 0.02f, -0.04f, 0.04f, 0.6f, -0.15f, Scaled(fruit, 0.75f));
  Leaf(p, 0.0f, 0.56f, 0.56f, 0.7f, leaf);
  p.Oval(-0.44f, 0.26f, 0.16f, 0.09f, kShine);
}

// A bunch of blueberries. ink: berry, crown, leaf
void Berry(const Pen& p, const Color* ink, const engine::SpriteLook&) {
  const Color berry = ink[0], crown = ink[1], leaf = ink[2];
  Leaf(p, 0.0f, 0.3f, 0.62f, 1.2f, leaf);
  const float at[3][3] = {{-0.44f, 0.1f, 0.42f}, {0.44f, 0.06f, 0.42f}, {0.0f, -0.46f, 0.46f}};
  for (const auto& b : at) {
    Ball(p, b[0], b[1], b[2], berry);
    p.Shape(SpriteShape::Star, b[0] - 0.14f, b[1] + b[2] * 0.35f - 0.14f, b[0] + 0.14f,
            b[1] + b[2] * 0.35f + 0.14f, crown);
  }
}

// A rose in bloom. ink: petal, leaf
void Rose(const Pen& p, const Color* ink, const engine::SpriteLook&) {
  const Color petal = ink[0], leaf = ink[1];
  Leaf(p, -0.1f, -0.5f, 0.72f, -2.6f, leaf);
  Leaf(p, 0.1f, -0.5f, 0.72f, -0.5f, leaf);
  p.Disc(0, 0.08f, 0.82f, kOutline);
  for (int i = 0; i < 5; ++i) {
    const float a = engine::kPi / 2 + static_cast<float>(i) * 2 * engine::kPi / 5;
    p.Disc(0.4f * std::cos(a), 0.08f + 0.4f * std::sin(a), 0.38f, petal, Lit());
  }
  p.Disc(0, 0.08f, 0.46f, Scaled(petal, 0.8f));
  p.Disc(0.03f, 0.1f, 0.32f, petal, Lit());
  p.Disc(0.06f, 0.13f, 0.17f, Scaled(petal, 0.72f));
  p.Disc(0.08f, 0.15f, 0.08f, petal);
  p.Oval(-0.36f, 0.5f, 0.14f, 0.06f, kShine);
}

// The slot machine's BAR plate. ink: plate, word
void BarPlate(const Pen& p, const Color* ink, const engine::SpriteLook&) {
  const Color plate = ink[0], word = ink[1];
  p.Box(-1.0f, -0.52f, 1.0f, 0.52f, kOutline);
  p.Box(-0.93f, -0.45f, 0.93f, 0.45f, word, Lit());
  p.Box(-0.84f, -0.36f, 0.84f, 0.36f, plate, Lit());
  p.Embossed("BAR", 0, -0.01f, 1.4f, 0.6f, word, kOutline);
  p.Oval(-0.5f, 0.26f, 0.22f, 0.05f, kShine);
}

// ink: bell, clapper
void Bell(const Pen& p, const Color* ink, const engine::SpriteLook&) {
  const Color bell = ink[0], clapper = ink[1];
  p.Disc(0, 0.84f, 0.14f, kOutline);
  p.Disc(0, 0.84f, 0.09f, bell);
  Ball(p, 0, -0.76f, 0.18f, clapper);
  // The dome, the flared skirt and the lip.
  p.Oval(0, 0.24f, 0.62f, 0.66f, kOutline);
  p.Tri({-0.96f, -0.62f}, {0.96f, -0.62f}, {0, 0.6f}, kOutline);
  p.Oval(0, 0.24f, 0.55f, 0.6f, bell, Lit());
  p.Tri({-0.86f, -0.56f}, {0.86f, -0.56f}, {0, 0.6f}, bell, Lit());
  p.Box(-0.98f, -0.72f, 0.98f, -0.46f, kOutline);
  p.Box(-0.92f, -0.67f, 0.92f, -0.51f, Scaled(bell, 0.85f), Lit());
  p.Turned(SpriteShape::Circle, -0.26f, 0.32f, 0.09f, 0.3f, -0.2f, kShine);
}

// A kiwi cut in half. ink: skin, flesh, seed
void Kiwi(const Pen& p, const Color* ink, const engine::SpriteLook&) {
  const Color skin = ink[0], flesh = ink[1], seed = ink[2];
  p.Oval(0, 0, 1.0f, 0.86f, kOutline);
  p.Oval(0, 0, 0.93f, 0.79f, skin, Lit());
  p.Oval(0, 0, 0.8f, 0.66f, flesh, Lit());
  p.Oval(0, 0, 0.26f, 0.2f, Paler(flesh, 0.7f));
  for (int i = 0; i < 10; ++i) {
    const float a = static_cast<float>(i) * engine::kPi / 5;
    p.Turned(SpriteShape::Circle, 0.42f * std::cos(a), 0.34f * std::sin(a), 0.06f, 0.03f, a, seed);
  }
  p.Oval(-0.42f, 0.5f, 0.18f, 0.05f, kShine);
}

// ink: fruit, leaf, stem
void Pear(const Pen& p, const Color* ink, const engine::SpriteLook&) {
  const Color fruit = ink[0], leaf = ink[1], stem = ink[2];
  p.Line({0.0f, 0.5f}, {0.1f, 0.98f}, 0.1f, stem);
  Leaf(p, 0.08f, 0.84f, 0.44f, 0.4f, leaf);
  p.Disc(0, 0.3f, 0.42f, kOutline);
  p.Disc(0, -0.36f, 0.66f, kOutline);
  p.Disc(0, 0.3f, 0.36f, fruit, Lit());
  p.Disc(0, -0.36f, 0.6f, fruit, Lit());
  p.Oval(0, -0.05f, 0.42f, 0.3f, fruit);
  p.Turned(SpriteShape::Circle, -0.3f, -0.14f, 0.08f, 0.24f, -0.3f, kShine);
}

// The lucky symbols, each in the look's colour.
void LuckyStar(const Pen& p, const Color*, const engine::SpriteLook& look) {
  const Color c = look.color;
  p.Shape(SpriteShape::Star, -1.06f, -1.08f, 1.06f, 1.04f, kOutline);
  p.Shape(SpriteShape::Star, -0.94f, -0.96f, 0.94f, 0.92f, c, Lit());
  p.Shape(SpriteShape::Star, -0.44f, -0.36f, 0.44f, 0.46f, Paler(c, 0.4f));
  Glint(p, -0.26f, 0.3f, 0.16f);
}

void LuckyHeart(const Pen& p, const Color*, const engine::SpriteLook& look) {
  const Color c = look.color;
  p.Disc(-0.42f, 0.28f, 0.56f, kOutline);
  p.Disc(0.42f, 0.28f, 0.56f, kOutline);
  p.Tri({-0.96f, 0.16f}, {0.96f, 0.16f}, {0, -1.02f}, kOutline);
  p.Tri({-0.87f, 0.16f}, {0.87f, 0.16f}, {0, -0.9f}, c, Lit());
  p.Disc(-0.42f, 0.28f, 0.48f, c, Lit());
  p.Disc(0.42f, 0.28f, 0.48f, c, Lit());
  p.Oval(-0.5f, 0.5f, 0.18f, 0.1f, kShine);
}

void LuckyClover(const Pen& p, const Color*, const engine::SpriteLook& look) {
  const Color c = look.color;
  p.Line({0.1f, -0.1f}, {0.32f, -0.96f}, 0.16f, kOutline);
  p.Line({0.1f, -0.1f}, {0.32f, -0.96f}, 0.08f, Scaled(c, 0.7f));
  const float at[4][2] = {{-0.36f, 0.36f}, {0.36f, 0.36f}, {-0.36f, -0.3f}, {0.36f, -0.3f}};
  for (const auto& l : at) p.Disc(l[0], l[1], 0.44f, kOutline);
  for (const auto& l : at) {
    p.Disc(l[0], l[1], 0.37f, c, Lit());
    p.Disc(l[0] - 0.1f, l[1] + 0.12f, 0.09f, Faded(kShine, 0.7f));
  }
  p.Disc(0, 0.03f, 0.1f, Scaled(c, 0.6f));
}

void LuckyCrown(const Pen& p, const Color*, const engine::SpriteLook& look) {
  const Color c = look.color;
  p.Box(-0.96f, -0.86f, 0.96f, -0.32f, kOutline);
  for (int i = 0; i < 3; ++i) {
    const float x = -0.62f + 0.62f * static_cast<float>(i);
    p.Tri({x - 0.46f, -0.44f}, {x + 0.46f, -0.44f}, {x, 0.72f}, kOutline);
  }
  for (int i = 0; i < 3; ++i) {
    const float x = -0.62f + 0.62f * static_cast<float>(i);
    p.Tri({x - 0.36f, -0.46f}, {x + 0.36f, -0.46f}, {x, 0.6f}, c, Lit());
    Ball(p, x, 0.66f, 0.11f, Paler(c, 0.3f));
  }
  p.Box(-0.89f, -0.8f, 0.89f, -0.38f, Scaled(c, 0.85f), Lit());
  p.Disc(0, -0.59f, 0.13f, {0.86f, 0.15f, 0.2f, 1});
  p.Disc(-0.52f, -0.59f, 0.09f, {0.2f, 0.6f, 0.95f, 1});
  p.Disc(0.52f, -0.59f, 0.09f, {0.2f, 0.6f, 0.95f, 1});
  p.Oval(-0.56f, -0.46f, 0.2f, 0.04f, kShine);
}

void LuckyHorseshoe(const Pen& p, const Color*, const engine::SpriteLook& look) {
  const Color c = look.color;
  engine::Painter& painter = p.Painter();
  // The shoe: a ring open at the bottom, its two heels squared off.
  if (painter.PushClip(p.At(-1.1f, -0.3f), p.At(1.1f, 1.1f))) {
    p.Shape(SpriteShape::Ring, -0.98f, -0.88f, 0.98f, 1.08f, kOutline);
    p.Shape(SpriteShape::Ring, -0.9f, -0.8f, 0.9f, 1.0f, c, Lit());
    painter.PopClip();
  }
  p.Box(-0.98f, -0.98f, -0.52f, -0.2f, kOutline);
  p.Box(0.52f, -0.98f, 0.98f, -0.2f, kOutline);
  p.Box(-0.9f, -0.9f, -0.6f, -0.24f, c, Lit());
  p.Box(0.6f, -0.9f, 0.9f, -0.24f, c, Lit());
  const float nails[6][2] = {{-0.75f, -0.5f}, {-0.74f, 0.22f}, {-0.42f, 0.74f},
                             {0.75f, -0.5f},  {0.74f, 0.22f},  {0.42f, 0.74f}};
  for (const auto& n : nails) p.Disc(n[0], n[1], 0.06f, Scaled(c, 0.55f));
  p.Oval(-0.5f, 0.62f, 0.14f, 0.06f, kShine);
}

// ------------------------------------------------------------- the buttons that open a screen
// Drawn in shades of the look's colour, as the board's side buttons and the menu bar set them.

// A desk calendar: a white page under a coloured header, two rings, a tick on the page.
void Calendar(const Pen& p, const Color*, const engine::SpriteLook& look) {
  const Color c = look.color;
  p.Panel(-0.84f, -0.94f, 0.84f, 0.7f, Scaled(c, 0.5f), 0.2f);
  p.Panel(-0.84f, -0.84f, 0.84f, 0.74f, Paler(c, 0.93f), 0.2f);
  p.Panel(-0.84f, 0.2f, 0.84f, 0.74f, c, 0.2f);
  p.Panel(-0.84f, 0.2f, 0.84f, 0.4f, c);
  p.Panel(-0.84f, 0.16f, 0.84f, 0.22f, Scaled(c, 0.6f));
  for (float x : {-0.42f, 0.42f}) {
    p.Panel(x - 0.1f, 0.5f, x + 0.1f, 0.96f, Scaled(c, 0.4f), 0.08f);
    p.Panel(x - 0.04f, 0.6f, x + 0.02f, 0.9f, Paler(c, 0.6f), 0.02f);
  }
  p.Line({-0.42f, -0.3f}, {-0.12f, -0.6f}, 0.2f, Scaled(c, 0.7f), true);
  p.Line({-0.12f, -0.6f}, {0.48f, 0.02f}, 0.2f, Scaled(c, 0.7f), true);
  p.Oval(-0.5f, 0.58f, 0.2f, 0.07f, kShine);
}

// A clipboard with a list: two rows ticked, the third still open.
void Clipboard(const Pen& p, const Color*, const engine::SpriteLook& look) {
  const Color c = look.color;
  p.Panel(-0.72f, -0.98f, 0.72f, 0.78f, Scaled(c, 0.55f), 0.16f);
  p.Panel(-0.72f, -0.9f, 0.72f, 0.86f, c, 0.16f);
  p.Panel(-0.58f, -0.78f, 0.58f, 0.64f, Paler(c, 0.93f), 0.06f);
  p.Panel(-0.36f, 0.58f, 0.36f, 0.98f, Scaled(c, 0.45f), 0.12f);
  p.Panel(-0.2f, 0.7f, 0.2f, 0.84f, Paler(c, 0.55f), 0.06f);
  const float rows[] = {0.32f, -0.06f, -0.44f};
  for (int i = 0; i < 3; ++i) {
    const float y = rows[i];
    p.Panel(-0.46f, y - 0.12f, -0.2f, y + 0.12f, Scaled(c, 0.5f), 0.04f);
    p.Panel(-0.42f, y - 0.08f, -0.24f, y + 0.08f, Paler(c, 0.93f), 0.02f);
    p.Panel(-0.08f, y - 0.05f, 0.44f, y + 0.05f, Scaled(c, 0.7f), 0.05f);
    if (i < 2) {
      p.Line({-0.42f, y + 0.02f}, {-0.32f, y - 0.1f}, 0.09f, Scaled(c, 0.35f), true);
      p.Line({-0.32f, y - 0.1f}, {-0.14f, y + 0.2f}, 0.09f, Scaled(c, 0.35f), true);
    }
  }
  p.Oval(-0.42f, 0.74f, 0.14f, 0.05f, kShine);
}

// A lottery drum: a glass globe of balls on a stand, with its crank.
void Raffle(const Pen& p, const Color*, const engine::SpriteLook& look) {
  const Color c = look.color;
  p.Panel(-0.56f, -0.98f, 0.56f, -0.72f, Scaled(c, 0.45f), 0.1f);
  p.Panel(-0.18f, -0.78f, 0.18f, -0.5f, Scaled(c, 0.6f));
  p.Line({0.7f, 0.12f}, {0.94f, 0.12f}, 0.1f, Scaled(c, 0.45f), true);
  p.Line({0.94f, 0.12f}, {0.94f, -0.18f}, 0.1f, Scaled(c, 0.45f), true);
  p.Disc(0, 0.12f, 0.82f, Scaled(c, 0.45f));
  p.Disc(0, 0.12f, 0.74f, Paler(c, 0.8f));
  const float balls[6][4] = {{-0.32f, -0.22f, 0.22f, 1.0f}, {0.12f, -0.32f, 0.21f, 0.7f},
                             {0.38f, 0.02f, 0.19f, 1.25f},  {-0.08f, 0.12f, 0.18f, 0.85f},
                             {-0.38f, 0.34f, 0.15f, 1.15f}, {0.18f, 0.4f, 0.14f, 0.6f}};
  for (const auto& b : balls) {
    p.Disc(b[0], b[1], b[2], b[3] > 1 ? Paler(c, b[3] - 1) : Scaled(c, b[3]));
    p.Disc(b[0] - b[2] * 0.35f, b[1] + b[2] * 0.35f, b[2] * 0.25f, {1, 1, 1, 0.7f});
  }
  p.Oval(-0.34f, 0.56f, 0.22f, 0.09f, {1, 1, 1, 0.65f});
}

// A money bag tied at its neck, marked "$".
void MoneyBag(const Pen& p, const Color*, const engine::SpriteLook& look) {
  const Color c = look.color;
  p.Disc(0, -0.36f, 0.66f, Scaled(c, 0.55f));
  p.Disc(0, -0.28f, 0.66f, c);
  p.Panel(-0.22f, 0.2f, 0.22f, 0.5f, c, 0.05f);
  p.Oval(-0.22f, 0.68f, 0.2f, 0.15f, Paler(c, 0.15f));
  p.Oval(0.22f, 0.68f, 0.2f, 0.15f, Paler(c, 0.15f));
  p.Oval(0, 0.6f, 0.3f, 0.16f, c);
  p.Panel(-0.32f, 0.3f, 0.32f, 0.44f, Scaled(c, 0.5f), 0.07f);
  p.Word("$", 0, -0.3f, 0.7f, 0.7f, Paler(c, 0.85f));
  p.Oval(-0.36f, 0.0f, 0.12f, 0.18f, {1, 1, 1, 0.45f});
}

// An arrow pointing back, over its own shadow.
void BackArrow(const Pen& p, const Color*, const engine::SpriteLook& look) {
  for (int pass = 0; pass < 2; ++pass) {
    const float dy = pass == 0 ? -0.1f : 0;
    const Color col = pass == 0 ? Color{0, 0, 0, 0.3f} : look.color;
    p.Tri({0.02f, 0.66f + dy}, {0.02f, -0.66f + dy}, {-0.86f, dy}, col);
    p.Panel(-0.08f, -0.24f + dy, 0.82f, 0.24f + dy, col, 0.1f);
  }
  p.Oval(0.3f, 0.12f, 0.3f, 0.05f, {1, 1, 1, 0.5f});
}

// The prize wheel on its stand. ink: segment A, segment B, rim
void Wheel(const Pen& p, const Color* ink, const engine::SpriteLook&) {
  p.Tri({-0.4f, -0.98f}, {0.4f, -0.98f}, {0, -0.1f}, kOutline);
  p.Tri({-0.32f, -0.92f}, {0.32f, -0.92f}, {0, -0.2f}, Scaled(ink[2], 0.8f), Lit());
  PrizeWheel(p, 0, 0.02f, 0.76f, ink[0], ink[1], ink[2]);
}

// ------------------------------------------------------------------------------ the table

using Draw = void (*)(const Pen&, const Color*, const engine::SpriteLook&);

struct Entry {
  const char* name;
  float ax, ay;  // the picture's half width and height in its units
  std::vector<const char*> inks;
  Draw draw;
};

const std::vector<Entry>& Table() {
  static const std::vector<Entry> kTable = {
      {"gift", 1.0f, 1.0f, {"giftBox", "giftRibbon"}, &Gift},
      {"giftCard", 1.0f, 0.68f, {"giftCard", "giftRibbon", "giftCardMark"}, &GiftCard},
      {"valueCard", 1.0f, 0.62f, {"giftRibbon"}, &ValueCard},
      {"diamond", 1.1f, 1.12f, {"diamond"}, &Gem},
      {"cherry", 0.86f, 1.12f, {"cherry", "leaf", "stem"}, &Cherry},
      {"orange", 0.95f, 1.0f, {"orange", "leaf", "stem"}, &Orange},
      {"watermelon", 1.04f, 0.8f, {"melonRind", "melonFlesh", "seed"}, &Watermelon},
      {"fruit", 1.0f, 1.0f, {"orange", "leaf", "stem", "cherry"}, &Fruit},
      {"seven", 1.0f, 0.72f, {"sevenPlate", "sevenRim", "sevenText"}, &Seven},
      {"scratchTicket", 1.0f, 0.66f, {"scratchTicket", "scratchBand", "gold"}, &ScratchTicket},
      {"wheelTicket",
       1.0f,
       0.66f,
       {"wheelTicket", "wheelSegmentA", "wheelSegmentB", "gold"},
       &WheelTicket},
      {"dice", 1.0f, 1.0f, {"dieFace", "diePip", "energy"}, &Die},
      {"phone", 0.62f, 1.02f, {"phoneScreen", "paper"}, &Phone},
      {"phonePiece", 1.02f, 1.02f, {}, &PhonePiece},
      {"goldPile", 1.0f, 1.0f, {"gold"}, &GoldPile},
      {"cashStack", 1.0f, 1.0f, {"cash", "title"}, &CashStack},
      {"slotMachine", 1.04f, 1.0f, {"slotBody", "gold", "paper", "sevenPlate"}, &SlotMachine},
      {"socket", 0.9f, 0.9f, {}, &Socket},
      {"hand", 1.0f, 1.0f, {"paper", "secondary"}, &Hand},
      {"lemon", 1.0f, 1.0f, {"lemon", "leaf"}, &Lemon},
      {"plum", 0.9f, 1.12f, {"plum", "leaf", "stem"}, &Plum},
      {"lime", 1.02f, 1.02f, {"limeRind", "lime"}, &Lime},
      {"peach", 0.98f, 0.98f, {"peach", "peachBlush", "leaf"}, &Peach},
      {"berry", 0.95f, 1.0f, {"berry", "berryCrown", "leaf"}, &Berry},
      {"rose", 0.95f, 1.0f, {"rose", "leaf"}, &Rose},
      {"bar", 1.0f, 0.54f, {"ink", "gold"}, &BarPlate},
      {"bell", 1.0f, 1.0f, {"gold", "stem"}, &Bell},
      {"kiwi", 1.02f, 0.88f, {"kiwiSkin", "kiwi", "ink"}, &Kiwi},
      {"pear", 0.8f, 1.16f, {"pear", "leaf", "stem"}, &Pear},
      {"luckyStar", 1.08f, 1.08f, {}, &LuckyStar},
      {"luckyHeart", 1.0f, 1.04f, {}, &LuckyHeart},
      {"luckyClover", 0.82f, 1.0f, {}, &LuckyClover},
      {"luckyCrown", 1.1f, 0.9f, {}, &LuckyCrown},
      {"luckyHorseshoe", 1.0f, 1.1f, {}, &LuckyHorseshoe},
      {"calendar", 1.0f, 1.0f, {}, &Calendar},
      {"clipboard", 1.0f, 1.0f, {}, &Clipboard},
      {"raffle", 1.0f, 1.0f, {}, &Raffle},
      {"moneyBag", 1.0f, 1.0f, {}, &MoneyBag},
      {"backArrow", 0.9f, 0.9f, {}, &BackArrow},
      {"wheel", 1.0f, 1.0f, {"wheelSegmentA", "wheelSegmentB", "gold"}, &Wheel},
  };
  return kTable;
}

}  // namespace

void Register(engine::World& world) {
  std::map<std::string, Color> palette;
  for (auto& [name, colour] : lookbook::Palette(world)) palette.emplace(name, colour);
  auto& drawers = world.Get<engine::PictureDrawers>();
  for (const Entry& e : Table()) {
    std::vector<Color> inks;
    for (const char* ink : e.inks) {
      auto it = palette.find(ink);
      if (it == palette.end()) {
        world.GetLog().Error("LookBook Error : no palette colour '" + std::string(ink) +
                             "' for the picture '" + e.name + "'.");
        inks.push_back(Color::White());
      } else {
        inks.push_back(it->second);
      }
    }
    const Draw draw = e.draw;
    const float ax = e.ax, ay = e.ay;
    drawers.Register(e.name, [draw, ax, ay, inks = std::move(inks)](
                                 engine::Painter& painter, Vec2 centre, Vec2 half,
                                 const engine::SpriteLook& look, Color tint) {
      const float r = std::min(half.x / ax, half.y / ay);
      if (!(r > 0.5f)) return;
      draw(Pen(painter, centre, r, tint), inks.data(), look);
    });
  }
}

std::vector<std::string> Names() {
  std::vector<std::string> out;
  for (const Entry& e : Table()) out.emplace_back(e.name);
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> Inks() {
  std::vector<std::string> out;
  for (const Entry& e : Table()) {
    for (const char* ink : e.inks) {
      if (std::find(out.begin(), out.end(), ink) == out.end()) out.emplace_back(ink);
    }
  }
  return out;
}

}  // namespace pictures
