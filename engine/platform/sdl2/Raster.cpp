#include "engine/platform/sdl2/Raster.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::raster {

float PolygonDistance(const Vec2* pts, int n, Vec2 p) {
  float best = 1e30f;
  bool inside = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const Vec2 a = pts[j], b = pts[i];
    const Vec2 e = b - a, w = p - a;
    const float len2 = e.x * e.x + e.y * e.y;
    const float t = len2 > 0 ? Clamp01((w.x * e.x + w.y * e.y) / len2) : 0.0f;
    const float dx = w.x - e.x * t, dy = w.y - e.y * t;
    best = std::min(best, dx * dx + dy * dy);
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  const float d = std::sqrt(best);
  return inside ? -d : d;
}

ShapeMask::ShapeMask(SpriteShape s, float w_, float h_, float maxRadius_)
    : shape(s), w(w_), h(h_), maxRadius(maxRadius_) {
  if (s == SpriteShape::Diamond) {
    poly = {Vec2{w * 0.5f, 0}, Vec2{w, h * 0.5f}, Vec2{w * 0.5f, h}, Vec2{0, h * 0.5f}};
    polyCount = 4;
  } else if (s == SpriteShape::Triangle) {
    poly = {Vec2{0, 0}, Vec2{w, 0}, Vec2{w * 0.5f, h}};
    polyCount = 3;
  } else if (s == SpriteShape::Star) {
    for (int i = 0; i < 10; ++i) {
      const float ang = kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f;
      const float r = (i % 2 == 0) ? 0.5f : 0.21f;
      poly[i] = {w * (0.5f + r * std::cos(ang)), h * (0.5f + r * std::sin(ang) * 1.0f)};
    }
    polyCount = 10;
  } else if (s == SpriteShape::Bolt) {
    // Down from the upper right, a step to the left, on down to the point at the bottom.
    poly = {Vec2{w * 0.62f, h}, Vec2{w * 0.16f, h * 0.44f}, Vec2{w * 0.46f, h * 0.44f},
            Vec2{w * 0.34f, 0}, Vec2{w * 0.84f, h * 0.58f}, Vec2{w * 0.54f, h * 0.58f},
            Vec2{w * 0.72f, h}};
    polyCount = 7;
  } else if (s == SpriteShape::Play) {
    // The triangle cut out of the box, a little right of centre as the eye expects.
    const float side = std::min(w, h);
    const float cx = w * 0.5f + side * 0.05f, cy = h * 0.5f;
    poly = {Vec2{cx - side * 0.2f, cy - side * 0.24f}, Vec2{cx + side * 0.26f, cy},
            Vec2{cx - side * 0.2f, cy + side * 0.24f}};
    polyCount = 3;
  }
}

void FillWords(uint32_t* p, int count, uint32_t word) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i w4 = _mm_set1_epi32(static_cast<int>(word));
  // Thirty-two words a turn while they last, then four.
  for (; i + 32 <= count; i += 32) {
    auto* q = reinterpret_cast<__m128i*>(p + i);
    for (int k = 0; k < 8; ++k) _mm_storeu_si128(q + k, w4);
  }
  for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), w4);
#endif
  for (; i < count; ++i) p[i] = word;
}

bool BlendRunVector(uint8_t* p, int count, uint8_t r, uint8_t g, uint8_t b, int alpha) {
#if defined(__SSE2__)
  const int a = alpha, ia = 255 - alpha;
  // Per 16-bit lane (two pixels' channels R, G, B, A): s * a + 128, and 255 - a.
  const __m128i src =
      _mm_set_epi16(static_cast<int16_t>(255 * a + 128), static_cast<int16_t>(b * a + 128),
                    static_cast<int16_t>(g * a + 128), static_cast<int16_t>(r * a + 128),
                    static_cast<int16_t>(255 * a + 128), static_cast<int16_t>(b * a + 128),
                    static_cast<int16_t>(g * a + 128), static_cast<int16_t>(r * a + 128));
  const __m128i inv = _mm_set1_epi16(static_cast<int16_t>(ia));
  const __m128i zero = _mm_setzero_si128();
  // x / 255 rounded for x = v + 128, as the portable loop: (x + x / 256) / 256, all unsigned.
  const auto half = [&](__m128i d) {
    const __m128i x = _mm_add_epi16(_mm_mullo_epi16(d, inv), src);
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
  };
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    auto* q = reinterpret_cast<__m128i*>(p + i * 4);
    const __m128i d = _mm_loadu_si128(q);
    const __m128i lo = half(_mm_unpacklo_epi8(d, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(q, _mm_packus_epi16(lo, hi));
  }
  BlendRunPortable(p + i * 4, count - i, r, g, b, alpha);
  return true;
#else
  (void)p;
  (void)count;
  (void)r;
  (void)g;
  (void)b;
  (void)alpha;
  return false;
#endif
}

void FillRun(uint8_t* p, int count, uint8_t r, uint8_t g, uint8_t b, int alpha) {
  if (count <= 0) return;
  if (alpha >= 255) {
    // Rows of a 32-bit surface are whole pixels apart, so a run is a run of one word.
    const uint8_t bytes[4] = {r, g, b, 255};
    uint32_t word;
    std::memcpy(&word, bytes, 4);
    FillWords(reinterpret_cast<uint32_t*>(p), count, word);
  } else {
    BlendRun(p, count, r, g, b, alpha);
  }
}

namespace {

// The target's pixel box [x0, x1] x [y0, y1] (inclusive) of a shape's bounds inside the clip;
// false when nothing of it is inside.
bool ClipBox(const SDL_Surface* t, float minX, float minY, float maxX, float maxY, int& x0, int& y0,
             int& x1, int& y1) {
  const SDL_Rect& clip = t->clip_rect;
  const auto at = [](float v, int lo, int hi) {
    return static_cast<int>(std::clamp(v, static_cast<float>(lo), static_cast<float>(hi)));
  };
  x0 = std::max(clip.x, at(std::floor(minX), clip.x - 1, clip.x + clip.w));
  x1 = std::min(clip.x + clip.w - 1, at(std::ceil(maxX), clip.x - 1, clip.x + clip.w));
  y0 = std::max(clip.y, at(std::floor(minY), clip.y - 1, clip.y + clip.h));
  y1 = std::min(clip.y + clip.h - 1, at(std::ceil(maxY), clip.y - 1, clip.y + clip.h));
  return x0 <= x1 && y0 <= y1;
}

}  // namespace

void FillParallelogram(const Target& target, Vec2 p0, Vec2 ex, Vec2 ey, Color color) {
  const Color c = InOrder(color, target.bgr);
  const float det = ex.x * ey.y - ex.y * ey.x;
  if (std::fabs(det) < 1e-6f) return;
  const int alpha = ToByte(c.a);
  if (alpha == 0) return;
  const Vec2 corners[4] = {p0, p0 + ex, p0 + ey, p0 + ex + ey};
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const Vec2& k : corners) {
    minX = std::min(minX, k.x);
    maxX = std::max(maxX, k.x);
    minY = std::min(minY, k.y);
    maxY = std::max(maxY, k.y);
  }
  SDL_Surface* t = target.surface;
  int x0, y0, x1, y1;
  if (!ClipBox(t, minX, minY, maxX, maxY, x0, y0, x1, y1)) return;
  if (target.bounds) {
    Grow(*target.bounds, x0, y0, x1 + 1, y1 + 1);
    return;
  }
  const float inv = 1.0f / det;
  const uint8_t r = ToByte(c.r), g = ToByte(c.g), b = ToByte(c.b);
  auto* base = static_cast<uint8_t*>(t->pixels);
  for (int y = y0; y <= y1; ++y) {
    const float dy = static_cast<float>(y) + 0.5f - p0.y;
    float lo, hi;
    if (!QuadRowSpan(ex, ey, inv, dy, lo, hi)) continue;
    const float left =
        std::clamp(std::ceil(lo + p0.x - 0.5f), static_cast<float>(x0), static_cast<float>(x1 + 1));
    const float right = std::clamp(std::floor(hi + p0.x - 0.5f), static_cast<float>(x0 - 1),
                                   static_cast<float>(x1));
    const int sx0 = static_cast<int>(left), sx1 = static_cast<int>(right);
    if (sx0 > sx1) continue;
    uint8_t* row = base + static_cast<std::ptrdiff_t>(y) * t->pitch;
    FillRun(row + sx0 * 4, sx1 - sx0 + 1, r, g, b, alpha);
  }
}

bool EllipsePixels(Vec2 c, float rx, float ry, int& x0, int& y0, int& x1, int& y1) {
  constexpr float kFar = 1e6f;
  if (rx < 0.3f || ry < 0.3f) return false;
  if (!(c.x - rx > -kFar && c.y - ry > -kFar && c.x + rx < kFar && c.y + ry < kFar)) return false;
  x0 = static_cast<int>(std::floor(c.x - rx));
  x1 = static_cast<int>(std::ceil(c.x + rx));
  y0 = static_cast<int>(std::floor(c.y - ry));
  y1 = static_cast<int>(std::ceil(c.y + ry));
  return x0 <= x1 && y0 <= y1;
}

void MeasureEllipse(WordBox& out, Vec2 c, float rx, float ry, Color color) {
  int x0, y0, x1, y1;
  const int alpha = ToByte(color.a);
  if (alpha == 0 || !EllipsePixels(c, rx, ry, x0, y0, x1, y1)) {
    out.Reset(0, 0, -1, -1);
    return;
  }
  out.Reset(x0, y0, x1, y1);
  const uint8_t r = ToByte(color.r), g = ToByte(color.g), b = ToByte(color.b);
  // Coverage is 0.5 - d for the distance d = (|n| - 1) * m past the edge, n the point in
  // radii: whole within |n| <= 1 - 0.5 / m, none beyond 1 + 0.5 / m.
  const float m = std::min(rx, ry);
  const float inner = 1.0f - 0.5f / m, outer = 1.0f + 0.5f / m;
  for (int y = y0; y <= y1; ++y) {
    const float ny = (static_cast<float>(y) + 0.5f - c.y) / ry;
    const float out2 = outer * outer - ny * ny;
    if (out2 <= 0.0f) continue;
    uint32_t* row = out.Row(y);
    // The solid middle of the row, shrunk a pixel on each side so that rounding never
    // counts an edge pixel in it.
    int solid0 = x1 + 1, solid1 = x1;
    if (inner > 0.0f && inner * inner - ny * ny > 0.0f) {
      const float half = std::sqrt(inner * inner - ny * ny) * rx;
      solid0 = std::max(x0, static_cast<int>(std::ceil(c.x - half - 0.5f)) + 1);
      solid1 = std::min(x1, static_cast<int>(std::floor(c.x + half - 0.5f)) - 1);
      if (solid0 > solid1) {
        solid0 = x1 + 1;
        solid1 = x1;
      }
    }
    const float reach = std::sqrt(out2) * rx;
    const int e0 = std::max(x0, static_cast<int>(std::floor(c.x - reach - 0.5f)));
    const int e1 = std::min(x1, static_cast<int>(std::ceil(c.x + reach - 0.5f)));
    const auto edge = [&](int x) {
      const float nx = (static_cast<float>(x) + 0.5f - c.x) / rx;
      const float d = (std::sqrt(nx * nx + ny * ny) - 1.0f) * m;
      row[x] = PixelWord(r, g, b, ToByte(color.a * Coverage(d)));
    };
    if (solid0 > solid1) {
      for (int x = e0; x <= e1; ++x) edge(x);
      continue;
    }
    for (int x = e0; x < solid0; ++x) edge(x);
    std::fill(row + solid0, row + solid1 + 1, PixelWord(r, g, b, alpha));
    for (int x = solid1 + 1; x <= e1; ++x) edge(x);
  }
}

namespace {

// Appends the runs of one row of `w` words to `runs`; `keep(from, n)` keeps n words of the row
// and says where in the box's words they start.
template <class Keep>
void IndexRow(std::vector<WordBox::Run>& runs, const uint32_t* in, int w, Keep&& keep) {
  using Run = WordBox::Run;
  // Runs of one translucent word shorter than this go with their neighbours as mixed ones.
  constexpr int kOneAtLeast = 4;
  // Whole pixels of one word shorter than this keep their words with their neighbours'.
  constexpr int kFillAtLeast = 32;
  const std::size_t first = runs.size();
  // Words of several values: added to the row's last run when it is of the same kind and ends
  // where they start (its words are then the last ones kept).
  const auto several = [&](int i, int n, Run::Kind kind) {
    const uint32_t at = keep(in + i, n);
    if (runs.size() > first && runs.back().kind == kind && runs.back().x + runs.back().n == i) {
      runs.back().n += n;
    } else {
      runs.push_back({i, n, at, kind});
    }
  };
  for (int i = 0; i < w;) {
    const uint32_t word = in[i];
    const uint32_t a = word >> 24;
    int j = i + 1;
    if (a == 0) {
      while (j < w && in[j] == 0) ++j;
    } else {
      while (j < w && in[j] == word) ++j;
      if (a == 255 && j - i >= kFillAtLeast) {
        runs.push_back({i, j - i, word, Run::kFill});
      } else if (a == 255) {
        several(i, j - i, Run::kWhole);
      } else if (j - i >= kOneAtLeast) {
        runs.push_back({i, j - i, word, Run::kOne});
      } else {
        several(i, j - i, Run::kMixed);
      }
    }
    i = j;
  }
}

}  // namespace

void WordBox::Index() {
  if (Indexed()) return;
  runs.clear();
  rows.assign(static_cast<std::size_t>(h) + 1, 0u);
  // The words runs keep are moved down to `kept`: a row's words are read before any run
  // writes over them, as a run never keeps more words than it covers.
  uint32_t kept = 0;
  const auto keep = [&](const uint32_t* from, int n) {
    std::memmove(px.data() + kept, from, static_cast<std::size_t>(n) * sizeof(uint32_t));
    const uint32_t at = kept;
    kept += static_cast<uint32_t>(n);
    return at;
  };
  for (int y = 0; y < h; ++y) {
    rows[static_cast<std::size_t>(y)] = static_cast<uint32_t>(runs.size());
    IndexRow(runs, px.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w), w, keep);
  }
  rows[static_cast<std::size_t>(h)] = static_cast<uint32_t>(runs.size());
  px.resize(kept);
  px.shrink_to_fit();
  runs.shrink_to_fit();
}

void WordBox::StartRows(int bx0, int by0, int bx1, int by1) {
  Reset(0, 0, -1, -1);
  px.shrink_to_fit();
  x0 = bx0;
  y0 = by0;
  w = std::max(0, bx1 - bx0 + 1);
  h = std::max(0, by1 - by0 + 1);
  rows.reserve(static_cast<std::size_t>(h) + 1);
}

void WordBox::AddRow(const uint32_t* in) {
  if (rows.size() >= static_cast<std::size_t>(h)) return;
  rows.push_back(static_cast<uint32_t>(runs.size()));
  IndexRow(runs, in, w, [&](const uint32_t* from, int n) {
    const auto at = static_cast<uint32_t>(px.size());
    px.insert(px.end(), from, from + n);
    return at;
  });
}

void WordBox::CountRow(const uint32_t* in, int w, std::vector<Run>& scratch, std::size_t& words,
                       std::size_t& runCount) {
  scratch.clear();
  IndexRow(scratch, in, w, [&](const uint32_t* /*from*/, int n) {
    words += static_cast<std::size_t>(n);
    return 0u;
  });
  runCount += scratch.size();
}

void WordBox::EndRows() {
  rows.resize(static_cast<std::size_t>(h) + 1, static_cast<uint32_t>(runs.size()));
  px.shrink_to_fit();
  runs.shrink_to_fit();
}

void BlitWords(const Target& target, const WordBox& e, int nx, int ny) {
  SDL_Surface* t = target.surface;
  const SDL_Rect& clip = t->clip_rect;
  const int bx = nx + e.x0, by = ny + e.y0;
  const int x0 = std::max(clip.x, bx), x1 = std::min(clip.x + clip.w, bx + e.w);
  const int y0 = std::max(clip.y, by), y1 = std::min(clip.y + clip.h, by + e.h);
  if (x0 >= x1 || y0 >= y1) return;
  auto* base = static_cast<uint8_t*>(t->pixels);
  if (e.Indexed()) {
    // The clip's columns inside the box.
    const int c0 = x0 - bx, c1 = x1 - bx;
    const uint32_t* words = e.px.data();
    for (int y = y0; y < y1; ++y) {
      const int ly = y - by;
      uint8_t* out = base + static_cast<std::ptrdiff_t>(y) * t->pitch + bx * 4;
      // A row's runs go left to right: those ending before the clip are skipped (found by
      // halves in a long row), and the row ends at the first past it.
      const WordBox::Run* k = e.runs.data() + e.rows[static_cast<std::size_t>(ly)];
      const WordBox::Run* const end = e.runs.data() + e.rows[static_cast<std::size_t>(ly) + 1];
      if (c0 > 0 && end - k > 8) {
        k = std::partition_point(k, end, [c0](const WordBox::Run& r) { return r.x + r.n <= c0; });
      }
      for (; k < end && k->x < c1; ++k) {
        const WordBox::Run& run = *k;
        const int from = std::max(run.x, c0), to = std::min(run.x + run.n, c1);
        if (from >= to) continue;
        // A run's own words, from the first one inside the clip.
        const auto own = [&] { return words + run.v + (from - run.x); };
        switch (run.kind) {
          case WordBox::Run::kFill:
            // Rows of a 32-bit surface are whole words apart.
            FillWords(reinterpret_cast<uint32_t*>(out + from * 4), to - from, run.v);
            break;
          case WordBox::Run::kWhole:
            std::memcpy(out + from * 4, own(), static_cast<std::size_t>(to - from) * 4);
            break;
          case WordBox::Run::kOne: {
            const uint32_t w = run.v;
            BlendRun(out + from * 4, to - from, static_cast<uint8_t>(w),
                     static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(w >> 16),
                     static_cast<int>(w >> 24));
            break;
          }
          case WordBox::Run::kMixed:
            BlendWords(out + from * 4, own(), to - from);
            break;
        }
      }
    }
    return;
  }
  const int n = x1 - x0;
  for (int y = y0; y < y1; ++y) {
    uint8_t* out = base + static_cast<std::ptrdiff_t>(y) * t->pitch + x0 * 4;
    const uint32_t* in = e.px.data() +
                         static_cast<std::size_t>(y - by) * static_cast<std::size_t>(e.w) +
                         static_cast<std::size_t>(x0 - bx);
    for (int i = 0; i < n;) {
      const uint32_t w = in[i];
      const uint32_t a = w >> 24;
      int j = i + 1;
      if (a == 255) {
        // A run of whole pixels is copied at once.
        while (j < n && (in[j] >> 24) == 255) ++j;
        std::memcpy(out + i * 4, in + i, static_cast<std::size_t>(j - i) * 4);
      } else if (a == 0) {
        while (j < n && in[j] == 0) ++j;
      } else {
        // A run of one partial colour (a translucent shape's inside) is blended at once.
        while (j < n && in[j] == w) ++j;
        BlendRun(out + i * 4, j - i, static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8),
                 static_cast<uint8_t>(w >> 16), static_cast<int>(a));
      }
      i = j;
    }
  }
}

void FillRows(const Target& target, float x0, float y0, float x1, float y1, Color color,
              bool shaded) {
  const Color c = InOrder(color, target.bgr);
  SDL_Surface* t = target.surface;
  const SDL_Rect& clip = t->clip_rect;
  const int ix0 = std::max(clip.x, static_cast<int>(std::lround(x0)));
  const int ix1 = std::min(clip.x + clip.w, static_cast<int>(std::lround(x1)));
  const int iy0 = std::max(clip.y, static_cast<int>(std::lround(y0)));
  const int iy1 = std::min(clip.y + clip.h, static_cast<int>(std::lround(y1)));
  const int alpha = ToByte(c.a);
  if (ix0 >= ix1 || iy0 >= iy1 || alpha == 0) return;
  if (target.bounds) {
    Grow(*target.bounds, ix0, iy0, ix1, iy1);
    return;
  }
  auto* base = static_cast<uint8_t*>(t->pixels);
  for (int y = iy0; y < iy1; ++y) {
    const float v = 1.0f - (static_cast<float>(y) + 0.5f - y0) / std::max(1.0f, y1 - y0);
    const float k = shaded ? 0.82f + 0.2f * v : 1.0f;
    uint8_t* row = base + static_cast<std::ptrdiff_t>(y) * t->pitch;
    FillRun(row + ix0 * 4, ix1 - ix0, ToByte(c.r * k), ToByte(c.g * k), ToByte(c.b * k), alpha);
  }
}

void BlitTinted(const Target& target, const Mask& m, int x, int y, Color color) {
  const Color c = InOrder(color, target.bgr);
  if (c.a <= 0.0f) return;
  SDL_Surface* t = target.surface;
  const SDL_Rect& clip = t->clip_rect;
  const int sx0 = std::max(0, clip.x - x), sy0 = std::max(0, clip.y - y);
  const int sx1 = std::min(m.w, clip.x + clip.w - x), sy1 = std::min(m.h, clip.y + clip.h - y);
  if (target.bounds) {
    Grow(*target.bounds, x + sx0, y + sy0, x + sx1, y + sy1);
    return;
  }
  const uint8_t r = ToByte(c.r), g = ToByte(c.g), b = ToByte(c.b);
  const uint32_t ca = ToByte(c.a);
  for (int sy = sy0; sy < sy1; ++sy) {
    const uint8_t* src = m.alpha.data() + static_cast<std::size_t>(sy) * m.w;
    uint8_t* dst = static_cast<uint8_t*>(t->pixels) + (y + sy) * t->pitch;
    for (int sx = sx0; sx < sx1; ++sx) {
      const uint32_t a = src[sx];
      if (a == 0) continue;
      // The mask's alpha times the colour's, rounded.
      BlendPixel(dst + (x + sx) * 4, r, g, b, static_cast<int>((a * ca + 127) / 255));
    }
  }
}

}  // namespace engine::raster
