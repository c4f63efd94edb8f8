/*
 * Works out how many columns and rows a grid has, then places each child in its cell. Arrange asks
 * GridShape for the shape, aligns the whole block of cells inside the padding, and derives each
 * cell from the child's index, so sibling order decides who goes where.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

void GridLayoutGroup::GridShape(std::size_t count, Vec2 size, int& columns, int& rows) const {
  int n = static_cast<int>(count);
  int fixed = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::FixedColumnCount:
      columns = fixed;
      break;
    case Constraint::FixedRowCount:
      // Rounds up so that leftover children still get a column: 7 children in 3 rows give (7 + 2)
      // / 3 = 3 columns.
      columns = std::max(1, (n + fixed - 1) / fixed);
      break;
    case Constraint::Flexible:
    default: {
      float inner = size.x - padding.left - padding.right;
      float step = cellSize.x + spacing.x;
      // As many whole cells as fit; always at least one column so nothing divides by zero.
      columns = step > 0 ? static_cast<int>(std::floor((inner + spacing.x) / step)) : n;
      columns = std::clamp(columns, 1, std::max(1, n));
      break;
    }
  }
  rows = n == 0 ? 0 : (n + columns - 1) / columns;
}

void GridLayoutGroup::Arrange(const std::vector<Transform*>& children, Vec2 size) {
  if (children.empty()) return;
  int columns = 1, rows = 1;
  GridShape(children.size(), size, columns, rows);
  // With fewer children than columns only the occupied cells count for alignment: 2 children in 5
  // fixed columns are centred as a block 2 cells wide.
  int usedColumns = std::min<int>(columns, static_cast<int>(children.size()));
  float blockW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
  float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  float innerW = size.x - padding.left - padding.right;
  float innerH = size.y - padding.top - padding.bottom;
  float x0 = padding.left + AlignOffset(innerW, blockW, AnchorFractionX(childAlignment));
  float y0 = padding.top + AlignOffset(innerH, blockH, AnchorFractionDown(childAlignment));
  for (std::size_t i = 0; i < children.size(); ++i) {
    int col = static_cast<int>(i) % columns;
    int row = static_cast<int>(i) / columns;
    Place(*children[i], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y),
          cellSize);
  }
}

}  // namespace engine
