/*
 * Checks the boxes engine::ChangedRects returns for two lists of drawn calls, each a rectangle
 * with a hash. The table test asks only that certain rectangles are covered, leaving the exact
 * boxes free.
 */
#include "engine/platform/sdl2/ChangedRects.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::DrawnCommand;

constexpr SDL_Rect kWhole{0, 0, 1000, 1000};

DrawnCommand At(int x, int y, uint64_t hash, int size = 10) {
  return {SDL_Rect{x, y, size, size}, hash};
}

// A single box must hold the whole of r; r split between two boxes counts as not covered.
bool Covers(const std::vector<SDL_Rect>& rects, const SDL_Rect& r) {
  for (const SDL_Rect& c : rects) {
    SDL_Rect both;
    if (SDL_IntersectRect(&c, &r, &both) && SDL_RectEquals(&both, &r)) return true;
  }
  return false;
}

TEST(ChangedRects, BoxesCoverEveryCallThatDiffersAndNothingElseFarAway) {
  struct Case {
    const char* what;
    std::vector<DrawnCommand> before, after;
    std::vector<SDL_Rect> mustCover;
    bool none = false;
  };
  // a spans 0 to 10 and b 5 to 15 on both axes, so they overlap and swapping them counts as a
  // change though both calls remain; c and d stand apart.
  const DrawnCommand a = At(0, 0, 1), b = At(5, 5, 2), c = At(500, 500, 3), d = At(800, 20, 4);
  const Case cases[] = {
      {"the same calls", {a, b, c}, {a, b, c}, {}, true},
      {"one call moved", {a, b, c}, {a, At(600, 600, 2), c}, {b.rect, {600, 600, 10, 10}}},
      {"one call recoloured", {a, b, c}, {a, At(5, 5, 9), c}, {b.rect}},
      {"one call gone", {a, b, c}, {a, c}, {b.rect}},
      {"one call added", {a, c}, {a, b, c}, {b.rect}},
      {"two calls swapped", {a, b, c}, {b, a, c}, {a.rect}},
      {"one of two equal calls gone", {a, a, c}, {a, c}, {a.rect}},
      {"a call moved to the end", {a, b, c, d}, {b, c, d, a}, {a.rect}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::vector<SDL_Rect> rects = engine::ChangedRects(k.before, k.after, kWhole);
    EXPECT_EQ(rects.empty(), k.none);
    for (const SDL_Rect& r : k.mustCover) EXPECT_TRUE(Covers(rects, r));
    // Pixels far from every change are left alone.
    EXPECT_FALSE(Covers(rects, {900, 900, 10, 10}));
  }
}

TEST(ChangedRects, ManyBoxesMergeIntoFewAndMostOfTheTargetIntoAll) {
  std::vector<DrawnCommand> before, after;
  for (int i = 0; i < 30; ++i) {
    // Same places but new hashes, so all 30 calls differ. The modulo scatters them: i = 9 gives y
    // 873, i = 10 gives 70.
    before.push_back(At(i * 30, (i * 97) % 900, 100 + i));
    after.push_back(At(i * 30, (i * 97) % 900, 200 + i));
  }
  const std::vector<SDL_Rect> merged = engine::ChangedRects(before, after, kWhole);
  EXPECT_LE(merged.size(), 8u);
  for (const DrawnCommand& c : after) EXPECT_TRUE(Covers(merged, c.rect));
  // The changed call fills 810000 of 1000000 pixels, and the answer must be the whole target
  // rather than that call's own box.
  const std::vector<SDL_Rect> all =
      engine::ChangedRects({At(0, 0, 1, 900)}, {At(0, 0, 2, 900)}, kWhole);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_TRUE(SDL_RectEquals(&all[0], &kWhole));
}

}  // namespace
