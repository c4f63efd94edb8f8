// Factories for tweens: a generic one over any value reached through a getter and a setter, and
// helpers for an object's transform. Every tween has an owner component and a target (an object
// or component); when either is destroyed the tween ends silently. All are free functions in
// namespace engine; the tween starts on the next frame and defaults to the OutQuad ease.
//
//   engine::Move(this, &coin->GetObject(), {540, 960, 0}, 0.4).SetEase(engine::Ease::InBack);
//   engine::To(this, image, [image] { return image->Alpha(); },
//              [image](float a) { image->SetAlpha(a); }, 0.0f, 0.3);
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {

class Component;
class Object;

// --- generic: animates from the value `getter` gives when the tween starts to `endValue` ---
// A null target makes the owner the target. The getter and setter are called only while the
// owner and target are alive, so they may hold raw pointers to them. A null owner gives a dead
// handle; a negative or non-finite duration counts as 0 (with an error line). Quaternions are
// slerped, with overshooting eases clamped to the ends.
Tween To(Component* owner, Tracked* target, std::function<float()> getter,
         std::function<void(float)> setter, float endValue, double duration);
Tween To(Component* owner, Tracked* target, std::function<Vec2()> getter,
         std::function<void(Vec2)> setter, Vec2 endValue, double duration);
Tween To(Component* owner, Tracked* target, std::function<Vec3()> getter,
         std::function<void(Vec3)> setter, Vec3 endValue, double duration);
Tween To(Component* owner, Tracked* target, std::function<Color()> getter,
         std::function<void(Color)> setter, Color endValue, double duration);
Tween To(Component* owner, Tracked* target, std::function<Quat()> getter,
         std::function<void(Quat)> setter, Quat endValue, double duration);

// --- transform helpers; a null target gives an error line and a dead handle ---
// World position.
Tween Move(Component* owner, Object* target, Vec3 endValue, double duration);
// Local position, or one of its axes (the other two are left as they are each frame).
Tween LocalMove(Component* owner, Object* target, Vec3 endValue, double duration);
Tween LocalMoveX(Component* owner, Object* target, float endValue, double duration);
Tween LocalMoveY(Component* owner, Object* target, float endValue, double duration);
Tween LocalMoveZ(Component* owner, Object* target, float endValue, double duration);
// Anchored position of a rectangle transform.
Tween AnchorPos(Component* owner, Object* target, Vec2 endValue, double duration);
// Local scale, per axis or uniform.
Tween Scale(Component* owner, Object* target, Vec3 endValue, double duration);
Tween Scale(Component* owner, Object* target, float endValue, double duration);
// World or local rotation as Euler degrees. The angles themselves are interpolated, from the
// start rotation's angles in [0, 360), so a turn of 360 degrees turns all the way round.
Tween Rotate(Component* owner, Object* target, Vec3 endEulerDegrees, double duration);
Tween LocalRotate(Component* owner, Object* target, Vec3 endEulerDegrees, double duration);

}  // namespace engine
