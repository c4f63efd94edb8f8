/*
 * Projects world points onto the canvas and keeps the registry of drawers by mesh kind.
 */
#include "engine/render/MeshDrawers.h"

#include "engine/app/Application.h"
#include "engine/render/Camera.h"

namespace engine {

Vec2 MeshView::ToCanvas(Vec3 p) const {
  if (camera) {
    const Vec3 v = camera->WorldToViewportPoint(p);
    return {v.x * Application::kCanvasWidth, v.y * canvasHeight};
  }
  // At unit 120, one world unit farther in z lands 96 pixels higher, and one unit up in y adds 72.
  return {540.0f + (p.x - centre.x) * unit,
          990.0f + ((p.z - centre.y) * 0.80f + p.y * 0.60f) * unit};
}

void MeshDrawers::Register(std::string kind, MeshDrawer drawer) {
  drawers_[std::move(kind)] = std::move(drawer);
  ++revision_;
}

const MeshDrawer* MeshDrawers::Find(std::string_view kind) const {
  auto it = drawers_.find(kind);
  return it == drawers_.end() || !it->second.draw ? nullptr : &it->second;
}

}  // namespace engine
