// Finished pixels of shaded parallelograms and of measured shapes (discs, ellipses, rounded
// boxes), kept so that a look drawn again at the same size costs a copy instead of measuring
// its shape pixel by pixel. A look's pixels are kept relative to the whole pixel below and
// left of its origin, so the same look moved by whole pixels is found again; they are exactly
// the words RasterQuad or the shape's own measuring would blend. A look is kept the second time
// it is drawn (one that moves every frame is never kept), and the least recently drawn ones
// are dropped past a budget of the bytes kept (a look whose words a pixel come to over half
// of it is never kept: measuring it holds them for a moment).
#pragma once

#include <algorithm>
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

  // A shape that `measure(WordBox&)` measures in pixels relative to the whole pixel (nx, ny),
  // as BlitWords would draw it from there; `looks` and `frac` (the shape's place inside that
  // pixel) must decide everything `measure` does.
  template <class Measure>
  void DrawMeasured(const Target& target, uint64_t looks, Vec2 frac, int nx, int ny,
                    Measure&& measure);

  // Keeps no more than `maxBytes` from now on.
  void SetBudget(std::size_t maxBytes);
  // Drops every kept look (their words no longer suit the target).
  void Clear();
  // While frozen, looks are drawn from those kept, and none is newly kept or counted as seen:
  // for a frame drawn once, whose looks would otherwise stay kept.
  void Freeze(bool frozen) { frozen_ = frozen; }
  std::size_t Budget() const { return maxBytes_; }
  std::size_t Bytes() const { return bytes_; }
  std::size_t Entries() const { return entries_.size(); }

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
    // The look's runs, and only the words they need (see WordBox::Index): a panel's rows of
    // one colour are a fill each.
    WordBox box;
    std::size_t Bytes() const { return box.Bytes() + sizeof(Entry); }
  };
  using List = std::list<Entry>;

  // The kept entry for `key`, moved to the front; null when there is none.
  Entry* Find(const Key& key);
  // Keeps `e` at the front, dropping the least recent ones past the budget.
  Entry& Keep(Entry&& e);
  // Whether `key` has an entry or is drawn for the second time: then it is to be kept.
  bool ToKeep(const Key& key);
  // Drops the least recent entries past the budget, keeping at least `keep` of them.
  void Trim(std::size_t keep);

  std::size_t maxBytes_;
  std::size_t bytes_ = 0;
  bool frozen_ = false;
  List entries_;  // most recent first
  std::unordered_map<Key, List::iterator, KeyHash> index_;
  std::unordered_set<Key, KeyHash> seen_;  // drawn once, not kept yet
  WordBox scratch_;                        // a shape measured and not kept
  std::vector<uint32_t> row_;              // the row of a look being measured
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
    if (!ToKeep(key)) {
      RasterQuad(target, p0, ex, ey, shade, rows);
      return;
    }
    Entry fresh;
    fresh.key = key;
    constexpr int kFar = 1 << 20;
    const SDL_Rect all{-kFar, -kFar, 2 * kFar, 2 * kFar};
    int x0, y0, x1, y1;
    if (!QuadPixelBox(all, key.frac, ex, ey, x0, y0, x1, y1)) return;
    const std::size_t n =
        static_cast<std::size_t>(x1 - x0 + 1) * static_cast<std::size_t>(y1 - y0 + 1);
    // One look over half the budget would push out all the others each time it came back.
    if (n * sizeof(uint32_t) > maxBytes_ / 2) {
      RasterQuad(target, p0, ex, ey, shade, rows);
      return;
    }
    // Measured a row at a time (the pixels come row after row from the top) and kept as its
    // runs, so that a big look never holds a word a pixel.
    fresh.box.StartRows(x0, y0, x1, y1);
    row_.assign(static_cast<std::size_t>(x1 - x0 + 1), 0u);
    int next = y0;  // the row row_ holds
    const auto addRowsUpTo = [&](int y) {
      for (; next < y; ++next) {
        fresh.box.AddRow(row_.data());
        std::fill(row_.begin(), row_.end(), 0u);
      }
    };
    ForEachQuadPixel(
        all, key.frac, ex, ey,
        [&](int x, int y, float u, float v) {
          if (y != next) addRowsUpTo(y);
          const Rgba c = shade(u, v);
          if (c.a > 0.0f)
            row_[static_cast<std::size_t>(x - x0)] = PixelWord(InOrder(c, target.bgr));
        },
        rows);
    addRowsUpTo(y1 + 1);
    fresh.box.EndRows();
    e = &Keep(std::move(fresh));
  }
  BlitWords(target, e->box, nx, ny);
}

template <class Measure>
void QuadCache::DrawMeasured(const Target& target, uint64_t looks, Vec2 frac, int nx, int ny,
                             Measure&& measure) {
  const Key key{looks, frac, {}, {}};
  const Entry* e = Find(key);
  if (!e) {
    if (!ToKeep(key)) {
      measure(scratch_);
      BlitWords(target, scratch_, nx, ny);
      return;
    }
    Entry fresh;
    fresh.key = key;
    measure(fresh.box);
    if (fresh.Bytes() > maxBytes_ / 2) {
      BlitWords(target, fresh.box, nx, ny);
      return;
    }
    e = &Keep(std::move(fresh));
  }
  BlitWords(target, e->box, nx, ny);
}

}  // namespace engine::raster
