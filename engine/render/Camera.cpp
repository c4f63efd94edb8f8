/*
 * Converts points between world space and the 0..1 viewport. Both directions scale by HalfExtent
 * at the point's depth, and HalfExtent takes its width from Aspect, so a change to either affects
 * both conversions alike.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/app/Application.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

float Camera::Aspect() const {
  if (aspect_ > 0) return aspect_;
  if (targetTexture && targetTexture->height > 0) {
    return static_cast<float>(targetTexture->width) / static_cast<float>(targetTexture->height);
  }
  const Application* app = GetWorld().TryGet<Application>();
  return static_cast<float>(Application::kCanvasWidth) /
         static_cast<float>(app ? app->ScreenHeight() : Application::kCanvasHeight);
}

Vec2 Camera::HalfExtent(float distance) const {
  // Orthographic size ignores distance; perspective grows in proportion to it: 60 degrees at
  // distance 10 gives about 5.77.
  float halfHeight =
      orthographic ? orthographicSize : distance * std::tan(fieldOfView * 0.5f * kDeg2Rad);
  return {halfHeight * Aspect(), halfHeight};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  Vec2 half = HalfExtent(viewport.z);
  Vec3 local{(viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y, viewport.z};
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * local;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Transform& t = GetTransform();
  Vec3 local = t.Rotation().Inverse() * (world - t.Position());
  Vec2 half = HalfExtent(local.z);
  // Perspective has no extent at depth 0, so this avoids dividing by zero. Behind a perspective
  // camera the extent is negative and x and y come out mirrored.
  if (std::fabs(half.x) < 1e-12f || std::fabs(half.y) < 1e-12f) return {0.5f, 0.5f, local.z};
  return {local.x / half.x * 0.5f + 0.5f, local.y / half.y * 0.5f + 0.5f, local.z};
}

}  // namespace engine
