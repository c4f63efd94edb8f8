// Shared placement of the row and column layout groups: children keep their own sizes and are
// placed one after another with `spacing` between them, the block aligned by childAlignment.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;  // canvas pixels between neighbours (may be negative to overlap)

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  void Arrange(const std::vector<Transform*>& children, Vec2 size) override;
  int Settings(float* out) const override {
    out[0] = spacing;
    out[1] = vertical_ ? 1.0f : 0.0f;
    return 2;
  }

 private:
  bool vertical_;
};

}  // namespace engine
