// A group setting for a UI subtree: its alpha multiplies into every graphic below it, and it can
// make the subtree non-interactable (taps are swallowed) or transparent to taps (they pass
// through to what lies behind). A disabled or destroyed group has no effect.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::CanvasGroup;
  using KindClass = CanvasGroup;
  ComponentKind Kind() const override { return kKind; }

  float alpha = 1.0f;          // clamped to 0..1 where it is used
  bool interactable = true;    // false: buttons and handlers below swallow taps
  bool blocksRaycasts = true;  // false: nothing below takes taps, they go to what is behind

  // Product of the alphas of every enabled group on `object` and its ancestors.
  static float EffectiveAlpha(const Object& object);
  // The same for each object of a walk down the tree, its groups pushed as the walk reaches
  // it: the product is multiplied in EffectiveAlpha's order (the object's own groups first, in
  // their order, then its parent's), without a walk up the tree for every object.
  class Alphas {
   public:
    // Starts with the groups of `object`'s ancestors (not its own).
    explicit Alphas(const Object& object);
    // Adds the groups of `o`, the next object down; returns where to Pop back to.
    std::size_t Push(const Object& o);
    void Pop(std::size_t mark) { up_.resize(mark); }
    float Product() const;

   private:
    std::vector<float> up_;  // the top's first; an object's own last, its first group last
  };
  // False when an enabled group on `object` or an ancestor is not interactable.
  static bool AllowsInteraction(const Object& object);
  // Every group on `object` and its ancestors, nearest first, whatever their state: a list
  // that holds while the world's StructureRevision stays the same.
  static void GroupsAbove(const Object& object, std::vector<const CanvasGroup*>& out);
  // AllowsInteraction over such a list.
  static bool AllowsInteraction(const std::vector<const CanvasGroup*>& groups);
  // False when an enabled group on `object` or an ancestor does not block raycasts.
  static bool BlocksRaycasts(const Object& object);
  // True when an enabled group on this one object (ancestors not looked at) lets taps through;
  // the hit test uses it to skip a whole subtree as it walks down.
  static bool HasBlockingOff(const Object& object);
};

}  // namespace engine
