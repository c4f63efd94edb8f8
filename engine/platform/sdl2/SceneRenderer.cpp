#include "engine/platform/sdl2/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>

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

void SceneRenderer::Render(World& world, SDL_Surface* target) {
  if (!target) return;
  impl_->map = raster::Mapping::For(target->w, target->h);
  const bool locked = SDL_MUSTLOCK(target) && SDL_LockSurface(target) == 0;
  SDL_SetClipRect(target, nullptr);  // a mask's window never outlives the frame it was set in
  // Letterbox bars, then the canvas's own backdrop: a deep evening blue, lighter at the top.
  SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 12, 14, 24, 255));
  const raster::Mapping& m = impl_->map;
  const int cx0 = static_cast<int>(m.ox), cy0 = static_cast<int>(m.oy);
  const int cx1 = static_cast<int>(m.ox + kCanvasWidth * m.scale);
  const int cy1 = static_cast<int>(m.oy + kCanvasHeight * m.scale);
  for (int y = std::max(0, cy0); y < std::min(target->h, cy1); ++y) {
    const float f = static_cast<float>(y - cy0) / std::max(1, cy1 - cy0);
    const Uint32 c =
        SDL_MapRGBA(target->format, static_cast<Uint8>(44 - 20 * f),
                    static_cast<Uint8>(62 - 28 * f), static_cast<Uint8>(110 - 46 * f), 255);
    SDL_Rect row{std::max(0, cx0), y, std::min(target->w, cx1) - std::max(0, cx0), 1};
    SDL_FillRect(target, &row, c);
  }
  SurfacePainter& painter = impl_->painter;
  painter.Begin(target, m);
  DrawCanvases(world, painter, [&] { DrawMeshes(world, painter); });
  if (locked) SDL_UnlockSurface(target);
}

Painter& SceneRenderer::Overlay(SDL_Surface* target) {
  impl_->painter.Begin(target, impl_->map);
  return impl_->painter;
}

std::size_t SceneRenderer::CachedWords() const {
  return impl_->text.CachedWords();
}

}  // namespace engine
