/*
 * Lays children out in equal cells. Measuring and arranging both refill the shared scratch list
 * m_children and then ask GetGridShape for the columns and rows, so for the same width they agree
 * on the shape. Arrange turns each child's index into a column and row, mirrors them for the start
 * corner and passes the resulting position to PlaceChild.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void GridLayoutGroup::GetGridShape(int n, float width, int& columns, int& rows) const {
  const Padding p = GetPadding();
  if (n <= 0) {
    columns = rows = 0;
    return;
  }
  switch (m_constraint) {
    case Constraint::FixedColumnCount:
      columns = m_constraintCount;
      break;
    case Constraint::FixedRowCount:
      columns = (n + m_constraintCount - 1) / m_constraintCount;
      break;
    case Constraint::Flexible: {
      const float step = m_cellSize.x + m_spacing.x;
      // A row of k cells has k - 1 gaps, so one spacing is added before dividing: with cells of
      // 100, spacing 10 and 320 free, 330 / 110 gives 3 columns.
      const float avail = width - p.left - p.right + m_spacing.x;
      // The small addition keeps float rounding from losing a column that fits exactly. A step of
      // zero or less cannot be divided by, so everything goes in one row.
      columns = step > 0.0f ? static_cast<int>(std::floor(avail / step + 1e-3f)) : n;
      break;
    }
  }
  // At least one column stays even when the width is too narrow for a cell, which also keeps the
  // next division away from zero.
  columns = std::clamp(columns, 1, n);
  rows = (n + columns - 1) / columns;
  // The derived count can fall short of the fixed one: 4 children in 3 rows need 2 columns, which
  // gives back only 2 rows.
  if (m_constraint == Constraint::FixedRowCount) rows = std::min(m_constraintCount, n);
}

glm::vec2 GridLayoutGroup::GetPreferredSize() const {
  GetLayoutChildren(m_children);
  const RectTransform* own = RectTransform::Find(GetObject());
  int cols = 0, rows = 0;
  GetGridShape(static_cast<int>(m_children.size()), own ? own->GetSize().x : 0.0f, cols, rows);
  const Padding p = GetPadding();
  glm::vec2 size(p.left + p.right, p.top + p.bottom);
  if (cols > 0) size.x += cols * m_cellSize.x + (cols - 1) * m_spacing.x;
  if (rows > 0) size.y += rows * m_cellSize.y + (rows - 1) * m_spacing.y;
  return size;
}

void GridLayoutGroup::Arrange() {
  GetLayoutChildren(m_children);
  RectTransform* own = RectTransform::Find(GetObject());
  if (!own || m_children.empty()) return;
  const int n = static_cast<int>(m_children.size());
  int cols = 0, rows = 0;
  const glm::vec2 size = own->GetSize();
  GetGridShape(n, size.x, cols, rows);
  const Padding p = GetPadding();
  const glm::vec2 used(cols * m_cellSize.x + (cols - 1) * m_spacing.x, rows * m_cellSize.y + (rows - 1) * m_spacing.y);
  const glm::vec2 avail(size.x - p.left - p.right, size.y - p.top - p.bottom);
  // A grid larger than the space starts at the padding edge, whatever the alignment.
  const float startX = p.left + std::max(0.0f, avail.x - used.x) * AlignColumn();
  const float startY = p.top + std::max(0.0f, avail.y - used.y) * AlignRow();
  const bool fromRight = m_corner == Corner::UpperRight || m_corner == Corner::LowerRight;
  const bool fromBottom = m_corner == Corner::LowerLeft || m_corner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int col, row;
    if (m_axis == StartAxis::Horizontal) {
      col = i % cols;
      row = i / cols;
    } else {
      row = i % rows;
      col = i / rows;
    }
    if (fromRight) col = cols - 1 - col;
    if (fromBottom) row = rows - 1 - row;
    PlaceChild(*m_children[static_cast<size_t>(i)], startX + col * (m_cellSize.x + m_spacing.x),
               startY + row * (m_cellSize.y + m_spacing.y), m_cellSize);
  }
}

}  // namespace engine::ui
