/*
 * Keeps a grid of cover values, one byte a cell from 0 (cleared) to 255 (full), that strokes wear
 * away. ClearStroke lowers cells near a segment, Sample reads the grid smoothly at fractions of
 * its width and height, and ClearedShare sums up how much is gone. Hash is worked out on demand
 * and kept, so code that changes a cell must also reset hashValid_.
 */
#include "engine/render/AlphaMask.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Distance from p to the segment a..b.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 d = b - a;
  const float len2 = d.x * d.x + d.y * d.y;
  Vec2 q = a;
  // A segment of no length would divide by zero; q then stays at a. Otherwise p is projected and
  // held to the ends: (5, 3) against (0, 0)..(10, 0) gives s = 0.5 and distance 3.
  if (len2 > 0.0f) {
    const float s = std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2, 0.0f, 1.0f);
    q = a + d * s;
  }
  const float dx = p.x - q.x, dy = p.y - q.y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// Sides are at least 1, so the grid is never empty and ClearedShare and Sample need no check for
// it.
AlphaMask::AlphaMask(int width, int height, uint8_t value)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), value) {}

uint8_t AlphaMask::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return cells_[Index(x, y)];
}

void AlphaMask::Fill(uint8_t value) {
  std::fill(cells_.begin(), cells_.end(), value);
  hashValid_ = false;
}

int AlphaMask::ClearStroke(Vec2 a, Vec2 b, float radius) {
  // Written as a negation so that a NaN radius is refused too.
  if (!(radius > 0.0f) || !std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) ||
      !std::isfinite(b.y))
    return 0;
  const float reach = radius + 1.0f;
  // Only the cells whose centres may lie within reach of the segment are visited.
  const auto clampTo = [](float v, int hi) {
    // Clamped before the cast, since converting a float beyond int's range is undefined. The
    // limits lie just outside the grid, so a stroke wholly off it leaves the loops empty.
    return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(hi)));
  };
  const int x0 = clampTo(std::floor(std::min(a.x, b.x) - reach), width_);
  const int x1 = clampTo(std::ceil(std::max(a.x, b.x) + reach), width_);
  const int y0 = clampTo(std::floor(std::min(a.y, b.y) - reach), height_);
  const int y1 = clampTo(std::ceil(std::max(a.y, b.y) + reach), height_);
  int changed = 0;
  for (int y = std::max(0, y0); y <= std::min(height_ - 1, y1); ++y) {
    for (int x = std::max(0, x0); x <= std::min(width_ - 1, x1); ++x) {
      const float d =
          SegmentDistance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, a, b);
      if (d >= reach) continue;
      // Inside the radius nothing is left; across the rim the cover comes back linearly.
      const float keep = d <= radius ? 0.0f : (d - radius);
      const auto value = static_cast<uint8_t>(std::lround(keep * 255.0f));
      uint8_t& cell = cells_[Index(x, y)];
      // Cells only ever go down, so overlapping strokes do not restore cover, and repeating a
      // stroke returns 0 and keeps the hash.
      if (value < cell) {
        cell = value;
        ++changed;
      }
    }
  }
  if (changed > 0) hashValid_ = false;
  return changed;
}

float AlphaMask::ClearedShare() const {
  uint64_t sum = 0;
  for (uint8_t c : cells_) sum += c;
  // Measured against full cover, not the starting value: a grid filled with 128 already reports
  // about 0.5.
  return 1.0f - static_cast<float>(static_cast<double>(sum) /
                                   (255.0 * static_cast<double>(cells_.size())));
}

float AlphaMask::Sample(float u, float v) const {
  // The negated test also turns NaN away.
  if (!(u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f)) return 0.0f;
  // Cell centres sit at (i + 0.5) / width; between them the cover is bilinear, at the border
  // it holds the outer cell's value.
  const float fx =
      std::clamp(u * static_cast<float>(width_) - 0.5f, 0.0f, static_cast<float>(width_ - 1));
  const float fy =
      std::clamp(v * static_cast<float>(height_) - 0.5f, 0.0f, static_cast<float>(height_ - 1));
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  // In the last column or row the neighbour is the cell itself, so nothing past the edge is read.
  const int jx = std::min(ix + 1, width_ - 1), jy = std::min(iy + 1, height_ - 1);
  const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
  // The indices are clamped into the grid already: read the cells without At's bounds checks.
  const float top = cells_[Index(ix, iy)] * (1.0f - tx) + cells_[Index(jx, iy)] * tx;
  const float bottom = cells_[Index(ix, jy)] * (1.0f - tx) + cells_[Index(jx, jy)] * tx;
  return (top * (1.0f - ty) + bottom * ty) / 255.0f;
}

uint64_t AlphaMask::Hash() const {
  if (hashValid_) return hash_;
  uint64_t h = 1469598103934665603ull;
  const auto add = [&h](uint8_t byte) { h = (h ^ byte) * 1099511628211ull; };
  // The size goes in first, so grids of different shape with the same bytes feed the hash
  // differently.
  for (int shift = 0; shift < 32; shift += 8) {
    add(static_cast<uint8_t>(static_cast<uint32_t>(width_) >> shift));
    add(static_cast<uint8_t>(static_cast<uint32_t>(height_) >> shift));
  }
  for (uint8_t c : cells_) add(c);
  hash_ = h;
  hashValid_ = true;
  return h;
}

}  // namespace engine
