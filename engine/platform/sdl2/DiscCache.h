// Finished coverage of filled circles and ellipses (coin faces, shadows), kept so that one
// drawn again at the same size, colour and offset from the pixel grid costs a copy instead of
// a square root per edge pixel. A shape is drawn once onto a small cleared surface with its
// centre at the same fraction of a pixel as on the target; the alpha each pixel got there is
// the alpha it gets on the target, since every pixel's offset from the centre is the same
// difference of floats. Kept shapes are then blended on in runs of one alpha, exactly as the
// row fills of the direct drawing would. Past a budget of bytes, everything kept is dropped; a
// shape over half of it is never kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/platform/sdl2/Raster.h"

namespace engine::raster {

class DiscCache {
 public:
  explicit DiscCache(std::size_t maxBytes = std::size_t{2} << 20) : maxBytes_(maxBytes) {}
  ~DiscCache();
  DiscCache(const DiscCache&) = delete;
  DiscCache& operator=(const DiscCache&) = delete;

  // As fill(target, centre): `fill` draws one colour `c` with per-pixel alpha around `centre`
  // (target pixels), reaching at most reachX, reachY pixels from it; `shape` hashes everything
  // else `fill` depends on.
  template <class Fill>
  void Draw(const Target& target, uint64_t shape, Vec2 centre, float reachX, float reachY, Color c,
            Fill&& fill);

  std::size_t Bytes() const { return bytes_; }
  void SetBudget(std::size_t maxBytes);

 private:
  struct Key {
    uint64_t shape;
    uint32_t fx, fy;  // the centre's fraction of a pixel, as bits
    bool operator==(const Key& o) const { return shape == o.shape && fx == o.fx && fy == o.fy; }
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      uint64_t h = k.shape ^ (static_cast<uint64_t>(k.fx) << 32 | k.fy) * 0x9E3779B97F4A7C15ull;
      return static_cast<std::size_t>(h ^ (h >> 31));
    }
  };
  // A run of pixels of one alpha on a row, from x (relative to the box) on.
  struct Run {
    int16_t x, n;
    uint8_t alpha;
  };
  struct Entry {
    int x0 = 0, y0 = 0, w = 0, h = 0;  // the box, relative to the centre's whole pixel
    std::vector<uint32_t> rows;        // h + 1 offsets into runs
    std::vector<Run> runs;
    std::size_t Bytes() const {
      return rows.size() * sizeof(uint32_t) + runs.size() * sizeof(Run) + sizeof(Entry);
    }
  };

  // The scratch surface, cleared, at least w x h; null when it cannot be made.
  SDL_Surface* Scratch(int w, int h);
  // Measures a shape drawn by `fill` on the scratch surface into an entry.
  bool Measure(Entry& e, int margin[2]);
  static void Blit(const Target& target, const Entry& e, int nx, int ny, Color c);

  std::size_t maxBytes_;
  std::size_t bytes_ = 0;
  std::unordered_map<Key, Entry, KeyHash> kept_;
  SDL_Surface* scratch_ = nullptr;
};

template <class Fill>
void DiscCache::Draw(const Target& target, uint64_t shape, Vec2 centre, float reachX, float reachY,
                     Color c, Fill&& fill) {
  if (target.bounds || !(reachX < 512.0f && reachY < 512.0f)) {
    fill(target, centre);
    return;
  }
  // A margin of whole pixels around the reach; the centre sits that far into the scratch
  // surface. A centre nearer the target's origin than that could not keep its fraction exact
  // there (nor one beyond the range where floats count single pixels).
  int margin[2] = {static_cast<int>(std::ceil(reachX)) + 2,
                   static_cast<int>(std::ceil(reachY)) + 2};
  if (!(centre.x >= static_cast<float>(margin[0]) && centre.y >= static_cast<float>(margin[1]) &&
        centre.x < 1e6f && centre.y < 1e6f)) {
    fill(target, centre);
    return;
  }
  const float fx = std::floor(centre.x), fy = std::floor(centre.y);
  const Vec2 frac{centre.x - fx, centre.y - fy};
  const Key key{shape, std::bit_cast<uint32_t>(frac.x), std::bit_cast<uint32_t>(frac.y)};
  auto it = kept_.find(key);
  if (it == kept_.end()) {
    SDL_Surface* s = Scratch(2 * margin[0] + 1, 2 * margin[1] + 1);
    if (!s) {
      fill(target, centre);
      return;
    }
    fill(Target{s, nullptr},
         Vec2{static_cast<float>(margin[0]) + frac.x, static_cast<float>(margin[1]) + frac.y});
    Entry e;
    if (!Measure(e, margin)) return;  // nothing drawn
    // One shape over half the budget would push out all the others each time it came back.
    if (e.Bytes() > maxBytes_ / 2) {
      Blit(target, e, static_cast<int>(fx), static_cast<int>(fy), c);
      return;
    }
    if (bytes_ + e.Bytes() > maxBytes_) {
      kept_.clear();
      bytes_ = 0;
    }
    bytes_ += e.Bytes();
    it = kept_.emplace(key, std::move(e)).first;
  }
  Blit(target, it->second, static_cast<int>(fx), static_cast<int>(fy), c);
}

}  // namespace engine::raster
