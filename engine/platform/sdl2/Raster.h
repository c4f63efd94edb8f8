// The software rasteriser's primitives on a 32-bit surface (bytes R, G, B, A in memory, or B, G,
// R, A as windows mostly hold them): the canvas-to-target mapping, source-over blending,
// parallelograms shaded per pixel, soft edged shape masks, row fills and tinted copies of text
// masks. Every primitive stays inside the surface's clip rectangle.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/app/Application.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine::raster {

// Canvas pixels to target pixels: uniform scale, letterboxed, y flipped (canvas y is up). The
// canvas is kCanvasWidth wide and `canvasHeight` high.
struct Mapping {
  float scale = 1, ox = 0, oy = 0;
  int width = 0, height = 0;
  float canvasHeight = Application::kCanvasHeight;

  static Mapping For(int w, int h, int canvasHeight = Application::kCanvasHeight) {
    Mapping m;
    m.width = w;
    m.height = h;
    m.canvasHeight = static_cast<float>(canvasHeight);
    m.scale = std::min(static_cast<float>(w) / Application::kCanvasWidth,
                       static_cast<float>(h) / m.canvasHeight);
    m.ox = (static_cast<float>(w) - Application::kCanvasWidth * m.scale) * 0.5f;
    m.oy = (static_cast<float>(h) - m.canvasHeight * m.scale) * 0.5f;
    return m;
  }
  bool operator==(const Mapping&) const = default;
  Vec2 ToPx(Vec2 c) const { return {ox + c.x * scale, oy + (canvasHeight - c.y) * scale}; }
  // The canvas point at target pixel position `px`: the inverse of ToPx.
  Vec2 ToCanvas(Vec2 px) const { return {(px.x - ox) / scale, canvasHeight - (px.y - oy) / scale}; }
};

inline uint8_t ToByte(float v) {
  return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

// Where a primitive goes: onto the surface, or, when `bounds` is set, nowhere: the box of the
// pixels it would touch is added to *bounds instead. Either way the surface's clip applies, so
// the box holds exactly the pixels drawing would change. With `bgr` the surface holds its
// bytes B, G, R, A: every colour is laid down with its red and blue swapped (blending treats
// the two alike, so nothing else differs).
// Whether two boxes share a pixel.
inline bool BoxesMeet(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The pixels boxes `a` and `b` share, in `out`; false (and `out` empty) when they share none.
inline bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  const bool meet = x0 < x1 && y0 < y1;
  out = meet ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{0, 0, 0, 0};
  return meet;
}

// Whether box `r` lies inside `outer`, which holds a pixel.
inline bool BoxInside(const SDL_Rect& r, const SDL_Rect& outer) {
  return outer.w > 0 && outer.h > 0 && r.x >= outer.x && r.y >= outer.y &&
         r.x + r.w <= outer.x + outer.w && r.y + r.h <= outer.y + outer.h;
}

struct Target {
  SDL_Surface* surface = nullptr;
  SDL_Rect* bounds = nullptr;
  bool bgr = false;
};

// The order the surface's bytes hold its channels in: false for R, G, B, A, true for B, G, R,
// A (the alpha byte may be unused). False from the function when drawing cannot go to it (not
// 32 bits a pixel, or channels laid out otherwise).
inline bool ChannelOrder(const SDL_Surface* s, bool& bgr) {
  if (!s || !s->format || s->format->BytesPerPixel != 4) return false;
  const SDL_PixelFormat& f = *s->format;
  if (f.Amask != 0 && f.Amask != 0xFF000000u) return false;
  if (f.Rmask == 0x000000FFu && f.Gmask == 0x0000FF00u && f.Bmask == 0x00FF0000u) {
    bgr = false;
    return true;
  }
  if (f.Rmask == 0x00FF0000u && f.Gmask == 0x0000FF00u && f.Bmask == 0x000000FFu) {
    bgr = true;
    return true;
  }
  return false;
}

// Whether drawing onto `s` lays its bytes B, G, R, A (false too for a surface it cannot draw on).
inline bool HoldsBgr(const SDL_Surface* s) {
  bool bgr = false;
  return ChannelOrder(s, bgr) && bgr;
}

// `c` as a target of that order takes it: red and blue swapped for B, G, R, A.
inline Color InOrder(Color c, bool bgr) {
  if (bgr) std::swap(c.r, c.b);
  return c;
}

// Adds the pixels [x0, x1) x [y0, y1) to `r` (an empty `r` becomes that box).
inline void Grow(SDL_Rect& r, int x0, int y0, int x1, int y1) {
  if (x0 >= x1 || y0 >= y1) return;
  if (r.w <= 0 || r.h <= 0) {
    r = {x0, y0, x1 - x0, y1 - y0};
    return;
  }
  const int ax = std::min(r.x, x0), ay = std::min(r.y, y0);
  const int bx = std::max(r.x + r.w, x1), by = std::max(r.y + r.h, y1);
  r = {ax, ay, bx - ax, by - ay};
}

// Source-over blend of one colour (bytes, alpha 1..254) into `count` RGBA pixels, in integers:
// each pixel is one little-endian word, two channels blended at once in its 16-bit halves.
// Every channel becomes (d * (255 - a) + s * a) / 255 rounded, the alpha channel's source
// being 255. The portable loop; BlendRun uses the vector one where there is one, with the same
// results.
inline void BlendRunPortable(uint8_t* p, int count, uint8_t r, uint8_t g, uint8_t b, int alpha) {
  static_assert(std::endian::native == std::endian::little);
  const uint32_t a = static_cast<uint32_t>(alpha), ia = 255u - a;
  const uint32_t srb = (r | (static_cast<uint32_t>(b) << 16)) * a + 0x00800080u;
  const uint32_t sag = (g | (255u << 16)) * a + 0x00800080u;
  for (int i = 0; i < count; ++i) {
    uint32_t w;
    std::memcpy(&w, p + i * 4, 4);
    uint32_t rb = (w & 0x00FF00FFu) * ia + srb;
    uint32_t ag = ((w >> 8) & 0x00FF00FFu) * ia + sag;
    // x / 255 rounded, for x = v + 128 in each half: (x + x / 256) / 256.
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    w = rb | ag;
    std::memcpy(p + i * 4, &w, 4);
  }
}

// The same blend four pixels at a time (SSE2, which every x86-64 has); false where the build
// has no such instructions, and nothing is done.
bool BlendRunVector(uint8_t* p, int count, uint8_t r, uint8_t g, uint8_t b, int alpha);

inline void BlendRun(uint8_t* p, int count, uint8_t r, uint8_t g, uint8_t b, int alpha) {
  if (count >= 4 && BlendRunVector(p, count, r, g, b, alpha)) return;
  BlendRunPortable(p, count, r, g, b, alpha);
}

// Source-over blend of one colour with alpha 0..255 into one RGBA pixel, in integers.
inline void BlendPixel(uint8_t* p, uint8_t r, uint8_t g, uint8_t b, int alpha) {
  if (alpha <= 0) return;
  if (alpha >= 255) {
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = 255;
    return;
  }
  BlendRun(p, 1, r, g, b, alpha);
}

// Fills `count` RGBA pixels with one colour of alpha 1..255.
void FillRun(uint8_t* p, int count, uint8_t r, uint8_t g, uint8_t b, int alpha);
// `count` words of `word`, stored in 16-byte strides where the build can.
void FillWords(uint32_t* p, int count, uint32_t word);

struct Rgba {
  float r, g, b, a;
};

inline Rgba InOrder(Rgba c, bool bgr) {
  if (bgr) std::swap(c.r, c.b);
  return c;
}

// A pixel as drawing stores and blends it: one little-endian word of its colour's bytes and
// its alpha byte, R first in memory; 0 where nothing is drawn.
inline uint32_t PixelWord(uint8_t r, uint8_t g, uint8_t b, int alpha) {
  if (alpha <= 0) return 0;
  return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) |
         (static_cast<uint32_t>(b) << 16) | (static_cast<uint32_t>(std::min(alpha, 255)) << 24);
}
// The portable way, and the one used: four channels at once where the build has SSE2, with
// the same bytes.
inline uint32_t PixelWordPortable(const Rgba& c) {
  return PixelWord(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
}
[[gnu::always_inline]] inline uint32_t PixelWord(const Rgba& c) {
#if defined(__SSE2__)
  // Clamp01(v) * 255 + 0.5, truncated, in every lane; a NaN clamps to 0.
  __m128 v = _mm_set_ps(c.a, c.b, c.g, c.r);
  v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f));
  v = _mm_add_ps(_mm_mul_ps(v, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f));
  const __m128i i = _mm_cvttps_epi32(v);
  const __m128i b = _mm_packus_epi16(_mm_packs_epi32(i, i), _mm_setzero_si128());
  const uint32_t w = static_cast<uint32_t>(_mm_cvtsi128_si32(b));
  return (w >> 24) == 0 ? 0u : w;
#else
  return PixelWordPortable(c);
#endif
}

// Blends one pixel word onto an RGBA pixel: whole ones are copied, the rest blended in integers.
inline void BlendWord(uint8_t* p, uint32_t w) {
  const int a = static_cast<int>(w >> 24);
  if (a == 0) return;
  if (a == 255) {
    std::memcpy(p, &w, 4);
    return;
  }
  BlendRun(p, 1, static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8),
           static_cast<uint8_t>(w >> 16), a);
}

// Blends `count` pixel words onto as many RGBA pixels, each as BlendWord would: the portable
// loop, and the one used, four pixels at a time where the build has SSE2 (false and nothing
// done where it has not), with the same bytes.
inline void BlendWordsPortable(uint8_t* p, const uint32_t* words, int count) {
  for (int i = 0; i < count; ++i) BlendWord(p + i * 4, words[i]);
}
// Inlined into the loops over runs that call it, most runs being a pixel or two.
[[gnu::always_inline]] inline bool BlendWordsVector(uint8_t* p, const uint32_t* words, int count) {
#if defined(__SSE2__)
  // BlendRunVector's arithmetic with each pixel's own colour and alpha: per 16-bit lane
  // d * (255 - a) + s * a + 128, the alpha channel's source being 255, then / 255 rounded.
  // An alpha of 0 leaves the pixel as it was and one of 255 gives the word, as BlendWord.
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i ones = _mm_set1_epi16(255);
  const __m128i round = _mm_set1_epi16(128);
  const auto half = [&](__m128i d, __m128i s, __m128i a) {
    const __m128i x = _mm_add_epi16(
        _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(ones, a)), _mm_mullo_epi16(s, a)), round);
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
  };
  // Each pixel's alpha in all four of its lanes.
  const auto alphas = [](__m128i w) {
    const __m128i a32 = _mm_srli_epi32(w, 24);
    return _mm_or_si128(a32, _mm_slli_epi32(a32, 16));
  };
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    auto* q = reinterpret_cast<__m128i*>(p + i * 4);
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + i));
    const __m128i a2 = alphas(w), s = _mm_or_si128(w, full);
    const __m128i d = _mm_loadu_si128(q);
    const __m128i lo =
        half(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi32(a2, a2));
    const __m128i hi =
        half(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi32(a2, a2));
    _mm_storeu_si128(q, _mm_packus_epi16(lo, hi));
  }
  // The rest two at a time (most mixed runs are a pixel or two), then one, the same way.
  if (i + 2 <= count) {
    auto* q = reinterpret_cast<__m128i*>(p + i * 4);
    const __m128i w = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(words + i));
    const __m128i a2 = alphas(w), s = _mm_or_si128(w, full);
    const __m128i two = half(_mm_unpacklo_epi8(_mm_loadl_epi64(q), zero),
                             _mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi32(a2, a2));
    _mm_storel_epi64(q, _mm_packus_epi16(two, two));
    i += 2;
  }
  if (i < count) {
    uint32_t dw;
    std::memcpy(&dw, p + i * 4, 4);
    const __m128i w = _mm_cvtsi32_si128(static_cast<int>(words[i]));
    const __m128i a2 = alphas(w), s = _mm_or_si128(w, full);
    const __m128i one = half(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(dw)), zero),
                             _mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi32(a2, a2));
    dw = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(one, one)));
    std::memcpy(p + i * 4, &dw, 4);
  }
  return true;
#else
  (void)p;
  (void)words;
  (void)count;
  return false;
#endif
}

inline void BlendWords(uint8_t* p, const uint32_t* words, int count) {
  if (!BlendWordsVector(p, words, count)) BlendWordsPortable(p, words, count);
}

// A shape's pixels measured once: a box of pixel words [x0, x0 + w) x [y0, y0 + h), placed
// relative to some whole pixel, row after row. Index() then keeps only the words its runs need.
struct WordBox {
  // A stretch of one row: whole pixels of one word, whole pixels of several words, pixels of
  // one translucent word, or translucent pixels of several words; empty pixels are in none.
  struct Run {
    enum Kind : uint8_t { kFill, kWhole, kOne, kMixed };
    int32_t x, n;  // the first pixel's column inside the box, and how many
    // kFill, kOne: the run's one word; kWhole, kMixed: where its n words start in `px`.
    uint32_t v;
    Kind kind;
  };

  int x0 = 0, y0 = 0, w = 0, h = 0;
  // A word a pixel, row after row, until Index; after it, only the words of the runs that
  // have several, run after run.
  std::vector<uint32_t> px;
  // With Index: each row's runs, rows[y]..rows[y + 1] of `runs`; none before.
  std::vector<Run> runs;
  std::vector<uint32_t> rows;

  void Reset(int bx0, int by0, int bx1, int by1) {  // inclusive corners
    x0 = bx0;
    y0 = by0;
    w = std::max(0, bx1 - bx0 + 1);
    h = std::max(0, by1 - by0 + 1);
    px.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0u);
    runs.clear();
    rows.clear();
  }
  // Finds the runs of every row and keeps only the words they need, so that drawing the box
  // handles runs instead of pixels and keeping it costs little more than its edges.
  void Index();
  // The indexed box [bx0, bx1] x [by0, by1] (inclusive) made row by row from the top without
  // holding its words a pixel: StartRows, then AddRow with each row's w words (rows not added
  // are empty), then EndRows. What it holds is what Index would leave.
  void StartRows(int bx0, int by0, int bx1, int by1);
  void AddRow(const uint32_t* words);
  void EndRows();
  // Adds to `words` and `runs` what AddRow would keep for a row of w words (so that a big box
  // can be made with its room reserved); `scratch` is working room.
  static void CountRow(const uint32_t* in, int w, std::vector<Run>& scratch, std::size_t& words,
                       std::size_t& runs);
  void Reserve(std::size_t words, std::size_t runCount) {
    px.reserve(words);
    runs.reserve(runCount);
  }
  bool Indexed() const { return !rows.empty(); }
  // What the box holds: its words, and once indexed its runs.
  std::size_t Bytes() const {
    return px.capacity() * sizeof(uint32_t) + runs.capacity() * sizeof(Run) +
           rows.capacity() * sizeof(uint32_t);
  }
  // Row y's words, indexed by column in the box's coordinates; only before Index.
  uint32_t* Row(int y) {
    return px.data() + static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(w) -
           static_cast<std::ptrdiff_t>(x0);
  }
};

// Draws `box` with its whole pixel at target pixel (nx, ny), inside the clip: runs of whole
// pixels copied or filled, runs of one partial word blended at once, empty words skipped.
void BlitWords(const Target& target, const WordBox& box, int nx, int ny);

// The pixel box [x0, x1] x [y0, y1] (inclusive, inside `clip`) around the parallelogram
// p0 + u*ex + v*ey; false when it is empty or the parallelogram is flat.
inline bool QuadPixelBox(const SDL_Rect& clip, Vec2 p0, Vec2 ex, Vec2 ey, int& x0, int& y0, int& x1,
                         int& y1) {
  const float det = ex.x * ey.y - ex.y * ey.x;
  if (std::fabs(det) < 1e-6f) return false;
  const Vec2 corners[4] = {p0, p0 + ex, p0 + ey, p0 + ex + ey};
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  x0 = std::max(clip.x, static_cast<int>(std::floor(minX)));
  x1 = std::min(clip.x + clip.w - 1, static_cast<int>(std::ceil(maxX)));
  y0 = std::max(clip.y, static_cast<int>(std::floor(minY)));
  y1 = std::min(clip.y + clip.h - 1, static_cast<int>(std::ceil(maxY)));
  return x0 <= x1 && y0 <= y1;
}

// The span of one pixel row of the parallelogram p0 + u*ex + v*ey: along a row u and v are
// linear in the pixel centre's offset from p0.x, so [lo, hi] (offsets from p0.x) is where both
// lie in 0..1. `inv` is 1 / (ex x ey), `dy` the row centre's offset from p0.y. False when the
// row misses the parallelogram.
inline bool QuadRowSpan(Vec2 ex, Vec2 ey, float inv, float dy, float& lo, float& hi) {
  lo = -1e30f;
  hi = 1e30f;
  const auto narrow = [&](float slope, float at0) {
    if (slope == 0.0f) {
      if (at0 < 0.0f || at0 > 1.0f) hi = lo - 1.0f;
      return;
    }
    float a = -at0 / slope, b = (1.0f - at0) / slope;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
  };
  narrow(ey.y * inv, (-dy * ey.x) * inv);
  narrow(-ex.y * inv, (ex.x * dy) * inv);
  return lo <= hi;
}

// Every pixel of a row may be covered.
struct AllOfRow {
  bool operator()(float /*dy*/, float /*p0x*/, int& /*x0*/, int& /*x1*/, int& /*hole0*/,
                  int& /*hole1*/) const {
    return true;
  }
};

// The pixels of a row that the ellipse inscribed in the parallelogram p0 + u*ex + v*ey may
// cover, a round shape being (2u - 1)^2 + (2v - 1)^2 < outer^2, less its hole (inside
// inner^2, none when inner <= 0). Along a row that sum is a quadratic in x; its roots, widened
// by a pixel on each side (the hole narrowed by one), bound the pixels where a round mask's
// coverage can be above zero. Pixels outside stay unvisited, as they would be left alone.
class RoundRows {
 public:
  RoundRows(Vec2 ex, Vec2 ey, float outer, float inner)
      : outer2_(static_cast<double>(outer) * outer),
        inner2_(inner > 0 ? static_cast<double>(inner) * inner : -1.0) {
    const double inv = 1.0 / (static_cast<double>(ex.x) * ey.y - static_cast<double>(ex.y) * ey.x);
    au_ = 2.0 * ey.y * inv;
    av_ = -2.0 * ex.y * inv;
    bu_ = -2.0 * ey.x * inv;
    bv_ = 2.0 * ex.x * inv;
  }
  // Narrows [x0, x1] to the pixels inside `outer` of the row whose centre lies `dy` below the
  // parallelogram's origin at `p0x`; [hole0, hole1] are the pixels inside `inner` (hole0 >
  // hole1 when none). False when the row misses the shape.
  [[gnu::always_inline]] bool operator()(float dy, float p0x, int& x0, int& x1, int& hole0,
                                         int& hole1) const {
    // n = a * dx + b in each axis, dx the pixel centre's offset from p0.x.
    const double b1 = bu_ * dy - 1.0, b2 = bv_ * dy - 1.0;
    const double qa = au_ * au_ + av_ * av_, qb = 2.0 * (au_ * b1 + av_ * b2);
    const double qc = b1 * b1 + b2 * b2;
    double lo, hi;
    if (!Roots(qa, qb, qc - outer2_, lo, hi)) return false;
    x0 = std::max(x0, static_cast<int>(std::floor(lo + p0x - 0.5)) - 1);
    x1 = std::min(x1, static_cast<int>(std::ceil(hi + p0x - 0.5)) + 1);
    if (x0 > x1) return false;
    hole0 = 1;
    hole1 = 0;
    if (inner2_ > 0.0 && Roots(qa, qb, qc - inner2_, lo, hi)) {
      hole0 = static_cast<int>(std::ceil(lo + p0x - 0.5)) + 1;
      hole1 = static_cast<int>(std::floor(hi + p0x - 0.5)) - 1;
    }
    return true;
  }

 private:
  static bool Roots(double a, double b, double c, double& lo, double& hi) {
    if (!(a > 0.0)) return false;
    const double disc = b * b - 4.0 * a * c;
    if (!(disc > 0.0)) return false;
    const double r = std::sqrt(disc);
    // Rows far outside give huge values; keep them in int range.
    lo = std::clamp((-b - r) / (2.0 * a), -1e8, 1e8);
    hi = std::clamp((-b + r) / (2.0 * a), -1e8, 1e8);
    return true;
  }
  double outer2_, inner2_;
  double au_, av_, bu_, bv_;
};

// Visits the pixels of the parallelogram p0 + u*ex + v*ey (u, v in 0..1, target pixels)
// inside `clip`: `visit(x, y, u, v)` for each pixel centre inside it. `rows` may narrow each
// row further and name a run of it to skip (see RoundRows).
template <class Visit, class Rows = AllOfRow>
void ForEachQuadPixel(const SDL_Rect& clip, Vec2 p0, Vec2 ex, Vec2 ey, Visit&& visit,
                      const Rows& rows = {}) {
  int x0, y0, x1, y1;
  if (!QuadPixelBox(clip, p0, ex, ey, x0, y0, x1, y1)) return;
  const float inv = 1.0f / (ex.x * ey.y - ex.y * ey.x);
  for (int y = y0; y <= y1; ++y) {
    const float dy = static_cast<float>(y) + 0.5f - p0.y;
    // Along the row u and v are linear in x: only the span where both may lie in 0..1 is
    // visited (a pixel wider on each side; the test below decides each pixel).
    float lo, hi;
    if (!QuadRowSpan(ex, ey, inv, dy, lo, hi)) continue;
    // lo and hi are offsets of pixel centres from p0.x.
    const float left =
        std::clamp(lo + p0.x - 0.5f, static_cast<float>(x0 - 2), static_cast<float>(x1 + 2));
    const float right =
        std::clamp(hi + p0.x - 0.5f, static_cast<float>(x0 - 2), static_cast<float>(x1 + 2));
    int sx0 = std::max(x0, static_cast<int>(std::floor(left)) - 1);
    int sx1 = std::min(x1, static_cast<int>(std::ceil(right)) + 1);
    int hole0 = 1, hole1 = 0;
    if (!rows(dy, p0.x, sx0, sx1, hole0, hole1)) continue;
    const auto run = [&](int from, int to) {
      for (int x = from; x <= to; ++x) {
        // Offsets from p0 are exact differences of floats, so a p0 moved by whole pixels
        // gives the same u and v at the moved pixels (what QuadCache relies on).
        const float dx = static_cast<float>(x) + 0.5f - p0.x;
        const float u = (dx * ey.y - dy * ey.x) * inv;
        const float v = (ex.x * dy - ex.y * dx) * inv;
        if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) continue;
        visit(x, y, u, v);
      }
    };
    if (hole0 <= hole1) {
      run(sx0, std::min(sx1, hole0 - 1));
      run(std::max(sx0, hole1 + 1), sx1);
    } else {
      run(sx0, sx1);
    }
  }
}

// Adds the box of target pixels ForEachQuadPixel may visit inside `clip` to `bounds`.
inline void GrowByQuad(SDL_Rect& bounds, const SDL_Rect& clip, Vec2 p0, Vec2 ex, Vec2 ey) {
  int x0, y0, x1, y1;
  if (QuadPixelBox(clip, p0, ex, ey, x0, y0, x1, y1)) Grow(bounds, x0, y0, x1 + 1, y1 + 1);
}

// Rasterises the parallelogram p0 + u*ex + v*ey (u, v in 0..1, target pixels). `shade(u, v)`
// gives the colour of a pixel centre inside it (alpha 0: nothing drawn).
template <class Shade, class Rows = AllOfRow>
void RasterQuad(const Target& target, Vec2 p0, Vec2 ex, Vec2 ey, Shade&& shade,
                const Rows& rows = {}) {
  // The surface's clip rectangle is the target (or a mask's window inside it).
  SDL_Surface* t = target.surface;
  if (target.bounds) {
    GrowByQuad(*target.bounds, t->clip_rect, p0, ex, ey);
    return;
  }
  auto* base = static_cast<uint8_t*>(t->pixels);
  const int pitch = t->pitch;
  const bool bgr = target.bgr;
  ForEachQuadPixel(
      t->clip_rect, p0, ex, ey,
      [&](int x, int y, float u, float v) {
        const Rgba c = InOrder(shade(u, v), bgr);
        if (c.a > 0.0f)
          BlendWord(base + static_cast<std::ptrdiff_t>(y) * pitch + x * 4, PixelWord(c));
      },
      rows);
}

inline float Coverage(float signedDistancePx) {
  return Clamp01(0.5f - signedDistancePx);
}

inline float RoundBoxDistance(float x, float y, float hw, float hh, float radius) {
  const float qx = std::fabs(x) - hw + radius;
  const float qy = std::fabs(y) - hh + radius;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Signed distance from a point to a closed polygon (negative inside), in the points' units.
float PolygonDistance(const Vec2* pts, int n, Vec2 p);

// How much of the pixel at local (x, y) pixels (origin bottom-left of a w x h box) the shape
// covers, with a one-pixel soft edge.
struct ShapeMask {
  SpriteShape shape = SpriteShape::Rect;
  float w = 1, h = 1;
  std::array<Vec2, 10> poly{};
  int polyCount = 0;

  float maxRadius = 1e9f;  // target pixels; big boxes keep modest corners
  // A ring's hole as a share of its outer radius; RoundBounds and the coverage agree on it.
  static constexpr float kRingHole = 0.68f;

  ShapeMask(SpriteShape s, float w_, float h_, float maxRadius_ = 1e9f);

  // For the round shapes, the radii (in halves of the box, as RoundRows takes them) beyond
  // which and, for a ring, inside which the mask is zero, with a little to spare; false for
  // the others.
  bool RoundBounds(float& outer, float& inner) const {
    if (shape != SpriteShape::Circle && shape != SpriteShape::Coin && shape != SpriteShape::Ring)
      return false;
    const float half = std::min(w, h) * 0.5f;
    if (!(half > 1.0f)) return false;
    outer = 1.0f + 0.5f / half + 1e-3f;
    inner = shape == SpriteShape::Ring ? kRingHole - 0.5f / half - 1e-3f : 0.0f;
    return true;
  }

  // Inlined into the per-pixel loops that call it.
  [[gnu::always_inline]] float operator()(float x, float y) const {
    switch (shape) {
      case SpriteShape::Rect:
        return 1.0f;
      case SpriteShape::RoundRect:
      case SpriteShape::Banknote: {
        const float radius = std::min(std::min(w, h) * 0.22f, maxRadius);
        return Coverage(RoundBoxDistance(x - w * 0.5f, y - h * 0.5f, w * 0.5f, h * 0.5f, radius));
      }
      case SpriteShape::Circle:
      case SpriteShape::Coin:
      case SpriteShape::Ring: {
        const float nx = (x / w - 0.5f) * 2.0f, ny = (y / h - 0.5f) * 2.0f;
        const float len = std::sqrt(nx * nx + ny * ny);
        const float half = std::min(w, h) * 0.5f;
        float d = (len - 1.0f) * half;
        if (shape == SpriteShape::Ring) d = std::max(d, (kRingHole - len) * half);
        return Coverage(d);
      }
      case SpriteShape::Diamond:
      case SpriteShape::Triangle:
      case SpriteShape::Star:
      case SpriteShape::Bolt:
        return Coverage(PolygonDistance(poly.data(), polyCount, {x, y}));
      case SpriteShape::Play: {
        const float radius = std::min(std::min(w, h) * 0.22f, maxRadius);
        const float box =
            Coverage(RoundBoxDistance(x - w * 0.5f, y - h * 0.5f, w * 0.5f, h * 0.5f, radius));
        return std::min(box, 1.0f - Coverage(PolygonDistance(poly.data(), polyCount, {x, y})));
      }
    }
    return 1.0f;
  }
};

// A flat parallelogram p0 + u*ex + v*ey (u, v in 0..1, target pixels): every pixel whose
// centre is inside, filled row span by row span.
void FillParallelogram(const Target& target, Vec2 p0, Vec2 ex, Vec2 ey, Color c);

// The rows y0..y1 of a convex shape's pixels, measured the way its fills measure them: from each
// end of a row up to the first whole pixel, each pixel's alpha goes to `edge(y, x, alpha)`; the
// whole pixels between go to `span(y, left, right)` (inclusive) at once. A row with no whole
// pixel is edges only.
template <class Cover, class Edge, class Span>
[[gnu::always_inline]] inline void ConvexRows(int x0, int y0, int x1, int y1, Color c, int full,
                                              Cover& cover, Edge&& edge, Span&& span) {
  for (int y = y0; y <= y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    const auto alphaAt = [&](int x) {
      return static_cast<int>(ToByte(c.a * cover(static_cast<float>(x) + 0.5f, py)));
    };
    int left = x0;
    for (; left <= x1; ++left) {
      const int a = alphaAt(left);
      if (a >= full) break;
      edge(y, left, a);
    }
    if (left > x1) continue;
    int right = x1;
    for (; right > left; --right) {
      const int a = alphaAt(right);
      if (a >= full) break;
      edge(y, right, a);
    }
    span(y, left, right);
  }
}

// A shape in the box [minX, maxX] x [minY, maxY] (target pixels) whose coverage along any row
// only grows towards some middle and falls after it (boxes with round corners, circles):
// `cover(x, y)` gives a pixel centre's coverage. From each end of a row only the pixels up to
// the first whole one are measured; the rest of the row between them is filled as one span.
// Pixels whose centres lie outside the box are left alone.
template <class Cover>
void FillConvex(const Target& target, float minX, float minY, float maxX, float maxY, Color color,
                Cover&& cover) {
  SDL_Surface* t = target.surface;
  const Color c = InOrder(color, target.bgr);
  const SDL_Rect& clip = t->clip_rect;
  const auto at = [](float v, int lo, int hi) {
    return static_cast<int>(std::clamp(v, static_cast<float>(lo), static_cast<float>(hi)));
  };
  const int x0 = std::max(clip.x, at(std::ceil(minX - 0.5f), clip.x - 1, clip.x + clip.w));
  const int x1 =
      std::min(clip.x + clip.w - 1, at(std::floor(maxX - 0.5f), clip.x - 1, clip.x + clip.w));
  const int y0 = std::max(clip.y, at(std::ceil(minY - 0.5f), clip.y - 1, clip.y + clip.h));
  const int y1 =
      std::min(clip.y + clip.h - 1, at(std::floor(maxY - 0.5f), clip.y - 1, clip.y + clip.h));
  const int full = ToByte(c.a);
  if (x0 > x1 || y0 > y1 || full == 0) return;
  if (target.bounds) {
    Grow(*target.bounds, x0, y0, x1 + 1, y1 + 1);
    return;
  }
  const uint8_t r = ToByte(c.r), g = ToByte(c.g), b = ToByte(c.b);
  auto* base = static_cast<uint8_t*>(t->pixels);
  const auto row = [&](int y) { return base + static_cast<std::ptrdiff_t>(y) * t->pitch; };
  ConvexRows(
      x0, y0, x1, y1, c, full, cover,
      [&](int y, int x, int a) { BlendPixel(row(y) + x * 4, r, g, b, a); },
      [&](int y, int left, int right) {
        FillRun(row(y) + left * 4, right - left + 1, r, g, b, full);
      });
}

// The pixels whose centres lie in [minX, maxX] x [minY, maxY] (what MeasureConvex measures),
// inclusive; false when none, or the box is too far out to count in.
inline bool ConvexPixels(float minX, float minY, float maxX, float maxY, int& x0, int& y0, int& x1,
                         int& y1) {
  constexpr float kFar = 1e6f;
  if (!(minX > -kFar && minY > -kFar && maxX < kFar && maxY < kFar)) return false;
  x0 = static_cast<int>(std::ceil(minX - 0.5f));
  x1 = static_cast<int>(std::floor(maxX - 0.5f));
  y0 = static_cast<int>(std::ceil(minY - 0.5f));
  y1 = static_cast<int>(std::floor(maxY - 0.5f));
  return x0 <= x1 && y0 <= y1;
}

// FillConvex's pixels as words into `out`, every pixel of the box measured the way FillConvex
// measures it with nothing clipped: from each end of a row up to the first whole pixel, the
// rest whole. Coordinates are those of `out`; `c` is laid down as it is (see InOrder).
template <class Cover>
void MeasureConvex(WordBox& out, float minX, float minY, float maxX, float maxY, Color c,
                   Cover&& cover) {
  int x0, y0, x1, y1;
  const int full = ToByte(c.a);
  if (full == 0 || !ConvexPixels(minX, minY, maxX, maxY, x0, y0, x1, y1)) {
    out.Reset(0, 0, -1, -1);
    return;
  }
  out.Reset(x0, y0, x1, y1);
  const uint8_t r = ToByte(c.r), g = ToByte(c.g), b = ToByte(c.b);
  ConvexRows(
      x0, y0, x1, y1, c, full, cover,
      [&](int y, int x, int a) { out.Row(y)[x] = PixelWord(r, g, b, a); },
      [&](int y, int left, int right) {
        uint32_t* row = out.Row(y);
        std::fill(row + left, row + right + 1, PixelWord(r, g, b, full));
      });
}

// The pixels an ellipse centred on `c` with radii rx, ry (a one-pixel soft edge) may touch,
// inclusive; false when none.
bool EllipsePixels(Vec2 c, float rx, float ry, int& x0, int& y0, int& x1, int& y1);

// That ellipse as words into `out` (its coordinates): the inside of each row one span, only
// the edge pixels measured; `color` is laid down as it is (see InOrder).
void MeasureEllipse(WordBox& out, Vec2 c, float rx, float ry, Color color);

// Fills target pixels [x0, x1) x [y0, y1) with `c`; `shaded` darkens it towards the bottom
// the way the per-pixel path shades large pictures.
void FillRows(const Target& target, float x0, float y0, float x1, float y1, Color c, bool shaded);

// A rendered word's coverage, a byte a pixel, rows `w` bytes apart.
struct Mask {
  int w = 0, h = 0;
  std::vector<uint8_t> alpha;
};

// Copies a mask onto the target at (x, y), tinted by `c`.
void BlitTinted(const Target& target, const Mask& m, int x, int y, Color c);

inline float Luma(Color c) {
  return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

}  // namespace engine::raster
