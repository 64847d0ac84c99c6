#pragma once
// Children in a grid of equal cells, filled row by row (or column by column) from a corner.
// The column count comes from the width (flexible) or is fixed by a column or row count.
#include "engine/ui/LayoutEpoch.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class StartAxis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  glm::vec2 GetCellSize() const { return m_cellSize; }
  void SetCellSize(glm::vec2 s) { m_cellSize = s; MarkLayoutChanged(); }
  glm::vec2 GetSpacing() const { return m_spacing; }
  void SetSpacing(glm::vec2 s) { m_spacing = s; MarkLayoutChanged(); }
  Corner GetStartCorner() const { return m_corner; }
  void SetStartCorner(Corner c) { m_corner = c; MarkLayoutChanged(); }
  StartAxis GetStartAxis() const { return m_axis; }
  void SetStartAxis(StartAxis a) { m_axis = a; MarkLayoutChanged(); }
  Constraint GetConstraint() const { return m_constraint; }
  void SetConstraint(Constraint c, int count = 2) { m_constraint = c, m_constraintCount = count < 1 ? 1 : count; MarkLayoutChanged(); }
  int GetConstraintCount() const { return m_constraintCount; }

  void Arrange() override;
  glm::vec2 GetPreferredSize() const override;
  // Columns and rows for n children in a width (canvas units).
  void GetGridShape(int n, float width, int& columns, int& rows) const;

 private:
  glm::vec2 m_cellSize{100.0f, 100.0f};
  glm::vec2 m_spacing{0.0f, 0.0f};
  Corner m_corner = Corner::UpperLeft;
  StartAxis m_axis = StartAxis::Horizontal;
  Constraint m_constraint = Constraint::Flexible;
  int m_constraintCount = 2;
  mutable std::vector<RectTransform*> m_children;
};

}  // namespace engine::ui
