/*
 * Builds value tweens out of getter and setter pairs. Every factory ends in Make, which wraps the
 * pair in a ValueTrack, hangs that on a new TweenNode and hands the node to the runner of the
 * owner's world. Building a tween reads and writes no animated value: the track reads its start in
 * Capture and produces values in Write from a loop index and an eased fraction. Arith supplies the
 * maths per value type, so the track itself is the same for numbers, vectors, colours and
 * rotations.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenNode.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {

// How each value type blends, measures a change, and steps on by a change (Incremental loops
// and relative ends). Quaternions compose rotations instead of adding.
template <class T>
struct Arith {
  static T Lerp(T a, T b, float t) { return a + (b - a) * t; }
  static T Diff(T from, T to) { return to - from; }
  static T Offset(T base, T change, double times) {
    return base + change * static_cast<float>(times);
  }
};

// Channels, alpha included, are blended independently and not clamped, so an overshooting ease can
// push one past its start or end value.
template <>
struct Arith<Color> {
  static Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
  }
  static Color Diff(Color from, Color to) {
    return {to.r - from.r, to.g - from.g, to.b - from.b, to.a - from.a};
  }
  static Color Offset(Color base, Color change, double times) {
    float k = static_cast<float>(times);
    return {base.r + change.r * k, base.g + change.g * k, base.b + change.b * k,
            base.a + change.a * k};
  }
};

template <>
struct Arith<Quat> {
  static Quat Lerp(Quat a, Quat b, float t) { return Quat::Slerp(a, b, t); }
  // The change is applied on the right, from * change = to, which is the order Offset multiplies
  // in; swapping either one alone would break relative ends and Incremental loops.
  static Quat Diff(Quat from, Quat to) { return from.Normalized().Inverse() * to.Normalized(); }
  static Quat Offset(Quat base, Quat change, double times) {
    // change^times: the same axis, the angle scaled.
    Quat c = change.Normalized();
    float s = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
    // With almost no rotation there is no usable axis, and the division by s below would blow up,
    // so the base is returned as it is.
    if (s < 1e-7f) return base;
    // For a unit quaternion s and w are the sine and cosine of half the angle. A 90 degree change
    // taken 2 times: s = w = 0.707, half = 0.785 * 2 = 1.571, k = 1 / 0.707 = 1.414, which gives a
    // vector part of length 1 and w = 0, a 180 degree turn.
    float half = std::atan2(s, c.w) * static_cast<float>(times);
    float k = std::sin(half) / s;
    return (base * Quat{c.x * k, c.y * k, c.z * k, std::cos(half)}).Normalized();
  }
};

// Capture has to run before Write: until then start_, end_ and change_ hold default values, and
// Write would animate between those.
template <class T>
class ValueTrack final : public TweenNode::Track {
 public:
  ValueTrack(std::function<T()> getter, std::function<void(T)> setter, T endValue)
      : getter_(std::move(getter)), setter_(std::move(setter)), endArg_(endValue) {}

  void Capture(bool relative) override {
    // Without a getter the tween starts from a value-initialised T, such as 0 for a float.
    start_ = getter_ ? getter_() : T{};
    // For a relative tween the argument is a change: start 3 and argument 5 give end 8, where an
    // absolute tween would end at 5.
    end_ = relative ? Arith<T>::Offset(start_, endArg_, 1.0) : endArg_;
    // Measured after the end is resolved, so Incremental loops step correctly for relative and
    // absolute tweens alike.
    change_ = Arith<T>::Diff(start_, end_);
  }

  void Write(long long loop, float eased, LoopType type) override {
    if (!setter_) return;
    T from = start_;
    T to = end_;
    // Each loop begins where the one before ended. With start 2 and end 5, loop 2 runs from 2 + 3
    // * 2 = 8 to 2 + 3 * 3 = 11. The range is worked out from start_ and not accumulated, so loops
    // can be written in any order or skipped.
    if (type == LoopType::Incremental && loop > 0) {
      from = Arith<T>::Offset(start_, change_, static_cast<double>(loop));
      to = Arith<T>::Offset(start_, change_, static_cast<double>(loop) + 1.0);
    }
    // The ends are written as given, not recomputed, so a finished tween lands exactly.
    if (eased == 0.0f) {
      setter_(from);
    } else if (eased == 1.0f) {
      setter_(to);
    } else {
      // Fractions outside 0 to 1 reach this branch too; for plain numbers from 0 to 10, an eased
      // 1.1 writes 11.
      setter_(Arith<T>::Lerp(from, to, eased));
    }
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  // Kept apart from end_, so that another Capture can resolve a relative end afresh from the new
  // start.
  T endArg_;
  T start_{};
  T end_{};
  T change_{};
};

// The world to report a bad call to when there is no owner to ask.
World* WorldOf(const Tracked* target) {
  // A dynamic_cast of null yields null, so a null target falls through both tests.
  if (auto* o = dynamic_cast<const Object*>(target)) return &o->GetWorld();
  if (auto* c = dynamic_cast<const Component*>(target)) return &c->GetWorld();
  return nullptr;
}

template <class T>
Tween Make(Component* owner, Tracked* target, std::function<T()> getter,
           std::function<void(T)> setter, T endValue, double duration) {
  // The owner is checked first because its world supplies both the runner and the log. With no
  // owner the error goes to the target's world, and if that cannot be found either, the call fails
  // without a log line.
  if (!owner) {
    if (World* w = WorldOf(target)) w->GetLog().Error("Tween To Error : no owner given.");
    return {};
  }
  TweenRunner& runner = owner->GetWorld().Get<TweenRunner>();
  // Catches negative, infinite and NaN durations. The tween is still made, with length 0, so the
  // caller gets a handle from the runner and not an empty one.
  if (!(std::isfinite(duration) && duration >= 0)) {
    owner->GetWorld().GetLog().Error("Tween To " + owner->Name() + " Error : bad duration " +
                                     std::to_string(duration) + "; using 0.");
    duration = 0;
  }
  auto node = std::make_shared<TweenNode>(TweenNode::Kind::Value, runner, owner, target);
  node->duration = duration;
  node->track = std::make_unique<ValueTrack<T>>(std::move(getter), std::move(setter), endValue);
  // The runner's lists own the node from here on; the handle is built from a weak pointer, so a
  // caller may drop it.
  return runner.Adopt(std::move(node));
}

// Logs through the owner, so when owner and target are both null the call fails silently. A null
// owner with a valid target passes here and is reported by Make.
[[nodiscard]] bool HasTarget(Component* owner, Object* target, const char* what) {
  if (target) return true;
  if (owner)
    owner->GetWorld().GetLog().Error(std::string("Tween ") + what + " " + owner->Name() +
                                     " Error : no target object.");
  return false;
}

Tween TransformVec3(Component* owner, Object* target, Vec3 endValue, double duration,
                    const char* what, Vec3 (*get)(const Transform&),
                    void (*set)(Transform&, Vec3)) {
  if (!HasTarget(owner, target, what)) return {};
  // Must follow the target check, since it dereferences target.
  Transform* t = &target->GetTransform();
  return Make<Vec3>(
      owner, target, [t, get] { return get(*t); }, [t, set](Vec3 v) { set(*t, v); }, endValue,
      duration);
}

Tween LocalAxis(Component* owner, Object* target, float endValue, double duration, const char* what,
                int axis) {
  if (!HasTarget(owner, target, what)) return {};
  Transform* t = &target->GetTransform();
  // Returns a reference into the vector passed in, so the same lambda serves for reading and for
  // assigning. Any axis other than 0 or 1 means z.
  auto pick = [axis](Vec3& v) -> float& { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
  return Make<float>(
      owner, target,
      [t, pick] {
        Vec3 p = t->LocalPosition();
        return pick(p);
      },
      [t, pick](float value) {
        // The position is read again on each write and one component replaced, so an X and a Y
        // tween can run on the same object without undoing each other.
        Vec3 p = t->LocalPosition();
        pick(p) = value;
        t->SetLocalPosition(p);
      },
      endValue, duration);
}

}  // namespace

Tween To(Component* owner, Tracked* target, std::function<float()> getter,
         std::function<void(float)> setter, float endValue, double duration) {
  return Make<float>(owner, target, std::move(getter), std::move(setter), endValue, duration);
}

Tween To(Component* owner, Tracked* target, std::function<Vec2()> getter,
         std::function<void(Vec2)> setter, Vec2 endValue, double duration) {
  return Make<Vec2>(owner, target, std::move(getter), std::move(setter), endValue, duration);
}

Tween To(Component* owner, Tracked* target, std::function<Vec3()> getter,
         std::function<void(Vec3)> setter, Vec3 endValue, double duration) {
  return Make<Vec3>(owner, target, std::move(getter), std::move(setter), endValue, duration);
}

Tween To(Component* owner, Tracked* target, std::function<Color()> getter,
         std::function<void(Color)> setter, Color endValue, double duration) {
  return Make<Color>(owner, target, std::move(getter), std::move(setter), endValue, duration);
}

// When the tween is relative, endValue is a rotation composed onto the start as start * endValue.
Tween To(Component* owner, Tracked* target, std::function<Quat()> getter,
         std::function<void(Quat)> setter, Quat endValue, double duration) {
  return Make<Quat>(owner, target, std::move(getter), std::move(setter), endValue, duration);
}

Tween Move(Component* owner, Object* target, Vec3 endValue, double duration) {
  return TransformVec3(
      owner, target, endValue, duration, "Move", [](const Transform& t) { return t.Position(); },
      [](Transform& t, Vec3 v) { t.SetPosition(v); });
}

Tween LocalMove(Component* owner, Object* target, Vec3 endValue, double duration) {
  return TransformVec3(
      owner, target, endValue, duration, "LocalMove",
      [](const Transform& t) { return t.LocalPosition(); },
      [](Transform& t, Vec3 v) { t.SetLocalPosition(v); });
}

Tween LocalMoveX(Component* owner, Object* target, float endValue, double duration) {
  return LocalAxis(owner, target, endValue, duration, "LocalMoveX", 0);
}

Tween LocalMoveY(Component* owner, Object* target, float endValue, double duration) {
  return LocalAxis(owner, target, endValue, duration, "LocalMoveY", 1);
}

Tween LocalMoveZ(Component* owner, Object* target, float endValue, double duration) {
  return LocalAxis(owner, target, endValue, duration, "LocalMoveZ", 2);
}

// Does its own target check because a Vec2 value does not fit TransformVec3.
Tween AnchorPos(Component* owner, Object* target, Vec2 endValue, double duration) {
  if (!HasTarget(owner, target, "AnchorPos")) return {};
  Transform* t = &target->GetTransform();
  return Make<Vec2>(
      owner, target, [t] { return t->AnchoredPosition(); },
      [t](Vec2 v) { t->SetAnchoredPosition(v); }, endValue, duration);
}

Tween Scale(Component* owner, Object* target, Vec3 endValue, double duration) {
  return TransformVec3(
      owner, target, endValue, duration, "Scale", [](const Transform& t) { return t.LocalScale(); },
      [](Transform& t, Vec3 v) { t.SetLocalScale(v); });
}

// Only the end is uniform: each axis starts from its own scale, so (1, 2, 1) going to 3 passes (2,
// 2.5, 2) at an eased half.
Tween Scale(Component* owner, Object* target, float endValue, double duration) {
  return Scale(owner, target, Vec3{endValue, endValue, endValue}, duration);
}

// Angles are blended as a plain Vec3, not slerped, so there is no shortest way round: from 350 to
// 10 the angle falls through 180.
Tween Rotate(Component* owner, Object* target, Vec3 endEulerDegrees, double duration) {
  return TransformVec3(
      owner, target, endEulerDegrees, duration, "Rotate",
      [](const Transform& t) { return t.EulerAngles(); },
      [](Transform& t, Vec3 v) { t.SetEulerAngles(v); });
}

Tween LocalRotate(Component* owner, Object* target, Vec3 endEulerDegrees, double duration) {
  return TransformVec3(
      owner, target, endEulerDegrees, duration, "LocalRotate",
      [](const Transform& t) { return t.LocalEulerAngles(); },
      [](Transform& t, Vec3 v) { t.SetLocalEulerAngles(v); });
}

}  // namespace engine
