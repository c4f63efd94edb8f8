#include "engine/platform/sdl2/Raster.h"

#include <cstring>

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

void FillRows(const Target& target, float x0, float y0, float x1, float y1, Color c, bool shaded) {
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
    const uint8_t r = ToByte(c.r * k), g = ToByte(c.g * k), b = ToByte(c.b * k);
    if (alpha == 255) {
      // Rows of a 32-bit surface are whole pixels apart, so a row is a run of one word.
      const uint8_t bytes[4] = {r, g, b, 255};
      uint32_t word;
      std::memcpy(&word, bytes, 4);
      std::fill_n(reinterpret_cast<uint32_t*>(row) + ix0, ix1 - ix0, word);
    } else {
      BlendRun(row + ix0 * 4, ix1 - ix0, r, g, b, alpha);
    }
  }
}

void BlitTinted(const Target& target, SDL_Surface* s, int x, int y, Color c) {
  if (!s || c.a <= 0.0f) return;
  SDL_Surface* t = target.surface;
  const SDL_Rect& clip = t->clip_rect;
  const int sx0 = std::max(0, clip.x - x), sy0 = std::max(0, clip.y - y);
  const int sx1 = std::min(s->w, clip.x + clip.w - x), sy1 = std::min(s->h, clip.y + clip.h - y);
  if (target.bounds) {
    Grow(*target.bounds, x + sx0, y + sy0, x + sx1, y + sy1);
    return;
  }
  for (int sy = sy0; sy < sy1; ++sy) {
    const auto* src =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + sy * s->pitch);
    uint8_t* dst = static_cast<uint8_t*>(t->pixels) + (y + sy) * t->pitch;
    for (int sx = sx0; sx < sx1; ++sx) {
      const uint32_t a = src[sx] >> 24;
      if (a == 0) continue;
      Blend(dst + (x + sx) * 4, c.r, c.g, c.b, c.a * static_cast<float>(a) / 255.0f);
    }
  }
}

}  // namespace engine::raster
