#include "engine/scene/Transform.h"

#include <algorithm>
#include <cstring>

#include "engine/scene/Object.h"

namespace engine {

Transform* Transform::Parent() const {
  Object* p = owner_.Parent();
  return p ? &p->GetTransform() : nullptr;
}

Vec3 Transform::AnchorReference() const {
  const Transform* parent = Parent();
  if (!parent || !parent->IsRect()) return {};
  Vec2 size = parent->RectSize();
  Vec2 parentMin = parent->RectMin();
  Vec2 anchor = anchorMin_ + Vec2::Scale(anchorMax_ - anchorMin_, pivot_);
  return Vec3(parentMin + Vec2::Scale(anchor, size));
}

Vec3 Transform::LocalPosition() const {
  if (!isRect_) return localPosition_;
  Vec3 ref = AnchorReference();
  return {ref.x + anchored_.x, ref.y + anchored_.y, z_};
}

void Transform::SetLocalPosition(Vec3 p) {
  Changed();
  if (!isRect_) {
    localPosition_ = p;
    return;
  }
  Vec3 ref = AnchorReference();
  anchored_ = {p.x - ref.x, p.y - ref.y};
  z_ = p.z;
}

void Transform::MakeRect() {
  if (isRect_) return;
  Changed();
  Vec3 p = localPosition_;
  isRect_ = true;
  SetLocalPosition(p);
}

Vec2 Transform::RectSize() const {
  const Transform* parent = Parent();
  Vec2 spread = anchorMax_ - anchorMin_;
  Vec2 parentSize = (parent && parent->IsRect()) ? parent->RectSize() : Vec2{};
  return sizeDelta_ + Vec2::Scale(spread, parentSize);
}

Quat Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat q) {
  Changed();
  const Transform* parent = Parent();
  localRotation_ = (parent ? parent->Rotation().Inverse() * q : q).Normalized();
}

Vec3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent ? Vec3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 world;
  TransformPoints(&local, &world, 1);
  return world;
}

void Transform::TransformPoints(const Vec3* local, Vec3* world, int n) const {
  // The same few points (a rectangle's corners, the origin) are asked for again and again
  // while nothing moves: the last ones carried up are kept, bit for bit.
  constexpr int kKept = 3;
  if (points_.at != 0 && points_.n == n && ChainStamp() <= points_.at &&
      std::memcmp(points_.local, local, sizeof(Vec3) * static_cast<std::size_t>(n)) == 0) {
    std::copy_n(points_.world, n, world);
    return;
  }
  Carry(local, world, n);
  if (n <= kKept) {
    points_.at = changes_;
    points_.n = n;
    std::copy_n(local, n, points_.local);
    std::copy_n(world, n, points_.world);
  }
}

void Transform::Carry(const Vec3* local, Vec3* world, int n) const {
  // A rectangle's place depends on its parent's size, which depends on the parent's parent's:
  // asked level by level that is a walk up from every level. The sizes along the chain are
  // found once from the top down instead, by the same arithmetic as RectSize, and each
  // level's place once for all the points.
  constexpr int kDeep = 32;
  const Transform* chain[kDeep];
  int depth = 0;
  for (const Transform* t = this; t; t = t->Parent()) {
    if (depth == kDeep) {
      const Transform* parent = Parent();
      for (int k = 0; k < n; ++k) {
        const Vec3 inParent = LocalPosition() + localRotation_ * Vec3::Scale(localScale_, local[k]);
        world[k] = parent->TransformPoint(inParent);
      }
      return;
    }
    chain[depth++] = t;
  }
  Vec2 sizes[kDeep];
  for (int i = depth - 1; i >= 0; --i) {
    const Transform& t = *chain[i];
    const bool rectParent = i + 1 < depth && chain[i + 1]->isRect_;
    const Vec2 parentSize = rectParent ? sizes[i + 1] : Vec2{};
    sizes[i] = t.sizeDelta_ + Vec2::Scale(t.anchorMax_ - t.anchorMin_, parentSize);
  }
  for (int k = 0; k < n; ++k) world[k] = local[k];
  for (int i = 0; i < depth; ++i) {
    const Transform& t = *chain[i];
    Vec3 at = t.localPosition_;
    if (t.isRect_) {
      Vec3 ref{};
      if (i + 1 < depth && chain[i + 1]->isRect_) {
        const Transform& parent = *chain[i + 1];
        const Vec2 size = sizes[i + 1];
        const Vec2 parentMin = Vec2::Scale(parent.pivot_, size) * -1.0f;
        const Vec2 anchor = t.anchorMin_ + Vec2::Scale(t.anchorMax_ - t.anchorMin_, t.pivot_);
        ref = Vec3(parentMin + Vec2::Scale(anchor, size));
      }
      at = {ref.x + t.anchored_.x, ref.y + t.anchored_.y, t.z_};
    }
    const Quat q = t.localRotation_;
    const Vec3 sc = t.localScale_;
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f && sc.x == 1.0f && sc.y == 1.0f &&
        sc.z == 1.0f) {
      // Most levels neither turn nor scale: the point only moves.
      for (int k = 0; k < n; ++k) world[k] = at + world[k];
    } else {
      for (int k = 0; k < n; ++k) world[k] = at + q * Vec3::Scale(sc, world[k]);
    }
  }
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Transform* parent = Parent();
  Vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
  Vec3 v = localRotation_.Inverse() * (inParent - LocalPosition());
  auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

Vec3 Transform::Position() const {
  return TransformPoint({});
}

void Transform::SetPosition(Vec3 p) {
  const Transform* parent = Parent();
  SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

uint64_t Transform::ChainStamp() const {
  uint64_t latest = stamp_;
  for (const Transform* t = Parent(); t; t = t->Parent()) latest = std::max(latest, t->stamp_);
  return latest;
}

void Transform::WorldRect(Vec2& min, Vec2& max) const {
  if (rect_.at != 0 && ChainStamp() <= rect_.at) {
    min = rect_.min;
    max = rect_.max;
    return;
  }
  const Vec2 size = RectSize();
  const Vec2 lo = Vec2::Scale(pivot_, size) * -1.0f;  // RectMin, its size found once
  const Vec3 corners[2] = {Vec3(lo), Vec3(lo + size)};
  Vec3 w[2];
  // Carried up directly: the rectangle keeps its own answer, and the kept points stay those
  // the drawing asks for.
  Carry(corners, w, 2);
  const Vec3 a = w[0], b = w[1];
  min = {std::min(a.x, b.x), std::min(a.y, b.y)};
  max = {std::max(a.x, b.x), std::max(a.y, b.y)};
  rect_ = {changes_, min, max};
}

bool Transform::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const {
  Vec3 s = LossyScale();
  if (s.x == 0.0f || s.y == 0.0f) return false;
  local = InverseTransformPoint(Vec3(screen)).xy();
  return true;
}

}  // namespace engine
