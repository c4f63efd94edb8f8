#include "engine/platform/sdl2/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/sdl2/ChangedRects.h"
#include "engine/platform/sdl2/Raster.h"
#include "engine/platform/sdl2/SurfacePainter.h"
#include "engine/platform/sdl2/TextCache.h"
#include "engine/render/MeshDrawing.h"
#include "engine/scene/World.h"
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

Vec2 SceneRenderer::TargetToCanvas(float x, float y, int width, int height) {
  const raster::Mapping m = raster::Mapping::For(width, height);
  return {(x - m.ox) / m.scale, kCanvasHeight - (y - m.oy) / m.scale};
}

namespace {

// Letterbox bars, then the canvas's own backdrop: a deep evening blue, lighter at the top.
// Only the surface's clip rectangle is filled.
void DrawBackdrop(SDL_Surface* target, const raster::Mapping& m) {
  const SDL_Rect& clip = target->clip_rect;
  SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 12, 14, 24, 255));
  const int cx0 = static_cast<int>(m.ox), cy0 = static_cast<int>(m.oy);
  const int cx1 = static_cast<int>(m.ox + SceneRenderer::kCanvasWidth * m.scale);
  const int cy1 = static_cast<int>(m.oy + SceneRenderer::kCanvasHeight * m.scale);
  const int rows0 = std::max({0, cy0, clip.y}), rows1 = std::min({target->h, cy1, clip.y + clip.h});
  for (int y = rows0; y < rows1; ++y) {
    const float f = static_cast<float>(y - cy0) / std::max(1, cy1 - cy0);
    const Uint32 c =
        SDL_MapRGBA(target->format, static_cast<Uint8>(44 - 20 * f),
                    static_cast<Uint8>(62 - 28 * f), static_cast<Uint8>(110 - 46 * f), 255);
    SDL_Rect row{std::max(0, cx0), y, std::min(target->w, cx1) - std::max(0, cx0), 1};
    SDL_FillRect(target, &row, c);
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
  impl_->map = raster::Mapping::For(target->w, target->h);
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
  s.map = raster::Mapping::For(target->w, target->h);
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
  for (const SDL_Rect& r : s.changed) {
    SDL_SetClipRect(target, &r);
    DrawBackdrop(target, s.map);
  }
  // One walk over the scene redraws every box: each call draws once in each box it touches.
  SDL_SetClipRect(target, nullptr);
  s.painter.Region(&s.changed);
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
