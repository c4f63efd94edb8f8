#include "engine/platform/sdl2/DiscCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/platform/sdl2/SceneRenderer.h"
#include "engine/platform/sdl2/SurfacePainter.h"
#include "engine/platform/sdl2/TextCache.h"

namespace {

using namespace engine;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr Patterned(int w, int h) {
  SurfacePtr s(SceneRenderer::CreateTarget(w, h), &SDL_FreeSurface);
  auto* p = static_cast<uint8_t*>(s->pixels);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w * 4; ++x)
      p[y * s->pitch + x] = static_cast<uint8_t>((x * 5 + y * 11) % 256);
  }
  return s;
}

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
  for (int y = 0; y < a->h; ++y) {
    if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                    static_cast<const uint8_t*>(b->pixels) + y * b->pitch, a->w * 4) != 0)
      return false;
  }
  return true;
}

// Circles and ellipses drawn from kept coverage give the pixels measured ones do: the first
// time, again at the same place, moved by whole pixels, under a clip that cuts them, opaque
// and translucent, at a scale that is not whole; and near the target's corner, where the
// drawing does not keep them.
TEST(DiscCache, KeptDiscsDrawTheSamePixelsAsMeasuredOnes) {
  struct Case {
    Vec2 centre;  // canvas pixels
    float rx, ry;
    Color color;
  };
  const Case cases[] = {
      {{200.3f, 700.7f}, 40, 40, {0.96f, 0.77f, 0.09f, 1}},
      {{201.3f, 702.7f}, 40, 40, {0.96f, 0.77f, 0.09f, 1}},  // one canvas pixel on
      {{523.9f, 1210.1f}, 31.5f, 31.5f, {0.2f, 0.6f, 0.9f, 0.55f}},
      {{700.25f, 300.5f}, 52, 19.5f, {0, 0, 0, 0.22f}},
      {{702.25f, 300.5f}, 52, 19.5f, {0, 0, 0, 0.22f}},
      {{3.5f, 1915.5f}, 20, 12, {1, 1, 1, 1}},  // at the top-left corner: drawn directly
      {{400, 1000}, 0.9f, 0.9f, {1, 0, 0, 1}},  // under a pixel across
  };
  const int w = 540, h = 960;
  const raster::Mapping map = raster::Mapping::For(w, h);
  for (const bool clipped : {false, true}) {
    SCOPED_TRACE(clipped ? "clipped" : "open");
    SurfacePtr measured = Patterned(w, h), kept = Patterned(w, h);
    TextCache text;
    SurfacePainter plain(text), cached(text);
    plain.KeepShapes(false);
    for (const auto& [painter, target] :
         {std::pair{&plain, measured.get()}, std::pair{&cached, kept.get()}}) {
      painter->Begin(target, map);
      if (clipped) painter->PushClip({180, 650}, {720, 1240});
      for (int i = 0; i < 2; ++i) {
        for (const Case& c : cases) {
          if (c.rx == c.ry) painter->FillCircle(c.centre, c.rx, c.color);
          painter->FillEllipse(c.centre, c.rx, c.ry, c.color);
        }
      }
    }
    EXPECT_TRUE(SamePixels(measured.get(), kept.get()));
  }
}

// A shape over half the budget is drawn and not kept; within it, what no longer fits drops
// everything kept before.
TEST(DiscCache, OverBudgetDropsWhatIsKept) {
  raster::DiscCache cache(300);
  raster::DiscCache roomy(40000);
  SurfacePtr measured = Patterned(200, 200), kept = Patterned(200, 200),
             keptRoomy = Patterned(200, 200);
  const Color c{0.4f, 0.8f, 0.3f, 0.8f};
  const auto fill = [&](const raster::Target& t, Vec2 at) {
    raster::FillEllipse(t, at, 30.5f, 21.25f, c);
  };
  for (const Vec2 at : {Vec2{60.25f, 70.5f}, Vec2{61.25f, 90.5f}, Vec2{130.75f, 140.125f}}) {
    fill({measured.get()}, at);
    cache.Draw({kept.get()}, 1, at, 31.5f, 22.25f, c, fill);
    roomy.Draw({keptRoomy.get()}, 1, at, 31.5f, 22.25f, c, fill);
    EXPECT_EQ(cache.Bytes(), 0u);
    EXPECT_LE(roomy.Bytes(), 40000u);
  }
  EXPECT_GT(roomy.Bytes(), 0u);
  EXPECT_TRUE(SamePixels(measured.get(), kept.get()));
  EXPECT_TRUE(SamePixels(measured.get(), keptRoomy.get()));
}

}  // namespace
