// The engine's drawing interface: a small set of primitives in canvas pixels (origin
// bottom-left, y up) that a backend rasterises onto its target. Filled quads and shapes,
// sprite looks (a flat look or an image file), text, and clipping to a rectangle. Each call is
// one command with a clear rectangle on the canvas and plain values, so a backend may record,
// compare or cache commands instead of drawing them at once. The UI and every mesh drawer draw
// through it; it knows no game.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/AlphaMask.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A parallelogram: the corner `origin` and its two neighbours. (u, v) run from 0 at `origin`
// to 1 at `uEnd` and at `vEnd`; the fourth corner is uEnd + vEnd - origin.
struct Quad {
  Vec2 origin, uEnd, vEnd;

  // The box [min, max], u running right from its top-left corner and v running down.
  static Quad Box(Vec2 min, Vec2 max) { return {{min.x, max.y}, {max.x, max.y}, {min.x, min.y}}; }
};

// How a fill's brightness varies across its quad: colour times base + amount * ramp, the ramp
// taken along u or v, either the coordinate itself or a ridge 1 - 2|t - peak| (a lit edge).
struct Shading {
  enum class Ramp { None, Linear, Ridge };
  Ramp ramp = Ramp::None;
  bool alongU = false;
  float base = 1, amount = 0, peak = 0.5f;

  static Shading Linear(bool alongU, float base, float amount) {
    return {Ramp::Linear, alongU, base, amount, 0.5f};
  }
  static Shading Ridge(bool alongU, float base, float amount, float peak) {
    return {Ramp::Ridge, alongU, base, amount, peak};
  }
  float At(float u, float v) const {
    const float t = alongU ? u : v;
    switch (ramp) {
      case Ramp::None:
        return 1.0f;
      case Ramp::Linear:
        return base + amount * t;
      case Ramp::Ridge:
        return base + amount * (1.0f - std::fabs(t - peak) * 2.0f);
    }
    return 1.0f;
  }
};

// Which part of a quad is drawn: all of it, a share cut from one side, or a share swept round
// its centre. `origin` is the side the share grows from: for Horizontal 0 left, 1 right; for
// Vertical 0 bottom, 1 top; for Radial 0 bottom, 1 right, 2 top, 3 left.
struct FillCut {
  enum class Kind { None, Horizontal, Vertical, Radial };
  Kind kind = Kind::None;
  int origin = 0;
  float amount = 1.0f;  // 0..1
  bool clockwise = true;

  bool Contains(float u, float v) const { return kind == Kind::None || CutContains(u, v); }

 private:
  bool CutContains(float u, float v) const;
};

// Styled runs laid out in a box. The box is the parallelogram's two opposite corners on the
// canvas; `localHeight` is its height in the units the runs' sizes are given in (0: the runs'
// sizes are canvas pixels). `wrap` breaks lines at spaces to fit the box's width.
struct TextBox {
  std::vector<TextRun> runs;
  Vec2 cornerA, cornerB;
  float localHeight = 0;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  float alpha = 1;  // multiplies every run's alpha
  bool wrap = true;
};

class Painter {
 public:
  virtual ~Painter() = default;

  // --- filled quads and shapes ---
  // A flat parallelogram.
  virtual void FillQuad(const Quad& quad, Color color) = 0;
  // An axis-aligned box, its corners rounded by `cornerRadius` canvas pixels.
  virtual void FillRect(Vec2 min, Vec2 max, Color color, float cornerRadius = 0) = 0;
  virtual void FillCircle(Vec2 centre, float radius, Color color) = 0;
  virtual void FillEllipse(Vec2 centre, float radiusX, float radiusY, Color color) = 0;
  // A sprite shape filling the quad, shaded across it.
  virtual void FillShape(SpriteShape shape, const Quad& quad, Color color,
                         const Shading& shading) = 0;

  // --- sprite looks ---
  // An image's picture in the quad: the look's image file when it has a readable one (tinted
  // by `tint`), else its shape and colour times `tint`, with its label when `withLabel`. A
  // null look is a plain box of `tint`. `cut` keeps part of the quad.
  virtual void DrawLook(const SpriteLook* look, const Quad& quad, Color tint, const FillCut& cut,
                        bool withLabel) = 0;

  // --- masked layers ---
  // A flat colour over the quad, shaded across it, its alpha times the mask's coverage at each
  // point (mask x along u, y along v). The mask's hash stands for its cells.
  virtual void DrawMask(const AlphaMask& mask, const Quad& quad, Color color,
                        const Shading& shading) = 0;

  // --- text ---
  // One line of rich text centred on a point, `size` canvas pixels high.
  virtual void DrawText(std::string_view richText, Vec2 centre, float size, Color color,
                        bool bold) = 0;
  virtual void DrawTextBox(const TextBox& box) = 0;
  // A short bold label centred in a box of `size`, as large as `heightShare` of its height
  // and shrunk until it fits `widthShare` of its width.
  virtual void DrawLabel(std::string_view label, Vec2 centre, Vec2 size, Color color,
                         float heightShare, float widthShare) = 0;

  // --- clipping ---
  // Later drawing stays inside [min, max] and inside any clip already pushed. False (and
  // nothing pushed) when that leaves nothing visible.
  virtual bool PushClip(Vec2 min, Vec2 max) = 0;
  virtual void PopClip() = 0;

  // --- pixels ---
  // The canvas point nearest `p` that lands on a whole pixel of what is drawn on; `p` itself
  // for a painter without pixels. A picture drawn around such a point looks the same wherever
  // it is put, so one that only moves changes nothing until it has moved by a whole pixel and
  // is then a copy of its kept pixels.
  virtual Vec2 SnapToPixel(Vec2 p) const { return p; }

  // --- parts of a walk ---
  // A walk over the scene may mark its parts (an object with what it holds, a mesh): the calls
  // between BeginPart and EndPart. False from BeginPart when none of the part's calls would
  // draw anything now (a painter redrawing a few boxes of the walk it has just listed): the
  // walk then passes over the part, with no EndPart.
  virtual bool BeginPart() { return true; }
  virtual void EndPart() {}
  // Called at the start of a part (after BeginPart) that can say what it draws from: `looks`
  // hashes everything its calls depend on. A painter listing a walk may take the part's calls
  // from the last walk it listed, where a part had the same looks: then true, and the part is
  // not drawn (EndPart still ends it). False: draw the part.
  virtual bool Repeats(uint64_t looks) {
    (void)looks;
    return false;
  }

  // --- kept pictures ---
  // What `draw` draws through this painter around `centre`, reaching no farther than `reach`
  // canvas pixels from it in any direction; `looks` hashes everything the drawing depends on
  // but its place. A painter with pixels may finish the picture once, its layers stacked, and
  // copy it wherever the point falls at the same place within a pixel.
  virtual void DrawKept(uint64_t looks, Vec2 centre, float reach,
                        const std::function<void(Painter&)>& draw) {
    (void)looks;
    (void)centre;
    (void)reach;
    draw(*this);
  }
};

// Whether the shape is one of the pictures DrawPicture draws (Coin and Banknote).
bool IsPicture(SpriteShape shape);
// A picture shape centred on `centre`, `radius` canvas pixels its half size (the coin's radius,
// the note's half height is 0.56 of it), its parts in shades of `color`, each times `tint`.
// Other shapes draw nothing.
void DrawPicture(Painter& painter, SpriteShape shape, Vec2 centre, float radius, Color color,
                 Color tint = Color::White());

}  // namespace engine
