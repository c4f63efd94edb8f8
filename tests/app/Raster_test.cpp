#include "engine/platform/sdl2/Raster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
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
  for (int count : {0, 1, 4, 7, 16}) {
    std::vector<uint32_t> words(20, 1u);
    FillWords(words.data() + 1, count, 0xAABBCCDDu);
    for (int i = 0; i < 20; ++i) {
      EXPECT_EQ(words[static_cast<std::size_t>(i)], i >= 1 && i <= count ? 0xAABBCCDDu : 1u)
          << "count " << count << " at " << i;
    }
  }
}

}  // namespace
