// Places the active children in a grid of equal cells, row by row from the top-left, giving
// each child the cell's size. The column count follows from the width unless fixed.
#pragma once

#include <algorithm>
#include <iterator>

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;  // columns or rows for the fixed constraints; below 1 counts as 1

  // Columns and rows the grid uses for `count` children in a rectangle of `size`.
  void GridShape(std::size_t count, Vec2 size, int& columns, int& rows) const;

 protected:
  void Arrange(const std::vector<Transform*>& children, Vec2 size) override;
  int Settings(float* out) const override {
    const float all[] = {cellSize.x,
                         cellSize.y,
                         spacing.x,
                         spacing.y,
                         static_cast<float>(constraint),
                         static_cast<float>(constraintCount)};
    std::copy(std::begin(all), std::end(all), out);
    return 6;
  }
};

}  // namespace engine
