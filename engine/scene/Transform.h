// Position, rotation and scale of an object relative to its parent, plus the rectangle fields
// that user-interface objects use (anchored position, size, pivot, anchors). A rectangle
// transform keeps its anchored position when its parent's rectangle changes; its local
// position is derived from it. UI world positions are canvas pixels, origin bottom-left, y up.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}

  Object& GetObject() const { return owner_; }
  Transform* Parent() const;

  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 p);
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) {
    Changed();
    localRotation_ = q.Normalized();
  }
  Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 deg) {
    Changed();
    localRotation_ = Quat::Euler(deg);
  }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    Changed();
    localScale_ = s;
  }

  Vec3 Position() const;  // world
  void SetPosition(Vec3 p);
  Quat Rotation() const;  // world
  void SetRotation(Quat q);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
  Vec3 LossyScale() const;  // world scale, ignoring rotation's shear

  Vec3 TransformPoint(Vec3 local) const;
  // TransformPoint of each of `n` points, walking the chain of parents once.
  void TransformPoints(const Vec3* local, Vec3* world, int n) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  // --- rectangle fields (user interface) ---
  bool IsRect() const { return isRect_; }
  // Turns this into a rectangle transform, keeping its current local position.
  void MakeRect();
  Vec2 AnchoredPosition() const { return anchored_; }
  void SetAnchoredPosition(Vec2 p) {
    Changed();
    anchored_ = p;
  }
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 s) {
    Changed();
    sizeDelta_ = s;
  }
  Vec2 Pivot() const { return pivot_; }
  void SetPivot(Vec2 p) {
    Changed();
    pivot_ = p;
  }
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  void SetAnchors(Vec2 min, Vec2 max) {
    Changed();
    anchorMin_ = min;
    anchorMax_ = max;
  }
  // Size of the rectangle: sizeDelta plus the parent's size times the anchors' spread.
  Vec2 RectSize() const;
  // Rectangle in local coordinates: lower-left corner relative to the pivot, and size.
  Vec2 RectMin() const { return Vec2::Scale(pivot_, RectSize()) * -1.0f; }
  // Canvas-space corners of the rectangle, ignoring rotation (used for drawing and hit tests).
  void WorldRect(Vec2& min, Vec2& max) const;
  // A screen (canvas) point to a point in this rectangle's local space; false if degenerate.
  [[nodiscard]] bool ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const;

  // This transform's fields or its object's parent changed: the world figures it and the
  // transforms below it keep (world rectangle, last points carried up) are stale.
  void Changed() { stamp_ = ++changes_; }

 private:
  Vec3 AnchorReference() const;  // where anchoredPosition is measured from, in parent space
  // TransformPoints without the kept points.
  void Carry(const Vec3* local, Vec3* world, int n) const;

  Object& owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  bool isRect_ = false;
  Vec2 anchored_{};
  float z_ = 0;
  Vec2 sizeDelta_{100, 100};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};

  // The latest change of this transform or of any above it.
  uint64_t ChainStamp() const;

  // Changes are counted, one count a thread (a world and its objects live on one); each
  // transform holds the count of its own last change. A world figure (a frame asks for the
  // same ones again and again while the board rests) holds while no transform up its chain has
  // changed since it was found, at count `at`.
  static inline thread_local uint64_t changes_ = 0;
  uint64_t stamp_ = ++changes_;
  struct KeptRect {
    uint64_t at = 0;
    Vec2 min, max;
  };
  struct KeptPoints {
    uint64_t at = 0;
    int n = 0;
    Vec3 local[3], world[3];
  };
  mutable KeptRect rect_;
  mutable KeptPoints points_;
};

}  // namespace engine
