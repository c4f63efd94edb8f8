// A camera stand-in: clear flags and background colour, perspective or orthographic
// projection, and an optional target texture it draws into (the scratch card's brush camera).
// The camera looks along its object's local +z with +y up; the window backend does the drawing.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Camera;
  using KindClass = Camera;
  ComponentKind Kind() const override { return kKind; }

  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;                               // draw order among cameras
  std::shared_ptr<RenderTexture> targetTexture;  // null: draws to the screen

  // Width over height: as set, else the target texture's, else the canvas's (1080 / 1920 on
  // a 9:16 screen).
  float Aspect() const;
  // Fixes the aspect; 0 or less returns to the automatic one.
  void SetAspect(float aspect) { aspect_ = aspect > 0 ? aspect : 0; }
  void ResetAspect() { aspect_ = 0; }

  // Viewport (0..1 in x and y, z = distance in front of the camera) to world.
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  // World to viewport; a point in the camera's own plane (perspective) maps to the centre.
  Vec3 WorldToViewportPoint(Vec3 world) const;

 private:
  // Half the view's extent at `distance` in front of the camera.
  Vec2 HalfExtent(float distance) const;
  float aspect_ = 0;
};

}  // namespace engine
