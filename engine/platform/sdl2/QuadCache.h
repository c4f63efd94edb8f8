// Finished pixels of shaded parallelograms, kept so that a look drawn again at the same size
// costs a copy instead of measuring its shape pixel by pixel. A parallelogram's pixels are
// kept relative to the whole pixel below and left of its origin, so the same look moved by
// whole pixels is found again; its colours are exactly those RasterQuad would blend. A look is
// kept the second time it is drawn (one that moves every frame is never kept), and the least
// recently drawn ones are dropped past a budget of bytes (a look over half of it is never kept).
// A look costs four bytes a pixel.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <list>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/platform/sdl2/Raster.h"

namespace engine::raster {

class QuadCache {
 public:
  explicit QuadCache(std::size_t maxBytes = std::size_t{24} << 20) : maxBytes_(maxBytes) {}

  // As RasterQuad(target, p0, ex, ey, shade, rows); `looks` must hash everything `shade`
  // depends on.
  template <class Shade, class Rows = AllOfRow>
  void Draw(const Target& target, uint64_t looks, Vec2 p0, Vec2 ex, Vec2 ey, Shade&& shade,
            const Rows& rows = {});

  std::size_t Bytes() const { return bytes_; }
  std::size_t Entries() const { return entries_.size(); }
  // A new budget; the least recently drawn looks go until what is kept fits it.
  void SetBudget(std::size_t maxBytes);

 private:
  struct Key {
    uint64_t looks;
    Vec2 frac, ex, ey;
    bool operator==(const Key& o) const;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    Key key;
    int x0 = 0, y0 = 0, w = 0, h = 0;  // the box, relative to the origin's whole pixel
    // Per pixel, one word: the bytes of its colour and alpha as Blend takes them to bytes
    // (0 where nothing is drawn; alpha byte 255, so at least kWhole, for a whole pixel). Runs
    // of whole pixels are copied, the rest blended in integers, four at a time with SSE2.
    std::vector<uint32_t> px;
    std::size_t Bytes() const { return px.size() * sizeof(uint32_t) + sizeof(Entry); }
  };
  // A whole pixel's alpha byte, the last in memory, is the word's top byte.
  static_assert(std::endian::native == std::endian::little);
  static constexpr uint32_t kWhole = 0xFF000000u;
  using List = std::list<Entry>;

  // The kept entry for `key`, moved to the front; null when there is none.
  Entry* Find(const Key& key);
  // Keeps `e` at the front, dropping the least recent ones past the budget.
  Entry& Keep(Entry&& e);
  // Draws `e` with its origin's whole pixel at (nx, ny).
  static void Blit(const Target& target, const Entry& e, int nx, int ny);

  std::size_t maxBytes_;
  std::size_t bytes_ = 0;
  List entries_;  // most recent first
  std::unordered_map<Key, List::iterator, KeyHash> index_;
  std::unordered_set<Key, KeyHash> seen_;  // drawn once, not kept yet
};

template <class Shade, class Rows>
void QuadCache::Draw(const Target& target, uint64_t looks, Vec2 p0, Vec2 ex, Vec2 ey, Shade&& shade,
                     const Rows& rows) {
  // Offsets from a whole pixel are exact only from there up; the rest is drawn directly.
  if (target.bounds || !(p0.x >= 0.0f && p0.y >= 0.0f && p0.x < 1e6f && p0.y < 1e6f)) {
    RasterQuad(target, p0, ex, ey, shade, rows);
    return;
  }
  const float fx = std::floor(p0.x), fy = std::floor(p0.y);
  const int nx = static_cast<int>(fx), ny = static_cast<int>(fy);
  const Key key{looks, {p0.x - fx, p0.y - fy}, ex, ey};
  const Entry* e = Find(key);
  if (!e) {
    if (seen_.insert(key).second) {
      if (seen_.size() > 4096) seen_.clear();
      RasterQuad(target, p0, ex, ey, shade, rows);
      return;
    }
    seen_.erase(key);
    Entry fresh;
    fresh.key = key;
    constexpr int kFar = 1 << 20;
    const SDL_Rect all{-kFar, -kFar, 2 * kFar, 2 * kFar};
    int x0, y0, x1, y1;
    if (!QuadPixelBox(all, key.frac, ex, ey, x0, y0, x1, y1)) return;
    fresh.x0 = x0;
    fresh.y0 = y0;
    fresh.w = x1 - x0 + 1;
    fresh.h = y1 - y0 + 1;
    const std::size_t n = static_cast<std::size_t>(fresh.w) * static_cast<std::size_t>(fresh.h);
    // One look over half the budget would push out all the others each time it came back.
    if (n * sizeof(uint32_t) > maxBytes_ / 2) {
      RasterQuad(target, p0, ex, ey, shade, rows);
      return;
    }
    fresh.px.assign(n, 0u);
    ForEachQuadPixel(
        all, key.frac, ex, ey,
        [&](int x, int y, float u, float v) {
          const std::size_t i =
              static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(fresh.w) +
              static_cast<std::size_t>(x - x0);
          const Rgba c = shade(u, v);
          if (!(c.a > 0.0f)) return;
          // What Blend takes the colour to.
          const uint8_t bytes[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
          std::memcpy(&fresh.px[i], bytes, 4);
        },
        rows);
    if (fresh.Bytes() > maxBytes_ / 2) {
      Blit(target, fresh, nx, ny);
      return;
    }
    e = &Keep(std::move(fresh));
  }
  Blit(target, *e, nx, ny);
}

}  // namespace engine::raster
