#include "engine/platform/sdl2/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/sdl2/ChangedRects.h"
#include "engine/platform/sdl2/Raster.h"
#include "engine/platform/sdl2/SurfacePainter.h"
#include "engine/platform/sdl2/TextCache.h"
#include "engine/render/MeshDrawing.h"
#include "engine/render/Painter.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawing.h"

namespace engine {

struct SceneRenderer::Impl {
  // The painter draws words from the text cache: it goes first.
  TextCache text;
  SurfacePainter painter{text};
  raster::Mapping map;
  // The last incremental frame: its target and what it drew, and this frame's list.
  SDL_Surface* lastTarget = nullptr;
  int lastWidth = 0, lastHeight = 0;
  std::vector<DrawnCommand> last, now;
  std::vector<SDL_Rect> changed;
  std::vector<uint32_t> from;  // per changed box, the first call that can show in it
};

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}

SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::Init(const std::string& assetsDir, std::string* error) {
  impl_->painter.SetAssetsDir(assetsDir);
  return impl_->text.Init(error);
}

SDL_Surface* SceneRenderer::CreateTarget(int width, int height) {
  return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
}

bool SceneRenderer::CanDrawOn(const SDL_Surface* surface) {
  bool bgr = false;
  return raster::ChannelOrder(surface, bgr);
}

void SceneRenderer::ForgetLastFrame() {
  impl_->lastTarget = nullptr;
}

Vec2 SceneRenderer::TargetToCanvas(float x, float y, int width, int height, int canvasHeight) {
  return raster::Mapping::For(width, height, canvasHeight).ToCanvas({x, y});
}

int SceneRenderer::CanvasHeightOf(const World& world) {
  const Application* app = world.TryGet<Application>();
  return app ? app->ScreenHeight() : Application::kCanvasHeight;
}

bool SceneRenderer::MeasureText(const Text& text, TextMeasure& out) {
  TextBox box;
  if (!TextBoxOf(text, box)) return false;
  // Laid out on the canvas itself: one pixel a canvas unit, rows counted down from the top.
  const float canvasHeight = static_cast<float>(CanvasHeightOf(text.GetWorld()));
  const float x0 = std::min(box.cornerA.x, box.cornerB.x);
  const float x1 = std::max(box.cornerA.x, box.cornerB.x);
  const float top = canvasHeight - std::max(box.cornerA.y, box.cornerB.y);
  const float bottom = canvasHeight - std::min(box.cornerA.y, box.cornerB.y);
  const float perUnit = box.localHeight != 0 ? (bottom - top) / std::fabs(box.localHeight) : 1.0f;
  const TextCache::Extent e = impl_->text.Measure(box.runs, perUnit > 0 ? perUnit : 1.0f, x0, top,
                                                  x1, bottom, box.anchor, box.wrap);
  out.size = static_cast<float>(e.px);
  out.min = {e.x0, canvasHeight - e.y1};
  out.max = {e.x1, canvasHeight - e.y0};
  out.lines = e.lines;
  return true;
}

namespace {

// Letterbox bars, then the canvas's own backdrop: a deep evening blue, lighter at the top.
// Only the surface's clip rectangle is filled. The rows are filled here rather than by
// SDL_FillRect, whose stores bypass the cache: the shapes drawn next over these pixels would
// then read them back from memory.
void DrawBackdrop(SDL_Surface* target, const raster::Mapping& m) {
  const SDL_Rect& clip = target->clip_rect;
  const int x0 = std::max(0, clip.x), x1 = std::min(target->w, clip.x + clip.w);
  const int y0 = std::max(0, clip.y), y1 = std::min(target->h, clip.y + clip.h);
  if (x0 >= x1 || y0 >= y1) return;
  const int cx0 = static_cast<int>(m.ox), cy0 = static_cast<int>(m.oy);
  const int cx1 = static_cast<int>(m.ox + SceneRenderer::kCanvasWidth * m.scale);
  const int cy1 = static_cast<int>(m.oy + m.canvasHeight * m.scale);
  // The canvas's columns inside the clip; the rest of a row is bar.
  const int in0 = std::clamp(cx0, x0, x1), in1 = std::clamp(cx1, in0, x1);
  const bool bgr = raster::HoldsBgr(target);
  // Red and blue bytes trade places on a B, G, R, A target.
  const auto fill = [bgr](uint8_t* p, int n, Uint8 r, Uint8 g, Uint8 b) {
    raster::FillRun(p, n, bgr ? b : r, g, bgr ? r : b, 255);
  };
  auto* base = static_cast<uint8_t*>(target->pixels);
  for (int y = y0; y < y1; ++y) {
    uint8_t* row = base + static_cast<std::ptrdiff_t>(y) * target->pitch;
    if (y < cy0 || y >= cy1) {
      fill(row + x0 * 4, x1 - x0, 12, 14, 24);
      continue;
    }
    const float f = static_cast<float>(y - cy0) / std::max(1, cy1 - cy0);
    fill(row + x0 * 4, in0 - x0, 12, 14, 24);
    fill(row + in0 * 4, in1 - in0, static_cast<Uint8>(44 - 20 * f), static_cast<Uint8>(62 - 28 * f),
         static_cast<Uint8>(110 - 46 * f));
    fill(row + in1 * 4, x1 - in1, 12, 14, 24);
  }
}

}  // namespace

void SceneRenderer::Draw(World& world, SDL_Surface* target, const Overlay& overlay) {
  SurfacePainter& painter = impl_->painter;
  painter.Begin(target, impl_->map);
  DrawCanvases(world, painter, [&] { DrawMeshes(world, painter); });
  if (overlay) overlay(painter);
}

void SceneRenderer::Render(World& world, SDL_Surface* target, const Overlay& overlay) {
  if (!target) return;
  impl_->map = raster::Mapping::For(target->w, target->h, CanvasHeightOf(world));
  const bool locked = SDL_MUSTLOCK(target) && SDL_LockSurface(target) == 0;
  SDL_SetClipRect(target, nullptr);  // a mask's window never outlives the frame it was set in
  DrawBackdrop(target, impl_->map);
  Draw(world, target, overlay);
  SDL_SetClipRect(target, nullptr);
  if (locked) SDL_UnlockSurface(target);
}

const std::vector<SDL_Rect>& SceneRenderer::RenderChanges(World& world, SDL_Surface* target,
                                                          const Overlay& overlay) {
  Impl& s = *impl_;
  s.changed.clear();
  if (!target) return s.changed;
  s.map = raster::Mapping::For(target->w, target->h, CanvasHeightOf(world));
  const SDL_Rect whole{0, 0, target->w, target->h};
  // What this frame draws, listed and not drawn.
  SDL_SetClipRect(target, nullptr);
  s.now.clear();
  s.painter.Record(&s.now);
  Draw(world, target, overlay);
  s.painter.Record(nullptr);
  SDL_SetClipRect(target, nullptr);
  if (target != s.lastTarget || target->w != s.lastWidth || target->h != s.lastHeight) {
    s.changed = {whole};
  } else {
    s.changed = ChangedRects(s.last, s.now, whole);
  }
  const bool locked = SDL_MUSTLOCK(target) && SDL_LockSurface(target) == 0;
  // A box that a call paints whole is drawn from the last such call on; the backdrop and what
  // came before it would only be painted over.
  s.from.assign(s.changed.size(), 0);
  for (std::size_t i = 0; i < s.changed.size(); ++i) {
    const SDL_Rect& r = s.changed[i];
    bool covered = false;
    for (const DrawnCommand& c : s.now) {
      if (c.cover.w > 0 && r.x >= c.cover.x && r.y >= c.cover.y &&
          r.x + r.w <= c.cover.x + c.cover.w && r.y + r.h <= c.cover.y + c.cover.h) {
        s.from[i] = c.call;
        covered = true;
      }
    }
    if (covered) continue;
    SDL_SetClipRect(target, &r);
    DrawBackdrop(target, s.map);
  }
  // One walk over the scene redraws every box: each call draws once in each box it touches.
  SDL_SetClipRect(target, nullptr);
  s.painter.Region(&s.changed, &s.from, &s.now);
  Draw(world, target, overlay);
  s.painter.Region(nullptr);
  SDL_SetClipRect(target, nullptr);
  if (locked) SDL_UnlockSurface(target);
  s.last.swap(s.now);
  s.lastTarget = target;
  s.lastWidth = target->w;
  s.lastHeight = target->h;
  return s.changed;
}

std::size_t SceneRenderer::CachedWords() const {
  return impl_->text.CachedWords();
}

}  // namespace engine
