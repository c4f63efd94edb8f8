#include "engine/ui/LayoutGroup.h"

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
