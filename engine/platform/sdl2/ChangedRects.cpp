#include "engine/platform/sdl2/ChangedRects.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/platform/sdl2/Raster.h"

namespace engine {

namespace {

// More boxes than this are merged pairwise, cheapest union first: each box costs a walk over
// the scene when it is redrawn.
constexpr std::size_t kMaxRects = 8;

uint64_t KeyOf(const DrawnCommand& c) {
  uint64_t h = c.hash;
  for (int v : {c.rect.x, c.rect.y, c.rect.w, c.rect.h}) {
    h = (h ^ static_cast<uint32_t>(v)) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }
  return h;
}

int64_t Area(const SDL_Rect& r) {
  return static_cast<int64_t>(r.w) * r.h;
}

SDL_Rect Union(SDL_Rect a, const SDL_Rect& b) {
  raster::Grow(a, b.x, b.y, b.x + b.w, b.y + b.h);
  return a;
}

// Touching or overlapping boxes become one; then the pair whose union adds least is merged
// until few are left.
bool Touch(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

void Merge(std::vector<SDL_Rect>& rects, std::vector<SDL_Rect>& out) {
  out.clear();
  for (SDL_Rect r : rects) {
    // A grown box may now touch boxes it missed before: look again until it touches none.
    for (std::size_t i = 0; i < out.size();) {
      if (Touch(r, out[i])) {
        r = Union(r, out[i]);
        out[i] = out.back();
        out.pop_back();
        i = 0;
      } else {
        ++i;
      }
    }
    out.push_back(r);
  }
  rects.swap(out);
  while (rects.size() > kMaxRects) {
    std::size_t bi = 0, bj = 1;
    int64_t best = INT64_MAX;
    for (std::size_t i = 0; i < rects.size(); ++i) {
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        const int64_t cost = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
        if (cost < best) {
          best = cost;
          bi = i;
          bj = j;
        }
      }
    }
    rects[bi] = Union(rects[bi], rects[bj]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
  }
}

// A call that both frames draw alike, in the same place among the others, painting `cover`
// whole: whatever changed under it before it (in both lists) cannot be seen.
struct Cover {
  std::size_t before, after;
  SDL_Rect cover;
};

// A changed box, and where its call comes in the list that holds it.
struct Change {
  SDL_Rect rect;
  std::size_t at;
  bool inAfter;
};

// What a comparison works in, kept from one to the next: two frames' lists are compared sixty
// times a second.
struct Scratch {
  std::vector<Change> changes;
  std::vector<Cover> covers;
  std::vector<uint8_t> inPlace, matched;
  std::vector<std::pair<uint64_t, std::size_t>> earlier;
  std::vector<std::size_t> used;
  std::vector<SDL_Rect> merged;
};

}  // namespace

std::vector<SDL_Rect> ChangedRects(const std::vector<DrawnCommand>& before,
                                   const std::vector<DrawnCommand>& after, SDL_Rect whole,
                                   std::vector<uint32_t>* paired) {
  thread_local Scratch scratch;
  std::vector<Change>& changes = scratch.changes;
  std::vector<Cover>& covers = scratch.covers;
  changes.clear();
  covers.clear();
  // Most of two frames' lists are the same calls in the same places: a common start and end
  // come before and after everything else in both, so only the middles are compared.
  const auto same = [](const DrawnCommand& a, const DrawnCommand& b) {
    return a.hash == b.hash && SDL_RectEquals(&a.rect, &b.rect);
  };
  std::size_t head = 0;
  while (head < before.size() && head < after.size() && same(before[head], after[head])) ++head;
  std::size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         same(before[before.size() - 1 - tail], after[after.size() - 1 - tail])) {
    ++tail;
  }
  const std::size_t beforeEnd = before.size() - tail, afterEnd = after.size() - tail;
  if (paired) {
    paired->assign(after.size(), 0);
    for (std::size_t k = 0; k < head; ++k) (*paired)[k] = static_cast<uint32_t>(k + 1);
    for (std::size_t t = 0; t < tail; ++t)
      (*paired)[after.size() - 1 - t] = static_cast<uint32_t>(before.size() - t);
  }
  for (std::size_t t = 0; t < tail; ++t) {
    const std::size_t a = after.size() - 1 - t;
    if (after[a].cover.w > 0) covers.push_back({before.size() - 1 - t, a, after[a].cover});
  }
  // Where both middles are as long, most of their calls stand where they stood (a prop that
  // moved is a call changed in its place): those pair where they are, and only the rest are
  // looked up by key.
  const bool sameLength = beforeEnd - head == afterEnd - head;
  std::vector<uint8_t>& inPlace = scratch.inPlace;
  inPlace.assign(sameLength ? afterEnd : 0, 0);
  if (sameLength) {
    for (std::size_t k = head; k < afterEnd; ++k) inPlace[k] = same(before[k], after[k]);
  }
  // Each other call of the earlier middle by its key, in order: sorted by key and then by
  // place, so equal calls pair up in order. A sorted list, not a map of lists: no allocation
  // per key.
  std::vector<std::pair<uint64_t, std::size_t>>& earlier = scratch.earlier;
  earlier.clear();
  for (std::size_t i = head; i < beforeEnd; ++i) {
    if (!sameLength || !inPlace[i]) earlier.emplace_back(KeyOf(before[i]), i);
  }
  std::sort(earlier.begin(), earlier.end());
  // At a key's first entry: how many of its calls are paired so far.
  std::vector<std::size_t>& used = scratch.used;
  used.assign(earlier.size(), 0);
  std::vector<uint8_t>& matched = scratch.matched;
  matched.assign(before.size(), 0);
  std::size_t latest = 0;  // one past the latest earlier index paired so far
  const auto pair = [&](std::size_t j, std::size_t k) {
    const DrawnCommand& c = after[k];
    matched[j] = 1;
    // A call that now comes after one it used to precede may cover it differently.
    if (j + 1 < latest) {
      changes.push_back({c.rect, k, true});
      return;
    }
    latest = j + 1;
    if (paired) (*paired)[k] = static_cast<uint32_t>(j + 1);
    if (c.cover.w > 0 && SDL_RectEquals(&c.cover, &before[j].cover))
      covers.push_back({j, k, c.cover});
  };
  for (std::size_t k = head; k < afterEnd; ++k) {
    if (sameLength && inPlace[k]) {
      pair(k, k);
      continue;
    }
    const DrawnCommand& c = after[k];
    const uint64_t key = KeyOf(c);
    const auto it =
        std::lower_bound(earlier.begin(), earlier.end(), std::pair<uint64_t, std::size_t>{key, 0});
    if (it == earlier.end() || it->first != key) {
      changes.push_back({c.rect, k, true});
      continue;
    }
    const auto first = static_cast<std::size_t>(it - earlier.begin());
    std::size_t& next = used[first];
    if (first + next >= earlier.size() || earlier[first + next].first != key) {
      changes.push_back({c.rect, k, true});
      continue;
    }
    pair(earlier[first + next++].second, k);
  }
  for (std::size_t i = head; i < beforeEnd; ++i) {
    if (!matched[i]) changes.push_back({before[i].rect, i, false});
  }
  // What changed under a cover drawn later in both frames is hidden in both.
  std::vector<SDL_Rect> changed;
  changed.reserve(changes.size());
  for (const Change& c : changes) {
    const bool hidden = std::any_of(covers.begin(), covers.end(), [&](const Cover& v) {
      return (c.inAfter ? v.after > c.at : v.before > c.at) && raster::BoxInside(c.rect, v.cover);
    });
    if (!hidden) changed.push_back(c.rect);
  }
  for (SDL_Rect& r : changed) raster::Intersect(SDL_Rect(r), whole, r);
  std::erase_if(changed, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
  if (changed.empty()) return changed;
  Merge(changed, scratch.merged);
  int64_t area = 0;
  for (const SDL_Rect& r : changed) area += Area(r);
  if (area * 10 > Area(whole) * 6) return {whole};
  return changed;
}

}  // namespace engine
