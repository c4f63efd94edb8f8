/*
 * Lays children out one after another along one axis, chosen by vertical_, and aligns each of them
 * separately on the other axis. A first pass measures the sizes and their total, and a second
 * places the children from the aligned start.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/scene/Transform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::Arrange(const std::vector<Transform*>& children, Vec2 size) {
  if (children.empty()) return;
  // Sizes are read before anything moves: re-anchoring a stretched child would change them.
  std::vector<Vec2> sizes;
  sizes.reserve(children.size());
  float total = 0;
  for (Transform* t : children) {
    Vec2 s = t->RectSize();
    sizes.push_back(s);
    total += vertical_ ? s.y : s.x;
  }
  // Gaps lie only between neighbours: sizes 50, 30 and 20 with spacing 10 total 120, which at
  // fraction 0.5 in 200 starts 40 past the padding.
  total += spacing * static_cast<float>(children.size() - 1);
  float innerW = size.x - padding.left - padding.right;
  float innerH = size.y - padding.top - padding.bottom;
  float fx = AnchorFractionX(childAlignment);
  float fy = AnchorFractionDown(childAlignment);
  float along = vertical_ ? padding.top + AlignOffset(innerH, total, fy)
                          : padding.left + AlignOffset(innerW, total, fx);
  for (std::size_t i = 0; i < children.size(); ++i) {
    Vec2 s = sizes[i];
    if (vertical_) {
      Place(*children[i], padding.left + AlignOffset(innerW, s.x, fx), along, s);
      along += s.y + spacing;
    } else {
      Place(*children[i], along, padding.top + AlignOffset(innerH, s.y, fy), s);
      along += s.x + spacing;
    }
  }
}

}  // namespace engine
