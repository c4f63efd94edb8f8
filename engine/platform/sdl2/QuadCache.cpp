#include "engine/platform/sdl2/QuadCache.h"

#include <bit>
#include <cstring>

namespace engine::raster {

bool QuadCache::Key::operator==(const Key& o) const {
  // Bits, not values: 0 and -0 may shade differently.
  return looks == o.looks && std::memcmp(&frac, &o.frac, sizeof frac) == 0 &&
         std::memcmp(&ex, &o.ex, sizeof ex) == 0 && std::memcmp(&ey, &o.ey, sizeof ey) == 0;
}

std::size_t QuadCache::KeyHash::operator()(const Key& k) const {
  uint64_t h = k.looks;
  for (float f : {k.frac.x, k.frac.y, k.ex.x, k.ex.y, k.ey.x, k.ey.y}) {
    h = (h ^ std::bit_cast<uint32_t>(f)) * 1099511628211ull;
  }
  return static_cast<std::size_t>(h ^ (h >> 29));
}

QuadCache::Entry* QuadCache::Find(const Key& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  entries_.splice(entries_.begin(), entries_, it->second);
  return &*it->second;
}

void QuadCache::SetBudget(std::size_t maxBytes) {
  maxBytes_ = maxBytes;
  while (bytes_ > maxBytes_ && !entries_.empty()) {
    const Entry& last = entries_.back();
    bytes_ -= last.Bytes();
    index_.erase(last.key);
    entries_.pop_back();
  }
}

QuadCache::Entry& QuadCache::Keep(Entry&& e) {
  bytes_ += e.Bytes();
  entries_.push_front(std::move(e));
  index_[entries_.front().key] = entries_.begin();
  // The entry just kept stays, however big: it is about to be drawn.
  while (bytes_ > maxBytes_ && entries_.size() > 1) {
    const Entry& last = entries_.back();
    bytes_ -= last.Bytes();
    index_.erase(last.key);
    entries_.pop_back();
  }
  return entries_.front();
}

void QuadCache::Blit(const Target& target, const Entry& e, int nx, int ny) {
  SDL_Surface* t = target.surface;
  const SDL_Rect& clip = t->clip_rect;
  const int bx = nx + e.x0, by = ny + e.y0;
  const int x0 = std::max(clip.x, bx), x1 = std::min(clip.x + clip.w, bx + e.w);
  const int y0 = std::max(clip.y, by), y1 = std::min(clip.y + clip.h, by + e.h);
  if (x0 >= x1 || y0 >= y1) return;
  auto* base = static_cast<uint8_t*>(t->pixels);
  const int n = x1 - x0;
  for (int y = y0; y < y1; ++y) {
    uint8_t* out = base + static_cast<std::ptrdiff_t>(y) * t->pitch + x0 * 4;
    const uint32_t* in = e.px.data() +
                         static_cast<std::size_t>(y - by) * static_cast<std::size_t>(e.w) +
                         static_cast<std::size_t>(x0 - bx);
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time: copied when all are whole, left when none is drawn, else blended.
    for (; i + 4 <= n; i += 4) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
      const int whole =
          _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(v, 24), _mm_set1_epi32(255)));
      auto* at = reinterpret_cast<__m128i*>(out + i * 4);
      if (whole == 0xFFFF) {
        _mm_storeu_si128(at, v);
      } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(v, _mm_setzero_si128())) != 0xFFFF) {
        _mm_storeu_si128(at, BlendPixels4(_mm_loadu_si128(at), v));
      }
    }
#endif
    for (; i < n; ++i) {
      const uint32_t w = in[i];
      if (w == 0) continue;
      if (w >= kWhole) {
        std::memcpy(out + i * 4, &w, 4);
        continue;
      }
      uint8_t c[4];
      std::memcpy(c, &w, 4);
      BlendPixel(out + i * 4, c[0], c[1], c[2], c[3]);
    }
  }
}

}  // namespace engine::raster
