#include "engine/ui/LayoutGroup.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void LayoutGroup::Rebuild() {
  if (!IsActiveAndEnabled()) return;
  std::vector<Transform*> children;
  for (const auto& child : GetObject().Children()) {
    if (child->IsDestroyed() || !child->ActiveSelf()) continue;
    children.push_back(&child->GetTransform());
  }
  Arrange(children, GetTransform().RectSize());
  Describe(laidOut_);
}

void LayoutGroup::Describe(std::vector<float>& out) const {
  constexpr std::size_t kHead = 7 + kMaxSettings, kPerChild = 13;
  const auto& children = GetObject().Children();
  out.resize(kHead + kPerChild * children.size());
  float* at = out.data();
  const auto add = [&at](Vec2 v) {
    *at++ = v.x;
    *at++ = v.y;
  };
  add(GetTransform().RectSize());
  *at++ = padding.left;
  *at++ = padding.right;
  *at++ = padding.top;
  *at++ = padding.bottom;
  *at++ = static_cast<float>(childAlignment);
  at += Settings(at);
  for (const auto& child : children) {
    if (child->IsDestroyed() || !child->ActiveSelf()) continue;
    // The child itself (its order among the others counts too), then its rectangle; with
    // the group's size above, these decide the child's size too.
    const auto id = static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(child.get()));
    *at++ = std::bit_cast<float>(static_cast<uint32_t>(id));
    *at++ = std::bit_cast<float>(static_cast<uint32_t>(id >> 32));
    const Transform& t = child->GetTransform();
    *at++ = t.IsRect() ? 1.0f : 0.0f;
    add(t.AnchorMin());
    add(t.AnchorMax());
    add(t.SizeDelta());
    add(t.Pivot());
    add(t.AnchoredPosition());
  }
  out.resize(static_cast<std::size_t>(at - out.data()));
}

void LayoutGroup::RebuildIfChanged() {
  if (!IsActiveAndEnabled()) return;
  Describe(now_);
  // Bits, not values: a NaN left by the last layout counts as unchanged too.
  if (now_.size() == laidOut_.size() &&
      std::memcmp(now_.data(), laidOut_.data(), now_.size() * sizeof(float)) == 0)
    return;
  Rebuild();
}

void LayoutGroup::OnEnable() {
  GetWorld().Get<UiSystem>().Register(this);
  Rebuild();
}

void LayoutGroup::OnDisable() {
  if (auto* ui = GetWorld().TryGet<UiSystem>()) ui->Unregister(this);
}

void LayoutGroup::Place(Transform& child, float x, float down, Vec2 size) {
  child.MakeRect();
  // Anchoring to the top-left corner makes the child's position independent of the group's
  // size, so a group that grows keeps its rows where they were.
  child.SetAnchors({0, 1}, {0, 1});
  child.SetSizeDelta(size);
  Vec2 pivot = child.Pivot();
  child.SetAnchoredPosition({x + pivot.x * size.x, -down - (1.0f - pivot.y) * size.y});
}

}  // namespace engine
