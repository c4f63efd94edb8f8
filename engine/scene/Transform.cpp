#include "engine/scene/Transform.h"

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
  const Transform* parent = Parent();
  localRotation_ = (parent ? parent->Rotation().Inverse() * q : q).Normalized();
}

Vec3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent ? Vec3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 inParent = LocalPosition() + localRotation_ * Vec3::Scale(localScale_, local);
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(inParent) : inParent;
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

void Transform::WorldRect(Vec2& min, Vec2& max) const {
  Vec2 size = RectSize();
  Vec2 lo = RectMin();
  Vec3 a = TransformPoint(Vec3(lo));
  Vec3 b = TransformPoint(Vec3(lo + size));
  min = {std::min(a.x, b.x), std::min(a.y, b.y)};
  max = {std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool Transform::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const {
  Vec3 s = LossyScale();
  if (s.x == 0.0f || s.y == 0.0f) return false;
  local = InverseTransformPoint(Vec3(screen)).xy();
  return true;
}

}  // namespace engine
