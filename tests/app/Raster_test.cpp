#include "engine/platform/sdl2/Raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace engine::raster;

// The vector blend gives the portable loop's bytes for every alpha, over any pixels, for runs
// of every length round its stride (the tail goes through the portable loop).
TEST(RasterBlend, TheVectorBlendEqualsThePortableOne) {
  std::mt19937 random(7);
  std::vector<uint8_t> base(4 * 37);
  for (uint8_t& v : base) v = static_cast<uint8_t>(random());
  // The extremes of every channel too.
  for (int i = 0; i < 8; ++i) base[static_cast<std::size_t>(i)] = i % 2 ? 255 : 0;
  const uint8_t colours[][3] = {{0, 0, 0}, {255, 255, 255}, {12, 200, 99}, {255, 0, 128}};
  std::vector<uint8_t> a, b;
  bool vector = false;
  for (const auto& c : colours) {
    for (int alpha = 1; alpha <= 254; ++alpha) {
      for (int count : {1, 3, 4, 5, 8, 37}) {
        a = base;
        b = base;
        BlendRunPortable(a.data(), count, c[0], c[1], c[2], alpha);
        vector = BlendRunVector(b.data(), count, c[0], c[1], c[2], alpha);
        if (!vector) b = a;
        ASSERT_EQ(a, b) << "alpha " << alpha << " count " << count;
      }
    }
  }
  // The blend rounds: half a colour over black is 128 of 255, and alpha stays whole.
  uint8_t px[4] = {0, 0, 0, 255};
  BlendRunPortable(px, 1, 255, 255, 255, 128);
  EXPECT_EQ(px[0], 128);
  EXPECT_EQ(px[3], 255);
#if defined(__SSE2__)
  EXPECT_TRUE(vector) << "an x86-64 build has the vector path";
#endif
}

// Words of every alpha blended four at a time give what BlendWord gives each, over any
// pixels, for runs of every length round the stride.
TEST(RasterBlend, TheVectorBlendOfWordsEqualsThePortableOne) {
  std::mt19937 random(5);
  std::vector<uint8_t> base(4 * 263);
  for (uint8_t& v : base) v = static_cast<uint8_t>(random());
  std::vector<uint32_t> words(263);
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Every alpha 0..255 once or more, over random colours and the extremes.
    const uint32_t colour = i % 5 == 0 ? 0u : i % 5 == 1 ? 0x00FFFFFFu : random() & 0x00FFFFFFu;
    words[i] = colour | (static_cast<uint32_t>(i % 256) << 24);
  }
  bool vector = false;
  for (int count : {3, 4, 5, 6, 7, 8, 263}) {
    for (int from : {0, 1, 2, 3}) {
      std::vector<uint8_t> a = base, b = base;
      BlendWordsPortable(a.data() + from * 4, words.data() + from, count - from);
      vector = BlendWordsVector(b.data() + from * 4, words.data() + from, count - from);
      if (!vector) b = a;
      ASSERT_EQ(a, b) << "count " << count << " from " << from;
    }
  }
#if defined(__SSE2__)
  EXPECT_TRUE(vector);
#endif
}

// A shaded pixel's word is the same however it is made, for colours in and out of 0..1.
TEST(RasterBlend, PixelWordsOfBothWaysAgree) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> any(-0.2f, 1.2f);
  for (int i = 0; i < 100000; ++i) {
    const Rgba c{any(random), any(random), any(random), i % 7 == 0 ? 0.001f : any(random)};
    ASSERT_EQ(PixelWord(c), PixelWordPortable(c)) << c.r << " " << c.g << " " << c.b << " " << c.a;
  }
  // Halfway values round up; nothing left of alpha is no pixel.
  EXPECT_EQ(PixelWord(Rgba{0.5f, 0, 1, 1}), 0xFFFF0080u);
  EXPECT_EQ(PixelWord(Rgba{1, 1, 1, 0.001f}), 0u);
}

TEST(RasterBlend, FilledWordsCoverTheRunAndNoMore) {
  for (int count : {0, 1, 4, 7, 16, 19, 33, 38}) {
    std::vector<uint32_t> words(40, 1u);
    FillWords(words.data() + 1, count, 0xAABBCCDDu);
    for (int i = 0; i < 40; ++i) {
      EXPECT_EQ(words[static_cast<std::size_t>(i)], i >= 1 && i <= count ? 0xAABBCCDDu : 1u)
          << "count " << count << " at " << i;
    }
  }
}

// A box drawn from its runs (kept) draws the pixels it drew as measured (before Index), under
// every clip: whole, cutting into a run of one opaque word, into a run of several words,
// into a translucent one, and none at all; and it keeps only the words its runs need.
TEST(RasterWords, AnIndexedBoxDrawsWhatItDrewMeasured) {
  // One letter a pixel: '.' none, capitals opaque words, small letters translucent ones.
  const auto wordOf = [](char c) -> uint32_t {
    switch (c) {
      case 'A':
        return 0xFF2040A0u;
      case 'B':
        return 0xFF10E0F0u;
      case 'C':
        return 0xFF000000u;
      case 'a':
        return 0x80FF0000u;
      case 'b':
        return 0x4000FF00u;
      case 'c':
        return 0x01FFFFFFu;
      default:
        return 0u;
    }
  };
  struct Fixture {
    const char* name;
    std::vector<std::string> rows;
    std::size_t keptWords;  // what Index keeps
  };
  // Whole pixels of one word are filled from 32 on, kept as words below that.
  const std::string inside(43, 'A'), fill(32, 'C'), almost(31, 'C');
  const Fixture fixtures[] = {
      // A panel: translucent rims, a long inside of one word, short stretches of several.
      {"panel",
       {"..ab" + inside.substr(3) + "Ba..", ".ab" + inside + "ba", "aAB" + inside + "Ba",
        ".ab" + inside + "ba"},
       // Each row's short opaque stretches (AB, B) and its translucent words.
       (2 + 1 + 1) + (2 + 2) + (1 + 2 + 1 + 1) + (2 + 2)},
      // Opaque words that change often, beside a run one word too short to be filled.
      {"stripes", {"ABABABAB" + almost + "AB", fill + "ABABABABA"}, 41 + 9},
      // Translucent runs of one word, of several, and empty gaps between.
      {"glass", {"aaaaaa..abcabc..bbbb", "abab....cccccccc...a"}, 6 + 4 + 1},
      {"empty", {"......", "......"}, 0},
  };
  struct Clip {
    const char* name;
    SDL_Rect rect;  // target pixels; the box's first column is target column 3, row 2
  };
  const Clip clips[] = {
      {"whole", {0, 0, 64, 10}},         {"into the fill", {9, 2, 7, 3}},
      {"into the mixed", {4, 1, 5, 20}}, {"one column", {12, 0, 1, 10}},
      {"right end", {20, 3, 40, 1}},     {"none", {0, 0, 0, 0}},
  };
  const auto surface = [] {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> s(
        SDL_CreateRGBSurfaceWithFormat(0, 64, 10, 32, SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface);
    auto* p = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w * 4; ++x)
        p[y * s->pitch + x] = static_cast<uint8_t>((x * 11 + y * 29) % 256);
    }
    return s;
  };
  for (const Fixture& f : fixtures) {
    WordBox measured;
    const int w = static_cast<int>(f.rows[0].size()), h = static_cast<int>(f.rows.size());
    // Placed relative to a whole pixel, as kept looks are.
    measured.Reset(-2, 1, w - 3, h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) measured.Row(y + 1)[x - 2] = wordOf(f.rows[y][x]);
    }
    WordBox kept = measured;
    kept.Index();
    EXPECT_EQ(kept.px.size(), f.keptWords) << f.name;
    // Made row by row, the last row left out (so empty).
    WordBox rowwise;
    rowwise.StartRows(-2, 1, w - 3, h);
    for (int y = 0; y + 1 < h; ++y) rowwise.AddRow(measured.Row(y + 1) - 2);
    rowwise.EndRows();
    WordBox lastRowEmpty = measured;
    std::fill(lastRowEmpty.Row(h) - 2, lastRowEmpty.Row(h) - 2 + w, 0u);
    // It holds what Index leaves of the same words.
    WordBox indexedLastRowEmpty = lastRowEmpty;
    indexedLastRowEmpty.Index();
    EXPECT_EQ(rowwise.px, indexedLastRowEmpty.px) << f.name;
    EXPECT_EQ(rowwise.rows, indexedLastRowEmpty.rows) << f.name;
    EXPECT_EQ(rowwise.runs.size(), indexedLastRowEmpty.runs.size()) << f.name;
    for (const Clip& c : clips) {
      SCOPED_TRACE(testing::Message() << f.name << ", clip " << c.name);
      const auto drawSame = [&](const WordBox& expected, const WordBox& drawn) {
        auto a = surface(), b = surface();
        SDL_SetClipRect(a.get(), &c.rect);
        SDL_SetClipRect(b.get(), &c.rect);
        BlitWords({a.get()}, expected, 5, 1);
        BlitWords({b.get()}, drawn, 5, 1);
        for (int y = 0; y < a->h; ++y) {
          if (std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch,
                          static_cast<uint8_t*>(b->pixels) + y * b->pitch, a->w * 4u) != 0)
            return false;
        }
        return true;
      };
      EXPECT_TRUE(drawSame(measured, kept)) << "indexed";
      EXPECT_TRUE(drawSame(lastRowEmpty, rowwise)) << "made row by row";
    }
  }
}

// A big box of one word but for its rim keeps its runs and its rim, not its pixels.
TEST(RasterWords, ABigBoxOfOneWordKeepsLittle) {
  WordBox box;
  const int w = 1000, h = 1600;
  box.Reset(0, 0, w - 1, h - 1);
  for (int y = 0; y < h; ++y) {
    uint32_t* row = box.Row(y);
    std::fill(row, row + w, 0xFF336699u);
    row[0] = row[w - 1] = 0x80336699u;
  }
  EXPECT_GE(box.Bytes(), std::size_t{w} * h * 4);
  box.Index();
  EXPECT_EQ(box.px.size(), std::size_t{2} * h);
  // Three runs a row, where its runs start, its two rim words.
  EXPECT_LE(box.Bytes(), std::size_t{h} * (3 * sizeof(WordBox::Run) + 3 * sizeof(uint32_t)) + 64);
}

}  // namespace
