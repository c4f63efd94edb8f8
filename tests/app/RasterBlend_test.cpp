#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/platform/sdl2/Raster.h"

namespace {

using namespace engine::raster;

// Runs blended four pixels at a time give the bytes blending each pixel on its own gives, for
// every alpha, over every kind of background, at lengths that leave a remainder; every result
// is the rounded (d * (255 - a) + s * a) / 255.
TEST(RasterBlend, RunsAndSinglePixelsAgreeWithTheRoundedBlend) {
  std::vector<uint8_t> background(4 * 37);
  for (std::size_t i = 0; i < background.size(); ++i)
    background[i] = static_cast<uint8_t>((i * 97 + 13) % 256);
  background[0] = background[1] = background[2] = background[3] = 0;
  background[4] = background[5] = background[6] = background[7] = 255;
  const uint8_t r = 250, g = 3, b = 128;
  for (int alpha = 1; alpha < 255; ++alpha) {
    for (const int count : {1, 3, 4, 7, 37}) {
      std::vector<uint8_t> run = background, single = background;
      BlendRun(run.data(), count, r, g, b, alpha);
      for (int i = 0; i < count; ++i) BlendPixel(single.data() + i * 4, r, g, b, alpha);
      ASSERT_EQ(run, single) << "alpha " << alpha << " count " << count;
      for (int i = 0; i < count * 4; ++i) {
        const int s = i % 4 == 0 ? r : i % 4 == 1 ? g : i % 4 == 2 ? b : 255;
        const int expected = (background[i] * (255 - alpha) + s * alpha + 127) / 255;
        ASSERT_EQ(run[i], expected) << "alpha " << alpha << " byte " << i;
      }
    }
  }
}

#if defined(__SSE2__)
// Four pixels with their own colours and alphas, 0 and 255 among them, blend as BlendPixel
// blends each.
TEST(RasterBlend, FourPixelsWithTheirOwnAlphasBlendAsEachAlone) {
  for (int base = 0; base < 256; base += 3) {
    uint8_t dst[16], src[16];
    for (int i = 0; i < 16; ++i) {
      dst[i] = static_cast<uint8_t>((base * 31 + i * 57) % 256);
      src[i] = static_cast<uint8_t>((base * 17 + i * 89 + 5) % 256);
    }
    src[3] = 0;
    src[7] = 255;
    uint8_t expected[16];
    std::memcpy(expected, dst, 16);
    for (int p = 0; p < 4; ++p)
      BlendPixel(expected + p * 4, src[p * 4], src[p * 4 + 1], src[p * 4 + 2], src[p * 4 + 3]);
    uint8_t out[16];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     BlendPixels4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(dst)),
                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(src))));
    ASSERT_EQ(std::memcmp(out, expected, 16), 0) << "base " << base;
  }
}
#endif

}  // namespace
