#include "engine/platform/sdl2/QuadCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/platform/sdl2/SceneRenderer.h"
#include "engine/platform/sdl2/SurfacePainter.h"
#include "engine/platform/sdl2/TextCache.h"
#include "engine/render/Sprite.h"

namespace {

using namespace engine;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr Canvas(int w, int h) {
  SurfacePtr s(SceneRenderer::CreateTarget(w, h), &SDL_FreeSurface);
  // A patterned background, so that blending onto it shows.
  auto* p = static_cast<uint8_t*>(s->pixels);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w * 4; ++x)
      p[y * s->pitch + x] = static_cast<uint8_t>((x * 7 + y * 13) % 256);
  }
  return s;
}

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
  for (int y = 0; y < a->h; ++y) {
    if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                    static_cast<const uint8_t*>(b->pixels) + y * b->pitch, a->w * 4) != 0) {
      return false;
    }
  }
  return true;
}

struct Case {
  SpriteShape shape;
  Vec2 origin, size;  // canvas pixels
  float turn;         // radians
  Color color;
};

Quad QuadOf(const Case& c) {
  const Vec2 o = c.origin;
  const Vec2 u{std::cos(c.turn) * c.size.x, std::sin(c.turn) * c.size.x};
  const Vec2 v{-std::sin(c.turn) * c.size.y, std::cos(c.turn) * c.size.y};
  return Quad{o, o + u, o + v};
}

// Drawing a look from kept pixels gives the same pixels as measuring it afresh: the first
// time, when it is kept, and from the kept copy, in the open and under a clip that cuts it.
TEST(QuadCache, KeptLooksDrawTheSamePixelsAsMeasuredOnes) {
  const Case cases[] = {
      {SpriteShape::Star, {100.3f, 200.7f}, {90, 90}, 0, {1, 0.8f, 0.1f, 1}},
      {SpriteShape::Star, {300, 400}, {17.25f, 23.5f}, 0.3f, {0.2f, 0.9f, 0.4f, 0.6f}},
      {SpriteShape::Triangle, {40.1f, 60.9f}, {130, 70}, 0, {0.3f, 0.3f, 1, 1}},
      {SpriteShape::Diamond, {500.5f, 900.25f}, {3, 5}, 0, {1, 1, 1, 0.9f}},
      {SpriteShape::Bolt, {700, 1200}, {160, 240}, -0.7f, {1, 0.9f, 0, 1}},
      {SpriteShape::Circle, {220.6f, 1500.4f}, {64, 64}, 0, {0.9f, 0.1f, 0.1f, 1}},
      {SpriteShape::Ring, {800.2f, 300.8f}, {120, 80}, 1.1f, {0.1f, 0.1f, 0.1f, 0.5f}},
      {SpriteShape::RoundRect, {60, 1700}, {400, 120}, 0, {0.5f, 0.7f, 0.2f, 1}},
      {SpriteShape::Play, {600.4f, 600.6f}, {96, 96}, 0, {1, 1, 1, 1}},
  };
  // The canvas mapped onto a target at a scale that is not whole.
  const int w = 540, h = 960;
  const raster::Mapping map = raster::Mapping::For(w, h);
  const Shading shading = Shading::Ridge(true, 0.8f, 0.3f, 0.4f);
  for (const Case& c : cases) {
    for (const bool clipped : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << "shape " << static_cast<int>(c.shape) << " clipped " << clipped);
      SpriteLook look;
      look.shape = c.shape;
      look.color = c.color;
      SurfacePtr measured = Canvas(w, h), kept = Canvas(w, h);
      TextCache text;
      SurfacePainter plain(text), cached(text);
      plain.KeepShapes(false);
      const Quad q = QuadOf(c);
      for (const auto& [painter, target] :
           {std::pair{&plain, measured.get()}, std::pair{&cached, kept.get()}}) {
        painter->Begin(target, map);
        if (clipped) painter->PushClip(c.origin + c.size * 0.3f, c.origin + c.size * 2.0f);
        // Three times over: once measured, once kept, once from the kept copy.
        for (int i = 0; i < 3; ++i) {
          painter->FillShape(c.shape, q, c.color, shading);
          painter->DrawLook(&look, q, {1, 1, 1, 0.95f}, FillCut{}, false);
          // The measured shapes, at the look's place and size.
          painter->FillCircle(c.origin, c.size.x * 0.5f, c.color);
          painter->FillEllipse(c.origin + c.size, c.size.x * 0.6f, c.size.y * 0.3f, c.color);
          painter->FillRect(c.origin, c.origin + c.size, c.color, c.size.y * 0.2f);
        }
      }
      EXPECT_TRUE(SamePixels(measured.get(), kept.get()));
    }
  }
}

// A kept shape moved by whole pixels lands exactly where measuring it there would; a budget
// too small for the shape keeps nothing and still draws it right.
TEST(QuadCache, MovedByWholePixelsAndOverBudget) {
  const int w = 200, h = 200;
  const raster::ShapeMask star(SpriteShape::Star, 61.3f, 57.9f);
  const auto shade = [&](float u, float v) {
    return raster::Rgba{0.9f * v, 0.4f, 0.2f + 0.5f * u, star(u * 61.3f, v * 57.9f)};
  };
  const Vec2 ex{60.1f, 12.7f}, ey{-11.3f, 55.2f};
  const Vec2 a{20.375f, 30.8125f}, moved{95.375f, 102.8125f}, other{3.5f, 140.25f};
  for (const std::size_t budget : {std::size_t{32} << 20, std::size_t{1000}}) {
    SCOPED_TRACE(budget);
    raster::QuadCache cache(budget);
    SurfacePtr measured = Canvas(w, h), kept = Canvas(w, h);
    for (const Vec2 p0 : {a, a, a, moved, other, moved, other, other}) {
      raster::RasterQuad({measured.get()}, p0, ex, ey, shade);
      cache.Draw({kept.get()}, 7, p0, ex, ey, shade);
    }
    EXPECT_TRUE(SamePixels(measured.get(), kept.get()));
    EXPECT_LE(cache.Bytes(), budget);
    EXPECT_EQ(cache.Entries(), budget > 1000 ? 2u : 0u);
  }
}

// A look whose pixels all differ keeps a word a pixel, whole or partly covered: a budget that
// holds a big opaque box holds its translucent twin too, and both are drawn right.
TEST(QuadCache, EveryLookKeepsInAWordAPixel) {
  const int w = 240, h = 240;
  const Vec2 ex{200.5f, 0}, ey{0, 190.25f}, p0{20.25f, 30.5f};
  const std::size_t budget = std::size_t{400} << 10;  // 200 KB for one look; the box is ~38k px
  const raster::ShapeMask box(SpriteShape::RoundRect, ex.x, ey.y);
  for (const float alpha : {1.0f, 0.5f}) {
    SCOPED_TRACE(alpha);
    const auto shade = [&](float u, float v) {
      return raster::Rgba{0.9f * v, 0.4f, 0.2f + 0.5f * u, alpha * box(u * ex.x, v * ey.y)};
    };
    raster::QuadCache cache(budget);
    SurfacePtr measured = Canvas(w, h), kept = Canvas(w, h);
    for (int i = 0; i < 3; ++i) {
      raster::RasterQuad({measured.get()}, p0, ex, ey, shade);
      cache.Draw({kept.get()}, 7, p0, ex, ey, shade);
    }
    EXPECT_TRUE(SamePixels(measured.get(), kept.get()));
    EXPECT_EQ(cache.Entries(), 1u);
    EXPECT_LE(cache.Bytes(), budget / 2);
  }
}

// A panel of one colour a row (shaded top to bottom) is kept as its runs and its rim's words:
// the budget counts that, a small part of a word a pixel, and it draws the same pixels.
TEST(QuadCache, APanelOfOneColourARowKeepsLittle) {
  const int w = 700, h = 900;
  const Vec2 ex{620.5f, 0}, ey{0, 810.25f}, p0{30.25f, 40.5f};
  const raster::ShapeMask box(SpriteShape::RoundRect, ex.x, ey.y, 40);
  const auto shade = [&](float u, float v) {
    (void)u;
    return raster::Rgba{0.9f * v, 0.4f, 0.3f, box(u * ex.x, v * ey.y)};
  };
  raster::QuadCache cache(std::size_t{8} << 20);
  SurfacePtr measured = Canvas(w, h), kept = Canvas(w, h);
  for (int i = 0; i < 3; ++i) {
    raster::RasterQuad({measured.get()}, p0, ex, ey, shade);
    cache.Draw({kept.get()}, 7, p0, ex, ey, shade);
  }
  EXPECT_TRUE(SamePixels(measured.get(), kept.get()));
  ASSERT_EQ(cache.Entries(), 1u);
  const std::size_t wordAPixel = 622 * 812 * sizeof(uint32_t);
  EXPECT_LT(cache.Bytes(), wordAPixel / 20);
}

// A picture drawn around a point snapped to whole pixels is the same picture wherever it is
// put: placed a fraction of a pixel off, it is the first one moved by whole pixels (what lets
// a bobbing prop be drawn from kept pixels), with the snap moving it by half a pixel at most;
// at the window's two sizes, at a scale that is not whole and letterboxed.
TEST(QuadCache, APictureAroundSnappedPointsOnlyMoves) {
  struct Size {
    int w, h;
  };
  const Size sizes[] = {{540, 960}, {1080, 1920}, {720, 1280}, {1000, 900}};
  const Vec2 from{412.3f, 1013.6f};
  const Vec2 offsets[] = {{0, 0.37f}, {0, -5.81f}, {3.3f, 17.45f}, {-0.49f, -0.51f}};
  for (const Size size : sizes) {
    const raster::Mapping map = raster::Mapping::For(size.w, size.h);
    for (const SpriteShape shape : {SpriteShape::Coin, SpriteShape::Banknote}) {
      for (const Vec2 d : offsets) {
        SCOPED_TRACE(testing::Message() << size.w << "x" << size.h << " shape "
                                        << static_cast<int>(shape) << " by " << d.x << ", " << d.y);
        SurfacePtr first(SceneRenderer::CreateTarget(size.w, size.h), &SDL_FreeSurface);
        SurfacePtr moved(SceneRenderer::CreateTarget(size.w, size.h), &SDL_FreeSurface);
        TextCache text;
        SurfacePainter painter(text);
        Vec2 at[2];
        for (int i = 0; i < 2; ++i) {
          SDL_Surface* target = i == 0 ? first.get() : moved.get();
          SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 30, 40, 90, 255));
          painter.Begin(target, map);
          const Vec2 wanted = i == 0 ? from : from + d;
          const Vec2 p = painter.SnapToPixel(wanted);
          at[i] = map.ToPx(p);
          const Vec2 off = at[i] - map.ToPx(wanted);
          EXPECT_LE(std::fabs(off.x), 0.5f + 1e-3f);
          EXPECT_LE(std::fabs(off.y), 0.5f + 1e-3f);
          DrawPicture(painter, shape, p, 70, {0.96f, 0.77f, 0.09f, 1});
        }
        const int dx = static_cast<int>(std::lround(at[1].x - at[0].x));
        const int dy = static_cast<int>(std::lround(at[1].y - at[0].y));
        int differing = 0;
        for (int y = std::max(0, dy); y < std::min(size.h, size.h + dy); ++y) {
          const auto* a = static_cast<const uint8_t*>(first->pixels) + (y - dy) * first->pitch;
          const auto* b = static_cast<const uint8_t*>(moved->pixels) + y * moved->pitch;
          for (int x = std::max(0, dx); x < std::min(size.w, size.w + dx); ++x) {
            if (std::memcmp(a + (x - dx) * 4, b + x * 4, 4) != 0) ++differing;
          }
        }
        EXPECT_EQ(differing, 0);
      }
    }
  }
}

}  // namespace

namespace {

// The largest difference of any channel between two targets of one size.
int MostApart(const SDL_Surface* a, const SDL_Surface* b) {
  int most = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* pa = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
    const auto* pb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w * 4; ++x) most = std::max(most, std::abs(pa[x] - pb[x]));
  }
  return most;
}

// A picture finished once, its layers stacked, shows what its layers drawn one by one show but
// for the blend's rounding, the first time (measured) as when kept, and wherever it is cut by
// the target's edge, translucent or not.
TEST(QuadCache, AKeptPictureShowsItsLayersButForRounding) {
  const raster::Mapping map = raster::Mapping::For(540, 960);
  struct Case {
    SpriteShape shape;
    Vec2 at;  // canvas point
    float radius;
    Color tint;
  };
  const Case cases[] = {
      {SpriteShape::Coin, {500, 900}, 60, Color::White()},
      {SpriteShape::Coin, {3, 1915}, 60, Color::White()},  // cut by the left and top edges
      {SpriteShape::Coin, {700.4f, 300.7f}, 23, {1, 1, 1, 0.45f}},
      {SpriteShape::Banknote, {400, 1200}, 70, Color::White()},
      {SpriteShape::Banknote, {1078, 5}, 40, {0.8f, 1, 1, 0.7f}},  // cut by the right and bottom
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "shape " << static_cast<int>(c.shape) << " at " << c.at.x << ", " << c.at.y);
    SurfacePtr layered = Canvas(540, 960);
    TextCache text;
    SurfacePainter painter(text);
    painter.KeepShapes(false);
    painter.Begin(layered.get(), map);
    DrawPicture(painter, c.shape, c.at, c.radius, {0.96f, 0.77f, 0.09f, 1}, c.tint);
    SurfacePtr expected = Canvas(540, 960);
    EXPECT_FALSE(SamePixels(layered.get(), expected.get())) << "the picture shows";
    SurfacePainter keeping(text);
    for (int time = 0; time < 3; ++time) {
      SurfacePtr kept = Canvas(540, 960);
      keeping.Begin(kept.get(), map);
      DrawPicture(keeping, c.shape, c.at, c.radius, {0.96f, 0.77f, 0.09f, 1}, c.tint);
      EXPECT_LE(MostApart(layered.get(), kept.get()), 2) << "time " << time;
      if (time == 0) {
        expected.swap(kept);
      } else {
        EXPECT_TRUE(SamePixels(expected.get(), kept.get())) << "time " << time;
      }
    }
  }
}

}  // namespace
