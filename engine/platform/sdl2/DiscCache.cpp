/*
 * Turns a shape drawn once on a scratch surface into runs of equal alpha and blends those runs
 * onto a target. On a miss, Draw has fill paint on the surface from Scratch, Measure reads the
 * pixels back, and Blit replays them; on a hit only Blit runs. Measure depends on the clip
 * rectangle that Scratch set, so the two must stay paired.
 */
#include "engine/platform/sdl2/DiscCache.h"

#include <cstring>

namespace engine::raster {

DiscCache::~DiscCache() {
  if (scratch_) SDL_FreeSurface(scratch_);
}

void DiscCache::SetBudget(std::size_t maxBytes) {
  maxBytes_ = maxBytes;
  // No order of use is recorded, so going over the budget drops every entry, not just the oldest.
  if (bytes_ > maxBytes_) {
    kept_.clear();
    bytes_ = 0;
  }
}

SDL_Surface* DiscCache::Scratch(int w, int h) {
  if (!scratch_ || scratch_->w < w || scratch_->h < h) {
    // Neither side ever shrinks, so alternating wide and tall shapes settle on one surface that
    // fits both.
    const int sw = std::max(w, scratch_ ? scratch_->w : 0);
    const int sh = std::max(h, scratch_ ? scratch_->h : 0);
    if (scratch_) SDL_FreeSurface(scratch_);
    scratch_ = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_RGBA32);
    if (!scratch_) return nullptr;
  }
  // The surface may be larger than asked: the clip rectangle carries the size in use, and only
  // that part is cleared.
  const SDL_Rect box{0, 0, w, h};
  SDL_SetClipRect(scratch_, &box);
  for (int y = 0; y < h; ++y) {
    std::memset(
        static_cast<uint8_t*>(scratch_->pixels) + static_cast<std::ptrdiff_t>(y) * scratch_->pitch,
        0, static_cast<std::size_t>(w) * 4);
  }
  return scratch_;
}

bool DiscCache::Measure(Entry& e, int margin[2]) {
  const SDL_Rect& box = scratch_->clip_rect;
  int x0 = box.w, y0 = box.h, x1 = -1, y1 = -1;
  const auto at = [&](int x, int y) {
    return static_cast<const uint8_t*>(
        scratch_->pixels)[static_cast<std::ptrdiff_t>(y) * scratch_->pitch + x * 4 + 3];
  };
  for (int y = 0; y < box.h; ++y) {
    for (int x = 0; x < box.w; ++x) {
      if (at(x, y) == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  if (x1 < x0) return false;
  // Makes the box relative to the centre's whole pixel. With a margin of 7 and the first covered
  // column at 3, x0 is -4, so a Blit at nx 100 starts at column 96.
  e.x0 = x0 - margin[0];
  e.y0 = y0 - margin[1];
  e.w = x1 - x0 + 1;
  e.h = y1 - y0 + 1;
  e.rows.assign(1, 0);
  for (int y = 0; y < e.h; ++y) {
    for (int x = 0; x < e.w;) {
      // Alphas 128, 255, 255, 0 give the runs (0, 1, 128) and (1, 2, 255). A row without runs
      // still gets its offset, so row y always spans rows[y] to rows[y + 1].
      const uint8_t a = at(x0 + x, y0 + y);
      int j = x + 1;
      while (j < e.w && at(x0 + j, y0 + y) == a) ++j;
      if (a != 0) e.runs.push_back(Run{static_cast<int16_t>(x), static_cast<int16_t>(j - x), a});
      x = j;
    }
    e.rows.push_back(static_cast<uint32_t>(e.runs.size()));
  }
  return true;
}

void DiscCache::Blit(const Target& target, const Entry& e, int nx, int ny, Color c) {
  SDL_Surface* t = target.surface;
  const SDL_Rect& clip = t->clip_rect;
  const int bx = nx + e.x0, by = ny + e.y0;
  const int x0 = std::max(clip.x, bx), x1 = std::min(clip.x + clip.w, bx + e.w);
  const int y0 = std::max(clip.y, by), y1 = std::min(clip.y + clip.h, by + e.h);
  if (x0 >= x1 || y0 >= y1) return;
  // The alpha of c is not read here: the stored runs already hold what fill left on the scratch
  // surface.
  const uint8_t r = ToByte(c.r), g = ToByte(c.g), b = ToByte(c.b);
  auto* base = static_cast<uint8_t*>(t->pixels);
  for (int y = y0; y < y1; ++y) {
    uint8_t* row = base + static_cast<std::ptrdiff_t>(y) * t->pitch;
    const std::size_t from = e.rows[static_cast<std::size_t>(y - by)];
    const std::size_t to = e.rows[static_cast<std::size_t>(y - by) + 1];
    for (std::size_t k = from; k < to; ++k) {
      const Run& run = e.runs[k];
      const int a = std::max(x0, bx + run.x), z = std::min(x1, bx + run.x + run.n);
      if (a >= z) continue;
      // What the direct drawing did to these pixels: a blend (or, at 255, a copy) of the
      // colour at this alpha.
      if (z - a == 1) {
        BlendPixel(row + a * 4, r, g, b, run.alpha);
      } else {
        FillRun(row + a * 4, z - a, r, g, b, run.alpha);
      }
    }
  }
}

}  // namespace engine::raster
