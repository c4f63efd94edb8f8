#include "engine/render/ButtonPictures.h"

#include <cmath>

#include "engine/render/Painter.h"

namespace engine {

namespace {

// Drawing in the picture's own square: x and y run from -1 to 1 across it, y up.
struct Pen {
  Painter& painter;
  Vec2 c;
  float r;
  Color base, tint;

  Vec2 P(float x, float y) const { return {c.x + x * r, c.y + y * r}; }
  Vec2 P(Vec2 p) const { return P(p.x, p.y); }
  // The look's colour times `k` (below 1 darker).
  Color Shade(float k) const {
    return {base.r * k * tint.r, base.g * k * tint.g, base.b * k * tint.b, base.a * tint.a};
  }
  // The look's colour moved `share` of the way to white.
  Color Light(float share) const {
    return {(base.r + (1 - base.r) * share) * tint.r, (base.g + (1 - base.g) * share) * tint.g,
            (base.b + (1 - base.b) * share) * tint.b, base.a * tint.a};
  }
  // A colour of its own (a highlight's white, a scratch layer's silver), times the tint.
  Color Own(Color col) const {
    return {col.r * tint.r, col.g * tint.g, col.b * tint.b, col.a * tint.a};
  }

  void Box(double x0, double y0, double x1, double y1, Color col, float corner = 0) const {
    painter.FillRect(P(static_cast<float>(x0), static_cast<float>(y0)),
                     P(static_cast<float>(x1), static_cast<float>(y1)), col, corner * r);
  }
  void Disc(float x, float y, float radius, Color col) const {
    painter.FillCircle(P(x, y), radius * r, col);
  }
  void Oval(float x, float y, float rx, float ry, Color col) const {
    painter.FillEllipse(P(x, y), rx * r, ry * r, col);
  }
  // A triangle through the three points.
  void Tri(Vec2 a, Vec2 b, Vec2 apex, Color col) const {
    const Vec2 pa = P(a), pb = P(b), px = P(apex);
    painter.FillShape(SpriteShape::Triangle, {pa, pb, px - (pb - pa) * 0.5f}, col, {});
  }
  // A shape of half sides (hw, hh) centred on `at`, turned `angle` radians anticlockwise.
  void Turned(SpriteShape shape, Vec2 at, float hw, float hh, float angle, Color col) const {
    const float cs = std::cos(angle), sn = std::sin(angle);
    auto corner = [&](float x, float y) {
      return P(at) + Vec2{(x * cs - y * sn) * r, (x * sn + y * cs) * r};
    };
    painter.FillShape(shape, {corner(-hw, -hh), corner(hw, -hh), corner(-hw, hh)}, col, {});
  }
  // A stroke with rounded ends from `a` to `b`.
  void Line(Vec2 a, Vec2 b, float thick, Color col) const {
    const Vec2 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    Turned(SpriteShape::RoundRect, (a + b) * 0.5f, len * 0.5f + thick * 0.5f, thick * 0.5f,
           std::atan2(d.y, d.x), col);
  }
  void Shine(float x, float y, float rx, float ry, float alpha = 0.55f) const {
    Oval(x, y, rx, ry, Own({1, 1, 1, alpha}));
  }
};

// A desk calendar: a white page under a coloured header, two rings, a tick on the page.
void Calendar(const Pen& p) {
  p.Box(-0.84, -0.94, 0.84, 0.7, p.Shade(0.5f), 0.2f);
  p.Box(-0.84, -0.84, 0.84, 0.74, p.Light(0.93f), 0.2f);
  p.Box(-0.84, 0.2, 0.84, 0.74, p.Shade(1), 0.2f);
  p.Box(-0.84, 0.2, 0.84, 0.4, p.Shade(1));
  p.Box(-0.84, 0.16, 0.84, 0.22, p.Shade(0.6f));
  for (float x : {-0.42f, 0.42f}) {
    p.Box(x - 0.1f, 0.5f, x + 0.1f, 0.96f, p.Shade(0.4f), 0.08f);
    p.Box(x - 0.04f, 0.6f, x + 0.02f, 0.9f, p.Light(0.6f), 0.02f);
  }
  p.Line({-0.42f, -0.3f}, {-0.12f, -0.6f}, 0.2f, p.Shade(0.7f));
  p.Line({-0.12f, -0.6f}, {0.48f, 0.02f}, 0.2f, p.Shade(0.7f));
  p.Shine(-0.5f, 0.58f, 0.2f, 0.07f);
}

// A clipboard with a list: two rows ticked, the third still open.
void Clipboard(const Pen& p) {
  p.Box(-0.72, -0.98, 0.72, 0.78, p.Shade(0.55f), 0.16f);
  p.Box(-0.72, -0.9, 0.72, 0.86, p.Shade(1), 0.16f);
  p.Box(-0.58, -0.78, 0.58, 0.64, p.Light(0.93f), 0.06f);
  p.Box(-0.36, 0.58, 0.36, 0.98, p.Shade(0.45f), 0.12f);
  p.Box(-0.2, 0.7, 0.2, 0.84, p.Light(0.55f), 0.06f);
  const float rows[] = {0.32f, -0.06f, -0.44f};
  for (int i = 0; i < 3; ++i) {
    const float y = rows[i];
    p.Box(-0.46f, y - 0.12f, -0.2f, y + 0.12f, p.Shade(0.5f), 0.04f);
    p.Box(-0.42f, y - 0.08f, -0.24f, y + 0.08f, p.Light(0.93f), 0.02f);
    p.Box(-0.08f, y - 0.05f, 0.44f, y + 0.05f, p.Shade(0.7f), 0.05f);
    if (i < 2) {
      p.Line({-0.42f, y + 0.02f}, {-0.32f, y - 0.1f}, 0.09f, p.Shade(0.35f));
      p.Line({-0.32f, y - 0.1f}, {-0.14f, y + 0.2f}, 0.09f, p.Shade(0.35f));
    }
  }
  p.Shine(-0.42f, 0.74f, 0.14f, 0.05f);
}

// A lottery drum: a glass globe of balls on a stand, with its crank.
void Raffle(const Pen& p) {
  p.Box(-0.56, -0.98, 0.56, -0.72, p.Shade(0.45f), 0.1f);
  p.Box(-0.18, -0.78, 0.18, -0.5, p.Shade(0.6f));
  p.Line({0.7f, 0.12f}, {0.94f, 0.12f}, 0.1f, p.Shade(0.45f));
  p.Line({0.94f, 0.12f}, {0.94f, -0.18f}, 0.1f, p.Shade(0.45f));
  p.Disc(0, 0.12f, 0.82f, p.Shade(0.45f));
  p.Disc(0, 0.12f, 0.74f, p.Light(0.8f));
  struct Ball {
    float x, y, radius, shade;
  };
  const Ball balls[] = {{-0.32f, -0.22f, 0.22f, 1.0f}, {0.12f, -0.32f, 0.21f, 0.7f},
                        {0.38f, 0.02f, 0.19f, 1.25f},  {-0.08f, 0.12f, 0.18f, 0.85f},
                        {-0.38f, 0.34f, 0.15f, 1.15f}, {0.18f, 0.4f, 0.14f, 0.6f}};
  for (const Ball& b : balls) {
    p.Disc(b.x, b.y, b.radius, b.shade > 1 ? p.Light(b.shade - 1) : p.Shade(b.shade));
    p.Disc(b.x - b.radius * 0.35f, b.y + b.radius * 0.35f, b.radius * 0.25f,
           p.Own({1, 1, 1, 0.7f}));
  }
  p.Shine(-0.34f, 0.56f, 0.22f, 0.09f, 0.65f);
}

// A money bag tied at its neck, marked "$".
void MoneyBag(const Pen& p) {
  p.Disc(0, -0.36f, 0.66f, p.Shade(0.55f));
  p.Disc(0, -0.28f, 0.66f, p.Shade(1));
  p.Box(-0.22, 0.2, 0.22, 0.5, p.Shade(1), 0.05f);
  p.Oval(-0.22f, 0.68f, 0.2f, 0.15f, p.Light(0.15f));
  p.Oval(0.22f, 0.68f, 0.2f, 0.15f, p.Light(0.15f));
  p.Oval(0, 0.6f, 0.3f, 0.16f, p.Shade(1));
  p.Box(-0.32, 0.3, 0.32, 0.44, p.Shade(0.5f), 0.07f);
  p.painter.DrawLabel("$", p.P(0, -0.3f), {0.7f * p.r, 0.7f * p.r}, p.Light(0.85f), 0.95f, 0.9f);
  p.Shine(-0.36f, 0.0f, 0.12f, 0.18f, 0.45f);
}

// A phone: dark body, lit screen of app tiles, speaker and home button.
void Phone(const Pen& p) {
  p.Box(-0.54, -0.98, 0.54, 0.98, p.Shade(0.22f), 0.2f);
  p.Box(-0.5, -0.94, 0.5, 0.94, p.Shade(0.4f), 0.18f);
  p.Box(-0.42, -0.72, 0.42, 0.74, p.Shade(1), 0.04f);
  p.Box(-0.42, 0.1, 0.42, 0.74, p.Light(0.18f), 0.04f);
  for (float y : {0.46f, 0.1f, -0.26f})
    for (float x : {-0.2f, 0.2f})
      p.Box(x - 0.13f, y - 0.13f, x + 0.13f, y + 0.13f, p.Light(0.75f), 0.05f);
  p.Box(-0.14, 0.81, 0.14, 0.86, p.Shade(0.75f), 0.025f);
  p.Disc(0, -0.83f, 0.07f, p.Shade(0.75f));
  p.Turned(SpriteShape::RoundRect, {0.12f, 0.18f}, 0.05f, 0.62f, 0.45f, p.Own({1, 1, 1, 0.22f}));
}

// A wrapped gift: the box, its lid, a ribbon round both and a bow on top.
void GiftBox(const Pen& p) {
  const Color ribbon = p.Light(0.78f), ribbonDark = p.Light(0.45f);
  p.Box(-0.78, -0.96, 0.78, 0.2, p.Shade(0.5f), 0.08f);
  p.Box(-0.74, -0.88, 0.74, 0.2, p.Shade(1), 0.06f);
  p.Box(0.34, -0.88, 0.74, 0.2, p.Shade(0.85f), 0.06f);
  p.Box(-0.88, 0.1, 0.88, 0.48, p.Shade(0.5f), 0.08f);
  p.Box(-0.84, 0.14, 0.84, 0.44, p.Light(0.12f), 0.06f);
  p.Box(-0.14, -0.88, 0.14, 0.44, ribbon);
  p.Box(-0.14, -0.88, -0.08, 0.44, ribbonDark);
  p.Turned(SpriteShape::Circle, {-0.28f, 0.66f}, 0.3f, 0.18f, 0.45f, ribbonDark);
  p.Turned(SpriteShape::Circle, {0.28f, 0.66f}, 0.3f, 0.18f, -0.45f, ribbonDark);
  p.Turned(SpriteShape::Circle, {-0.28f, 0.67f}, 0.22f, 0.11f, 0.45f, ribbon);
  p.Turned(SpriteShape::Circle, {0.28f, 0.67f}, 0.22f, 0.11f, -0.45f, ribbon);
  p.Disc(0, 0.54f, 0.13f, ribbonDark);
  p.Shine(-0.52f, 0.34f, 0.18f, 0.05f);
  p.Shine(-0.52f, -0.3f, 0.07f, 0.34f, 0.3f);
}

// A scratch card half scratched: a star shows where the silver is off, a coin scratches on.
void ScratchCard(const Pen& p) {
  const Color gold{0.96f, 0.77f, 0.09f, 1};
  p.Box(-0.92, -0.72, 0.92, 0.56, p.Shade(0.5f), 0.14f);
  p.Box(-0.92, -0.62, 0.92, 0.66, p.Shade(1), 0.14f);
  p.Box(-0.74, -0.4, 0.74, 0.42, p.Own({0.72f, 0.74f, 0.8f, 1}), 0.06f);
  p.Box(-0.74, -0.4, 0.0, 0.42, p.Light(0.92f), 0.06f);
  p.Box(-0.08, -0.4, 0.0, 0.42, p.Light(0.92f));
  const float s = 0.3f;
  p.painter.FillShape(SpriteShape::Star,
                      {p.P(-0.37f - s, -s), p.P(-0.37f + s, -s), p.P(-0.37f - s, s)}, p.Own(gold),
                      {});
  for (float y : {0.24f, 0.0f, -0.24f})
    p.Box(0.12f, y - 0.04f, 0.62f, y + 0.04f, p.Own({0.6f, 0.62f, 0.68f, 1}), 0.04f);
  p.Disc(0.6f, -0.56f, 0.3f, p.Own({0.7f, 0.55f, 0.05f, 1}));
  p.Disc(0.6f, -0.5f, 0.3f, p.Own(gold));
  p.Disc(0.6f, -0.5f, 0.2f, p.Own({0.99f, 0.87f, 0.4f, 1}));
  p.Shine(-0.56f, 0.56f, 0.2f, 0.05f);
}

// A die showing five, its lower edge in shadow.
void Die(const Pen& p) {
  p.Box(-0.8, -0.92, 0.8, 0.72, p.Shade(0.55f), 0.3f);
  p.Box(-0.8, -0.8, 0.8, 0.8, p.Shade(0.85f), 0.3f);
  p.Box(-0.76, -0.7, 0.76, 0.8, p.Shade(1), 0.28f);
  const Color pip = p.Shade(0.14f);
  for (float x : {-0.4f, 0.4f})
    for (float y : {-0.36f, 0.44f}) p.Disc(x, y, 0.14f, pip);
  p.Disc(0, 0.04f, 0.14f, pip);
  p.Shine(-0.44f, 0.6f, 0.18f, 0.06f, 0.8f);
}

// A slot machine: the cabinet with its sign, three reels showing sevens, the tray and lever.
void SlotMachine(const Pen& p) {
  p.Box(0.7, -0.16, 0.84, 0.3, p.Shade(0.45f), 0.05f);
  p.Line({0.86f, 0.06f}, {0.86f, 0.62f}, 0.08f, p.Shade(0.55f));
  p.Disc(0.86f, 0.7f, 0.13f, p.Shade(0.8f));
  p.Disc(0.82f, 0.74f, 0.04f, p.Own({1, 1, 1, 0.7f}));
  p.Box(-0.82, -0.98, 0.74, 0.62, p.Shade(0.5f), 0.14f);
  p.Box(-0.82, -0.9, 0.74, 0.7, p.Shade(1), 0.14f);
  p.Box(-0.66, 0.52, 0.58, 0.94, p.Shade(0.5f), 0.16f);
  p.Box(-0.62, 0.56, 0.54, 0.9, p.Light(0.45f), 0.14f);
  p.Box(-0.68, -0.36, 0.6, 0.38, p.Shade(0.4f), 0.06f);
  for (float x : {-0.44f, -0.04f, 0.36f}) {
    p.Box(x - 0.17f, -0.29f, x + 0.17f, 0.31f, p.Light(0.93f), 0.04f);
    p.painter.DrawLabel("7", p.P(x, 0.01f), {0.32f * p.r, 0.56f * p.r}, p.Shade(0.9f), 0.9f, 0.9f);
  }
  p.Box(-0.5, -0.74, 0.42, -0.56, p.Shade(0.45f), 0.06f);
  p.Shine(-0.46f, 0.8f, 0.14f, 0.04f);
}

// A prize wheel on its stand: eight segments, pegs on the rim, the pointer at the top.
void Wheel(const Pen& p) {
  const Vec2 hub{0, 0.06f};
  p.Tri({-0.36f, -0.98f}, {0.36f, -0.98f}, {0, -0.1f}, p.Shade(0.45f));
  p.Disc(hub.x, hub.y, 0.9f, p.Shade(0.5f));
  p.Disc(hub.x, hub.y, 0.8f, p.Light(0.85f));
  constexpr int kSegments = 8;
  constexpr float kStep = 2 * kPi / kSegments;
  auto rim = [&](float angle, float radius) {
    return Vec2{hub.x + std::cos(angle) * radius, hub.y + std::sin(angle) * radius};
  };
  // Every other segment coloured, each as three thin wedges overlapping a little so that no
  // seam shows between them.
  for (int i = 0; i < kSegments; i += 2) {
    const float from = static_cast<float>(i) * kStep + kPi / 8;
    const Color col = i % 4 == 0 ? p.Shade(1) : p.Shade(0.78f);
    for (int k = 0; k < 3; ++k) {
      const float a0 = from + kStep * static_cast<float>(k) / 3 - 0.02f;
      const float a1 = from + kStep * static_cast<float>(k + 1) / 3 + 0.02f;
      p.Tri(rim(a0, 0.81f), rim(a1, 0.81f), hub, col);
    }
  }
  for (int i = 0; i < kSegments; ++i) {
    const Vec2 peg = rim(static_cast<float>(i) * kStep + kPi / 8, 0.85f);
    p.Disc(peg.x, peg.y, 0.045f, p.Light(0.9f));
  }
  p.Disc(hub.x, hub.y, 0.17f, p.Shade(0.5f));
  p.Disc(hub.x, hub.y, 0.1f, p.Light(0.6f));
  p.Tri({0.15f, 1.0f}, {-0.15f, 1.0f}, {0, 0.7f}, p.Shade(0.35f));
  p.Shine(-0.36f, 0.54f, 0.2f, 0.07f, 0.5f);
}

// An arrow pointing back, over its own shadow.
void BackArrow(const Pen& p) {
  const Color shadow = p.Own({0, 0, 0, 0.3f});
  for (int pass = 0; pass < 2; ++pass) {
    const float dy = pass == 0 ? -0.1f : 0;
    const Color col = pass == 0 ? shadow : p.Shade(1);
    p.Tri({0.02f, 0.66f + dy}, {0.02f, -0.66f + dy}, {-0.86f, dy}, col);
    p.Box(-0.08, -0.24 + dy, 0.82, 0.24 + dy, col, 0.1f);
  }
  p.Shine(0.3f, 0.12f, 0.3f, 0.05f, 0.5f);
}

// A pointing hand, its finger up and to the left, in its outline, with a cuff at the wrist.
void Hand(const Pen& square) {
  // Drawn a little smaller than the square, so that the turned cuff's corners stay inside it.
  Pen p = square;
  p.r *= 0.93f;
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
  const Part cuff{SpriteShape::RoundRect, {0.12f, -0.78f}, 0.44f, 0.14f, 0};
  auto draw = [&](const Part& part, float grow, Color col) {
    const Vec2 at{part.at.x * cs - part.at.y * sn, part.at.x * sn + part.at.y * cs};
    p.Turned(part.shape, at, part.hw + grow, part.hh + grow, kTurn + part.angle, col);
  };
  const Color outline = p.Shade(0.28f);
  for (const Part* part : {&finger, &palm, &knuckles[0], &knuckles[1], &knuckles[2], &cuff})
    draw(*part, 0.07f, outline);
  draw(palm, 0, p.Shade(1));
  draw(finger, 0, p.Shade(1));
  for (const Part& k : knuckles) draw(k, 0, p.Shade(1));
  // The palm's lower half a shade darker, the thumb laid across it in its own outline.
  const Part lower{SpriteShape::RoundRect, {0.1f, -0.44f}, 0.42f, 0.22f, 0};
  draw(lower, 0, p.Shade(0.9f));
  draw(thumb, 0.06f, outline);
  draw(thumb, 0, p.Shade(1));
  draw(cuff, 0, p.Shade(0.72f));
  for (float x : {0.18f, 0.36f}) {
    const Part crease{SpriteShape::RoundRect, {x, -0.14f}, 0.02f, 0.09f, 0};
    draw(crease, 0, p.Shade(0.7f));
  }
  const Part shine{SpriteShape::Circle, {-0.14f, 0.5f}, 0.04f, 0.2f, 0};
  draw(shine, 0, p.Own({1, 1, 1, 0.6f}));
}

}  // namespace

bool IsButtonPicture(SpriteShape shape) {
  switch (shape) {
    case SpriteShape::Hand:
    case SpriteShape::Calendar:
    case SpriteShape::Clipboard:
    case SpriteShape::Raffle:
    case SpriteShape::MoneyBag:
    case SpriteShape::Phone:
    case SpriteShape::GiftBox:
    case SpriteShape::ScratchCard:
    case SpriteShape::Die:
    case SpriteShape::SlotMachine:
    case SpriteShape::Wheel:
    case SpriteShape::BackArrow:
      return true;
    default:
      return false;
  }
}

void DrawButtonPicture(Painter& painter, SpriteShape shape, Vec2 centre, float radius, Color color,
                       Color tint) {
  if (!(radius > 0) || tint.a <= 0) return;
  const Pen pen{painter, centre, radius, color, tint};
  switch (shape) {
    case SpriteShape::Hand:
      return Hand(pen);
    case SpriteShape::Calendar:
      return Calendar(pen);
    case SpriteShape::Clipboard:
      return Clipboard(pen);
    case SpriteShape::Raffle:
      return Raffle(pen);
    case SpriteShape::MoneyBag:
      return MoneyBag(pen);
    case SpriteShape::Phone:
      return Phone(pen);
    case SpriteShape::GiftBox:
      return GiftBox(pen);
    case SpriteShape::ScratchCard:
      return ScratchCard(pen);
    case SpriteShape::Die:
      return Die(pen);
    case SpriteShape::SlotMachine:
      return SlotMachine(pen);
    case SpriteShape::Wheel:
      return Wheel(pen);
    case SpriteShape::BackArrow:
      return BackArrow(pen);
    default:
      return;
  }
}

}  // namespace engine
