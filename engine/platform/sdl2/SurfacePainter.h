// The drawing primitives rasterised in software onto a 32-bit RGBA surface (what
// SceneRenderer::CreateTarget makes), the canvas letterboxed to fit it. Text goes through a
// TextCache; image files of sprite looks are read once and kept.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/sdl2/Raster.h"
#include "engine/render/Painter.h"

namespace engine {

class TextCache;

class SurfacePainter final : public Painter {
 public:
  explicit SurfacePainter(TextCache& text) : text_(text) {}
  ~SurfacePainter() override;
  SurfacePainter(const SurfacePainter&) = delete;
  SurfacePainter& operator=(const SurfacePainter&) = delete;

  // Where image files of sprite looks live.
  void SetAssetsDir(std::string dir) { assetsDir_ = std::move(dir); }
  // Later drawing goes to `target` through `mapping`, with no clip pushed.
  void Begin(SDL_Surface* target, const raster::Mapping& mapping);
  const raster::Mapping& GetMapping() const { return map_; }

  void FillQuad(const Quad& quad, Color color) override;
  void FillRect(Vec2 min, Vec2 max, Color color, float cornerRadius = 0) override;
  void FillCircle(Vec2 centre, float radius, Color color) override;
  void FillEllipse(Vec2 centre, float radiusX, float radiusY, Color color) override;
  void FillShape(SpriteShape shape, const Quad& quad, Color color, const Shading& shading) override;
  void DrawLook(const SpriteLook* look, const Quad& quad, Color tint, const FillCut& cut,
                bool withLabel) override;
  void DrawText(std::string_view richText, Vec2 centre, float size, Color color,
                bool bold) override;
  void DrawTextBox(const TextBox& box) override;
  void DrawLabel(std::string_view label, Vec2 centre, Vec2 size, Color color, float heightShare,
                 float widthShare) override;
  bool PushClip(Vec2 min, Vec2 max) override;
  void PopClip() override;

 private:
  // An image file as an RGBA32 surface; null (and remembered) when it cannot be read.
  SDL_Surface* ImageFile(const std::string& file);

  TextCache& text_;
  std::string assetsDir_;
  SDL_Surface* target_ = nullptr;
  raster::Mapping map_;
  std::vector<SDL_Rect> clips_;  // the clip rectangles that the pushed ones replaced
  std::unordered_map<std::string, SDL_Surface*> images_;
};

}  // namespace engine
