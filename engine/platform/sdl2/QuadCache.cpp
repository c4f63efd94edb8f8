/*
 * Keeps entries in a list ordered by last use, with an index from key to list position, and evicts
 * from the back when their bytes pass the budget. For a key that Find misses, ToKeep tells whether
 * it has come up before, and Keep stores the finished entry.
 */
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
  // Splicing relinks the node without moving it, so the iterators in index_ stay valid.
  entries_.splice(entries_.begin(), entries_, it->second);
  return &*it->second;
}

bool QuadCache::ToKeep(const Key& key) {
  if (frozen_) return false;
  // The first sighting only records the key; the second returns true. Clearing a full set makes
  // its keys start over.
  if (seen_.insert(key).second) {
    if (seen_.size() > 4096) seen_.clear();
    return false;
  }
  seen_.erase(key);
  return true;
}

void QuadCache::Trim(std::size_t keep) {
  while (bytes_ > maxBytes_ && entries_.size() > keep) {
    const Entry& last = entries_.back();
    // The entry's size and key are read before pop_back destroys it.
    bytes_ -= last.Bytes();
    index_.erase(last.key);
    entries_.pop_back();
  }
}

void QuadCache::SetBudget(std::size_t maxBytes) {
  maxBytes_ = maxBytes;
  Trim(0);
}

void QuadCache::Clear() {
  index_.clear();
  seen_.clear();
  entries_.clear();
  bytes_ = 0;
}

// Expects a key not yet held: a second entry would take over the index and leave the first
// unreachable in the list.
QuadCache::Entry& QuadCache::Keep(Entry&& e) {
  e.box.Index();
  bytes_ += e.Bytes();
  entries_.push_front(std::move(e));
  index_[entries_.front().key] = entries_.begin();
  // The entry just kept stays, however big: it is about to be drawn.
  Trim(1);
  return entries_.front();
}

}  // namespace engine::raster
